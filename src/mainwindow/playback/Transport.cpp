// The transport: the one command that plays, pauses and stops the project's movie, the start and stop of the
// movie with what runs only while it plays (timers, the hold on the background drawings, the video players),
// the end of the recording, and the transport's buttons and sliders.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/playback/Lecture.h"
#include "mainwindow/playback/Navigation.h"
#include "mainwindow/playback/WinVideo.h"
#include "model/dict.h"
#include "render/WinPE.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradErreurs.h"
#include "texts/tradWinPE.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/media/Movie.h"

#include <QTimer>

#include <algorithm>
#include <functional>

namespace playback {

fw::Movie* film() { return etatExiste() ? etat().m.get() : nullptr; }

WinPE* pleinEcran(const WinGen& w) { return w.PE && WinPE::isOpen() ? &WinPE::instance() : nullptr; }

void chercher(double t)
{
    fw::Movie* m = film();
    if (!m) return;
    // A time between two units lands on the later one: the movie then reads the time itself or just after it,
    // so that the slide, marker or bound starting there is the one in force, not the one before.
    m->TimeMBS(m->UnitAtOrAfter(t));
}

std::int32_t vitesse(int valeur) { return fw::toInt(valeur / 50.0 * 65536.0); }

void repeindrePlanPleinEcran(WinPE& pe) { pe.canvasVue().Refresh(); }

}  // namespace playback

using playback::film;

double WinGen::SoundPlayerPosition(double t) { return dict::soundPlayerPosition(t); }

namespace {

// The movie player that shows the video of the full-screen page in use; nullptr on the pages without one.
fw::MoviePlayer* lecteurPage(WinPE& pe)
{
    if (pe.PagePanel1.Value() == 1) return &pe.MoviePlayer1;
    if (pe.PagePanel1.Value() == 3) return &pe.MoviePlayer2;
    return nullptr;
}

// The player the movie start and stop serve in full screen: the one of the page of the view shown.
fw::MoviePlayer* lecteurVue(WinPE& pe)
{
    if (!pe.avecVideo()) return nullptr;
    return etat().sonnaAffichage ? &pe.MoviePlayer2 : &pe.MoviePlayer1;
}

// "play" and "pause": the same steps, each in its direction.
void jouerOuPause(WinGen& w, bool jouer)
{
    w.lecture = jouer;
    w.diapoFonction = true;
    w.MdiapoEnCours();
    w.SoundPlayerControle(jouer);
    w.palette.tCompteur.Mode = jouer ? 2 : 0;
    w.palette.tcurseur.Mode = jouer ? 2 : 0;
    w.palette.Canvas14.Refresh();
    if (WinPE* pe = playback::pleinEcran(w)) {
        pe->StaticText2.setText(jouer ? tradMenuWinGen::Tn1() : tradWinPE::Tarret());
        if (fw::MoviePlayer* p = lecteurPage(*pe)) {
            if (jouer) p->Play();
            else p->Stop();
        }
    }
}

void arreter(WinGen& w)
{
    AppState& a = etat();
    // The flag goes first: the players' own stop events start them again while it holds.
    w.lecture = false;
    w.SoundPlayerControle(false);
    if (a.debutFinActive) playback::chercher(a.debutFin[0]);
    else film()->TimeMBS(0);
    if (WinPE* pe = playback::pleinEcran(w)) {
        if (fw::MoviePlayer* p = lecteurPage(*pe)) p->setPosition(0.0);
    } else if (a.video) {
        WinVideo::instance().setPosition(0.0);
    }
    const auto temps = [] { return WinGen::SoundPlayerPosition(-1); };
    w.palette.StaticText1.setText(WinGen::Affcompteur(temps()));
    w.palette.tCompteur.Mode = 0;
    w.palette.tcurseur.Mode = 0;
    w.ScrollBar1.setValue(0);
    w.cScenario.Refresh();
    w.positionCurseur();
    w.palette.Canvas13.Refresh();
    w.palette.Canvas14.Refresh();
    w.MdiapoEnCours();
    dict::curseurActuelSuivant(temps());
    dict::listeAnno(temps(), w.diapo, -1);
    if (a.graphique) {
        w.cGraphique.Refresh();
        return;
    }
    if (a.sonnaAffichage) w.calculSonagramme(-1.0, false);
    if (WinPE* pe = playback::pleinEcran(w)) {
        playback::repeindrePlanPleinEcran(*pe);
        pe->StaticText1.setText(WinGen::Affcompteur(temps()));
    } else {
        w.redessincPlan = true;
        (a.sonnaAffichage ? w.cSonagramme : w.cPlan).Refresh();
    }
}

// The movie's events are the main window's: the end of the recording, a lost sound device, a seek.
void brancherEvenements(fw::Movie& m)
{
    m.End = [] {
        if (WinGen* w = gen::fenetre()) w->finEnregistrement();
    };
    m.DeviceLost = [] {
        if (WinGen* w = gen::fenetre()) w->sortieSonPerdue();
    };
    m.TimeChanged = [] {
        if (WinGen* w = gen::fenetre()) w->etatLectureChange();
    };
}

}  // namespace

// Every gesture of the transport comes here. Without a main window or a movie there is nothing to drive.
void objetsTemps::controleLecture(const QString& commande)
{
    WinGen* w = gen::fenetre();
    if (!w || !film()) return;
    if (commande == QLatin1String("play")) jouerOuPause(*w, true);
    else if (commande == QLatin1String("pause")) jouerOuPause(*w, false);
    else if (commande == QLatin1String("stop")) arreter(*w);
    else return;
    w->etatLectureChange();
}

void WinGen::SoundPlayerControle(bool demarrer)
{
    fw::Movie* m = film();
    if (!m) return;
    AppState& a = etat();
    WinPE* pe = playback::pleinEcran(*this);
    if (demarrer) {
        // The rate changes the tempo, not the pitch; the end of the sound is watched while it plays.
        if (!m->RateChangesPreservePitchMBS()) m->RateChangesPreservePitchMBS(true);
        brancherEvenements(*m);
        // The loop in force is the movie's before its sound starts, and so is its start (or the excerpt's)
        // when the play position lies outside it: the first sound is that start's, the first turn whole.
        playback::ramenerDansPlage(*this);
        // Past the excerpt's end the counter's tick stops playback back at the excerpt's start, at once: the
        // movie is not started meanwhile, so nothing of that place is heard.
        const bool apresExtrait = a.debutFinActive && a.debutFin[1] < a.dureeMax &&
                                  SoundPlayerPosition(a.debutFin[1]) < double(m->TimeMBS());
        if (apresExtrait) {
            QTimer::singleShot(0, widget(), [this] {
                if (lecture) tCompteur_Action();
            });
        } else {
            m->RateMBS(PE ? 65536 : playback::vitesse(palette.SuperSlider3.value));
        }
        palette.tCompteur.Mode = 2;
        palette.tcurseur.Mode = 2;
        if (a.eyeAnno > 0) palette.tanno.Mode = 2;
        suspendreDessinsFond();
        if (pe) pe->StaticText2.setText(tradMenuWinGen::Tn1());
        if (a.graphique) {
            cGraphique.Refresh();
        } else {
            redessincPlan = true;
            cPlan.Refresh();
        }
        relancerMPictureCalcul();
        viserDiapoSuivante();
        if (!PE) {
            if (a.video) {
                WinVideo& v = WinVideo::instance();
                v.setPosition(SoundPlayerPosition(-1));
                v.Play();
            }
        } else if (pe) {
            if (fw::MoviePlayer* p = lecteurVue(*pe)) {
                p->setPosition(SoundPlayerPosition(-1));
                p->Play();
            }
        }
        // Without a sound device the clock runs on its own: said once, in the information line.
        if (!sansSortieSignalee_ && m->RateMBS() != 0 && m->HasSound() && !m->UsesAudioDevice()) {
            sansSortieSignalee_ = true;
            palette.coordonnees.setText(tradErreurs::TsansSortieAudio());
        }
        return;
    }

    m->StopMBS();
    m->CancelCallAt();
    palette.tCompteur.Mode = 0;
    palette.tcurseur.Mode = 0;
    palette.tanno.Mode = 0;
    const double L = SoundPlayerPosition(a.dureeMax - 0.01);
    // A movie that ran out by itself stands at its own end, whatever the project's length says.
    if (L <= double(m->TimeMBS()) || m->TimeMBS() >= m->DurationMBS()) {
        // The end of the recording: everything back to the start.
        m->TimeMBS(0);
        lecture = false;
        palette.Canvas14.Refresh();
        palette.StaticText1.setText(Affcompteur(SoundPlayerPosition(-1)));
        MdiapoEnCours();
        dict::curseurActuelSuivant(SoundPlayerPosition(-1));
        dict::listeAnno(SoundPlayerPosition(-1), diapo, -1);
        dict::listeFonctions(diapo);
        ScrollBar1.setValue(0);
        positionCurseur();
        if (!pe) {
            cScenario.Refresh();
            redessincPlan = true;
            (a.sonnaAffichage ? cSonagramme : cPlan).Refresh();
        } else {
            playback::repeindrePlanPleinEcran(*pe);
            pe->Canvas1.Refresh();
            pe->StaticText1.setText(Affcompteur(SoundPlayerPosition(-1)));
        }
    }
    if (pe) {
        pe->StaticText2.setText(tradWinPE::Tarret());
        pe->Canvas1.Refresh();
    }
    if (a.graphique) cGraphique.Refresh();
    reprendreDessinsFond();
    // The time line's backdrop is what the canvas shows while playing: drawn again for the stopped state.
    relancerMPictureCalcul();
    if (!PE) {
        if (a.video && WinVideo::isOpen()) WinVideo::instance().Stop();
    } else if (pe) {
        if (fw::MoviePlayer* p = lecteurVue(*pe)) p->Stop();
    }
    calculSonagramme(-1.0, false);
}

void WinGen::sortieSonPerdue()
{
    if (!lecture || !film()) return;
    // The movie stopped where its sound stopped: the transport pauses there and says why, once.
    objetsTemps::controleLecture(QStringLiteral("pause"));
    palette.coordonnees.setText(tradErreurs::TsortieSonPerdue());
}

void WinGen::preparerSortieSon()
{
    if (fw::Movie* f = film(); f && f->HasSound()) f->PrepareAudioDevice();
}

void WinGen::brancherFilm()
{
    fw::Movie* m = film();
    if (!m) return;
    brancherEvenements(*m);
    if (etatExiste()) etat().rafraichirMenus();
    // After the window has shown itself: the opening never waits for the sound device. Behind the start window
    // it waits for that window to go, as opening the device holds this thread while it talks to the sound
    // server: the fade's steps and the window's first paint would wait for it.
    if (ouvertureDevant()) {
        sonApresPassation_ = true;
        return;
    }
    QTimer::singleShot(0, widget(), &WinGen::preparerSortieSon);
}

void WinGen::etatLectureChange()
{
    if (etatLectureDemande_) return;
    etatLectureDemande_ = true;
    QTimer::singleShot(0, widget(), [this] {
        etatLectureDemande_ = false;
        // While playing the cursor timer keeps the marker; stopped, the new position shows it.
        if (!lecture && film()) affMarqueur();
        if (etatExiste()) etat().rafraichirMenus();
    });
}

void WinGen::finEnregistrement()
{
    if (!lecture || !film()) return;
    // As a stop finds it at the end: the stop rewinds and clears the flag; the timers go off with it.
    SoundPlayerControle(false);
    lecture = false;
    palette.Canvas14.Refresh();
    etatLectureChange();
}

bool WinGen::Canvas13_MouseDown(int, int)
{
    objetsTemps::controleLecture(QStringLiteral("stop"));
    return true;
}

void WinGen::Canvas13_MouseUp(int, int) { palette.Canvas13.Refresh(); }

bool WinGen::Canvas14_MouseDown(int, int)
{
    objetsTemps::controleLecture(lecture ? QStringLiteral("pause") : QStringLiteral("play"));
    return true;
}

void WinGen::Canvas14_MouseUp(int, int) { palette.Canvas14.Refresh(); }

void WinGen::SuperSlider2_ValueChanged()
{
    if (fw::Movie* m = film()) m->VolumeMBS(fw::toInt((palette.SuperSlider2.value * 256) / 100.0));
}

void WinGen::SuperSlider3_ValueChanged()
{
    fw::Movie* m = film();
    if (!m) return;
    // Moving the slider never starts playback. A movie that does not play is left as it is, not started and
    // held again: its held sound would be heard meanwhile. The next start reads the slider, its sound made
    // ready now at that rate (with the pitch kept, as a start keeps it), so that it is heard at once.
    if (!lecture) {
        if (m->HasSound() && !PE) {
            if (!m->RateChangesPreservePitchMBS()) m->RateChangesPreservePitchMBS(true);
            m->PrepareRateMBS(playback::vitesse(palette.SuperSlider3.value));
        }
        return;
    }
    m->RateMBS(playback::vitesse(palette.SuperSlider3.value));
}

void WinGen::AquaButton48_Action() { palette.SuperSlider3.SetValue(50); }

void WinGen::brancherLecture()
{
    WinGenPalette& p = palette;
    p.tCompteur.Action = [this] { tCompteur_Action(); };
    p.tcurseur.Action = [this] { tcurseur_Action(); };
    p.tanno.Action = [this] { tanno_Action(); };
    p.Canvas13.MouseDown = [this](int x, int y) { return Canvas13_MouseDown(x, y); };
    p.Canvas13.MouseUp = [this](int x, int y) { Canvas13_MouseUp(x, y); };
    p.Canvas14.MouseDown = [this](int x, int y) { return Canvas14_MouseDown(x, y); };
    p.Canvas14.MouseUp = [this](int x, int y) { Canvas14_MouseUp(x, y); };
    p.SuperSlider2.ValueChanged = [this] { SuperSlider2_ValueChanged(); };
    p.SuperSlider3.ValueChanged = [this] { SuperSlider3_ValueChanged(); };
    p.AquaButton48.Action = [this] { AquaButton48_Action(); };

    navigation_ = std::make_unique<playback::Navigation>(*this);
    fw::Canvas& liste = navigation_->Canvas34;
    liste.Paint = [this](fw::Graphics& g) { Canvas34_Paint(g); };
    liste.MouseDown = [this](int x, int y) { return Canvas34_MouseDown(x, y); };
    liste.MouseWheel = [this](int x, int y, int dx, int dy) { return Canvas34_MouseWheel(x, y, dx, dy); };
    liste.setKeyUse(fw::Canvas::KeyUse::List);
    liste.ListKeyPress = [this](fw::Canvas::ListKey k) { Canvas34_ListKey(k); };
    // A list to a reader: the headers and rows its last paint drew in sight; chosen, the row it shows in bold (the
    // one gone to), else the open category's header; the keyboard's outline focused.
    playback::Navigation* nav = navigation_.get();
    const auto montree = [nav](const std::function<bool(const playback::Navigation::Montre&)>& est) {
        for (std::size_t k = 0; k < nav->montres.size(); ++k)
            if (est(nav->montres[k])) return int(k);
        return -1;
    };
    liste.setAccessibleRows({
        [nav] { return int(nav->montres.size()); },
        [nav](int k) { return k < int(nav->montres.size()) ? nav->montres[std::size_t(k)].texte : QString(); },
        [nav](int k) { return k < int(nav->montres.size()) ? nav->montres[std::size_t(k)].place : QRect(); },
        [this, montree] {
            return montree([this](const playback::Navigation::Montre& m) {
                return navigationItemClick > 0 ? m.ligne == navigationItemClick
                                               : m.ligne < 0 && m.categorie == navigationCategorie;
            });
        },
        [nav, montree] {
            return montree([nav](const playback::Navigation::Montre& m) {
                return nav->choixLigne > 0 ? m.ligne == nav->choixLigne : m.ligne < 0 && m.categorie == nav->choixCategorie;
            });
        },
    });
    navigation_->ScrollBar5.ValueChanged = [this] { ScrollBar5_ValueChanged(); };
}
