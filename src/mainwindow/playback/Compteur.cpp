// The playback counter timer tCompteur (every 50 ms while the sound plays): the loop range and the excerpt
// hold the play position, the end of the recording stops and rewinds, the counter shows the play time, the
// slide at the play time is current, and the chart, the sonogram page and the video window follow. The next
// slide's start is aimed at by the movie's own call (WinGen::viserDiapoSuivante), not left to the next tick.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/playback/Lecture.h"
#include "mainwindow/playback/WinVideo.h"
#include "render/WinPE.h"

#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"
#include "framework/ui/CheckBox.h"

#include <algorithm>
#include <cstdlib>

bool playback::coche(WinGen& w, const char* nom, bool defaut)
{
    auto* c = dynamic_cast<fw::CheckBox*>(w.control(QString::fromLatin1(nom)));
    return c ? c->Value() : defaut;
}

bool playback::tenirBoucle(WinGen& w, double* lo, double* hi)
{
    fw::Movie* m = film();
    if (!m) return false;
    const AppState& a = etat();
    bool enVigueur = false;
    if (a.dureeMax > 0) {
        const double Wz = double(w.cScenario.Width() * w.zoomScenario.value);
        const int x0 = fw::toInt(a.boucle[0] * Wz / a.dureeMax), x1 = fw::toInt(a.boucle[1] * Wz / a.dureeMax);
        enVigueur = std::abs(x0 - x1) > 1;
    }
    if (!enVigueur) {
        m->SetLoop(0.0, 0.0);
        return false;
    }
    *lo = std::min(a.boucle[0], a.boucle[1]);
    *hi = std::max(a.boucle[0], a.boucle[1]);
    m->SetLoop(*lo, *hi);
    return true;
}

void playback::ramenerDansPlage(WinGen& w)
{
    fw::Movie* m = film();
    if (!m) return;
    double lo = 0.0, hi = 0.0;
    if (tenirBoucle(w, &lo, &hi)) {
        // In whole units, each bound at its unit as the movie turns at it: a bound a hair past a whole unit
        // would otherwise send the time back at every tick just after the turn, and let a play from the end
        // run past it.
        const std::int32_t unites = m->TimeMBS();
        if (unites < m->UnitAtOrAfter(lo) || m->UnitAtOrAfter(hi) <= unites) chercher(lo);
    }
    const AppState& a = etat();
    if (a.debutFinActive && a.debutFin[0] > 0 && m->TimeMBS() < WinGen::SoundPlayerPosition(a.debutFin[0]))
        chercher(a.debutFin[0]);
}

void WinGen::tCompteur_Action()
{
    fw::Movie* m = playback::film();
    if (!m || !lecture) return;
    AppState& a = etat();
    const auto unites = [m] { return double(m->TimeMBS()); };

    // Loop range, in force when its bounds lie at least two whole pixels apart at the current zoom. The movie
    // turns at its end by itself, at the end's sample; a play position outside it is brought back here, and
    // so is one before the excerpt's start.
    playback::ramenerDansPlage(*this);

    // Excerpt: passing its end stops playback back at its start.
    if (a.debutFinActive) {
        if (a.debutFin[1] < a.dureeMax && SoundPlayerPosition(a.debutFin[1]) < unites()) {
            // The flag first, so that the video players stay stopped.
            lecture = false;
            SoundPlayerControle(false);
            playback::chercher(a.debutFin[0]);
            palette.StaticText1.setText(Affcompteur(SoundPlayerPosition(-1)));
            palette.tCompteur.Mode = 0;
            palette.tcurseur.Mode = 0;
            palette.Canvas14.Refresh();
            cScenario.Refresh();
            positionCurseur();
        }
    }

    // The sound has run out: stopped and rewound as a stop at the end does, so nothing looks as if it played on.
    if (lecture && SoundPlayerPosition(a.dureeMax - 0.01) <= unites()) {
        finEnregistrement();
        return;
    }

    if (WinPE* pe = playback::pleinEcran(*this)) {
        pe->StaticText1.setText(Affcompteur(SoundPlayerPosition(-1)));
        pe->Canvas1.Refresh();
    } else if (!PE) {
        palette.StaticText1.setText(Affcompteur(SoundPlayerPosition(-1)));
        MdiapoEnCours();
    }
    if (a.graphique && playback::coche(*this, "CheckBox57", true)) cGraphique.Refresh();
    if (a.sonnaAffichage) {
        calculSonagramme(-1.0, false);
        cSonagramme.Refresh();
    }
    if (a.videoAffichage && palette.SuperSlider3.value != 50 && WinVideo::isOpen())
        WinVideo::instance().setPosition(SoundPlayerPosition(-1));
    // Aimed again on every tick: a seek, a loop, a rate or a slide changed since is taken up within one.
    viserDiapoSuivante();
}
