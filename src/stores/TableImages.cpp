#include "stores/TableImages.h"

#include "framework/graphics/Picture.h"

#include <QString>

#include <algorithm>

namespace {

std::size_t octetsDe(const fw::Picture& p) { return std::size_t(std::max(p.Width(), 0)) * std::size_t(std::max(p.Height(), 0)) * 4; }

TableImages::Ref lireFichier(const std::filesystem::path& fichier)
{
    return fw::Picture::Open(QString::fromStdString(fichier.string()));
}

}  // namespace

TableImages::~TableImages()
{
    std::vector<fw::Task<void>> lectures;
    {
        const std::lock_guard<std::mutex> garde(lock_);
        ++generation_;
        lectures.swap(lectures_);
    }
    lectures.clear();  // waits for a reading under way
}

void TableImages::tenir(int id, Entree& e, Ref image) const
{
    lacher(e);
    e.faible = image;
    e.forte = std::move(image);
    if (e.fichier.empty()) return;
    e.octets = octetsDe(*e.forte);
    octets_ += e.octets;
    e.place = recentes_.insert(recentes_.end(), id);
    e.rangee = true;
    // The least recently asked make room; this one stays, within the bound by itself or not.
    while (octets_ > octetsMax_ && recentes_.front() != id) {
        const auto it = entrees_.find(recentes_.front());
        if (it == entrees_.end()) {
            recentes_.pop_front();
            continue;
        }
        lacher(it->second);
    }
}

void TableImages::lacher(Entree& e) const
{
    if (!e.rangee) return;
    octets_ -= e.octets;
    recentes_.erase(e.place);
    e.rangee = false;
    e.octets = 0;
    e.forte.reset();  // the weak one finds it again while somebody holds it
}

TableImages::Ref TableImages::operator[](int id) const
{
    std::filesystem::path fichier;
    std::uint64_t generation = 0;
    {
        const std::lock_guard<std::mutex> garde(lock_);
        const auto it = entrees_.find(id);
        if (it == entrees_.end()) return nullptr;
        Entree& e = it->second;
        if (e.forte) {
            if (e.rangee) recentes_.splice(recentes_.end(), recentes_, e.place);
            return e.forte;
        }
        if (Ref encore = e.faible.lock()) {
            tenir(id, e, encore);
            return encore;
        }
        if (e.fichier.empty()) return nullptr;
        fichier = e.fichier;
        generation = generation_;
    }
    // Read outside the lock: other threads ask meanwhile.
    Ref lue = lireFichier(fichier);
    if (!lue) return nullptr;
    const std::lock_guard<std::mutex> garde(lock_);
    return garder(id, fichier, generation, std::move(lue));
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

void TableImages::set(int id, Ref image)
{
    const std::lock_guard<std::mutex> garde(lock_);
    Entree& e = entrees_[id];
    lacher(e);
    e.fichier.clear();
    e.faible = image;
    e.forte = std::move(image);
}

void TableImages::setFichier(int id, std::filesystem::path fichier, Ref lue)
{
    const std::lock_guard<std::mutex> garde(lock_);
    Entree& e = entrees_[id];
    lacher(e);
    e.forte.reset();
    e.faible.reset();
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
    const auto it = entrees_.find(id);
    if (it == entrees_.end()) return;
    lacher(it->second);
    entrees_.erase(it);
}

void TableImages::clear()
{
    std::vector<fw::Task<void>> lectures;
    {
        const std::lock_guard<std::mutex> garde(lock_);
        ++generation_;
        entrees_.clear();
        recentes_.clear();
        octets_ = 0;
        lectures.swap(lectures_);
    }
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

void TableImages::prevoir(const std::vector<int>& ids)
{
    struct ALire {
        int id;
        std::filesystem::path fichier;
    };
    auto aLire = std::make_shared<std::vector<ALire>>();
    std::uint64_t generation = 0;
    std::vector<fw::Task<void>> finies;
    {
        const std::lock_guard<std::mutex> garde(lock_);
        for (int id : ids) {
            const auto it = entrees_.find(id);
            if (it == entrees_.end() || it->second.forte || it->second.fichier.empty()) continue;
            if (Ref encore = it->second.faible.lock()) {
                tenir(id, it->second, std::move(encore));
                continue;
            }
            aLire->push_back({id, it->second.fichier});
        }
        generation = generation_;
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
    if (aLire->empty()) return;
    fw::Task<void> t = fw::WorkerPool::instance().parallelFor(aLire->size(), [this, aLire, generation](std::size_t i) {
        const ALire& l = (*aLire)[i];
        Ref lue = lireFichier(l.fichier);
        if (!lue) return;
        const std::lock_guard<std::mutex> garde(lock_);
        garder(l.id, l.fichier, generation, std::move(lue));
    });
    const std::lock_guard<std::mutex> garde(lock_);
    lectures_.push_back(std::move(t));
}
