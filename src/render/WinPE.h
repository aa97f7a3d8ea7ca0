#pragma once
// The full-screen presentation window. Black, frameless, over the whole screen; its pages: 0 the slides
// (cPlan), 1 the slides beside the video (cPlan1, MoviePlayer1), 2 the sonogram (cSonagramme), 3 the sonogram
// beside the video (cSonagramme1, MoviePlayer2), 4 unused; under them the 20-pixel time bar Canvas1 with the
// counter StaticText1 and the play-state label StaticText2. It fades in by apparition (opacity +0.1 every
// 5 ms) and out by disparition (opacity -0.025 every 1 ms, then closed); Timer1 hides the pointer every 2 s
// until the mouse moves.
//
// Opened by the full-screen switch (objetsTemps::pleinEcran), which calls ouvrir() to fit the page to the
// screen and put the main window in full-screen mode, then shows it; left by fermeture() (Escape, the remote's
// menu button), which gives the main window back its state and fades the window out. Both plan canvases share
// one painter, and both sonogram canvases another, drawn through the main window's layers from the model only
// (PresentationPlan.cpp, PresentationSonagramme.cpp); the time bar is BarreTemps.cpp.

#include "framework/media/MoviePlayer.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowTimer.h"

#include <QRect>
#include <QSize>

#include <memory>
#include <optional>
#include <vector>

namespace plan {
struct Memoire;
}
namespace fw {
class Movie;
}

class WinPE : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinPE)
public:
    WinPE();
    ~WinPE() override;
    double positionDepart = 0.0;

    // In creation order: a later control lies above an earlier one.
    fw::Canvas Canvas1{*this, "Canvas1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::WindowTimer disparition{*this, "disparition"};
    fw::PagePanel PagePanel1{*this, "PagePanel1"};
    fw::Canvas cPlan{*this, "cPlan"};
    fw::Canvas cPlan1{*this, "cPlan1"};
    fw::MoviePlayer MoviePlayer1{*this, "MoviePlayer1"};
    fw::Canvas cSonagramme{*this, "cSonagramme"};
    fw::Canvas cSonagramme1{*this, "cSonagramme1"};
    fw::MoviePlayer MoviePlayer2{*this, "MoviePlayer2"};
    fw::WindowTimer apparition{*this, "apparition"};
    fw::WindowTimer Timer1{*this, "Timer1"};

    // The page fitted to a screen of SW x SH: the scale, the page canvas's rectangle (1024 s by 768 s, centred
    // above the time bar; beside the movie, moved 162 pixels right and kept on the screen), the movie player's
    // height for a movie of filmW x filmH at 300 pixels wide, and the time bar.
    struct MiseEnPage {
        double echelle = 0.0;
        QRect canvas;
        int hauteurFilm = 0;
        QRect barre;
    };
    // `film` is the size of the movie of the layout beside it, nullopt for the layout without it.
    static MiseEnPage miseEnPage(QSize ecran, std::optional<QSize> film);

    // The window's opening: its opacity 0, the page of the view fitted to the main window's screen (the movie
    // layout when the project's video is shown and opens, unless `sansVideo`), the main window in full-screen
    // mode, the shapes and backgrounds made for the canvas in use, its backdrop set, the counter written.
    void ouvrir(bool sansVideo);
    // The page the opener shows: by the view (slides or sonogram) and the layout.
    int pageVue() const;
    // Whether this presentation shows the video beside the page.
    bool avecVideo() const { return avecVideo_; }
    // The canvas of the view in use, by the mode and the layout.
    fw::Canvas& canvasVue();
    // That canvas while a presentation is shown, else nullptr.
    static fw::Canvas* canvasEnUsage();

    // Leaving: playback paused, the main window given back its state at the play time, the window faded out.
    void fermeture();
    // What the switch put aside (preferences 5 and 16, the guides) given back and the main window out of
    // full-screen mode, once, however the presentation ends: by leaving, or closed with the project's windows.
    void rendreReglages();

    // Fading out towards the close (disparition running).
    bool disparaitre() const { return disparition.mode() != 0; }
    // A fade-out under way stopped: the window stays, fully opaque.
    void annulerDisparition();

    // The handlers.
    void Canvas1_Paint(fw::Graphics& g);
    bool Canvas1_MouseDown(int x, int y);
    void disparition_Action();
    void apparition_Action();
    void Timer1_Action();
    // The slides' painter of both plan canvases, the sonogram's of both sonogram canvases.
    void cPlan_Paint(fw::Canvas& canvas, fw::Graphics& g);
    void cSonagramme_Paint(fw::Canvas& canvas, fw::Graphics& g);
    // Both players: a start while the project is paused is stopped at once; a start goes to the play time,
    // silent; a stop while the project plays starts it again.
    void MoviePlayer_Play(fw::MoviePlayer& p);
    void MoviePlayer_Stop(fw::MoviePlayer& p);
    // Escape leaves, space plays or pauses, Return stops, each at its key's press, not at its repeats.
    // Returns false: the key is not taken.
    bool Event_KeyDown(const QString& key);

private:
    bool avecVideo_ = false;
    bool rendu_ = false;
    std::unique_ptr<plan::Memoire> memoirePlan_, memoireSonagramme_;
};

// The time bar's arithmetic: a time's column on a bar W wide for a duration D (x(t) = int(t W / D), none
// without a duration or a width), the columns of the sonogram pages' starts (pages of P seconds) and the time
// of a click.
namespace barreTemps {
std::optional<int> colonne(double t, int largeur, double duree);
std::vector<int> debutsPages(double duree, int taillePage, int largeur);
std::optional<double> tempsClic(int x, int largeur, double duree);
}  // namespace barreTemps
