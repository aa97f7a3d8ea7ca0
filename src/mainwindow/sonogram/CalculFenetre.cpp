// The sonogram computation as the main window runs it (its thread dessinSona): the status row at the bottom
// left while it works (label, progress bar, cancel button), the run itself (src/sonogram), then the new pages
// made ready for the view; held while the user presses a canvas or plays.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "sonogram/PagesSonagramme.h"
#include "sonogram/CalculSonagramme.h"
#include "texts/tradWinGen.h"

void WinGen::dessinSona_Run()
{
    AppState& a = etat();
    dessinSonaEnCours = true;
    palette.StaticText69.setText(tradWinGen::Tcalcul2());
    palette.buttonMacOSX1.pressed = false;
    montrerStatutFond();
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
        // The page's picture is waited for only in the view, as the view shows it; entering the view sets it
        // (made ahead meanwhile).
        const bool montre = a.sonnaAffichage && a.eyeScenario[4];
        cSonagramme.setBackdrop(montre ? cachesSonagramme().sonaFond[SonagrammeEnCours] : nullptr);
        MAJMenuPlanGraphique(true, true);
    } else {
        // A cancelled run keeps the previous sonogram: it comes back in the view menu.
        MAJMenuPlanGraphique(true, a.SonnaDisponible);
    }

    dessinSonaEnCours = false;
    montrerStatutFond();
    zoomDiapo.setVisible(true);
}
