#include "dialogs/WinVideo.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"

#include "framework/media/Movie.h"

WinVideo::WinVideo() : fw::Window(fw::FrameFloating)
{
    setCloseButton(true);
    setSize(320, 240);
    // Its keys act as in the main window, on the main window's state.
    WinGen::renvoyerClavier(*this);
    Open = [] {
        if (App::exists()) app().videoAffichage = true;
    };
    Event_Close = [] {
        if (App::exists()) app().videoAffichage = false;
    };
}

WinVideo::~WinVideo() = default;

void WinVideo::chargementVideo(const fw::FolderItem& fichier)
{
    movie.reset();
    if (!fichier.Exists()) return;
    movie = fw::Movie::Open(fichier.NativePath());
    if (!movie) return;
    if (movie->MovieWidth() > 0 && movie->MovieHeight() > 0) setSize(movie->MovieWidth(), movie->MovieHeight());
    // The project's own sound plays; the video window's player stays silent beside it.
    movie->VolumeMBS(0);
}

void WinVideo::Play()
{
    if (movie) movie->PlayMBS();
}

void WinVideo::Stop()
{
    if (movie) movie->StopMBS();
}

double WinVideo::Position() const { return movie ? movie->Time() : 0.0; }

void WinVideo::setPosition(double secondes)
{
    if (movie) movie->Time(secondes);
}
