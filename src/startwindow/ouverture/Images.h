#pragma once
// Opening step: the project's pictures and the slide backgrounds, into the application's picture arrays.
// Run by the opening thread after the main window is laid out; reads etat().dbProjet and the package
// etat().CheminProjet, writes nothing to the project. Progress goes to the start window's opening bar when it
// is open; each row ends with fw::loopYield().

#include "stores/AppState.h"
#include "model/FondsDiapos.h"
#include "model/ImagesProjet.h"

#include <vector>

namespace projet {

// Both steps in order: chargerImagesProjet(), then composerFonds(). False when a listed picture could not be
// read: those pictures are named in one message (kind 1) for the whole opening, and their entries stay empty.
bool chargerImages();

// Picture step: for every row of `images`, etat().image(id) from IMAGES/<id>.pct (read by content: PNG, JPEG ...
// under the .pct name). When the stored sizes of all of them fit a quarter of the table's bound, each is decoded to
// check it and make its 20 by 20 stretched thumbnail etat().imageTumb(id), and all those of the slides are held.
// Otherwise (a long score) only the first slide's picture is decoded and held; the others are checked by their
// headers alone, read again when asked, and their thumbnails made after the opening on two workers at most, as
// many pictures at once as a score page's pixels hold (vignettesApres); one whose body turns out damaged then empties
// its entry and is told of at their end as chargerImages tells of those below. A file that is absent, leaves the
// package or is no readable picture empties both entries (no stale picture of an earlier project) and its id joins
// `manquantes`.
// Ids have no upper bound. False when `images` cannot be read.
bool chargerImagesProjet(std::vector<int>* manquantes = nullptr);

// The pictures of etat().dbProjet's `images` rows read ahead from the package etat().CheminProjet, on workers,
// while the opening goes on; chargerImagesProjet takes each one whose file is still the one read. The reading
// not taken goes with oublierImagesAvance (which waits for a reading under way) or the next lireImagesAvance.
// oublierImagesAvance also stops the thumbnails being made after an opening (the project's close calls it).
void lireImagesAvance();
void oublierImagesAvance();

// Background step: the backgrounds of an earlier project go; each slide's is made when first read,
// cachesProjet().imageFond(slide id), at the plan canvas's size then (see FondsDiapos, projet::composerFond). False
// when `diapositives` cannot be read.
bool composerFonds();

// The opening bar of the start window (WinOpen.ProgressBar2) when that window is open: a maximum below 0
// keeps the maximum, a value below 0 keeps the value.
void progressionOuverture(int maximum, int valeur);

}  // namespace projet
