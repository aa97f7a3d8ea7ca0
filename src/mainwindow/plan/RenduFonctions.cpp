// The musical functions of the picture: the canvas's layer itself, at the picture's scale. The frame holds no
// search, so hits are drawn in place; the label tabs follow the window's play, full-screen and label state, and
// come from the renderer's own store.

#include "mainwindow/plan/RenduPlan.h"

namespace plan::rendu {

void fonctions(Cadre& c) { plan::fonctions(c); }

}  // namespace plan::rendu
