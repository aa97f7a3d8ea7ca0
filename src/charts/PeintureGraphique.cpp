// The chart canvas of the chart view: the chart the inspector's chart menu names, or, with none chosen, a white
// page with the placeholder picture. Painted again at every repaint (up to every 50 ms while playing): the
// placeholder is the one loaded for the run, a chart the one new picture its painter makes.

#include "mainwindow/WinGen.h"

#include "charts/GraphiquesPict.h"

#include "framework/core/Color.h"
#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

void WinGen::cGraphique_Paint(fw::Graphics& g)
{
    const int n = inspecteurPages.PopupMenu9.ListIndex();
    const int W = cGraphique.Width(), H = cGraphique.Height();
    if (n == 0) {
        g.ForeColor = fw::Color(255, 255, 255);
        g.FillRect(0, 0, W, H);
        // Centred at its own size; larger than the canvas, its corner goes negative and the edges cut it.
        if (const auto& pic = GraphiquesPict::graphicGeneric())
            g.DrawPicture(*pic, fw::toInt((W - pic->Width()) / 2.0), fw::toInt((H - pic->Height()) / 2.0));
        g.ForeColor = fw::Color(150, 150, 150);
        g.PenWidth = 1;
        g.PenHeight = 1;
        g.DrawRect(0, 0, W, H);
    } else if (const auto pic = GraphiquesPict::graphique(n, W, H)) {
        // The painter drew its own background, border and play head.
        g.DrawPicture(*pic, 0, 0);
    }
}
