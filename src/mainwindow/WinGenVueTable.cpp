// The frame's layout rows, in creation order: the view area, the row heads and the time line.

#include "mainwindow/WinGen.h"

namespace {

using Genre = WinGen::Genre;

// no, name, kind, left, top, width, height, container, page, follows, hidden, disabled
const WinGen::Ligne lignes[] = {
    {2, "PagePanel4", Genre::Panneau, 44, 0, 732, 507, "", 0, "LTRB", false, false},
    {3, "fondGris", Genre::Rectangle, 44, 1, 731, 505, "PagePanel4", 1, "LTRB", false, false},
    {4, "fondBlanc", Genre::Rectangle, 44, 1, 632, 504, "fondGris", 1, "", false, false},
    {5, "cPlan", Genre::Canvas, 45, 1, 631, 503, "fondBlanc", 1, "LTRB", false, false},
    {6, "cGraphique", Genre::Canvas, 44, 0, 732, 470, "PagePanel4", 2, "LTRB", false, false},
    {7, "zoomGraphique", Genre::Slider, 542, 487, 214, 17, "PagePanel4", 2, "RB", false, false},
    {8, "Canvas45", Genre::Canvas, 759, 485, 16, 16, "PagePanel4", 2, "RB", false, false},
    {9, "Canvas46", Genre::Canvas, 522, 487, 16, 16, "PagePanel4", 2, "RB", false, false},
    {10, "ScrollBar2", Genre::Defilement, 44, 470, 731, 13, "PagePanel4", 2, "LRB", false, true},
    {11, "fondGris1", Genre::Rectangle, 44, 1, 731, 505, "PagePanel4", 3, "LTRB", false, false},
    {12, "fondBlanc2", Genre::Rectangle, 182, 0, 492, 506, "PagePanel4", 3, "", false, false},
    {13, "cSonagramme", Genre::Canvas, 182, 0, 492, 506, "fondBlanc2", 3, "LTRB", false, false},
    {14, "Canvas2", Genre::Canvas, 47, 533, 20, 20, "", 0, "LB", false, false},
    {15, "Canvas3", Genre::Canvas, 47, 558, 20, 20, "", 0, "LB", false, false},
    {16, "Canvas4", Genre::Canvas, 47, 583, 20, 20, "", 0, "LB", false, false},
    {17, "Canvas5", Genre::Canvas, 47, 608, 20, 20, "", 0, "LB", false, false},
    {18, "Canvas6", Genre::Canvas, 47, 633, 20, 20, "", 0, "LB", false, false},
    {19, "Canvas24", Genre::Canvas, 23, 533, 20, 20, "", 0, "LB", false, false},
    {20, "Canvas25", Genre::Canvas, 23, 558, 20, 20, "", 0, "LB", false, false},
    {21, "Canvas26", Genre::Canvas, 23, 583, 20, 20, "", 0, "LB", false, false},
    {22, "Canvas27", Genre::Canvas, 23, 608, 20, 20, "", 0, "LB", false, false},
    {23, "Canvas7", Genre::Canvas, 23, 633, 20, 20, "", 0, "LB", false, false},
    {24, "scenarioFond", Genre::Rectangle, 66, 506, 710, 150, "", 0, "LRB", false, false},
    {25, "cScenario", Genre::Canvas, 66, 506, 710, 150, "scenarioFond", 0, "LRB", false, false},
    {26, "lcurseur", Genre::Canvas, 66, 506, 2, 150, "cScenario", 0, "B", true, false},
    {416, "ScrollBar1", Genre::Defilement, 66, 656, 710, 13, "", 0, "LRB", false, true},
    {418, "zoomDiapo", Genre::Slider, 14, 224, 17, 255, "", 0, "TB", true, false},
    {446, "cFonction", Genre::Canvas, 4, 558, 12, 21, "", 0, "B", false, false},
    {447, "cAnno", Genre::Canvas, 2, 584, 17, 17, "", 0, "B", false, false},
    {450, "BevelButton91", Genre::Bouton, -1, 506, 24, 20, "", 0, "B", false, false},
    {451, "BevelButton92", Genre::Bouton, -1, 533, 23, 20, "", 0, "B", false, false},
    {452, "BevelButton93", Genre::Bouton, -1, 608, 23, 20, "", 0, "B", false, false},
    {453, "BevelButton94", Genre::Bouton, -1, 633, 23, 20, "", 0, "B", false, false},
    {454, "BevelButton96", Genre::Bouton, 44, 506, 23, 20, "", 0, "B", false, true},
    {455, "BevelButton104", Genre::Bouton, 22, 506, 23, 20, "", 0, "B", false, false},
    {498, "zoomScenario", Genre::Slider, 543, 671, 214, 17, "", 0, "RB", false, false},
    {505, "Canvas40", Genre::Canvas, 760, 669, 16, 16, "", 0, "RB", false, false},
    {506, "Canvas41", Genre::Canvas, 523, 671, 16, 16, "", 0, "RB", false, false},
    {507, "Canvas42", Genre::Canvas, 15, 202, 16, 16, "", 0, "", false, false},
    {508, "Canvas43", Genre::Canvas, 10, 486, 16, 16, "", 0, "B", false, false},
};

}  // namespace

// The rows share one coordinate space, even inside a container: PagePanel4 starts at 44 and its
// child fondGris is at 44 too, not at 0. A container is named by a row above its own, so a reader
// taking the rows in order meets fondBlanc before cPlan. Neighbours meet through their numbers:
// cScenario ends at 506 + 150 = 656, where ScrollBar1 begins, and 66 + 710 = 776 is also
// PagePanel4's right edge, 44 + 732. A change to one of these sizes has to be carried into the
// rows that touch it.
std::span<const WinGen::Ligne> WinGen::disposition()
{
    // The span is a view of the constant table, with no copy made; the array has static storage,
    // so the view does not dangle after the return. Its length comes from the array, and a row
    // added there is included with no count to update. A row's number is not its index: 26 is
    // followed by 416, which sits at index 25. The page column counts from 1 within PagePanel4,
    // while montrerVue sets that panel to 0 for the slides and 1 for the charts.
    return lignes;
}
