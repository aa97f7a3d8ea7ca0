/*
 * Serves sonogram pictures by page from two small caches: tiles read from disk, and backgrounds
 * stretched from those tiles. In both, the front entry of the vector is the oldest: a read that
 * hits moves its entry to the back, and an insertion past the limit drops the front. The tile
 * count has to be set before construire, which does nothing while it is 0 and otherwise fixes the
 * size, stretch and page count that later reads use. prevoir stores a running task as an entry,
 * and the next read of that page waits for it.
 */
#include "sonogram/PagesSonagramme.h"

#include "stores/AppState.h"
#include "sonogram/Spectre.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/io/FolderItem.h"
#include "framework/graphics/Picture.h"
#include "framework/threads/WorkerPool.h"

#include <QPainter>

#include <algorithm>

namespace sonagramme {

fw::FolderItem dossierTuiles()
{
    if (!etatExiste() || !etat().CheminProjet.IsValid()) return {};
    // Through the package's own folders only: a SONS that links out of the package is no sonogram of it.
    return fw::itemInside(etat().CheminProjet, QStringLiteral("SONS/1"));
}

fw::FolderItem fichierTuile(const fw::FolderItem& dossier, int page)
{
    return dossier.Child(fw::Str(page) + QStringLiteral(".jpg"));
}

int taillePageProjet(fw::Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("select valeur from info where id=103"));
    if (!rs || rs->EOF_()) return 0;
    // The setting is stored as text: "7.9" gives 7, while "0.5" and negative values give 0.
    return std::max(0, fw::toInt(fw::Val(rs->IdxField(1).StringValue())));
}

}  // namespace sonagramme

namespace {

// A template because each cache has its own private Entree: deduction can use that type where this
// function could not name it.
template <class E>
auto chercher(std::vector<E>& v, int page)
{
    return std::find_if(v.begin(), v.end(), [page](const E& e) { return e.page == page; });
}

}  // namespace

void TuilesSonagramme::setNombre(int n)
{
    nombre_ = std::max(0, n);
    // Backgrounds made from the old tiles are not touched here; FondsSonagramme::construire or
    // clear drops them.
    entrees_.clear();
}

std::shared_ptr<fw::Picture> TuilesSonagramme::operator[](int page) const
{
    if (page < 1 || page > nombre_) return nullptr;
    const auto it = chercher(entrees_, page);
    if (it != entrees_.end()) {
        // Moved out before the erase, which invalidates the iterator. With pages 3, 4, 5, 6 held,
        // reading 4 leaves 3, 5, 6, 4, and reading 7 then drops 3.
        Entree e = std::move(*it);
        entrees_.erase(it);
        entrees_.push_back(std::move(e));
        return entrees_.back().image;
    }
    const fw::FolderItem f = sonagramme::fichierTuile(sonagramme::dossierTuiles(), page);
    auto image = f.IsValid() ? fw::Picture::Open(f.NativePath()) : nullptr;
    // A tile that cannot be read takes no room: the next read tries again.
    if (image) garder({page, image});
    return image;
}

void TuilesSonagramme::set(int page, std::shared_ptr<fw::Picture> image)
{
    std::erase_if(entrees_, [page](const Entree& e) { return e.page == page; });
    // The count only grows here: setting page 5 when it was 3 also opens page 4, which is then
    // looked for in its file.
    nombre_ = std::max(nombre_, page);
    garder({page, std::move(image)});
}

// Leaves the order of the entries alone, so asking whether a tile is held does not delay its
// removal.
std::shared_ptr<fw::Picture> TuilesSonagramme::garde(int page) const
{
    const auto it = std::find_if(entrees_.begin(), entrees_.end(), [page](const Entree& e) { return e.page == page; });
    return it != entrees_.end() ? it->image : nullptr;
}

void TuilesSonagramme::garder(Entree e) const
{
    entrees_.push_back(std::move(e));
    // Only the cache's reference goes: a caller still holding the picture keeps it alive.
    if (int(entrees_.size()) > kGardees) entrees_.erase(entrees_.begin());
}

void TuilesSonagramme::clear()
{
    nombre_ = 0;
    entrees_.clear();
}

bool TuilesSonagramme::has(int page) const { return garde(page) != nullptr; }

FondsSonagramme::FondsSonagramme() = default;
FondsSonagramme::~FondsSonagramme() = default;

// Uses nothing but its arguments, which lets the worker task in prevoir call it.
QImage FondsSonagramme::etirer(const QImage& tuile, int largeur, int hauteur, double filtre)
{
    if (tuile.isNull() || largeur < 1 || hauteur < 1) return {};
    if (filtre == 0.0)
        return tuile.scaled(largeur, hauteur, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    QImage fond(largeur, hauteur, QImage::Format_RGB32);
    fond.fill(Qt::white);
    QPainter p(&fond);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // For a canvas 768 high and a stretch of 0.5 the target starts at -384 and is 1152 high: its
    // bottom stays at 768 and the upper third of the tile, its highest frequencies, falls outside.
    // White remains wherever the target does not reach.
    p.drawImage(QRect(0, -fw::toInt(filtre * 768), largeur, fw::toInt(hauteur * (1 + filtre))), tuile,
                QRect(0, 0, sonagramme::kLargeurTuile, sonagramme::kHauteurTuile));
    return fond;
}

void FondsSonagramme::construire(int largeur, int hauteur)
{
    if (!etatExiste()) return;
    const AppState& a = etat();
    if (!a.SonnaDisponible || cachesSonagramme().imageSonagramme.empty()) return;
    entrees_.clear();
    taille_ = QSize(largeur, hauteur);
    // Copied, so a later change of the setting shows only after the next construire.
    filtre_ = a.SonnaFiltre;
    // Counted from the duration, not from the tiles: 12 seconds at 5 per page give 3 pages, and
    // one without a tile reads as null.
    nombre_ = sonagramme::nombrePages(a.dureeMax, a.SonnaTaillePage);
}

std::shared_ptr<fw::Picture> FondsSonagramme::operator[](int page) const
{
    if (page < 1 || page > nombre_ || !etatExiste()) return nullptr;
    const auto it = chercher(entrees_, page);
    if (it != entrees_.end()) {
        Entree e = std::move(*it);
        // The entry is out of the vector before the wait below, which therefore relies on neither
        // the iterator nor a slot in entrees_.
        entrees_.erase(it);
        if (e.enCours) {
            // Made ahead: take it now (at once when the worker is done, as it nearly always is by then).
            QImage fait = fw::await(*e.enCours);
            e.enCours.reset();
            if (!fait.isNull()) e.image = std::make_shared<fw::Picture>(std::move(fait));
        }
        // A failed background is not put back, so the next read of this page starts again from its
        // tile.
        if (!e.image) return nullptr;
        entrees_.push_back(std::move(e));
        return entrees_.back().image;
    }
    const auto tuile = cachesSonagramme().imageSonagramme[page];
    if (!tuile) return nullptr;
    QImage fait = etirer(tuile->image(), taille_.width(), taille_.height(), filtre_);
    if (fait.isNull()) return nullptr;
    auto image = std::make_shared<fw::Picture>(std::move(fait));
    garder({page, image, nullptr});
    return image;
}

void FondsSonagramme::prevoir(int page) const
{
    if (page < 1 || page > nombre_ || !etatExiste()) return;
    if (chercher(entrees_, page) != entrees_.end()) return;
    if (page > cachesSonagramme().imageSonagramme.nombre()) return;
    // The worker reads a copy of a tile held in memory, or the tile's file.
    QImage tuile;
    // garde rather than operator[]: a tile not in memory is left for the worker to read instead of
    // holding up the caller.
    if (const auto gardee = cachesSonagramme().imageSonagramme.garde(page)) tuile = gardee->image();
    // Path, size and stretch are taken here and captured by value, so the task reads neither the
    // application state nor this object.
    const QString chemin = sonagramme::fichierTuile(sonagramme::dossierTuiles(), page).NativePath();
    const int w = taille_.width(), h = taille_.height();
    const double f = filtre_;
    auto tache = std::make_shared<fw::Task<QImage>>(fw::WorkerPool::instance().submit([tuile, chemin, w, h, f] {
        const QImage source = tuile.isNull() ? QImage(chemin) : tuile;
        return etirer(source, w, h, f);
    }));
    // A pending entry takes one of the kGardes places: with 1, 2, 3 held, preparing 4 drops 1.
    garder({page, nullptr, std::move(tache)});
}

void FondsSonagramme::garder(Entree e) const
{
    entrees_.push_back(std::move(e));
    if (int(entrees_.size()) > kGardes) entrees_.erase(entrees_.begin());
}

void FondsSonagramme::clear()
{
    entrees_.clear();
    // filtre_ can keep its value: with a count of 0 no page passes the range checks until
    // construire sets it again.
    nombre_ = 0;
    taille_ = {};
}

int FondsSonagramme::gardes() const { return int(entrees_.size()); }

// True for a background still being made as well, so the read that follows can wait, or give null
// if the making failed.
bool FondsSonagramme::has(int page) const
{
    const auto it = std::find_if(entrees_.begin(), entrees_.end(), [page](const Entree& e) { return e.page == page; });
    return it != entrees_.end() && (it->image || it->enCours);
}
