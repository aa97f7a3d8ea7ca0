#pragma once
// A long step run on the main thread that the user may stop (a typed database command that counts far): while
// it lasts, its window alone answers. The step calls keepGoing() often (from a database's progress handler);
// every 50 ms or so that lets the windows repaint and the run's window take the user's input, its stop button
// and Escape among it. The other windows take no input and no close meanwhile (but the window system's close of
// the main window, which stops the run and follows its end), timers wait for the step's end
// (calls posted to the loop still run: a database in the middle of a statement refuses them as busy; a screen
// reader's questions over the desktop's bus are answered at once, between two such passes), and a
// quit of the program (a termination signal) stops the run before it is carried out.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <functional>

namespace fw {

class PushButton;
class Window;

class StoppableRun {
public:
    enum class Stop { None, User, Quit };

    // `stop` (a button of `window`, enabled and captioned `stopCaption` for the run's length, its own action
    // and caption back afterwards) pressed, Escape in `window` or a close of it asks for the stop. One run at a
    // time.
    StoppableRun(Window& window, PushButton& stop, const QString& stopCaption);
    ~StoppableRun();
    StoppableRun(const StoppableRun&) = delete;
    StoppableRun& operator=(const StoppableRun&) = delete;

    // False once a stop was asked (the step ends then); lets the events in now and then.
    bool keepGoing();
    // Asks the stop, as the button does.
    void stop(Stop why = Stop::User);
    Stop stopped() const { return stop_; }

    // The run under way, if any.
    static StoppableRun* running();

private:
    class Filter;
    Window& window_;
    PushButton& button_;
    Filter* filter_;
    std::function<void()> action_;
    QString caption_;
    bool enabled_;
    Stop stop_ = Stop::None;
    QPointer<QWidget> fermerEnsuite_;  // a window whose close stopped the run, closed once it is over
    QElapsedTimer sinceEvents_;
};

}  // namespace fw
