#pragma once
// The old framework's movie player control: shows the picture of its movie at the movie's time (refreshed
// while playing at the video's frame rate, at most 30 times a second), plays and stops the movie, and tells
// when it starts or stops. With ControllerVisible a bar under the picture offers play/pause and a position
// strip that can be clicked.
//
// Events (named Event_ because Play and Stop are also methods): Event_Play after the player started,
// Event_Stop after it stopped, by Stop() or because the movie ran to its end. Handlers may call Play or Stop
// again.

#include "framework/ui/Control.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace fw {

class Movie;
class MoviePlayerWidget;

class MoviePlayer : public Control {
public:
    MoviePlayer(fw::Window& window, const QString& name, int index = -1);
    ~MoviePlayer() override;

    std::shared_ptr<fw::Movie> Movie() const { return movie_; }
    // Stops the movie shown before (without Event_Stop) and shows the new one at its current time.
    void setMovie(std::shared_ptr<fw::Movie> movie);

    // The movie's time in seconds (0 without a movie).
    double Position() const;
    void setPosition(double seconds);

    void Play();
    void Stop();
    bool IsPlaying() const;

    // Volume as the movie's: 256 full, 0 silent.
    int Volume() const;
    void setVolume(int volume);

    // Display flags of the controller.
    bool ControllerVisible() const { return controller_; }
    void setControllerVisible(bool v);
    bool Speaker() const { return speaker_; }
    void setSpeaker(bool v) { speaker_ = v; Refresh(); }
    bool HasStepControls() const { return stepControls_; }
    void setHasStepControls(bool v) { stepControls_ = v; Refresh(); }

    // Height of the controller bar when shown.
    static constexpr int kControllerHeight = 16;

    std::function<void()> Event_Play;
    std::function<void()> Event_Stop;

private:
    friend class MoviePlayerWidget;
    void tick();
    void startRefresh();
    void stopped();
    void controllerClick(int x);

    MoviePlayerWidget* w_;
    std::shared_ptr<fw::Movie> movie_;
    QTimer refresh_;
    bool playing_ = false;  // started through this player and not yet seen stopped
    bool controller_ = false;
    bool speaker_ = true;
    bool stepControls_ = false;
};

}  // namespace fw
