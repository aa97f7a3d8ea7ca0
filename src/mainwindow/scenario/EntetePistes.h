#pragma once
// The switches at the head of the time line's five tracks (markers, functions, annotations, cursors, slides):
// each track's lock, and its display switch (the slides track's one shows or hides the slides' pictures). A
// press changes the flag of the application object, stores it in the track's info row at once (no undo step)
// and repaints what shows it. The display menu's items call the same toggles.

namespace pistes {

// Track k (0 markers ... 4 slides) locked or unlocked: App.lockScenario[k], info row 64 + k.
void basculerVerrou(int k);

// The display switches: markers (row 69), functions shown with labels -> without -> hidden (row 15, the label
// mode is not stored), annotation mode 0 -> 1 -> 2 -> 3 -> 0 (row 12), cursors (row 14), the slides' pictures
// (row 10).
void basculerMarqueurs();
void basculerFonctions();
void basculerAnnotations();
void basculerCurseurs();
void basculerImages();

}  // namespace pistes
