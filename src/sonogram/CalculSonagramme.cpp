#include "sonogram/CalculSonagramme.h"

#include "stores/AppState.h"
#include "stores/PrefsStore.h"
#include "model/ProjectSettingsDefaults.h"
#include "sonogram/PagesSonagramme.h"
#include "sonogram/Spectre.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"
#include "framework/dsp/FFT.h"
#include "framework/io/Mapping.h"
#include "framework/media/AiffReader.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>


namespace sonagramme {

namespace {

// Each worker's own reader of the sound (opened again for every run, where the file is not mapped) and its
// scratch, reused from block to block.
struct Travail {
    int run = -1;
    fw::AiffReader son;
    std::vector<std::int16_t> trames;  // the first channel's samples
    std::vector<float> echantillons;
    std::vector<float> spectre;
    std::vector<QRgb> couleurs;          // the group's bins, one row of the group's pixel columns a bin
    std::vector<unsigned char> octets;  // the same as the tile's bytes
};
thread_local Travail tTravail;
// A block that shows on its tile: blocs[j], drawn over pixel columns [x0, x1).
struct Montre {
    std::size_t j;
    int x0, x1;
};
// Shown blocks a worker takes at once.
constexpr std::size_t kBlocsParGroupe = 32;
std::atomic<int> gRuns{0};

bool arrete(const Suivi& s) { return s.arret && s.arret(); }

}  // namespace

Reglages lireReglages()
{
    Reglages r;
    if (!etatExiste()) return r;
    AppState& a = etat();
    const auto lu = [&a](int id, auto& valeur, auto conversion) {
        const QString v = PrefsStore::lire(a, id);
        if (!v.isEmpty()) valeur = conversion(v);
    };
    const auto entier = [](const QString& v) { return fw::toInt(fw::Val(v)); };
    lu(24, r.taille, entier);
    lu(25, r.gain, [](const QString& v) { return fw::Val(v) / 5.0; });
    lu(26, r.couleur, entier);
    lu(27, r.taillePage, entier);
    lu(28, r.fenetre, entier);
    lu(30, r.limite, entier);
    return r;
}

namespace {

// The sound's file mapped whole, read only, for a sound of 16-bit integer samples: each shown block's first
// channel read in place, one byte a sample (the high byte is all a sample keeps), and only the blocks drawn;
// none where the file cannot be mapped (the blocks are then read through each worker's reader). A file cut
// short meanwhile reads as silence, and says so (coupee), so that the run is dropped as a sound not read.
class CarteSon {
public:
    CarteSon(const QString& chemin, const fw::AiffReader& son)
    {
        if (son.isFloat() || son.bytesPerSample() != 2 || son.compression() == "raw " || son.channels() < 1) return;
        const std::int64_t fin = son.dataOffset() + son.frameCount() * son.bytesPerFrame();
        carte_ = fw::FileMapping(chemin.toStdString(), fin);
        if (!carte_) return;
        // The high byte of the first channel's sample of frame f.
        premier_ = carte_.data() + son.dataOffset() + (son.littleEndian() ? 1 : 0);
        pas_ = son.bytesPerFrame();
        trames_ = son.frameCount();
    }

    bool ok() const { return bool(carte_); }
    bool coupee() const { return carte_.truncated(); }
    // The samples of frames [f, f + n) through `table` (a sample's value for each high byte), silence past the
    // end of the sound.
    void lire(std::int64_t f, int n, const std::array<float, 256>& table, float* sortie) const
    {
        const std::int64_t lues = std::clamp<std::int64_t>(trames_ - f, 0, n);
        const unsigned char* o = premier_ + f * pas_;
        for (std::int64_t s = 0; s < lues; ++s) sortie[s] = table[o[s * pas_]];
        std::fill(sortie + lues, sortie + n, 0.0f);
    }

private:
    fw::FileMapping carte_;
    const unsigned char* premier_ = nullptr;
    std::int64_t pas_ = 0;
    std::int64_t trames_ = 0;
};

// A page in the works: its blocks, the blocks that show on it, its tile, the work drawing it.
struct Page {
    std::vector<std::int64_t> blocs;
    std::int64_t suivant = 0;  // the first block of the pages after it
    std::vector<Montre> montres;
    QImage tuile;
    // Pixel columns [x0, x1) no block reaches, whitened when the tile is made ready.
    std::vector<std::pair<int, int>> blancs;
    // The tile taken or made, and its blank columns whitened: by the first of the page's groups to begin, on
    // its worker, while the others compute (0 not begun, 1 under way, 2 ready).
    std::atomic<int> pret{0};
    QString fichier;
    // Groups not yet done: the one that ends last encodes and writes the tile at once, on its worker.
    std::atomic<std::size_t> restants{0};
    fw::Task<void> calcul;
};

// One run of calculerTuiles: begun (the sound opened, the folder made, the first pages handed to the pool), then
// gone on with page after page by the thread that awaits it. Its pages' work refers to it: it outlives them
// (destroying it cancels what has not begun and waits for what runs).
class Calcul {
public:
    Calcul(const QString& chemin, const fw::FolderItem& dossier, const Reglages& r)
        : chemin_(chemin), dossier_(dossier), r_(r), pool_(fw::WorkerPool::instance())
    {
    }
    ~Calcul() { enCours_.clear(); }  // before the mapping its work reads
    Calcul(const Calcul&) = delete;
    Calcul& operator=(const Calcul&) = delete;

    bool memeRun(const QString& chemin, const fw::FolderItem& dossier, const Reglages& r) const
    {
        return chemin == chemin_ && dossier.NativePath() == dossier_.NativePath() && r.taille == r_.taille &&
               r.gain == r_.gain && r.couleur == r_.couleur && r.taillePage == r_.taillePage &&
               r.fenetre == r_.fenetre && r.limite == r_.limite;
    }

    // The sound opened, the folder made or emptied and the first pages handed over; false (res_.erreur says why)
    // when nothing can be computed. Gives no way.
    bool commencer()
    {
        fw::AiffReader son;
        if (!son.open(chemin_) || son.channels() < 1 || !(son.sampleRate() > 0)) {
            res_.erreur = son.errorText().isEmpty() ? QStringLiteral("no sound") : son.errorText();
            return false;
        }
        if (dossier_.Exists() && !dossier_.DeleteTree()) {
            res_.erreur = QStringLiteral("folder not emptied");
            return false;
        }
        if (!dossier_.CreateAsFolder()) {
            res_.erreur = QStringLiteral("folder not made");
            return false;
        }
        n_ = tailleBloc(r_.taille);
        c_ = colonnes(son.frameCount(), son.sampleRate(), r_.taillePage);
        d_ = std::make_shared<const Disposition>(disposition(n_, son.sampleRate() / 2000.0, r_.limite));
        couleurs_ = std::make_shared<const TableCouleurs>(r_.couleur);
        trames_ = son.frameCount();
        run_ = ++gRuns;
        carte_ = std::make_unique<const CarteSon>(chemin_, son);
        for (int b = 0; b < 256; ++b) valeurs_[std::size_t(b)] = echantillon(std::int16_t(std::uint16_t(b) << 8), float(r_.gain));
        // Blocks close together are read in one run of frames, far apart one by one.
        contigu_ = c_.S * kTramesParBloc <= 2 * std::int64_t(std::max(n_, 1));
        bins_ = std::min(d_->binMax + 1, n_ / 2);
        // As many pages drawn at once as there are workers, so that the cores stay busy while pages' last groups
        // finish and their tiles are encoded (an encoding is one worker's); the pool takes them in order, the
        // first pages first.
        pagesEnCours_ = std::size_t(std::max(3, pool_.size()));
        commence_ = true;
        // Only a few begun here: each new page's tile is faulted in by this thread, which has other work.
        lancerPages(3);
        return true;
    }

    // The pages awaited and reported in order, the later ones handed over as earlier ones end; the caller
    // gives way between pages.
    Resultat finir(const Suivi& suivi)
    {
        if (!commence_) return res_;
        for (int page = 1; page <= c_.pages; ++page) {
            lancerPages(pagesEnCours_);
            Page& p = *enCours_.front();
            fw::await(p.calcul);
            if (illisible_ || carte_->coupee()) {
                res_.erreur = QStringLiteral("sound not read");
                return res_;
            }

            res_.pages = page;

            if (suivi.progression) {
                const std::int64_t dernier = !p.blocs.empty() ? p.blocs.back() : p.suivant;
                suivi.progression(c_.N > 0 ? fw::toInt(double(dernier * 100) / double(c_.N)) : 100);
            }
            enCours_.pop_front();
            if (arrete(suivi)) break;
            fw::loopYield();
        }
        // Pages begun after a cancel: what has not started is dropped.
        enCours_.clear();

        if (nonEcrit_) {
            res_.erreur = QStringLiteral("tile not written");
            return res_;
        }
        res_.termine = res_.pages == c_.pages && !arrete(suivi);
        return res_;
    }

private:
    void lancerPages(std::size_t auPlus)
    {
        while (prochaine_ <= c_.pages && enCours_.size() < std::min(auPlus, pagesEnCours_)) lancer();
    }
    void lancer();
    // The page's tile made ready by the first caller (see Page::pret), the others going on at once.
    void preparer(Page& p);
    static void attendreTuile(Page& p);

    const QString chemin_;
    const fw::FolderItem dossier_;
    const Reglages r_;
    fw::WorkerPool& pool_;
    Resultat res_;
    bool commence_ = false;
    int n_ = 0;
    Colonnes c_;
    std::shared_ptr<const Disposition> d_;
    std::shared_ptr<const TableCouleurs> couleurs_;
    std::int64_t trames_ = 0;
    std::unique_ptr<const CarteSon> carte_;
    std::array<float, 256> valeurs_{};  // a sample's value for each high byte, at the run's gain
    int run_ = 0;
    bool contigu_ = false;
    int bins_ = 0;
    std::size_t pagesEnCours_ = 3;
    std::atomic<bool> illisible_{false};
    // Tiles whose encoding is done, drawn over again by later pages (no new pages of memory to fault in).
    std::mutex libresMutex_;
    std::vector<QImage> libres_;
    std::atomic<bool> nonEcrit_{false};
    std::deque<std::unique_ptr<Page>> enCours_;
    std::int64_t i_ = 0;
    int prochaine_ = 1;
};

void Calcul::preparer(Page& p)
{
    int libre = 0;
    if (p.pret.compare_exchange_strong(libre, 1, std::memory_order_acq_rel)) {
        {
            std::lock_guard verrou(libresMutex_);
            if (!libres_.empty()) {
                p.tuile = std::move(libres_.back());
                libres_.pop_back();
            }
        }
        if (p.tuile.isNull()) {
            // In the bytes the JPEG encoder takes (it converts no row). A new tile's pages are faulted in here, by
            // one thread: workers faulting in the same pages at once queue on the kernel's page table lock.
            p.tuile = QImage(kLargeurTuile, kHauteurTuile, QImage::Format_RGB888);
            p.tuile.fill(Qt::white);
        }
        // The groups draw every row of the columns they own; the columns no block reaches are whitened here.
        uchar* bits = p.tuile.bits();
        const qsizetype pas = p.tuile.bytesPerLine();
        for (const auto& [x0, x1] : p.blancs)
            for (int y = 0; y < kHauteurTuile; ++y) std::memset(bits + qsizetype(y) * pas + 3 * x0, 0xFF, std::size_t(3 * (x1 - x0)));
        p.pret.store(2, std::memory_order_release);
        p.pret.notify_all();
    }
}

void Calcul::attendreTuile(Page& p)
{
    for (int v = p.pret.load(std::memory_order_acquire); v != 2; v = p.pret.load(std::memory_order_acquire)) p.pret.wait(v);
}

void Calcul::lancer()
{
    auto page = std::make_unique<Page>();
    Page& p = *page;
    const Colonnes& c = c_;
    const int n = n_;
    // The blocks whose time falls on this page: from the first not yet drawn while t < page P.
    const double fin = double(std::int64_t(prochaine_++) * c.P);
    for (; i_ <= c.N && c.temps(i_) < fin; i_ += c.S) p.blocs.push_back(i_);
    p.suivant = i_;
    const std::size_t nb = n > 0 ? p.blocs.size() : 0;

    // Each pixel column shows the last block drawn over it; columns no block reaches stay white. A block
    // every one of whose columns a later block covers shows nowhere and is not computed.
    std::array<int, kLargeurTuile> blocDeX;
    blocDeX.fill(-1);
    for (std::size_t j = 0; j < nb; ++j) {
        const int x = c.gauche(p.blocs[j], p.blocs.front());
        for (int k = std::max(0, x); k < std::min(kLargeurTuile, x + c.largeur); ++k) blocDeX[std::size_t(k)] = int(j);
    }
    for (int x = 0; x < kLargeurTuile; ++x) {
        const int j = blocDeX[std::size_t(x)];
        if (j < 0) continue;
        if (!p.montres.empty() && p.montres.back().j == std::size_t(j) && p.montres.back().x1 == x) ++p.montres.back().x1;
        else p.montres.push_back({std::size_t(j), x, x + 1});
    }
    for (int x0 = 0; x0 < kLargeurTuile;) {
        if (blocDeX[std::size_t(x0)] >= 0) {
            ++x0;
            continue;
        }
        int x1 = x0;
        while (x1 < kLargeurTuile && blocDeX[std::size_t(x1)] < 0) ++x1;
        p.blancs.emplace_back(x0, x1);
        x0 = x1;
    }

    // Every shown block on all cores, a run of neighbouring blocks to an item: their frames read at once
    // (block by block when they lie far apart), each windowed, transformed and coloured into the group's bins,
    // which then go into the tile row after row (no two groups own the same pixel column).
    const std::size_t nm = p.montres.size();
    const std::size_t groupes = (nm + kBlocsParGroupe - 1) / kBlocsParGroupe;
    p.fichier = fichierTuile(dossier_, prochaine_ - 1).NativePath();
    p.restants = groupes;
    Page* pp = &p;
    const auto ecrire = [this, pp] {
        preparer(*pp);
        attendreTuile(*pp);
        if (!pp->tuile.save(pp->fichier, "JPG", 90)) nonEcrit_ = true;
        std::lock_guard verrou(libresMutex_);
        libres_.push_back(std::move(pp->tuile));
    };
    if (groupes == 0) {
        p.calcul = pool_.submit(ecrire);
        enCours_.push_back(std::move(page));
        return;
    }
    p.calcul = pool_.parallelFor(groupes, [this, pp, nm, ecrire](std::size_t g) {
        // The first group to begin makes the tile ready; the others wait for it only when they lay their bins in.
        if (pp->pret.load(std::memory_order_relaxed) == 0) preparer(*pp);
        const int n = n_;
        const int bins = bins_;
        const std::int64_t* indexes = pp->blocs.data();
        const Montre* montre = pp->montres.data();
        Travail& t = tTravail;
        const CarteSon* carte = carte_->ok() ? carte_.get() : nullptr;
        if (t.run != run_) {
            t.run = run_;
            if (!carte && !t.son.open(chemin_)) illisible_ = true;
            t.echantillons.resize(std::size_t(n));
            t.spectre.resize(std::size_t(n / 2));
        }
        const std::size_t m0 = g * kBlocsParGroupe, m1 = std::min(nm, m0 + kBlocsParGroupe);
        // The first channel of frames [base, base + etendue) in t.trames, silence past the end of the sound.
        const auto lire = [&](std::int64_t base, std::int64_t etendue) {
            t.trames.resize(std::size_t(etendue));
            std::int64_t lues = 0;
            if (base < trames_) {
                lues = t.son.readChannelInt16(base, etendue, 0, t.trames.data());
                if (lues < 0) {
                    illisible_ = true;
                    lues = 0;
                }
            }
            std::fill(t.trames.begin() + std::ptrdiff_t(lues), t.trames.end(), std::int16_t(0));
        };
        std::int64_t base = indexes[montre[m0].j] * kTramesParBloc;
        if (contigu_ && !carte) lire(base, indexes[montre[m1 - 1].j] * kTramesParBloc + n - base);
        const int xa = montre[m0].x0, largeur = montre[m1 - 1].x1 - xa;
        t.couleurs.resize(std::size_t(bins) * std::size_t(largeur));
        QRgb* couleursGroupe = t.couleurs.data();
        const auto blanchir = [&](int x0, int x1) {
            for (int k = 0; k < bins; ++k)
                std::fill_n(couleursGroupe + std::ptrdiff_t(k) * largeur + (x0 - xa), x1 - x0, qRgb(255, 255, 255));
        };
        const float gain = float(r_.gain);
        for (std::size_t m = m0; m < m1; ++m) {
            // Columns between two shown blocks that no block reaches stay white.
            if (m > m0 && montre[m].x0 > montre[m - 1].x1) blanchir(montre[m - 1].x1, montre[m].x0);
            const std::int64_t premiere = indexes[montre[m].j] * kTramesParBloc;
            if (carte) {
                carte->lire(premiere, n, valeurs_, t.echantillons.data());
            } else {
                if (!contigu_) {
                    base = premiere;
                    lire(base, n);
                }
                const std::int16_t* e = t.trames.data() + std::size_t(premiere - base);
                for (int s = 0; s < n; ++s) t.echantillons[std::size_t(s)] = echantillon(e[s], gain);
            }
            FFT::FFTPowerSpectrum(n, t.echantillons.data(), r_.fenetre, t.spectre.data());
            QRgb* cellules = couleursGroupe + (montre[m].x0 - xa);
            couleursDesBins(*couleurs_, t.spectre.data(), bins, cellules, largeur);
            // A block wider than a pixel column fills the columns it owns alike.
            for (int x = 1; x < montre[m].x1 - montre[m].x0; ++x)
                for (int k = 0; k < bins; ++k) cellules[std::ptrdiff_t(k) * largeur + x] = cellules[std::ptrdiff_t(k) * largeur];
        }
        // The group's bins as the tile's bytes, once; then each row of the tile shows its bin's row of the
        // group, white where no bin lies.
        const std::size_t cellules = std::size_t(bins) * std::size_t(largeur), octetsLigne = 3 * std::size_t(largeur);
        t.octets.resize(3 * cellules);
        unsigned char* o = t.octets.data();
        for (std::size_t q = 0; q < cellules; ++q) {
            const QRgb v = couleursGroupe[q];
            o[3 * q] = uchar(qRed(v));
            o[3 * q + 1] = uchar(qGreen(v));
            o[3 * q + 2] = uchar(qBlue(v));
        }
        attendreTuile(*pp);
        uchar* bits = pp->tuile.bits();
        const qsizetype pas = pp->tuile.bytesPerLine();
        for (int y = 0; y < kHauteurTuile; ++y) {
            const int k = d_->binDeLigne[std::size_t(y)];
            uchar* ligne = bits + qsizetype(y) * pas + 3 * xa;
            if (k < 0 || k >= bins) std::memset(ligne, 0xFF, octetsLigne);
            else std::memcpy(ligne, o + std::size_t(k) * octetsLigne, octetsLigne);
        }
        if (pp->restants.fetch_sub(1, std::memory_order_acq_rel) == 1) ecrire();
    });
    enCours_.push_back(std::move(page));
}

// The run begun ahead by commencerTuiles, until calculerTuiles takes it over (GUI thread).
std::unique_ptr<Calcul>& enAvance()
{
    // Never destroyed: at the exit the pool may be gone before it.
    static auto* calcul = new std::unique_ptr<Calcul>();
    return *calcul;
}

}  // namespace

void commencerTuiles(const QString& son, const fw::FolderItem& dossier, const Reglages& r)
{
    abandonnerTuiles();
    auto calcul = std::make_unique<Calcul>(son, dossier, r);
    // What cannot begin is left to calculerTuiles, which says why.
    if (calcul->commencer()) enAvance() = std::move(calcul);
}

void abandonnerTuiles() { enAvance().reset(); }

Resultat calculerTuiles(const QString& chemin, const fw::FolderItem& dossier, const Reglages& r, const Suivi& suivi)
{
    std::unique_ptr<Calcul> calcul = std::move(enAvance());
    if (!calcul || !calcul->memeRun(chemin, dossier, r)) {
        // Another run begun ahead is dropped first: it writes into the same folder.
        calcul.reset();
        calcul = std::make_unique<Calcul>(chemin, dossier, r);
        if (!calcul->commencer()) return calcul->finir(suivi);
    }
    return calcul->finir(suivi);
}

void preparerTransformee(int taille)
{
    const int n = tailleBloc(taille);
    if (n < 2) return;
    // Never destroyed: at the exit the pool may be gone before it.
    static auto* enCours = new fw::Task<void>();
    if (enCours->valid() && !enCours->ready()) return;
    *enCours = fw::WorkerPool::instance().submit([n] { fw::PreparePowerSpectrum(n); });
}

fw::FolderItem dossierCalcul()
{
    const fw::FolderItem t = dossierTuiles();
    return t.IsValid() ? t.Parent().Child(QStringLiteral("1.calcul")) : fw::FolderItem();
}

fw::FolderItem dossierAncien()
{
    const fw::FolderItem t = dossierTuiles();
    return t.IsValid() ? t.Parent().Child(QStringLiteral("1.ancien")) : fw::FolderItem();
}

void retablirTuiles()
{
    fw::FolderItem ancien = dossierAncien();
    const fw::FolderItem tuiles = dossierTuiles();
    if (!ancien.IsValid()) return;
    if (ancien.Exists()) {
        if (!tuiles.Exists()) ancien.MoveFileTo(tuiles);
        else ancien.DeleteTree();
    }
    const fw::FolderItem calcul = dossierCalcul();
    if (calcul.Exists()) calcul.DeleteTree();
}

namespace {

// The tiles just computed in place of the previous ones: two renames, the previous folder removed after.
bool remplacerTuiles()
{
    fw::FolderItem tuiles = dossierTuiles();
    fw::FolderItem ancien = dossierAncien();
    fw::FolderItem calcul = dossierCalcul();
    if (ancien.Exists() && !ancien.DeleteTree()) return false;
    const bool avait = tuiles.Exists();
    if (avait && !tuiles.MoveFileTo(ancien)) return false;
    if (!calcul.MoveFileTo(dossierTuiles())) {
        if (avait) ancien.MoveFileTo(dossierTuiles());
        return false;
    }
    if (avait) ancien.DeleteTree();
    return true;
}

bool enregistrer(fw::Database& db, int taillePage, const QString& dossier)
{
    const std::int64_t lignes = db.RowCount(QStringLiteral("sonaListe"), QStringLiteral("id=1"));
    bool ok = lignes >= 0 && projet::ecrireLigneInfo(db, 102, QStringLiteral("true"));
    ok = ok && projet::ecrireLigneInfo(db, 103, fw::Str(taillePage));
    ok = ok && projet::ecrireLigneInfo(db, 106, dossier);
    ok = ok && db.SQLExecute(QStringLiteral("update sonaListe set termine='true' where id=1")) &&
         db.RowsWritten(QStringLiteral("sonaListe"), lignes);
    if (!ok) {
        db.Rollback();
        return false;
    }
    return db.Commit();
}

bool ligneDisponible(fw::Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("select valeur from info where id=102"));
    return rs && !rs->EOF_() && fw::textEquals(rs->IdxField(1).StringValue(), QStringLiteral("true"));
}

}  // namespace

namespace {

// The open project's run: its settings, its sound and the folder it computes into (its parent made); none
// without a project.
struct Depart {
    Reglages r;
    fw::FolderItem calcul;
    QString son;
};
std::optional<Depart> depart()
{
    if (!etatExiste()) return std::nullopt;
    AppState& a = etat();
    Depart d{lireReglages(), dossierCalcul(), a.cheminAudio.NativePath()};
    if (!a.dbProjet || !d.calcul.IsValid()) return std::nullopt;
    if (!d.calcul.Parent().Exists()) d.calcul.Parent().CreateAsFolder();
    return d;
}

}  // namespace

void commencerDessinSona()
{
    if (const std::optional<Depart> d = depart()) commencerTuiles(d->son, d->calcul, d->r);
}

Resultat dessinSona(const Suivi& suivi)
{
    Resultat res;
    if (!etatExiste()) return res;
    AppState& a = etat();
    const std::optional<Depart> d = depart();
    if (!d) {
        abandonnerTuiles();
        a.SonnaLimite = lireReglages().limite;
        if (a.dbProjet) a.dbProjet->Commit();
        res.erreur = QStringLiteral("no project");
        return res;
    }
    const Reglages& r = d->r;
    a.SonnaLimite = r.limite;
    const fw::FolderItem& calcul = d->calcul;
    res = calculerTuiles(d->son, calcul, r, suivi);
    if (res.termine && !remplacerTuiles()) {
        res.termine = false;
        res.erreur = QStringLiteral("tiles not moved in place");
    }
    if (!res.termine) {
        // The settings the run was started with stand (they were written uncommitted before it).
        a.dbProjet->Commit();
        if (calcul.Exists()) calcul.DeleteTree();
        // The previous sonogram is still there, as it was.
        a.SonnaDisponible = a.dbProjet && ligneDisponible(*a.dbProjet) && !cachesSonagramme().imageSonagramme.empty();
        return res;
    }

    a.dossierSonaAffiche = a.dossierSonaCalculEnCours;
    const int P = std::max(1, r.taillePage);
    if (!enregistrer(*a.dbProjet, P, a.dossierSonaAffiche)) res.erreur = a.dbProjet->ErrorMessage();
    a.SonnaDisponible = true;
    a.SonnaTaillePage = P;
    cachesSonagramme().imageSonagramme.setNombre(res.pages);
    cachesSonagramme().sonaFond.clear();
    return res;
}

}  // namespace sonagramme
