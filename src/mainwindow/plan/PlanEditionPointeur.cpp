// The pointer over the plan with no button held: the read-out of its place in slide units, and its shape.

#include "mainwindow/plan/PlanEdition.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"

#include "framework/core/Numbers.h"
#include "framework/ui/MouseCursor.h"

#include <QPainter>

namespace planEdition {

namespace {

// A 17 x 17 pointer whose hot spot is its centre: a thin cross (drawing point by point) or a bold plus (adding
// a vertex), black with a white edge so that it shows on any slide.
std::shared_ptr<const fw::MouseCursor> dessinerPointeur(bool gras)
{
    QImage img(17, 17, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const int demi = gras ? 2 : 1;
    p.fillRect(8 - demi - 1, 0, 2 * demi + 3, 17, Qt::white);
    p.fillRect(0, 8 - demi - 1, 17, 2 * demi + 3, Qt::white);
    p.fillRect(8 - demi + (gras ? 0 : 1), 1, gras ? 2 * demi + 1 : 1, 15, Qt::black);
    p.fillRect(1, 8 - demi + (gras ? 0 : 1), 15, gras ? 2 * demi + 1 : 1, Qt::black);
    p.end();
    return std::make_shared<fw::MouseCursor>(img, 8, 8);
}

}  // namespace

std::shared_ptr<const fw::MouseCursor> curseurcroix()
{
    static const auto c = dessinerPointeur(false);
    return c;
}

std::shared_ptr<const fw::MouseCursor> curseurplus()
{
    static const auto c = dessinerPointeur(true);
    return c;
}

void formePointeur(WinGen& w, fw::Canvas& c)
{
    const bool pasDessin = !estGenre(w.annoSelect, "dessin");
    std::shared_ptr<const fw::MouseCursor> forme = fw::MouseCursor::standardArrow();
    if ((w.polygoneEnCours > 0 || w.bezierEnCours > 0) && pasDessin) forme = curseurcroix();
    else if (pointsDeLaSelection(w) && toucheInsertion() && pasDessin) forme = curseurplus();
    c.setMouseCursor(std::move(forme));
}

}  // namespace planEdition

void WinGen::cPlan_MouseMove(int x, int y)
{
    using namespace planEdition;
    // After a drag the label keeps its size or position read-out until the change is written.
    WinGenPalette& p = palette;
    if (p.tenrAnno.Mode == 0 && p.tFonctionDeplaPlan.Mode == 0 && p.tCurseurDeplaPlan.Mode == 0 &&
        p.tCurseurDeformPlan.Mode == 0) {
        const double z = zoom();
        p.coordonnees.setText(fw::Str(fw::toInt(fw::Floor(x / z))) + QLatin1Char('x') +
                              fw::Str(fw::toInt(fw::Floor(y / z))));
    }
    formePointeur(*this, cPlan);
}
