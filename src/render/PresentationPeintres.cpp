// The presentation's two painters: one for both plan canvases, one for both sonogram canvases. Each paints the
// canvas it is given through the main window's frame and layers (mainwindow/plan, mainwindow/sonogram), from
// the model, the application object and the main window's state alone, without the editing layers (post-its,
// guides, free-hand stroke, rubber band, quick-cursor marks); the functions' label tabs stay off while the
// presentation is shown. The sonogram's scale is that of the canvas painted.

#include "render/WinPE.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/sonogram/PeintreSonagramme.h"

#include <algorithm>

void WinPE::cPlan_Paint(fw::Canvas& canvas, fw::Graphics& g)
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    const plan::EtatFenetre etat = plan::etatFenetre(*w);
    plan::Cadre c(g, *w, etat, *memoirePlan_);
    plan::peindre(c, canvas.Width(), canvas.Height(), false);
    plan::preparerSuivante(*w, *memoirePlan_, canvas);
}

void WinPE::cSonagramme_Paint(fw::Canvas& canvas, fw::Graphics& g)
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    const plan::EtatFenetre etat = plan::etatFenetre(*w);
    plan::Cadre c(g, *w, etat, *memoireSonagramme_);
    const int W = canvas.Width(), H = canvas.Height();
    sona::peindre(c, W, H, std::min(W / 1024.0, H / 768.0), false);
}
