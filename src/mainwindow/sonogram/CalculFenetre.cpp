// The sonogram computation as the main window runs it (its thread dessinSona): the status row at the bottom
// left while it works (label, progress bar, cancel button), the run itself (src/sonogram), then the new pages
// made ready for the view; held while the user presses a canvas or plays.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "sonogram/PagesSonagramme.h"
#include "sonogram/CalculSonagramme.h"
#include "texts/tradWinGen.h"

namespace {

void statut(WinGenPalette& p, bool visible)
{
    p.StaticText69.setVisible(visible);
    p.ProgressBar1.setVisible(visible);
    p.buttonMacOSX1.setVisible(visible);
    p.StaticText161.setVisible(visible);
}

}  // namespace

void WinGen::dessinSona_Run()
{
    AppState& a = etat();
    dessinSonaEnCours = true;
    palette.StaticText69.setText(tradWinGen::Tcalcul2());
    palette.buttonMacOSX1.pressed = false;
    statut(palette, true);
    palette.buttonMacOSX1.Refresh();
    zoomDiapo.setVisible(false);
    stopSona = false;

    sonagramme::Suivi suivi;
    suivi.progression = [this](int v) { palette.ProgressBar1.setValuePaced(v); };
    suivi.arret = [this] { return stopSona; };
    const sonagramme::Resultat r = sonagramme::dessinSona(suivi);

    if (r.termine) {
        enrSonaFond(cSonagramme.Width(), cSonagramme.Height());
        calculSonagramme(-1.0, false);
        cSonagramme.setBackdrop(cachesSonagramme().sonaFond[SonagrammeEnCours]);
        MAJMenuPlanGraphique(true, true);
    } else {
        // A cancelled run keeps the previous sonogram: it comes back in the view menu.
        MAJMenuPlanGraphique(true, a.SonnaDisponible);
    }

    statut(palette, false);
    palette.ProgressBar1.setValue(0);
    // The row is shared with the waveform pass: one still running keeps its label and bar.
    if (dessinFormeEnCours) {
        palette.StaticText69.setVisible(true);
        palette.ProgressBar1.setVisible(true);
    }
    zoomDiapo.setVisible(true);
    dessinSonaEnCours = false;
}

void WinGen::suspendreCalculSona(bool suspendre)
{
    if (!dessinSonaEnCours) return;
    if (suspendre) palette.dessinSona.Suspend();
    else palette.dessinSona.Resume();
    statut(palette, !suspendre);
}
