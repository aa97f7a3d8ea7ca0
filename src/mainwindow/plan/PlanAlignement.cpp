// The alignment tools' reference edge (step 7a): a line one pixel thick across the whole canvas, in the
// selection colour, on the chosen edge of the reference annotation; the annotations are drawn over it.

#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/shapes/RectShape.h"

namespace plan {

void ligneAlignement(Cadre& c)
{
    const AppState& a = etat();
    // The reference outlives a deletion and comes back missing after an undo: no line then.
    const dict::Record* r = dict::aProprietes.find(a.copieStyle[1]);
    if (!r) return;
    const double x = r->real(4), y = r->real(5), w = r->real(6), h = r->real(7);
    const double z = c.zoomPlan;
    fw::RectShape ligne;
    ligne.Fill = 100;
    ligne.FillColor = c.selection;
    switch (a.outil) {
    case 6:
    case 7:
        ligne.Width = 1.0;
        ligne.Height = c.hauteurPlan;
        ligne.X = (a.outil == 6 ? x + c.origineX : x + w + c.origineX) * z;
        ligne.Y = c.hauteurPlan / 2.0;
        break;
    case 8:
    case 9:
        ligne.Width = c.largeurPlan;
        ligne.Height = 1.0;
        ligne.X = c.largeurPlan / 2.0;
        ligne.Y = (a.outil == 8 ? y + c.origineY : y + h + c.origineY) * z;
        break;
    default: return;
    }
    c.g.DrawObject(ligne, 0, 0);
}

}  // namespace plan
