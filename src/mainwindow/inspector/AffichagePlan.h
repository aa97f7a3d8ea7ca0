#pragma once
// The plan display page's mask transparency and guide eraser. The transparency slider reports every value while
// its thumb is dragged: each value rebuilds the masks of the view shown only, and the other slides' masks and the
// setting's info row follow once the button is up, so that a drag costs what the shown slide's shapes cost.

class WinGen;

namespace affichagePlan {

// One value of the slider, with the mouse button's state at that moment.
void transparence(WinGen& w, bool boutonEnfonce);
// What a drag of the slider left to do, once the button is up: the row written, the other slides' masks.
void finTransparence(WinGen& w);

// Asks before every guide of the project goes, those of the slides and of the sonogram, shown or hidden.
bool confirmerEffacerGuides();

}  // namespace affichagePlan
