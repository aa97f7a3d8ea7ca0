// The press on the sonogram canvas: the plan's press run for this canvas (one branch in a fixed order), and what
// a press on nothing does here: it seeks the recording and starts a selection rectangle. The handler answers
// true so that the drag and the release follow; a locked project takes no press at all.

#include "mainwindow/sonogram/SonaEdition.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/sonogram/ReglePageSona.h"
#include "mainwindow/plan/PlanEdition.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"

#include <algorithm>

namespace sonaEdition {

double temps(const WinGen&, double u) { return gen::reglePageSona().temps(u); }

void appuiVide(WinGen& w, const planEdition::Appui& a)
{
    AppState& app_ = etat();
    const int P = app_.SonnaTaillePage;
    const int W = std::max(1, w.cSonagramme.Width());
    const double t = double(a.x * P) / W + double(P * (w.SonagrammeEnCours - 1));
    // The movie moves by whole units of its time scale; the counter shows where it now stands.
    if (app_.m) app_.m->TimeMBS(fw::toInt(dict::soundPlayerPosition(t)));
    w.palette.StaticText1.setText(WinGen::timeDoubleString(dict::soundPlayerPosition(-1)));
    w.inspecteur.PagePanel1.setValue(0);
    const int xs = a.xs(), ys = a.ys();
    w.outilsSelectionOk = true;
    w.outilsSelection = {xs, ys, xs, ys};
    w.positionCurseur();
    app_.chargement = true;
    w.cScenario.Refresh();
    // The motion-path window follows the sonogram's paint.
    w.cSonagramme.Refresh();
}

}  // namespace sonaEdition

bool WinGen::cSonagramme_MouseDown(int x, int y)
{
    if (!etatExiste() || etat().editionVerrouillee()) return false;
    planEdition::Appui a{x, y};
    a.sona = true;
    const bool pris = planEdition::appui(*this, a);
    // The background drawings wait while the button is down; the release resumes them.
    if (pris) suspendreDessinsFond();
    return pris;
}

void WinGen::brancherSonagrammeEdition()
{
    cSonagramme.MouseDown = [this](int x, int y) { return cSonagramme_MouseDown(x, y); };
    cSonagramme.MouseDrag = [this](int x, int y) { cSonagramme_MouseDrag(x, y); };
    cSonagramme.MouseMove = [this](int x, int y) { cSonagramme_MouseMove(x, y); };
    cSonagramme.MouseExit = [this] { cSonagramme_MouseExit(); };
    cSonagramme.DropObject = [this](fw::DragItem& obj, int action) { cSonagramme_DropObject(obj, action); };
    // The canvas is made with the window: what it accepts is declared once, now.
    cSonagramme_Open();
}
