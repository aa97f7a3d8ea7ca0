// The places recorded by the quick-cursor assistant (ListBox2: "X", "Y", "Date", "Diapo"): which earlier place a
// new one lies next to. Places of different slides are never next to each other, as a series may span slides.

#include "mainwindow/WinGen.h"

#include "framework/core/Numbers.h"

int WinGen::CurseurRapideListbox(int row) const
{
    const fw::ListBox& l = palette.ListBox2;
    if (l.ListCount() == 0 || row < 1 || row >= l.ListCount()) return -1;
    const int x = fw::toInt(fw::Val(l.Cell(row, 0)));
    const int y = fw::toInt(fw::Val(l.Cell(row, 1)));
    const QString diapo = l.Cell(row, 3);
    for (int i = 0; i < l.ListCount(); ++i) {
        if (i == row || l.Cell(i, 3) != diapo) continue;
        const double c0 = fw::Val(l.Cell(i, 0)), c1 = fw::Val(l.Cell(i, 1));
        if (c0 - 10 < x && x < c0 + 10 && c1 - 30 < y && y < c1 + 30) return i < row ? i : -2;
    }
    return -1;
}
