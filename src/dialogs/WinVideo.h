#pragma once
// The floating video window: the project's movie in its player, the window sized to the movie. While it is
// open App.videoAffichage is true.

#include "framework/io/FolderItem.h"
#include "framework/ui/Window.h"

#include <memory>

namespace fw {
class Movie;
}

class WinVideo : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinVideo)
public:
    WinVideo();
    ~WinVideo() override;

    // Opens the movie (the window takes its size and the volume is set); a file that does not open leaves the
    // player empty.
    void chargementVideo(const fw::FolderItem& fichier);

    // The player (MoviePlayer1): the movie, and its play and position.
    std::shared_ptr<fw::Movie> movie;
    void Play();
    void Stop();
    double Position() const;
    void setPosition(double secondes);
};
