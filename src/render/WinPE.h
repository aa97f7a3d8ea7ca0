#pragma once
// The full-screen presentation window: it covers the screen and starts from the play position it is given.
// Its pages: 0 the slides (cPlan), 1 the slides beside the video (cPlan1, MoviePlayer1), 2 the sonogram
// (cSonagramme), 3 the sonogram beside the video (cSonagramme1, MoviePlayer2), 4 unused; under them the time
// bar Canvas1 with the counter StaticText1 and the play-state label StaticText2. It fades in by apparition
// (opacity +0.1 every 5 ms) and out by disparition (opacity -0.025 every 1 ms, then closed).

#include "framework/media/MoviePlayer.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowTimer.h"

#include <functional>

class WinPE : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinPE)
public:
    WinPE();
    double positionDepart = 0.0;

    fw::PagePanel PagePanel1{*this, "PagePanel1"};
    fw::Canvas cPlan{*this, "cPlan"};
    fw::Canvas cPlan1{*this, "cPlan1"};
    fw::MoviePlayer MoviePlayer1{*this, "MoviePlayer1"};
    fw::Canvas cSonagramme{*this, "cSonagramme"};
    fw::Canvas cSonagramme1{*this, "cSonagramme1"};
    fw::MoviePlayer MoviePlayer2{*this, "MoviePlayer2"};
    fw::Canvas Canvas1{*this, "Canvas1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::WindowTimer apparition{*this, "apparition"};
    fw::WindowTimer disparition{*this, "disparition"};

    // The way out of the presentation (Escape): assigned by whoever shows the window; without it the window
    // just closes.
    std::function<void()> fermeture;
    // The keys while the presentation is shown: space plays or pauses, Return stops.
    std::function<void()> lectureOuPause;
    std::function<void()> arret;

    // Fading out towards the close (disparition running).
    bool disparaitre() const { return disparition.mode() != 0; }
    // A fade-out under way stopped: the window stays, fully opaque.
    void annulerDisparition();
};
