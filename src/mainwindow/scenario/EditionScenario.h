#pragma once
// Editing on the time line: the bands a pointer's y falls in, the tenth-of-a-second grid that times and bar
// edges snap to, and what a press keeps so that a commit whose write fails can put the model back where the
// table is. The handlers themselves are WinGen's (EditionScenarioAppui, EditionScenarioGlisser,
// EditionScenarioCommit).

#include "mainwindow/scenario/PeintreScenario.h"

namespace scenario {

// The band under a pointer's y: strict bounds on both sides, so the rows 25, 50, 75, 100 and 125 hit nothing;
// above the canvas is the ruler, below it the slides.
enum class Bande { Aucune, Regle, Marqueurs, Fonctions, Annotations, Curseurs, Diapos };
Bande bande(int y);

// A time moved up to the next tenth of a second; a time already on a tenth stays (12.3 is not taken to 12.4
// by the rounding error of 12.3 x 10).
double arrondiDixieme(double t);
// A canvas x moved right to the next line of the tenth-of-a-second grid, fraction dropped.
int arrondiPixels(const Geometrie& g, int x);
// Boundary or bar, for the pointer at canvas x over the slides' track, `debuts` being the slides' starts in
// time order with one spare element after them: the index of the slide whose start a press there drags, or 0
// when a press chooses the slide's bar under it. A boundary takes the pixels less than 2 away from it, only
// between two slides wide enough to keep most of their pixels for choosing; the first slide's start is none.
// The pointer's shape and the press both ask here.
std::size_t bordDiapo(const Geometrie& g, int X, const std::vector<double>& debuts);
// The geometry of the controls in force, with the scroll offset kept (press, drag) or cut to whole pixels
// (pointer feedback, most commits).
Geometrie geometrie(const WinGen& w);
Geometrie geometrieEntiere(const WinGen& w);

// The times of the grabbed thing as the press found them: what a refused or failed commit gives back to the
// model, so that the model never shows what the table does not hold.
struct Edition {
    double marqueurDate = 0.0;
    double curseurDate = 0.0;
    double diapoDebut = 0.0;
    double annoDebut = 0.0, annoFin = 0.0;
    double fonctionDebut = 0.0, fonctionFin = 0.0;
    int fonctionDiapo = 0;
    bool forcer = false;  // the commits run now, without waiting for the button to be up
    // The keyframes' starts, sorted once per event: the end of each keyframe's span by halving rather than a
    // walk over all of them for each.
    Suivants suivantsCurseurs;
};

}  // namespace scenario
