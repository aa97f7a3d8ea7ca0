// The places of the quick-cursor assistant's second step, clicked on the slide or the sonogram into the hidden
// list ListBox2:
// one line of places keeps one height while the alignment option is on, and a place next to an earlier one
// takes that one's place.

#include "mainwindow/plan/PlanEdition.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"

#include "framework/core/Numbers.h"

namespace planEdition {

void curseurRapide(WinGen& w, const Appui& a)
{
    if (w.curseurRapide != 2 || (a.sona && w.fonctionRapide)) return;
    fw::ListBox& l = w.palette.ListBox2;
    w.curseurRapideNum += 1;
    const int px = fw::toInt(fw::Round(a.x / zoom() - a.ox));
    const int py = fw::toInt(fw::Round(a.y / zoom() - a.oy));
    l.AddRow(fw::Str(px));
    const int n = l.ListCount();
    // A place left of the previous one opens a new line; the second place always continues the first's.
    if (n > 2) {
        if (px < fw::Val(l.Cell(n - 2, 0))) w.curseurRapideDebutLigne = py;
    } else if (n == 2) {
        w.curseurRapideDebutLigne = fw::toInt(fw::Val(l.Cell(0, 1)));
    }
    l.setCell(n - 1, 1, fw::Str(w.curseurRapideAlign ? w.curseurRapideDebutLigne : py));
    l.setCell(n - 1, 3, fw::Str(w.diapo));
    // The sonogram has no slide whose earlier places a new one could take.
    if (a.sona) {
        toile(w, a).Refresh();
        return;
    }
    w.curseurRapideNiveau = w.CurseurRapideListbox(n - 1);
    if (w.curseurRapideNiveau > -1) {
        l.setCell(n - 1, 0, l.Cell(w.curseurRapideNiveau, 0));
        l.setCell(n - 1, 1, l.Cell(w.curseurRapideNiveau, 1));
    }
    toile(w, a).Refresh();
}

}  // namespace planEdition
