// The playback timer tCompteur, as far as the sonogram follows it: while the sound plays in sonogram mode,
// every tick prepares the page of the play position (nothing is recomputed while it stays on the page shown)
// and repaints the canvas, so that the play head moves and the next page appears as playback crosses into it.

#include "mainwindow/WinGen.h"

#include "app/App.h"

void WinGen::tCompteur_Action()
{
    if (!App::exists() || !lecture) return;
    if (app().sonnaAffichage) {
        calculSonagramme(-1.0, false);
        cSonagramme.Refresh();
    }
}
