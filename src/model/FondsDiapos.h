#pragma once
// The slide backgrounds as the plan canvas shows them (App.imageFond): the slide's colour with its picture
// placed, scaled and contrasted, 1040 by 790 pixels, 3.3 MB each. Holding one per slide made a project of
// 500 slides take 1.7 GB; here a background is made when it is read and only the last few read are kept,
// the slide shown and those just before it, so reading the slide shown again costs nothing and any other
// costs one composition. Each is kept with what it was drawn from (the slide's row as the base holds it, the
// picture in memory, the canvas's size, full screen or not): a read whose row or picture differs (an undo, a
// redo, an import, a reload, an edit that forgot to drop it) makes it again. They are the backgrounds' share of
// the run's picture budget: beyond its bound the least recently read go, the last one read staying.

#include "stores/Inscription.h"

#include "framework/graphics/PictureBudget.h"

#include <QSize>
#include <QString>

#include <cstdint>

#include <functional>
#include <memory>
#include <vector>

namespace fw {
class Picture;
}

namespace projet {

// Slide id's background at a plan canvas of largeurPlan by hauteurPlan pixels, made from its row of
// diapositives in etat().dbProjet: a 1040 by 790 picture (in full screen, dict::pleinEcran(), one of the canvas's
// size) of the slide's colour with its visible picture drawn
// at imageX/Y, imageW/H times the slide's plan scale (facteurZoom(zoom) x min(largeurPlan/1024,
// hauteurPlan/768), truncated to whole pixels), from the source rectangle 0, 0, imageWo, imageHo, after the
// contrast change of facteurContraste(contraste). A picture not in etat().image leaves the colour alone. Null
// without an open project or a row for the slide.
std::shared_ptr<fw::Picture> composerFond(int idDiapo, int largeurPlan, int hauteurPlan);

// What composerFond draws slide id's background from, as one text (its row's columns, the picture's place in
// memory, the canvas's size and full screen); empty without an open project or a row for the slide.
QString cleFond(int idDiapo, int largeurPlan, int hauteurPlan);
// Both from one reading of the slide's row: the background, and in `cle` what it was drawn from.
std::shared_ptr<fw::Picture> composerFond(int idDiapo, int largeurPlan, int hauteurPlan, QString& cle);

// The contrast factor of a slide's stored contrast (0 to 100, empty reads 0): 0 leaves the picture as it is, and
// the contrast grows towards 100 (factor 2). Values outside the column's range are taken at its ends.
double facteurContraste(int contraste);

// The contrast change of a picture: a new picture whose channels go through a per-channel table
// v' = clamp(128 + (v - 128) * x), x being xr, xg, xb; factor 1 gives the same pixels. Mask and white
// transparency come along.
std::shared_ptr<fw::Picture> changerContraste(const fw::Picture& source, double xr, double xg, double xb);

}  // namespace projet

class FondsDiapos {
public:
    FondsDiapos();
    // Backgrounds kept at once.
    static constexpr int kGardes = 8;

    // Slide id's background at the plan canvas's size now (dict::taillePlan()): the one kept, or made now.
    // Null when the slide has no row.
    std::shared_ptr<fw::Picture> operator[](int id) const;
    // Keeps `image` as slide id's background for the slide's row as it is now (until that changes, or it is
    // removed, cleared or pushed out by later reads).
    void set(int id, std::shared_ptr<fw::Picture> image);
    // The slide's row changed: its background is made again at the next read.
    void remove(int id);
    // Every background goes (another project, or none).
    void clear();
    // Whether slide id's background is kept now.
    bool has(int id) const;
    // How many are kept now.
    int count() const { return int(entrees_.size()); }

private:
    struct Entree {
        int id = 0;
        QString cle;  // what it was drawn from (projet::cleFond)
        QSize taille;
        std::shared_ptr<fw::Picture> image;
        // While the base's connection has written nothing since the key was read (fw::Database::WriteStamp),
        // the key needs no reading: the same canvas, full screen or not, and the same picture in memory.
        std::uint64_t tampon = 0;
        bool plein = false;
        int idImage = 0;
        const fw::Picture* source = nullptr;
        std::uint64_t usage = 0;  // the picture budget's stamp of its last reading
    };
    // The key (read, or as given), and what lets the next read skip it.
    void cleLue(Entree& e, const QSize& taille) const;
    void cleLue(Entree& e, QString cle) const;
    bool cleTient(const Entree& e, const QSize& taille) const;
    // Keeps e at the recent end, pushing out the oldest beyond kGardes.
    void garder(Entree e) const;
    // What they hold, told to the budget.
    void compter() const;
    // The most recently read last.
    mutable std::vector<Entree> entrees_;
    mutable fw::PictureBudget::Account compte_;
};

// The model's caches of the open project, kept for the run by the application object, which registers them
// when it is made and clears them (nullptr) when it goes.
struct CachesProjet {
    FondsDiapos imageFond;  // by slide id, made when read
    // The sonogram's background of a page at the canvas's size (the sonogram's own cache, a floor above the
    // model), for the notes cut out of it; null when none.
    std::function<std::shared_ptr<fw::Picture>(int page)> fondSonagramme;
};
inline CachesProjet& cachesProjet() { return Inscription<CachesProjet>::courant(); }
inline bool cachesProjetExistent() { return Inscription<CachesProjet>::existe(); }
inline void inscrireCachesProjet(CachesProjet* caches) { Inscription<CachesProjet>::inscrire(caches); }
