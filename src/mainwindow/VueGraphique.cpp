// The chart view's own controls: the zoom slider, the scroll bar under the canvas and the formal diagram's
// label choice. The charts read zoom and scroll themselves while they draw; these handlers keep the scroll bar
// in step with the zoom and ask the canvas to paint again.

#include "mainwindow/WinGen.h"

void WinGen::brancherVueGraphique()
{
    cGraphique.Paint = [this](fw::Graphics& g) { cGraphique_Paint(g); };
    zoomGraphique.ValueChanged = [this] { zoomGraphique_ValueChanged(); };
    ScrollBar2.ValueChanged = [this] { ScrollBar2_ValueChanged(); };
    inspecteur.PopupMenu15.Change = [this] { PopupMenu15_Change(); };
}

void WinGen::zoomGraphique_ValueChanged()
{
    const int z = zoomGraphique.value;
    if (z > 1) {
        // The scroll value stays: the same share of the hidden width stays scrolled.
        ScrollBar2.setEnabled(true);
        ScrollBar2.setPageStep(111 - z);
    } else {
        ScrollBar2.setValue(0);
        ScrollBar2.setEnabled(false);
    }
    cGraphique.Refresh();
}

void WinGen::ScrollBar2_ValueChanged() { cGraphique.Refresh(); }

void WinGen::PopupMenu15_Change() { cGraphique.Refresh(); }
