// The press on the plan canvas: the state every press starts from, then one branch chosen in a fixed order.

#include "mainwindow/plan/PlanEdition.h"
#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"

#include "framework/core/Numbers.h"

namespace planEdition {

void pointMainLibre(WinGen& w, const Appui& a)
{
    const double z = zoom();
    w.DessinMainLibreEnCoursX.push_back(fw::toInt(a.x / z - a.ox));
    w.DessinMainLibreEnCoursY.push_back(fw::toInt(a.y / z - a.oy));
}

}  // namespace planEdition

namespace {

// What a press grabs is for this press alone: nothing grabbed, nothing selected but the annotation (the hit
// testing clears that one at its own reset).
void reinitialiserAppui(WinGen& w)
{
    WinGen& e = w;
    w.annoClicAngle = 0;
    w.fonctionSelectNew[2] = 0;
    e.fonctionSelect = -1;
    w.curseurClicCarre = -1;
    e.curseurSelect = -1;
    w.polygoneAngle = -1;
    w.bezierAngle = -1;
    w.marqueur = -1;
    w.curseurClicDrag = 0;
    w.fonctionClicDrag = 0;
    e.outilsSelectionOk = false;
    e.marqueurClic = 0;
    w.fonctionGlobaleClic = 0;
    w.deplacementDiapo[0] = -1;
    e.postitSelect[0] = 0;
    w.multiSelect[0] = 0;
    w.libraryOK = false;
    w.bezierControl = 0;
}

// The toolbar's library item back to its plain picture: nothing selected can be stored yet.
void bibliothequeSimple(WinGen& w)
{
    tbWinGen& bar = w.palette.tbWinGen1;
    fw::ToolItem* item = bar.Item(tbWinGen::kPositionBibliotheque);
    if (item && item->Icon().cacheKey() != imageOutil(QStringLiteral("library")).cacheKey())
        bar.changerImage(tbWinGen::kPositionBibliotheque, QStringLiteral("library"));
}

}  // namespace

namespace planEdition {

bool appui(WinGen& w, Appui a)
{
    a.fonctionAvant = w.fonctionSelect;
    a.annoAvant = w.annoSelect;
    a.ligneAvant = scenario::selection(w);
    // What the last gesture changed is written before this press sets up the next one.
    w.validerDeplacementsPlan();

    reinitialiserAppui(w);
    // The menus follow what this press selects, once it is handled.
    gen::selectionChangee();
    bibliothequeSimple(w);
    w.SetFocus();
    w.suspendreDessinsFond();

    WinGen& e = w;
    if (w.dessinMainLibre) {
        pointMainLibre(w, a);
        return true;
    }
    if (w.polygoneEnCours > 0) {
        sommetCreation(w, a, false);
        return true;
    }
    if (w.bezierEnCours > 0) {
        sommetCreation(w, a, true);
        return true;
    }
    // Option inserts into the selected shape whose points the last press recorded, never into another one
    // selected since (on the time line, say).
    const bool points = pointsDeLaSelection(w) && toucheInsertion();
    if (points && w.polygoneClick && estGenre(e.annoSelect, "polygone")) {
        insertionSommet(w, a, false);
        return true;
    }
    if (points && w.bezierClick && estGenre(e.annoSelect, "bezier")) {
        insertionSommet(w, a, true);
        return true;
    }
    // The handles of the selected bubble or Bezier curve; a press that misses them is hit-tested at once, past
    // the search and quick-cursor guards.
    bool poigneesEssayees = false;
    if (e.annoSelect > 0 && !w.recherche_.recherche && estGenre(e.annoSelect, "bulle")) {
        if (queueBulle(w, a)) return true;
        poigneesEssayees = true;
    } else if (e.annoSelect > 0 && !w.recherche_.recherche && estGenre(e.annoSelect, "bezier")) {
        if (poigneeBezier(w, a)) {
            suiviSelection(w, a);
            return true;
        }
        poigneesEssayees = true;
    }
    if (!poigneesEssayees) {
        // Nothing is hit or selected while a search filter is active.
        if (w.recherche_.recherche) return true;
        if (w.curseurRapide >= 2) {
            curseurRapide(w, a);
            return true;
        }
    }
    testsSelection(w, a);
    return true;
}

}  // namespace planEdition

bool WinGen::cPlan_MouseDown(int x, int y)
{
    using namespace planEdition;
    // A project locked against editing takes no gesture on the slide: no selection to drag, no vertex, no
    // window opened for editing.
    if (etat().editionVerrouillee()) return false;
    Appui a{x, y};
    if (!decalageImage(a.ox, a.oy)) return true;
    return appui(*this, a);
}

void WinGen::brancherPlanEdition()
{
    // The hit tests read the groups: a wheel zoom's waiting ones are built first.
    cPlan.MouseDown = [this](int x, int y) {
        plan::groupesAuZoom();
        return cPlan_MouseDown(x, y);
    };
    cPlan.MouseDrag = [this](int x, int y) {
        plan::groupesAuZoom();
        cPlan_MouseDrag(x, y);
    };
    cPlan.MouseUp = [this](int x, int y) {
        plan::groupesAuZoom();
        cPlan_MouseUp(x, y);
    };
    cPlan.MouseMove = [this](int x, int y) {
        plan::groupesAuZoom();
        cPlan_MouseMove(x, y);
    };
    cPlan.MouseExit = [this] { cPlan_MouseExit(); };
    cPlan.MouseWheel = [this](int x, int y, int dx, int dy) { return cPlan_MouseWheel(x, y, dx, dy); };
    cPlan.DragOver = [this](int x, int y, fw::DragItem& obj, int action) { return cPlan_DragOver(x, y, obj, action); };
    cPlan.DropObject = [this](fw::DragItem& obj, int action) { cPlan_DropObject(obj, action); };
    // The canvas is made with the window: what it accepts is declared once, now.
    cPlan_Open();
}
