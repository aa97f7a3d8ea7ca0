#pragma once
// The sonogram's pictures as the views read them: the computed tiles (App.imageSonagramme), 1024 by 768 JPEG
// files SONS/1/<page>.jpg of the open project, and the page backgrounds (App.sonaFond), a tile stretched to the
// size of the canvas that shows it. An hour at 5-second pages is 720 tiles: holding them all, and a background
// beside each, took gigabytes. Here a picture is made when it is read and only the last few read are kept, the
// page shown and those beside it; the page after the one shown is made ahead on the worker pool, so that
// playback crossing into it finds its background ready.
//
// Both live on the GUI thread (the main context and the cooperative threads); only the making of a background
// ahead runs on a worker, from a copy of the tile or from its file.

#include "framework/io/FolderItem.h"
#include "stores/Inscription.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

namespace fw {
class Database;
class Picture;
template <class T>
class Task;
}  // namespace fw

namespace sonagramme {

// SONS/1 of the open project, where the tiles of the sonogram shown lie.
fw::FolderItem dossierTuiles();
// The tile file of a page in a folder: "<page>.jpg".
fw::FolderItem fichierTuile(const fw::FolderItem& dossier, int page);
// The sonogram page length of a project in seconds, from its setting (info row 103), which every project holds
// from its creation on; 0 when the row is missing or not positive. App.SonnaTaillePage is set only by an opening
// or a computation: a project created in this run has 0 there, or the length of the project open before it.
int taillePageProjet(fw::Database& db);

}  // namespace sonagramme

class TuilesSonagramme {
public:
    static constexpr int kGardees = 4;

    // Pages 1 to nombre() have a tile (set by the opening, which counts the files, and by a completed run).
    int nombre() const { return nombre_; }
    bool empty() const { return nombre_ == 0; }
    // The count changes: every tile held goes (they may be another sonogram's).
    void setNombre(int n);
    // The tile of a page: the one kept, or read now from its file. Null outside 1 .. nombre() or when the file
    // cannot be read.
    std::shared_ptr<fw::Picture> operator[](int page) const;
    // Keeps a picture as a page's tile (a tile made in memory).
    void set(int page, std::shared_ptr<fw::Picture> image);
    // The held tile, without reading: null when it is not in memory.
    std::shared_ptr<fw::Picture> garde(int page) const;
    void clear();
    // How many are in memory now, and whether a page's is.
    int gardees() const { return int(entrees_.size()); }
    bool has(int page) const;

private:
    struct Entree {
        int page = 0;
        std::shared_ptr<fw::Picture> image;
    };
    void garder(Entree e) const;
    int nombre_ = 0;
    mutable std::vector<Entree> entrees_;  // the most recently read last
};

class FondsSonagramme {
public:
    static constexpr int kGardes = 3;

    FondsSonagramme();
    ~FondsSonagramme();
    FondsSonagramme(const FondsSonagramme&) = delete;
    FondsSonagramme& operator=(const FondsSonagramme&) = delete;

    // WinGen.enrSonaFond(w, h): the backgrounds are for a canvas of w by h from now on, for the pages
    // 1 .. ceil(App.dureeMax / App.SonnaTaillePage) of the tiles of App.imageSonagramme; every one held goes.
    // Without an available sonogram or any tile nothing changes.
    void construire(int largeur, int hauteur);
    int nombre() const { return nombre_; }
    QSize taille() const { return taille_; }
    bool empty() const { return nombre_ == 0; }
    // The background of a page at the built size: kept, or made now from its tile (stretched to the size, the
    // vertical stretch App.SonnaFiltre applied). Null outside 1 .. nombre() or when the page has no tile.
    std::shared_ptr<fw::Picture> operator[](int page) const;
    // Starts making a page's background on the worker pool, unless it is kept or under way.
    void prevoir(int page) const;
    void clear();
    int gardes() const;
    bool has(int page) const;

    // The background of a tile for a canvas of w by h with the vertical stretch f: the tile's 1024 by 768 drawn
    // into (0, -f 768, w, h (1 + f)), whole numbers; with f = 0 the tile stretched to exactly w by h.
    static QImage etirer(const QImage& tuile, int largeur, int hauteur, double filtre);

private:
    struct Entree {
        int page = 0;
        std::shared_ptr<fw::Picture> image;
        std::shared_ptr<fw::Task<QImage>> enCours;  // made ahead, not yet taken
    };
    void garder(Entree e) const;
    int nombre_ = 0;
    QSize taille_;
    double filtre_ = 0.0;
    mutable std::vector<Entree> entrees_;  // the most recently read last
};

// The sonogram's caches of the open project, kept for the run by the application object, which registers them
// when it is made and clears them (nullptr) when it goes.
struct CachesSonagramme {
    TuilesSonagramme imageSonagramme;  // by page, read when needed
    FondsSonagramme sonaFond;          // by page at the canvas's size, made when needed
};
inline CachesSonagramme& cachesSonagramme() { return Inscription<CachesSonagramme>::courant(); }
inline bool cachesSonagrammeExistent() { return Inscription<CachesSonagramme>::existe(); }
inline void inscrireCachesSonagramme(CachesSonagramme* caches) { Inscription<CachesSonagramme>::inscrire(caches); }
