// The multimedia items of the picture: the canvas's layer itself, at the picture's scale. A title takes the
// scale once, through the item's pixel size, as on the canvas: a print or a frame shows it as the screen does,
// whatever the picture's size.

#include "mainwindow/plan/RenduPlan.h"

namespace plan::rendu {

void multimedia(Cadre& c) { plan::multimedia(c); }

}  // namespace plan::rendu
