// The renderer's annotation stage: the alignment tools' reference edge, then the shown annotations with their
// selection overlays, drawn by the plan canvas's own layers at the picture's scale.

#include "mainwindow/plan/RenduPlan.h"

#include "stores/AppState.h"

namespace plan::rendu {

void ligneAlignement(Cadre& c)
{
    if (etat().copieStyle[1] > 0) plan::ligneAlignement(c);
}

void annotations(Cadre& c) { plan::annotations(c); }

}  // namespace plan::rendu
