#pragma once
// The palette's excerpt player: the project's sound opened a second time, on first use, to play one span of
// it (a theme's start to its end). Hiding the palette does not stop it.

#include "framework/threads/Timer.h"

#include <memory>

namespace fw {
class Movie;
}

namespace palette {

class ExtraitSon {
public:
    ExtraitSon();
    ~ExtraitSon();

    // Stops what plays.
    void arreter();
    // Plays from `debut` for `duree` seconds and stops there; false when the project's sound cannot be opened
    // or the span is empty.
    bool jouer(double debut, double duree);
    bool joue() const;
    // The movie once opened (nullptr before, or when the sound could not be opened).
    const fw::Movie* film() const { return film_.get(); }

private:
    bool ouvrir();
    std::shared_ptr<fw::Movie> film_;
    bool essaye_ = false;
    double fin_ = 0.0;
    fw::Timer garde_;
};

}  // namespace palette
