// The play head over the time line: a 2-pixel line in the play-head colour (preference row 2) laid over the
// canvas at the x of the play time, by the time line's own mapping and rounding.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/graphics/Graphics.h"

void WinGen::positionCurseur()
{
    if (!App::exists()) return;
    const scenario::Geometrie geo = scenario::Geometrie::calculer(cScenario.Width(), cScenario.Height(),
                                                                  zoomScenario.value, ScrollBar1.Value(), app().dureeMax);
    // Without a project there is no time to show.
    if (!app().chargement || !geo.placable()) {
        lcurseur.setVisible(false);
        return;
    }
    const int x = scenario::px(geo.x(dict::soundPlayerPosition(-1)));
    const int gauche = cScenario.Left() + x;
    lcurseur.setLeft(gauche);
    lcurseur.setTop(cScenario.Top());
    lcurseur.setVisible(gauche >= cScenario.Left() && gauche <= cScenario.Left() + cScenario.Width() - 2);
    curseurPosition[1] = x;
}

void WinGen::lcurseur_Paint(fw::Graphics& g)
{
    g.ForeColor = dict::couleurPreference(2, fw::Color::RGB(0, 255, 0));
    g.FillRect(0, 0, lcurseur.Width(), lcurseur.Height());
}
