// The guides of the plan (step 12): straight lines one pixel wide across the whole canvas in the guide colour,
// placed against the canvas and not against the slide, the one being dragged out of the tool palette first.
// Each canvas draws its own guides (the slides' or the sonogram's); the others keep the button that deletes the
// guides enabled.

#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "framework/graphics/Graphics.h"

namespace plan {

void guides(Cadre& c)
{
    fw::Graphics& g = c.g;
    const QString& couleur = etat().preferences[13];
    g.ForeColor = couleur.isEmpty() ? fw::Color::RGB(0, 255, 0) : fw::Variant(couleur).ColorValue();
    const int W = c.largeurPlan, H = c.hauteurPlan;
    const auto verticale = [&](int p) { g.DrawLine(p, 0, p, H); };
    const auto horizontale = [&](int p) { g.DrawLine(0, p, W, p); };

    const int enCours = fw::toInt(c.etat.positionGuide * c.zoomPlan);
    if (c.etat.guideCreat[0]) verticale(enCours);
    if (c.etat.guideCreat[1]) horizontale(enCours);

    if (!c.sonagramme && !c.etat.guidesAff) return;
    if (!dict::listeGuide.empty()) c.w.inspecteur.AquaButton34.setIsEnabled(true);
    for (std::size_t i = 0; i < dict::listeGuide.size(); ++i) {
        const dict::Record* r = dict::gProprietes.find(dict::listeGuide[i]);
        if (!r || r->boolean(4) != c.sonagramme) continue;
        const int p = fw::toInt(r->real(3) * c.zoomPlan);
        switch (r->integer(2)) {
        case 2: verticale(p); break;
        case 1: horizontale(p); break;
        case 3:
            horizontale(p);
            verticale(p);
            break;
        default: break;
        }
    }
}

}  // namespace plan
