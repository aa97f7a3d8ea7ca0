// The plan cursor of the picture: the canvas's layer itself, at the picture's scale and time. Off screen the
// box is carried toward the next keyframe whenever the options allow, playing or not (the canvas waits for
// playback); the selection marks follow the window's state as on the canvas.

#include "mainwindow/plan/RenduPlan.h"

namespace plan::rendu {

void curseur(Cadre& c) { plan::curseur(c); }

}  // namespace plan::rendu
