#pragma once
// Opening step: the project's pictures and the slide backgrounds, into the application's picture arrays.
// Run by the opening thread after the main window is laid out; reads app().dbProjet and the package
// app().CheminProjet, writes nothing to the project. Progress goes to the start window's opening bar when it
// is open; each row ends with fw::loopYield().

#include "app/AppState.h"

#include <memory>
#include <vector>

namespace fw {
class Picture;
}

namespace projet {

// Both steps in order: chargerImagesProjet(), then composerFonds() at the plan canvas's current size
// (dict::taillePlan()). False when a listed picture could not be read: those pictures are named in one
// message (kind 1) for the whole opening, and their entries stay empty.
bool chargerImages();

// Picture step: for every row of `images`, app().image(id) from IMAGES/<id>.pct (read by content: PNG, JPEG
// ... under the .pct name) and its 20 by 20 stretched thumbnail app().imageTumb(id). A file that is absent,
// leaves the package or is no readable picture empties both entries (no stale picture of an earlier project)
// and its id joins `manquantes`.
// Ids have no upper bound. False when `images` cannot be read.
bool chargerImagesProjet(std::vector<int>* manquantes = nullptr);

// Background step: for every row of `diapositives`, app().imageFond(slide id) = a 1040 by 790 picture of the
// slide's colour with its visible picture drawn at imageX/Y, imageW/H times the slide's plan scale
// (facteurZoom(zoom) x min(largeurPlan/1024, hauteurPlan/768), truncated to whole pixels), from the source
// rectangle 0, 0, imageWo, imageHo, after the contrast change of facteurContraste(contraste). A slide whose picture is not in
// app().image gets its colour alone (the picture was reported by the picture step). False when `diapositives`
// cannot be read.
bool composerFonds(int largeurPlan, int hauteurPlan);

// The contrast factor of a slide's stored contrast (0 to 100, empty reads 0): 0 leaves the picture as it is, and
// the contrast grows towards 100 (factor 2). Values outside the column's range are taken at its ends.
double facteurContraste(int contraste);

// The contrast change of a picture: a new picture whose channels go through a per-channel table
// v' = clamp(128 + (v - 128) * x), x being xr, xg, xb; factor 1 gives the same pixels. Mask and white
// transparency come along.
std::shared_ptr<fw::Picture> changerContraste(const fw::Picture& source, double xr, double xg, double xb);

// The opening bar of the start window (WinOpen.ProgressBar2) when that window is open: a maximum below 0
// keeps the maximum, a value below 0 keeps the value.
void progressionOuverture(int maximum, int valeur);

}  // namespace projet
