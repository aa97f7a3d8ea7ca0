// The box kinds of the annotation loop (texts, rectangles, ovals, lines, links, pictures, picture masks,
// bubbles and any other kind): their shapes are built around their own centre and drawn at the pixel of their
// box's centre. A picture mask being dragged shows as a half-opaque rectangle of its colour until the drag is
// committed; the selected box gets its outline with its handles, and a bubble the handle of its pointer's tip.

#include "mainwindow/plan/PeintrePlan.h"

#include "mainwindow/WinGen.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/shapes/RectShape.h"

namespace plan {

void annotationBoite(Cadre& c, int id, const dict::Record& r, const dict::ShapeDict::Entry& plain)
{
    const EtatFenetre& e = c.etat;
    const double z = c.zoomPlan;
    // The box in slide units, placed from the origin with the fraction dropped there, then its centre scaled.
    const int X = fw::toInt(r.real(4) + c.origineX), Y = fw::toInt(r.real(5) + c.origineY);
    const int W = r.integer(6), H = r.integer(7);
    const int cx = fw::toInt((X + W / 2.0) * z), cy = fw::toInt((Y + H / 2.0) * z);

    // The kind is read only for the selected box (the loop's other annotations do not need it).
    if (e.annoSelect == id && c.w.palette.tenrAnno.Mode == 2 && fw::textEquals(r.text(10), QStringLiteral("note"))) {
        // The mask's picture is cut again only when the drag is committed.
        fw::RectShape apercu;
        apercu.Width = W * z;
        apercu.Height = H * z;
        apercu.FillColor = r[11].ColorValue();
        apercu.Fill = 50;
        c.g.DrawObject(apercu, cx, cy);
        c.g.DrawObject(*dict::dessinAnnoSelection(fw::toInt(W * z), fw::toInt(H * z), id, e.annoClicAngle),
                       fw::toInt(fw::toInt(X + W / 2.0) * z), fw::toInt(fw::toInt(Y + H / 2.0) * z));
        return;
    }

    if (trouve(c, QLatin1Char('a'), id))
        leverAnnotation(c, id, (X + W / 2.0) * z, (Y + H / 2.0) * z);
    else if (const fw::Group2D* forme = formeAnnotation(c, id, r, plain))
        c.g.DrawObject(*forme, cx, cy);

    if (id != e.annoSelect && id != e.dragCouleur[1]) return;
    // The outline has its own pixel box, from the scaled origin (the presses find its handles by the same box).
    const dict::CadrePixels p = dict::cadrePixels(r.real(4), r.real(5), r.real(6), r.real(7), c.origineX, c.origineY, z);
    if (fw::textEquals(r.text(10), QStringLiteral("bulle")))
        c.g.DrawObject(*dict::dessinAnnoSelectionBulle(e.annoClicAngle), c.px(r.real(31)), c.py(r.real(32)));
    c.g.DrawObject(*dict::dessinAnnoSelection(p.w, p.h, id, e.annoClicAngle), p.cx, p.cy);
}

}  // namespace plan
