// The multimedia items of the picture.

#include "mainwindow/plan/RenduPlan.h"

namespace plan::rendu {

void multimedia(Cadre& c) { plan::multimedia(c); }

}  // namespace plan::rendu
