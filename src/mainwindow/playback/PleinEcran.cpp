// The full-screen switch: playback paused, the editing-only display settings put aside, the selections
// cleared, the presentation window opened on the page that fits the view (with the video, unless asked
// without it) with the play position handed to its player, and faded in. The way back is the window's own
// (WinPE::fermeture). A switch made while the last presentation still fades out takes that window back at
// once: its fade is cancelled, so that it cannot close the new presentation.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "dialogs/WinAttente.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/playback/Lecture.h"
#include "render/WinPE.h"
#include "texts/tradGeneral.h"

void objetsTemps::pleinEcran(bool sansVideo)
{
    WinGen* w = gen::fenetre();
    if (!w || !etatExiste() || !etat().dbProjet) return;
    AppState& a = etat();
    WinAttente& attente = WinAttente::instance();
    attente.Show();
    attente.StaticText1.setText(tradGeneral::Tattente());
    attente.UpdateNow();
    controleLecture(QStringLiteral("pause"));
    w->PE = true;
    a.guidesPE = gen::checkBox38();
    gen::setCheckBox38(false);
    a.preferencePE[0] = a.preferences[4];
    a.preferences.set(4, QStringLiteral("false"));
    a.preferencePE[1] = a.preferences[15];
    a.preferences.set(15, QStringLiteral("false"));
    w->annoSelect = 0;
    w->fonctionSelect = 0;
    w->curseurSelect = 0;
    w->recherche = false;
    w->curseurClicDrag = 0;
    w->multiSelect[0] = 0;
    gen::selectionChangee();

    // The window still fading out from the last presentation is taken back rather than left to close this one.
    const bool reprise = WinPE::isOpen() && WinPE::instance().disparaitre();
    WinPE& pe = WinPE::instance();
    if (reprise) pe.annulerDisparition();
    pe.positionDepart = WinGen::SoundPlayerPosition(-1);
    pe.ouvrir(sansVideo);
    pe.Show();

    const int page = pe.pageVue();
    pe.PagePanel1.setValue(page);
    if (page == 1 || page == 3) (page == 1 ? pe.MoviePlayer1 : pe.MoviePlayer2).setPosition(pe.positionDepart);
    pe.setOpacity(1.0);
    // No window-server transition on this platform: the fade-in timer shows the window, without waiting.
    pe.apparition.Mode = 2;
    w->MdiapoEnCours();
    attente.Close();
}
