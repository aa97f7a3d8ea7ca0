// The musical functions of the picture.

#include "mainwindow/plan/RenduPlan.h"

namespace plan::rendu {

void fonctions(Cadre& c) { plan::fonctions(c); }

}  // namespace plan::rendu
