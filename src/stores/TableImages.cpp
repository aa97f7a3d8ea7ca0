#include "stores/TableImages.h"

#include "framework/core/Heap.h"
#include "framework/graphics/Picture.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <utility>

namespace {

std::size_t octetsDe(const fw::Picture& p) { return std::size_t(std::max(p.Width(), 0)) * std::size_t(std::max(p.Height(), 0)) * 4; }

QString chemin(const std::filesystem::path& fichier) { return QString::fromStdString(fichier.string()); }

// A caller that reads a picture itself or waits for its reading, counted while it lives.
class Demande {
public:
    explicit Demande(std::atomic<int>& n) : n_(n) { ++n_; }
    ~Demande() { --n_; }
    Demande(const Demande&) = delete;
    Demande& operator=(const Demande&) = delete;

private:
    std::atomic<int>& n_;
};

// Posted to the application's thread: the caller may hold the table's lock.
void appeler(std::function<void(bool)> f, bool lue)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!f || !app) return;
    QMetaObject::invokeMethod(app, [f = std::move(f), lue] { f(lue); }, Qt::QueuedConnection);
}

std::uint64_t versionSuivante()
{
    static std::atomic<std::uint64_t> derniere{0};
    return ++derniere;
}

}  // namespace

TableImages::TableImages(std::size_t octets)
    : octetsMax_(octets),
      compte_(
          "pictures",
          [this] {
              const std::lock_guard<std::mutex> garde(lock_);
              return usagePlusAncienne();
          },
          [this] {
              const std::lock_guard<std::mutex> garde(lock_);
              if (recentes_.empty()) return false;
              lacherPlusAncienne();
              compte_.setBytes(octets_);
              return true;
          })
{
}

TableImages::~TableImages()
{
    std::vector<fw::Task<void>> lectures;
    {
        const std::lock_guard<std::mutex> garde(lock_);
        ++generation_;
        enCours_.clear();
        aLire_.clear();
        for (auto& [id, t] : tenues_)
            if (const std::shared_ptr<Tenue> tenue = t.tenue.lock()) tenue->image_.reset();
        tenues_.clear();
        lectures.swap(lectures_);
    }
    luesAvance_.notify_all();
    lectures.clear();  // waits for a reading under way
}

TableImages::Ref TableImages::lire(const std::filesystem::path& fichier) const
{
    ++decodages_;
    return fw::Picture::Open(chemin(fichier));
}

void TableImages::tenir(int id, Entree& e, Ref image) const
{
    lacher(e);
    e.faible = image;
    e.forte = std::move(image);
    if (e.forte) e.taille = QSize(e.forte->Width(), e.forte->Height());
    if (e.fichier.empty()) return;
    e.octets = octetsDe(*e.forte);
    octets_ += e.octets;
    e.place = recentes_.insert(recentes_.end(), Cle{id});
    e.usage = fw::PictureBudget::use();
    e.rangee = true;
    if (!tenues_.empty()) servirTenues(id, e.forte);
    faireDeLaPlace(Cle{id});
}

void TableImages::servirTenues(int id, const Ref& image) const
{
    const auto [debut, fin] = tenues_.equal_range(id);
    for (auto it = debut; it != fin;) {
        const std::shared_ptr<Tenue> t = it->second.tenue.lock();
        if (!t) {
            it = tenues_.erase(it);
            continue;
        }
        if (it->second.quandLue) {
            t->image_ = image;
            appeler(std::exchange(it->second.quandLue, nullptr), true);
        }
        ++it;
    }
}

void TableImages::lacherTenues(int id) const
{
    const auto [debut, fin] = tenues_.equal_range(id);
    for (auto it = debut; it != fin; it = tenues_.erase(it))
        if (const std::shared_ptr<Tenue> t = it->second.tenue.lock()) {
            t->image_.reset();
            appeler(std::exchange(it->second.quandLue, nullptr), false);
        }
}

void TableImages::faireDeLaPlace(const Cle& garde) const
{
    // The least recently asked make room; the one just held stays, within the bound by itself or not.
    while (octets_ > octetsMax_ && !(recentes_.front() == garde))
        lacherPlusAncienne();
    compte_.setBytes(octets_);
}

void TableImages::lacherPlusAncienne() const
{
    const Cle c = recentes_.front();
    if (c.w == 0) {
        const auto it = entrees_.find(c.id);
        if (it == entrees_.end())
            recentes_.pop_front();
        else
            lacher(it->second);
        return;
    }
    const auto r = reduites_.find(c);
    if (r != reduites_.end()) {
        octets_ -= r->second.octets;
        reduites_.erase(r);
    }
    recentes_.pop_front();
}

std::uint64_t TableImages::usagePlusAncienne() const
{
    if (recentes_.empty()) return 0;
    const Cle c = recentes_.front();
    if (c.w == 0) {
        const auto it = entrees_.find(c.id);
        return it == entrees_.end() ? 1 : std::max<std::uint64_t>(it->second.usage, 1);
    }
    const auto r = reduites_.find(c);
    return r == reduites_.end() ? 1 : std::max<std::uint64_t>(r->second.usage, 1);
}

void TableImages::lacher(Entree& e) const
{
    e.vues = {};
    if (!e.rangee) return;
    octets_ -= e.octets;
    recentes_.erase(e.place);
    e.rangee = false;
    e.octets = 0;
    e.forte.reset();  // the weak one finds it again while somebody holds it
    compte_.setBytes(octets_);
}

void TableImages::oublierReduites(int id) const
{
    for (auto it = reduites_.lower_bound(Cle{id, -1, -1}); it != reduites_.end() && it->first.id == id;) {
        octets_ -= it->second.octets;
        recentes_.erase(it->second.place);
        it = reduites_.erase(it);
    }
    compte_.setBytes(octets_);
}

TableImages::Ref TableImages::operator[](int id) const
{
    std::filesystem::path fichier;
    std::uint64_t generation = 0;
    {
        std::unique_lock<std::mutex> garde(lock_);
        for (;;) {
            const auto it = entrees_.find(id);
            if (it == entrees_.end()) return nullptr;
            Entree& e = it->second;
            if (e.forte) {
                if (e.rangee) {
                    recentes_.splice(recentes_.end(), recentes_, e.place);
                    e.usage = fw::PictureBudget::use();
                }
                return e.forte;
            }
            if (Ref encore = e.faible.lock()) {
                tenir(id, e, encore);
                return encore;
            }
            if (e.fichier.empty()) return nullptr;
            const auto lecture = enCours_.find(id);
            if (lecture == enCours_.end()) break;
            // Not taken up by a worker yet: read here, sooner than after what the workers have in hand.
            if (!lecture->second->commencee) {
                enCours_.erase(lecture);
                break;
            }
            // Being read: its end is waited for rather than the file decoded a second time.
            const std::shared_ptr<Lecture> attendue = lecture->second;
            const Demande demande(demandes_);
            luesAvance_.wait(garde, [&] {
                const auto l = enCours_.find(id);
                return l == enCours_.end() || l->second != attendue;
            });
        }
        fichier = entrees_.at(id).fichier;
        generation = generation_;
    }
    // Read outside the lock: other threads ask meanwhile.
    const Demande demande(demandes_);
    Ref lue = lire(fichier);
    const std::lock_guard<std::mutex> garde(lock_);
    if (!lue) {
        lectureManquee(id, fichier, generation);
        return nullptr;
    }
    return garder(id, fichier, generation, std::move(lue));
}

TableImages::Ref TableImages::dansLaTaille(int id, QSize taille) const { return enTaille(id, taille, true); }

TableImages::Ref TableImages::enTaille(int id, QSize taille, bool entiereSert) const
{
    std::filesystem::path fichier, aDecoder;
    Ref entiere;
    bool vient = false;  // held whole, or being read whole by a worker
    std::uint64_t generation = 0;
    const Cle cle{id, std::max(1, taille.width()), std::max(1, taille.height())};
    {
        const std::lock_guard<std::mutex> garde(lock_);
        const auto it = entrees_.find(id);
        if (it == entrees_.end()) return nullptr;
        Entree& e = it->second;
        fichier = e.fichier;
        if (!fichier.empty()) {
            entiere = e.forte ? e.forte : e.faible.lock();
            vient = entiere || enCours_.count(id);
            if (!vient || !entiereSert) {
                const auto r = reduites_.find(cle);
                if (r != reduites_.end()) {
                    recentes_.splice(recentes_.end(), recentes_, r->second.place);
                    r->second.usage = fw::PictureBudget::use();
                    return r->second.image;
                }
            }
            if (!vient) aDecoder = fichier;
        }
        generation = generation_;
    }
    // Held whole (or about to be): that one serves, or is made smaller here, where decoding the file again would
    // only give the same pixels later.
    if (fichier.empty()) return (*this)[id];
    Ref lue;
    if (vient) {
        if (entiereSert || !entiere) entiere = (*this)[id];
        if (entiereSert || !entiere || (entiere->Width() <= cle.w && entiere->Height() <= cle.h)) return entiere;
        // As the decoder brings a picture within a size (Picture::OpenWithin).
        lue = std::make_shared<fw::Picture>(
            entiere->toQImage().scaled(QSize(cle.w, cle.h), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        ++decodages_;
        const Demande demande(demandes_);
        lue = fw::Picture::OpenWithin(chemin(aDecoder), QSize(cle.w, cle.h));
        if (!lue) return nullptr;
    }
    const std::lock_guard<std::mutex> garde(lock_);
    const auto it = entrees_.find(id);
    if (generation != generation_ || it == entrees_.end() || it->second.fichier != fichier) return lue;
    // A picture within the size already is the whole one: held as such.
    if (!vient && lue->Width() < cle.w && lue->Height() < cle.h) return garder(id, fichier, generation, std::move(lue));
    const auto r = reduites_.find(cle);
    if (r != reduites_.end()) return r->second.image;  // made by another thread meanwhile
    Reduite& n = reduites_[cle];
    n.image = lue;
    n.octets = octetsDe(*lue);
    n.place = recentes_.insert(recentes_.end(), cle);
    n.usage = fw::PictureBudget::use();
    octets_ += n.octets;
    faireDeLaPlace(cle);
    return lue;
}

TableImages::Ref TableImages::dansLaTaille(int id, QSize taille, fw::Picture::Look look) const
{
    const QSize propre = this->taille(id);
    const bool entiere = !taille.isValid() || !propre.isValid() ||
                         (taille.width() >= propre.width() && taille.height() >= propre.height());
    // Smaller than the picture, a look is made of the picture at that size, held whole or not: a look of the whole
    // is a pass over every pixel of it (a score page's million and a half for each cut-out size drawn).
    const Ref base = entiere ? (*this)[id] : enTaille(id, taille, false);
    if (!base) return nullptr;
    const std::size_t i = look == fw::Picture::Look::WhiteTransparent ? 0 : 1;
    const Cle cle{id, std::max(1, taille.width()), std::max(1, taille.height())};
    // Where the table holds `base`, if it still does: its looks, what it takes, and its name in the recent list.
    struct Place {
        Vues* vues = nullptr;
        std::size_t* octets = nullptr;
        Cle cle;
    };
    const auto place = [&]() -> Place {
        const auto e = entrees_.find(id);
        if (e != entrees_.end() && e->second.forte == base)
            return {&e->second.vues, e->second.rangee ? &e->second.octets : nullptr, Cle{id}};
        const auto r = reduites_.find(cle);
        if (r != reduites_.end() && r->second.image == base) return {&r->second.vues, &r->second.octets, cle};
        return {};
    };
    // A picture drawn into since its look was made (one set without a file) gets a new one.
    const std::uint64_t version = base->version(), masque = base->HasMask() ? base->Mask().version() : 0;
    const auto valable = [&](const Vue& v) { return v.image && v.version == version && v.masque == masque; };
    {
        const std::lock_guard<std::mutex> garde(lock_);
        const Place p = place();
        if (p.vues && valable((*p.vues)[i])) return (*p.vues)[i].image;
    }
    // Made outside the lock (a copy laid on white is a pass over every pixel).
    Ref vue = fw::Picture::Shared(base, look);
    const std::lock_guard<std::mutex> garde(lock_);
    const Place p = place();
    if (!p.vues) return vue;  // let go meanwhile: it serves the one who asked
    Vue& v = (*p.vues)[i];
    if (valable(v)) return v.image;
    // A look of its own takes its pixels (the white-transparent one shares the picture's, but its composite,
    // made at its first drawing, does not).
    const auto octetsVue = [&](const Ref& image) { return image && image != base ? octetsDe(*image) : 0; };
    const std::size_t avant = octetsVue(v.image), apres = octetsVue(vue);
    v = Vue{vue, version, masque};
    if (p.octets) {
        *p.octets = *p.octets - avant + apres;
        octets_ = octets_ - avant + apres;
        faireDeLaPlace(p.cle);
    }
    return vue;
}

QSize TableImages::taille(int id) const
{
    std::filesystem::path fichier;
    std::uint64_t version = 0;
    {
        const std::lock_guard<std::mutex> garde(lock_);
        const auto it = entrees_.find(id);
        if (it == entrees_.end()) return QSize();
        const Entree& e = it->second;
        if (e.taille.isValid() || e.fichier.empty()) return e.taille;
        if (const Ref encore = e.faible.lock()) return QSize(encore->Width(), encore->Height());
        fichier = e.fichier;
        version = e.version;
    }
    const QSize lue = fw::Picture::SizeOf(chemin(fichier));
    const std::lock_guard<std::mutex> garde(lock_);
    const auto it = entrees_.find(id);
    if (it != entrees_.end() && it->second.version == version && !it->second.taille.isValid())
        it->second.taille = lue;
    return lue;
}

std::uint64_t TableImages::version(int id) const
{
    const std::lock_guard<std::mutex> garde(lock_);
    const auto it = entrees_.find(id);
    return it == entrees_.end() ? 0 : it->second.version;
}

TableImages::Ref TableImages::garder(int id, const std::filesystem::path& fichier, std::uint64_t generation,
                                     Ref lue) const
{
    const auto it = entrees_.find(id);
    // The entry changed while the file was read: what was read serves the one who asked, and is not kept.
    if (generation != generation_ || it == entrees_.end() || it->second.fichier != fichier) return lue;
    Entree& e = it->second;
    if (e.forte) return e.forte;  // read by another thread meanwhile
    if (Ref encore = e.faible.lock()) lue = std::move(encore);
    tenir(id, e, lue);
    return lue;
}

void TableImages::lectureManquee(int id, const std::filesystem::path& fichier, std::uint64_t generation) const
{
    const auto it = entrees_.find(id);
    if (generation == generation_ && it != entrees_.end() && it->second.fichier == fichier) lacherTenues(id);
}

void TableImages::set(int id, Ref image)
{
    const std::lock_guard<std::mutex> garde(lock_);
    lacherTenues(id);
    Entree& e = entrees_[id];
    lacher(e);
    oublierReduites(id);
    e.fichier.clear();
    e.version = versionSuivante();
    e.taille = image ? QSize(image->Width(), image->Height()) : QSize();
    e.faible = image;
    e.forte = std::move(image);
}

void TableImages::setFichier(int id, std::filesystem::path fichier, Ref lue)
{
    const std::lock_guard<std::mutex> garde(lock_);
    lacherTenues(id);
    Entree& e = entrees_[id];
    lacher(e);
    oublierReduites(id);
    e.forte.reset();
    e.faible.reset();
    e.taille = QSize();
    e.version = versionSuivante();
    e.fichier = std::move(fichier);
    if (lue) tenir(id, e, std::move(lue));
}

bool TableImages::has(int id) const
{
    const std::lock_guard<std::mutex> garde(lock_);
    return entrees_.count(id) != 0;
}

bool TableImages::tenue(int id) const
{
    const std::lock_guard<std::mutex> garde(lock_);
    const auto it = entrees_.find(id);
    return it != entrees_.end() && it->second.forte;
}

void TableImages::remove(int id)
{
    const std::lock_guard<std::mutex> garde(lock_);
    lacherTenues(id);
    const auto it = entrees_.find(id);
    if (it == entrees_.end()) return;
    lacher(it->second);
    oublierReduites(id);
    entrees_.erase(it);
}

void TableImages::clear()
{
    std::vector<fw::Task<void>> lectures;
    {
        const std::lock_guard<std::mutex> garde(lock_);
        ++generation_;
        entrees_.clear();
        reduites_.clear();
        recentes_.clear();
        enCours_.clear();
        aLire_.clear();
        while (!tenues_.empty()) lacherTenues(tenues_.begin()->first);
        octets_ = 0;
        compte_.setBytes(0);
        lectures.swap(lectures_);
    }
    luesAvance_.notify_all();
    // Cancelled or ended outside the lock, which their work takes.
    lectures.clear();
}

int TableImages::count() const
{
    const std::lock_guard<std::mutex> garde(lock_);
    return int(entrees_.size());
}

std::vector<int> TableImages::ids() const
{
    const std::lock_guard<std::mutex> garde(lock_);
    std::vector<int> v;
    v.reserve(entrees_.size());
    for (const auto& [id, e] : entrees_) v.push_back(id);
    return v;
}

std::size_t TableImages::octetsTenus() const
{
    const std::lock_guard<std::mutex> garde(lock_);
    return octets_;
}

bool TableImages::enLecture() const
{
    const std::lock_guard<std::mutex> garde(lock_);
    return !enCours_.empty();
}

bool TableImages::enLecture(int id) const
{
    const std::lock_guard<std::mutex> garde(lock_);
    return enCours_.count(id) != 0;
}

bool TableImages::lectureDemandee() const
{
    if (demandes_.load() > 0) return true;
    const std::lock_guard<std::mutex> garde(lock_);
    for (const auto& [id, l] : enCours_)
        if (l->devant) return true;
    const auto maintenant = std::chrono::steady_clock::now();
    for (const auto& [id, t] : tenues_)
        if (maintenant - t.faite < kAttenteUtilisateur && !t.tenue.expired()) return true;
    return false;
}

namespace {

// A walk through a long score reads its pages ahead on the workers, each in its own heap, and the pages let go
// free their memory there: kept by those heaps (more of them on a busy machine, where more workers start), they
// took a walk hundreds of MB above the pictures' bound. Every few pages read ahead, what the heaps freed goes back,
// and each worker cuts the free top of its own heap now and then.
void rendreApresLectures()
{
    constexpr int kParRendu = 8, kParHaut = 4;
    static std::atomic<int> lues{0};
    thread_local int luesIci = 0;
    if (++luesIci % kParHaut == 0) {
        const fw::HeapTopsCut coupe;
        fw::giveBackThisThreadsHeapTop();
    }
    if (lues.fetch_add(1, std::memory_order_relaxed) % kParRendu == kParRendu - 1) fw::giveBackFreeHeapPages();
}

}  // namespace

void TableImages::lireLaSuivante() const
{
    ALire l;
    {
        // Taken up, unless the one who asked for it read it meanwhile (or the table was cleared).
        const std::lock_guard<std::mutex> garde(lock_);
        if (aLire_.empty()) return;
        l = std::move(aLire_.front());
        aLire_.pop_front();
        const auto it = enCours_.find(l.id);
        if (it == enCours_.end() || it->second != l.lecture) return;
        l.lecture->commencee = true;
    }
    Ref lue = lire(l.fichier);
    {
        const std::lock_guard<std::mutex> garde(lock_);
        if (lue) garder(l.id, l.fichier, l.generation, std::move(lue));
        else lectureManquee(l.id, l.fichier, l.generation);
        const auto it = enCours_.find(l.id);
        if (it != enCours_.end() && it->second == l.lecture) enCours_.erase(it);
    }
    luesAvance_.notify_all();
    rendreApresLectures();
}

std::shared_ptr<TableImages::Tenue> TableImages::tenirPourLUtilisateur(int id, std::function<void(bool)> quandLue)
{
    auto tenue = std::make_shared<Tenue>();
    {
        const std::lock_guard<std::mutex> garde(lock_);
        const auto it = entrees_.find(id);
        if (it == entrees_.end()) return nullptr;
        Entree& e = it->second;
        if (Ref deja = e.forte ? e.forte : e.faible.lock()) {
            if (!e.forte) tenir(id, e, deja);  // the most recent again, as a reading ahead holds it
            tenue->image_ = std::move(deja);
            appeler(std::move(quandLue), true);
            quandLue = nullptr;
        } else if (e.fichier.empty()) {
            appeler(std::move(quandLue), false);
            return tenue;
        }
        // Those let go are forgotten as holds are made.
        for (auto t = tenues_.begin(); t != tenues_.end();) t = t->second.tenue.expired() ? tenues_.erase(t) : std::next(t);
        const bool lue = !quandLue;
        tenues_.emplace(id, Inscrite{tenue, std::move(quandLue), std::chrono::steady_clock::now()});
        if (lue) return tenue;
    }
    // Being read already, it is served where that reading ends.
    prevoir({id}, true);
    return tenue;
}

void TableImages::prevoir(const std::vector<int>& ids, bool devant)
{
    std::size_t nouvelles = 0;
    std::vector<fw::Task<void>> finies;
    {
        const std::lock_guard<std::mutex> garde(lock_);
        for (int id : ids) {
            const auto it = entrees_.find(id);
            if (it == entrees_.end() || it->second.forte || it->second.fichier.empty()) continue;
            if (const auto lecture = enCours_.find(id); lecture != enCours_.end()) {
                // Queued already: to the front when the user now goes to it.
                const std::shared_ptr<Lecture> l = lecture->second;
                if (!devant || l->devant || l->commencee) continue;
                l->devant = true;
                const auto place = std::find_if(aLire_.begin(), aLire_.end(), [&](const ALire& a) { return a.lecture == l; });
                if (place != aLire_.end()) {
                    ALire a = std::move(*place);
                    aLire_.erase(place);
                    aLire_.push_front(std::move(a));
                }
                continue;
            }
            if (Ref encore = it->second.faible.lock()) {
                tenir(id, it->second, std::move(encore));
                continue;
            }
            auto lecture = std::make_shared<Lecture>();
            lecture->devant = devant;
            enCours_[id] = lecture;
            ALire a{id, it->second.fichier, std::move(lecture), generation_};
            if (devant)
                aLire_.push_front(std::move(a));
            else
                aLire_.push_back(std::move(a));
            ++nouvelles;
        }
        // The readings ended are dropped (outside the lock).
        for (auto it = lectures_.begin(); it != lectures_.end();)
            if (it->ready()) {
                finies.push_back(std::move(*it));
                it = lectures_.erase(it);
            } else {
                ++it;
            }
    }
    finies.clear();
    if (nouvelles == 0) return;
    // As many jobs as readings queued, each taking the first one waiting when it begins.
    fw::Task<void> t = fw::WorkerPool::instance().parallelFor(nouvelles, [this](std::size_t) { lireLaSuivante(); });
    const std::lock_guard<std::mutex> garde(lock_);
    lectures_.push_back(std::move(t));
}
