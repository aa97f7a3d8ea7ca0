// The plan cursor of the picture.

#include "mainwindow/plan/RenduPlan.h"

namespace plan::rendu {

void curseur(Cadre& c) { plan::curseur(c); }

}  // namespace plan::rendu
