// The quick-cursor assistant's marks (step 14): while the places of the cursor are marked and timed, a small
// arrow above each place of the current slide, pointing down at it, green for a place visited once and orange
// for a return to an earlier place, and an orange "2" above a place a later click returns to.

#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/ListBox.h"

namespace plan {

void curseurRapide(Cadre& c)
{
    fw::Graphics& g = c.g;
    g.ForeColor = fw::Color::RGB(255, 150, 0);
    g.TextSize = 14;
    g.Bold = true;
    g.TextFont = QStringLiteral("Arial");
    WinGen& w = c.w;
    const fw::ListBox& liste = w.palette.ListBox2;
    const auto& fleche = etat().fleche;
    for (int i = 0; i < liste.ListCount(); ++i) {
        if (fw::Val(liste.Cell(i, 3)) != c.diapoCourante) continue;
        const int niveau = w.CurseurRapideListbox(i);
        w.curseurRapideNiveau = niveau;
        const double x = (fw::Val(liste.Cell(i, 0)) + c.origineX) * c.zoomPlan;
        const double y = (fw::Val(liste.Cell(i, 1)) + c.origineY) * c.zoomPlan;
        if (niveau == -2) g.DrawString(QStringLiteral("2"), fw::toInt(x - 3), fw::toInt(y - 30));
        else g.DrawPicture(fleche[niveau == -1 ? 0 : 1], fw::toInt(x - 12), fw::toInt(y - 24));
    }
}

}  // namespace plan
