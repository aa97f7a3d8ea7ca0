#pragma once
// The floating video window of a video project: the project's movie picture in MoviePlayer1, silent, following
// the project's transport (the playback code starts, stops and moves the player; the player's own play and
// stop events hold it to the project's state). The user moves and resizes it, the height tied to the width by
// the movie's proportions; its place and size are kept in App.winVideoCoor for the rest of the run, so that
// the next load puts the window back where the user left it. App.videoAffichage holds while it exists.

#include "framework/io/FolderItem.h"
#include "framework/media/MoviePlayer.h"
#include "framework/ui/Window.h"

#include <QPoint>

#include <memory>
#include <optional>

class WinVideo : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinVideo)
public:
    WinVideo();

    fw::MoviePlayer MoviePlayer1{*this, "MoviePlayer1"};

    // Natural size of the movie last loaded (0 before the first load).
    int largeur = 0;
    int hauteur = 0;
    // True while a load runs: the window's own moves and resizes are then neither stored nor acted on.
    bool block = false;

    // The movie f into the player, silent, and the window's size and place: the movie's natural size the
    // first time in a run, else the place and size the user left (kept inside the screen's top left corner).
    // Neither shows the window nor starts, stops or moves the player.
    void chargementVideo(const fw::FolderItem& f);

    // The player's movie (null before a load, or when the file did not open).
    std::shared_ptr<fw::Movie> movie() const { return MoviePlayer1.Movie(); }
    // The player's operations, as the playback code gives them.
    void Play() { MoviePlayer1.Play(); }
    void Stop() { MoviePlayer1.Stop(); }
    double Position() const { return MoviePlayer1.Position(); }
    void setPosition(double secondes) { MoviePlayer1.setPosition(secondes); }

    // The height that keeps a movie of natural size largeur x hauteur in proportion at window width w
    // (whole pixels, truncated; 0 for a movie without a picture).
    static int hauteurProportionnelle(int largeur, int hauteur, int w);

    void MoviePlayer1_Play();
    void MoviePlayer1_Stop();
    void Event_Resizing();
    void Event_Resized();
    void Event_Moved();

private:
    // The place the move handler itself moved the window to: its report, now or later, is not the user's.
    std::optional<QPoint> correction_;
};
