/*
 * Walks the rows of the palette's ListBox2, one per call: WinGen's curseurRapideNum is the row
 * still to be timed, and the call that times the last one also clears the list and the assistant's
 * state.
 */
#include "mainwindow/objects/CurseurRapideTemps.h"

#include "app/App.h"
#include "app/Toolbars.h"
#include "dialogs/WinInfo.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"

namespace objetsTemps {

void curseurRapideTemps()
{
    if (!App::exists() || !app().dbProjet || !WinGen::isOpen()) return;
    WinGen& w = WinGen::instance();
    fw::ListBox& l = w.palette.ListBox2;
    if (w.curseurRapide != 3 || w.curseurRapideNum < 0 || w.curseurRapideNum >= l.ListCount()) return;
    const int n = w.curseurRapideNum;
    // Read once, so that the time shown in the list and the new cursor's time are the same.
    const double t = tempsLecture();
    l.setCell(n, 2, WinGen::timeDoubleString(t));
    addCurseur(t, fw::toInt(fw::Val(l.Cell(n, 0))), fw::toInt(fw::Val(l.Cell(n, 1))));
    // Rows count from 0: with three rows, timing row 2 gives 3, the row count, and the ending
    // below runs.
    w.curseurRapideNum = n + 1;
    if (w.curseurRapideNum < l.ListCount()) return;
    // The last place timed: the assistant ends.
    if (fw::ToolItem* item = w.palette.tbWinGen1.item(QStringLiteral("ToolItem8"))) {
        item->setCaption(tradWinGen::Tcurseur());
        item->setIcon(imageOutil(QStringLiteral("curseur2")));
    }
    l.DeleteAllRows();
    w.curseurRapideNum = 0;
    // Back at 0, the check on step 3 above turns further calls away.
    w.curseurRapide = 0;
    if (w.WinInfoOpen && WinInfo::isOpen()) WinInfo::instance().Close();
    w.cPlan.Refresh();
}

}  // namespace objetsTemps
