#include "import/ImportImages.h"

#include "stores/AppState.h"
#include "stores/EcrituresRefusees.h"
#include "stores/Erreurs.h"
#include "model/FondsDiapos.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/Historique.h"
#include "model/Identifiants.h"
#include "model/ImportArrete.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"

#include "framework/core/Heap.h"
#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/io/FolderItem.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <thread>

namespace importImages {

namespace fs = std::filesystem;

QSize tailleStockee(int w, int h)
{
    if (w <= kCoteMax && h <= kCoteMax) return {w, h};
    const double q = std::max(w / double(kCoteMax), h / double(kCoteMax));
    return {fw::toInt(w / q), fw::toInt(h / q)};
}

QSize taillePagePdf(const QSizeF& box)
{
    // The page's sides in single precision, as the page boxes hold them.
    const float w4 = 4.0f * float(box.width()), h4 = 4.0f * float(box.height());
    const int W = fw::toInt(double(w4)), H = fw::toInt(double(h4));
    if (W < 1 || H < 1) return {};
    const QSize s = tailleStockee(W, H);
    return s.width() >= 1 && s.height() >= 1 ? s : QSize();
}

namespace {

QImage vignette(const QImage& image)
{
    QImage v(20, 20, QImage::Format_ARGB32);
    v.fill(Qt::white);
    QPainter p(&v);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, 20, 20), image);
    return v;
}

// PNG at a light compression: the files are read back at every opening, and writing them is most of an
// import's time.
QByteArray png(const QImage& image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter w(&tampon, "png");
    w.setQuality(80);
    return w.write(image) ? octets : QByteArray();
}

}  // namespace

Preparee preparerTelle(const QImage& image)
{
    Preparee p;
    if (image.isNull() || image.width() < 1 || image.height() < 1) return p;
    p.taille = image.size();
    const QImage stockee = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                                   : image.convertToFormat(QImage::Format_RGB32);
    p.fichier = png(stockee);
    p.vignette = vignette(stockee);
    if (!p.fichier.isEmpty()) p.stockee = stockee.size();
    return p;
}

Preparee preparer(const QImage& source, QRect zone)
{
    if (source.isNull()) return {};
    if (zone.isEmpty()) zone = source.rect();
    zone &= source.rect();
    if (zone.width() < 1 || zone.height() < 1) return {};
    const QSize taille = tailleStockee(zone.width(), zone.height());
    if (taille.width() < 1 || taille.height() < 1) return {};
    QImage image;
    if (taille == zone.size()) {
        image = zone == source.rect() ? source : source.copy(zone);
    } else {
        image = QImage(taille, source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), taille), source, zone);
    }
    Preparee r = preparerTelle(image);
    r.taille = zone.size();
    return r;
}

QImage lireImage(const QString& chemin)
{
    if (chemin.isEmpty() || !fw::FolderItem(chemin).RegularFile()) return {};
    return fw::Picture::ReadUnturned(chemin);
}

void enOrdre(int n, const std::function<Preparee(int)>& preparer, const std::function<bool(int, Preparee&)>& utiliser,
             std::size_t octets)
{
    // Some 48 MB of pixels made at once: eight pictures of 800 x 600, four A4 pages.
    constexpr std::size_t kEnCours = std::size_t(48) << 20;
    // What the pages freed goes back every few pages: each is made in the heap of the worker that drew it and
    // freed there once stored, and the workers that come and go between pages on a quiet machine each kept some
    // (a scanned score's import peaked at hundreds of MB).
    constexpr int kParRendu = 4;
    const std::size_t coeurs = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    const int avance = int(std::clamp(octets > 0 ? kEnCours / octets : coeurs, std::size_t(2), coeurs));
    struct Rendre {
        ~Rendre() { fw::WorkerPool::instance().giveBackHeaps(); }
    } rendre;
    std::deque<fw::Task<Preparee>> enCours;
    int suivant = 0;
    for (int i = 0; i < n; ++i) {
        while (suivant < n && int(enCours.size()) < avance) {
            const int k = suivant++;
            enCours.push_back(fw::WorkerPool::instance().submit([&preparer, k] {
                Preparee p = preparer(k);
                // What drawing the page took beside the page itself (the reader's bitmap, its pictures scaled)
                // goes back from the top of this worker's heap at once.
                const fw::HeapTopsCut coupe;
                fw::giveBackThisThreadsHeapTop();
                return p;
            }));
        }
        Preparee p = fw::await(enCours.front());
        enCours.pop_front();
        if (!utiliser(i, p)) return;
        if ((i + 1) % kParRendu == 0) fw::giveBackFreeHeapPages();
    }
}

// ---------------------------------------------------------------------------------------------------------

void Importation::echecFichier(const QString& fichier, int errnum)
{
    fichierEnCause_ = fichier;
    raison_ = erreurs::raisonEcriture(errnum);
}

void Importation::echecBase() { echecBase(erreurs::echecDe(*etat().dbProjet)); }

void Importation::echecBase(const erreurs::EchecBase& e)
{
    fichierEnCause_ = QString::fromStdString(e.fichier.string());
    raison_ = erreurs::raisonEcritureBase(e);
    erreurs::journal(QStringLiteral("importImages"), e.code, e.texte);
}

Importation::~Importation()
{
    // A run left without its end (its thread killed in its middle) keeps nothing: its rows would be pictures
    // with no slide, and a later commit or the base's close would make them permanent.
    if (etatExiste() && etat().dbProjet && etat().dbProjet->commitsDeferred()) {
        fw::Database& db = *etat().dbProjet;
        db.setCommitsDeferred(false);
        if (db.InTransaction()) db.Rollback();
        for (const fs::path& f : fichiers_) {
            std::error_code ec;
            fs::remove(f, ec);
        }
    }
    if (copie_) {
        std::error_code ec;
        fs::remove(*copie_, ec);
    }
}

bool Importation::ouvrir()
{
    AppState& a = etat();
    fw::Database* db = a.dbProjet.get();
    if (!db || !a.CheminProjet.IsValid()) {
        raison_ = tradErreurs::TouvertureImpossible();
        return false;
    }
    QString pourquoi;
    copie_ = historique::copieDeSecours(QStringLiteral("avant-import"), &pourquoi);
    if (!copie_) {
        fichierEnCause_ = QString::fromStdString((historique::dossierDesCopies() / "avant-import").string());
        raison_ = pourquoi.isEmpty() ? tradErreurs::TecritureImpossible() : pourquoi;
        return false;
    }
    // Past the counter and every picture of the base; the counter is written with the pictures stored.
    const std::optional<int> dernier = projet::dernierId(*db, projet::Compteur::Images);
    if (!dernier || *dernier == INT_MAX) {
        raison_ = tradErreurs::TligneManquante().arg(9);
        return false;
    }
    prochain_ = *dernier + 1;
    // The run's writes reach the disk together at its end (or go together): one commit, not several a picture.
    db->setCommitsDeferred(true);

    auto ds = db->SQLSelect(QStringLiteral("select id,debut,verouillage from diapositives where ") +
                            QLatin1String(projet::kDiapositiveValide) + QStringLiteral(" order by debut ASC, id ASC"));
    if (!ds) {
        raison_ = tradErreurs::TtableManquante().arg(QStringLiteral("diapositives"));
        return false;
    }
    for (; !ds->EOF_(); ds->MoveNext()) {
        const int id = ds->IdxField(1).IntegerValue();
        const double debut = ds->IdxField(2).DoubleValue();
        dernierDebut_ = aDiapos_ ? std::max(dernierDebut_, debut) : debut;
        aDiapos_ = true;
        if (!ds->IdxField(3).BooleanValue()) libres_.push_back(id);
    }
    return true;
}

int Importation::enregistrer(const Preparee& p, const QString& nom, int largeur, int hauteur)
{
    AppState& a = etat();
    fw::Database& db = *a.dbProjet;
    if (!p.ok()) {
        raison_ = tradErreurs::TpasUneImage();
        return 0;
    }
    // The next id whose file and row are free: nothing in use is ever written over.
    int id = prochain_;
    fw::FolderItem f;
    for (;; ++id) {
        f = fw::itemInside(a.CheminProjet, QStringLiteral("IMAGES/") + QString::number(id) + QStringLiteral(".pct"));
        if (!f.IsValid()) {
            raison_ = tradErreurs::ThorsDuProjet();
            return 0;
        }
        std::error_code ec;
        if (fs::exists(fs::symlink_status(f.path(), ec))) continue;
        auto rs = db.SQLSelect(QStringLiteral("select id from images where id=") + QString::number(id));
        if (!rs) {
            raison_ = tradErreurs::TtableManquante().arg(QStringLiteral("images"));
            return 0;
        }
        if (rs->EOF_()) break;
    }
    prochain_ = id;

    QFile fichier(f.NativePath());
    errno = 0;
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        echecFichier(f.NativePath(), errno);
        return 0;
    }
    fichiers_.push_back(f.path());
    errno = 0;
    bool ecrit = fichier.write(p.fichier) == p.fichier.size() && fichier.flush();
    int erreur = errno;
    // A full disk may show only when the file is closed.
    fichier.close();
    if (ecrit && fichier.error() != QFileDevice::NoError) {
        ecrit = false;
        erreur = errno;
    }
    if (!ecrit) {
        echecFichier(f.NativePath(), fichier.error() == QFileDevice::ResourceError && !erreur ? ENOSPC : erreur);
        return 0;
    }
    // What the file gives back is checked: the size it reads at is the stored picture's.
    QImageReader relu(f.NativePath());
    relu.setDecideFormatFromContent(true);
    if (relu.size() != p.stockee) {
        echecFichier(f.NativePath(), 0);
        return 0;
    }

    auto st = db.Prepare(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (?,?,?,?,?)"));
    if (!st || !st->SQLExecute(id, nom, largeur >= 0 ? largeur : p.stockee.width(),
                               hauteur >= 0 ? hauteur : p.stockee.height(), true)) {
        echecBase();
        return 0;
    }
    // The counter goes with the picture, in the same transaction as its row (the placement's commit or the
    // run's end makes both permanent); a file left by a run that never committed keeps its id from reuse.
    auto compteur = db.Prepare(QStringLiteral("update info set valeur=? where id=9"));
    if (!compteur || !compteur->SQLExecute(QString::number(id)) || !db.RowsWritten(QStringLiteral("info"))) {
        echecBase();
        return 0;
    }
    // Let go once written, read again from its file when a slide shows it: an import of thousands of pages holds
    // no more than one of a few. Its placement takes its size from here.
    a.image.setFichier(id, f.path());
    a.imageTumb.set(id, std::make_shared<fw::Picture>(p.vignette));
    ids_.push_back(id);
    tailles_[id] = p.stockee;
    change_ = true;
    return id;
}

void Importation::avancer()
{
    if (!ids_.empty()) prochain_ = std::max(prochain_, ids_.back() + 1);
}

bool Importation::retirer(int id)
{
    const auto i = std::find(ids_.begin(), ids_.end(), id);
    if (i == ids_.end()) return true;
    AppState& a = etat();
    auto st = a.dbProjet->Prepare(QStringLiteral("delete from images where id=?"));
    if (!st || !st->SQLExecute(id) || !a.dbProjet->RowsWritten(QStringLiteral("images"))) {
        echecBase();
        return false;
    }
    const fw::FolderItem f =
        fw::itemInside(a.CheminProjet, QStringLiteral("IMAGES/") + QString::number(id) + QStringLiteral(".pct"));
    if (f.IsValid()) {
        std::error_code ec;
        fs::remove(f.path(), ec);
        fichiers_.erase(std::remove(fichiers_.begin(), fichiers_.end(), f.path()), fichiers_.end());
    }
    a.image.remove(id);
    a.imageTumb.remove(id);
    tailles_.erase(id);
    ids_.erase(i);
    change_ = !ids_.empty() || diaposChangees_;
    return true;
}

void Importation::prevoirSerie(bool placer, bool existantes, int n)
{
    nouvelles_ = !placer ? 0 : existantes ? std::max(0, n - int(libres_.size())) : n;
    nouvellesFaites_ = 0;
    suivante_ = 0;
}

double Importation::debutNouvelle(int j, int total) const
{
    // New slides share the time after the latest start equally, none on it nor past the end.
    const double reste = etat().dureeMax - dernierDebut_;
    if (reste <= 0 || total < 1) return dernierDebut_;
    return dernierDebut_ + reste / double(total + 1) * double(j);
}

QSize Importation::tailleDe(int image) const
{
    const auto it = tailles_.find(image);
    return it == tailles_.end() ? QSize() : it->second;
}

bool Importation::ecrireSurDiapo(int diapo, int image)
{
    AppState& a = etat();
    const QSize taille = tailleDe(image);
    if (taille.isEmpty()) return false;
    const int w = taille.width(), h = taille.height();
    auto st = a.dbProjet->Prepare(QStringLiteral(
        "update diapositives set image=?,imageVisible=?,imageX=0,imageY=0,imageW=?,imageH=?,imageWo=?,imageHo=? "
        "where id=?"));
    if (!st || !st->SQLExecute(image, true, w, h, w, h, diapo) || !a.dbProjet->Commit()) {
        echecBase();
        return false;
    }
    if (dict::Record* r = dict::dProprietes.find(diapo)) {
        r->setValue(5, fw::Variant(image));
        r->setValue(4, fw::Variant(true));
        r->setValue(7, fw::Variant(0));
        r->setValue(8, fw::Variant(0));
        r->setValue(9, fw::Variant(w));
        r->setValue(10, fw::Variant(h));
        r->setValue(11, fw::Variant(w));
        r->setValue(12, fw::Variant(h));
    }
    cachesProjet().imageFond.remove(diapo);
    change_ = diaposChangees_ = true;
    return true;
}

bool Importation::nouvelleDiapo(int image, double debut, bool rafraichir)
{
    const QSize taille = tailleDe(image);
    if (taille.isEmpty()) return false;
    erreurs::EchecBase e;
    if (!objetsTemps::addDiapositive(debut, image, 0, 0, taille.width(), taille.height(), rafraichir, false, &e)) {
        echecBase(e);
        return false;
    }
    change_ = diaposChangees_ = true;
    return true;
}

bool Importation::placerSerie(int id, bool placer, bool existantes, bool dernier)
{
    if (!placer) return true;
    if (existantes && suivante_ < libres_.size()) return ecrireSurDiapo(libres_[suivante_++], id);
    ++nouvellesFaites_;
    return nouvelleDiapo(id, debutNouvelle(nouvellesFaites_, std::max(nouvelles_, nouvellesFaites_)), dernier);
}

bool Importation::diapoCouranteLibre() const
{
    const int d = gen::diapo();
    return d > 0 && dict::dProprietes.has(d) &&
           std::find(libres_.begin(), libres_.end(), d) != libres_.end();
}

bool Importation::placerSeul(int id, bool placer, bool courante)
{
    if (!placer) return true;
    if (courante) {
        if (!diapoCouranteLibre()) {
            raison_ = tradErreurs::TsansDiapoCourante();
            return false;
        }
        return ecrireSurDiapo(gen::diapo(), id);
    }
    return nouvelleDiapo(id, debutNouvelle(1, 1), true);
}

void Importation::rafraichirFenetre() const
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    // The slides the import made are not the current one: the inspector, like the plan, shows the slide at
    // the play position.
    w->diapoClic = 0;
    w->apresRechargement();
    w->biblioImage();
    w->listeImageDeFond();
}

bool Importation::terminer()
{
    AppState& a = etat();
    fw::Database& db = *a.dbProjet;
    db.setCommitsDeferred(false);
    // A run that stored nothing leaves the counter as it was.
    if (!ids_.empty()) {
        auto st = db.Prepare(QStringLiteral("update info set valeur=? where id=9"));
        if (!st || !st->SQLExecute(QString::number(prochain_))) {
            echecBase();
            return false;
        }
    }
    // Stopped by the program's end: the stop is noted with the pictures, in the same commit, and the base of
    // before the run kept for the next opening's undo.
    fs::path gardee;
    if (arret_ && change_ && copie_) gardee = importArrete::noter(*copie_, arret_->faites, arret_->total, arret_->pages);
    if (!db.Commit()) {
        // The copy goes back to where the run's own undo (annuler) takes the base from.
        std::error_code ec;
        if (!gardee.empty()) fs::rename(gardee, *copie_, ec);
        echecBase();
        return false;
    }
    if (!gardee.empty()) copie_.reset();
    fini_ = true;
    // One undo step for the whole import.
    if (change_) historique::addHistorique();
    if (copie_) {
        std::error_code ec;
        fs::remove(*copie_, ec);
        copie_.reset();
    }
    rafraichirFenetre();
    return true;
}

void Importation::annuler()
{
    AppState& a = etat();
    if (a.dbProjet) a.dbProjet->setCommitsDeferred(false);
    for (const fs::path& f : fichiers_) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    for (int id : ids_) {
        a.image.remove(id);
        a.imageTumb.remove(id);
    }
    tailles_.clear();
    if (copie_) {
        historique::remettreCopie(*copie_);
        std::error_code ec;
        fs::remove(*copie_, ec);
        copie_.reset();
    } else if (a.dbProjet && a.dbProjet->InTransaction()) {
        a.dbProjet->Rollback();
    }
    cachesProjet().imageFond.clear();
    ids_.clear();
    fichiers_.clear();
    rafraichirFenetre();
}

}  // namespace importImages
