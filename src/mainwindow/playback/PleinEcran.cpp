// The full-screen switch: playback paused, the editing-only display settings put aside, the selections
// cleared, the presentation window shown on the page that fits the view with the video and the play position
// handed to its player, faded in; and its way back, which restores what was put aside and fades the window
// out. A switch made while the last presentation still fades out takes that window back at once: its fade is
// cancelled, so that it cannot close the new presentation.

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "dialogs/WinAttente.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/playback/Lecture.h"
#include "model/dict.h"
#include "render/WinPE.h"
#include "texts/tradGeneral.h"

#include "framework/media/Movie.h"

namespace {

// The presentation's players follow the project's playing flag; their picture stands at the play position,
// silent, while the sound comes from the project's movie.
// The main window is looked up at each event: the presentation may outlive it.
void brancherLecteur(fw::MoviePlayer& p)
{
    p.Event_Play = [&p] {
        if (!gen::lecture()) p.Stop();
        p.setPosition(WinGen::SoundPlayerPosition(-1));
        p.setVolume(0);
    };
    p.Event_Stop = [&p] {
        if (gen::lecture()) p.Play();
    };
}

void quitterPleinEcran(WinGen& w)
{
    App& a = app();
    objetsTemps::controleLecture(QStringLiteral("pause"));
    w.PE = false;
    gen::setCheckBox38(a.guidesPE);
    a.preferences.set(4, a.preferencePE[0]);
    a.preferences.set(15, a.preferencePE[1]);
    // The main window at the current slide and time.
    w.MdiapoEnCours();
    w.palette.StaticText1.setText(WinGen::Affcompteur(WinGen::SoundPlayerPosition(-1)));
    w.positionCurseur();
    w.cScenario.Refresh();
    w.redessincPlan = true;
    (a.sonnaAffichage ? w.cSonagramme : w.cPlan).Refresh();
    if (!WinPE::isOpen()) return;
    WinPE& pe = WinPE::instance();
    pe.MoviePlayer1.Stop();
    pe.MoviePlayer2.Stop();
    // No window-server transition here: the fade-out closes the window.
    pe.disparition.Mode = 2;
}

}  // namespace

void objetsTemps::pleinEcran()
{
    WinGen* w = gen::fenetre();
    if (!w || !App::exists() || !app().dbProjet) return;
    App& a = app();
    WinAttente& attente = WinAttente::instance();
    attente.Show();
    attente.StaticText1.setText(tradGeneral::Tattente());
    attente.Refresh();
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
    else pe.setOpacity(0.0);
    pe.positionDepart = WinGen::SoundPlayerPosition(-1);
    pe.fermeture = [] {
        if (WinGen* g = gen::fenetre()) quitterPleinEcran(*g);
        else if (WinPE::isOpen()) WinPE::instance().Close();
    };
    pe.lectureOuPause = [] {
        objetsTemps::controleLecture(gen::lecture() ? QStringLiteral("pause") : QStringLiteral("play"));
    };
    pe.arret = [] { objetsTemps::controleLecture(QStringLiteral("stop")); };
    brancherLecteur(pe.MoviePlayer1);
    brancherLecteur(pe.MoviePlayer2);
    pe.StaticText1.setText(WinGen::Affcompteur(WinGen::SoundPlayerPosition(-1)));
    pe.Show();

    int page = 0;
    if (playback::videoPleinEcran()) page = a.sonnaAffichage ? 3 : 1;
    else if (a.sonnaAffichage) page = 2;
    pe.PagePanel1.setValue(page);
    if (page == 1 || page == 3) {
        fw::MoviePlayer& p = page == 1 ? pe.MoviePlayer1 : pe.MoviePlayer2;
        // A video that does not open leaves the player empty.
        p.setMovie(a.cheminVideo.IsValid() ? fw::Movie::Open(a.cheminVideo.NativePath()) : nullptr);
        p.setPosition(WinGen::SoundPlayerPosition(-1));
    }
    pe.setOpacity(1.0);
    // No window-server transition on this platform: the fade-in timer shows the window, without waiting.
    pe.apparition.Mode = 2;
    w->MdiapoEnCours();
    attente.Close();
}
