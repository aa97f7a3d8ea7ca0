// Handles of the annotation already selected: the tail tip of a speech bubble, the control points of a Bezier
// curve. A grab changes no selection and writes nothing; the drag moves the handle.

#include "mainwindow/plan/PlanEdition.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/ui/Canvas.h"

#include "framework/core/Numbers.h"

namespace planEdition {

bool queueBulle(WinGen& w, const Appui& a)
{
    const dict::Record* r = anno(w.annoSelect);
    if (!r) return false;
    // Where the handle is drawn: its pixel size at every zoom.
    const double z = zoom();
    if (!dict::surPoignee(fw::toInt((r->real(31) + a.ox) * z), fw::toInt((r->real(32) + a.oy) * z), a.x, a.y))
        return false;
    w.annoClicAngle = 5;
    // The drag moves the tail, never points of a shape grabbed by an earlier press.
    w.polygoneClick = false;
    w.bezierClick = false;
    toile(w, a).Refresh();
    return true;
}

bool poigneeBezier(WinGen& w, const Appui& a)
{
    const dict::Record* r = anno(w.annoSelect);
    if (!r) return false;
    const int xs = a.xs(), ys = a.ys();
    const Prise p = releveBezier(w, w.annoSelect, r->text(33), a.ox, a.oy, xs, ys);
    if (p.indice >= 0) w.bezierAngle = p.indice;
    if (p.controle <= 0) return false;
    w.bezierControl = p.controle;
    w.bezierClick = true;
    w.polygoneClick = false;
    w.bezierXY = {xs, ys, 0};
    toile(w, a).Refresh();
    return true;
}

void lacherPoignee(WinGen& w, fw::Canvas& toile)
{
    if (w.annoClicAngle == 0) return;
    w.annoClicAngle = 0;
    toile.Refresh();
}

}  // namespace planEdition
