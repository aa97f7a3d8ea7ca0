#pragma once
// The old framework's timer: Mode 0 off, 1 once, 2 repeating; Period in milliseconds; the Action event.
//
//     tCompteur.Period = 50;
//     tCompteur.Action = [this] { tCompteur_Action(); };
//     tCompteur.Mode = 2;
//
// - Setting Mode to 1 or 2 starts counting a Period from now; setting it to the value it already has leaves
//   the count alone; 0 stops the timer.
// - A once timer sets its own Mode to 0 just before its Action, so the Action may start it again with Mode = 1.
// - Setting Period while the timer runs starts counting the new Period from now. Periods below 1 ms count as
//   1 ms: ticks come as often as the event loop allows, between slices of the running threads.
// - Reset() starts counting the Period again from now; it does nothing to a timer that is off.
// - A new timer is off with a Period of 1000 ms.
// The Action runs on the GUI thread from the event loop, between the slices of fw::Thread bodies, inside an
// fw::EventScope (so it never switches fibers even when it fires inside a modal loop that a thread opened). An
// Action may change or destroy its own timer. Exceptions escaping an Action are reported with qWarning.

#include <functional>
#include <memory>

class QTimer;

namespace fw {

class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::function<void()> Action;

    // Property-style access: timer.Mode = 2; int m = timer.Mode;
    class ModeProperty {
    public:
        explicit ModeProperty(Timer& t) : t_(t) {}
        ModeProperty(const ModeProperty&) = delete;
        ModeProperty& operator=(int v) { t_.setMode(v); return *this; }
        ModeProperty& operator=(const ModeProperty& o) { return *this = int(o); }
        operator int() const { return t_.mode(); }
    private:
        Timer& t_;
    };
    class PeriodProperty {
    public:
        explicit PeriodProperty(Timer& t) : t_(t) {}
        PeriodProperty(const PeriodProperty&) = delete;
        PeriodProperty& operator=(int v) { t_.setPeriod(v); return *this; }
        PeriodProperty& operator=(const PeriodProperty& o) { return *this = int(o); }
        operator int() const { return t_.period(); }
    private:
        Timer& t_;
    };
    ModeProperty Mode{*this};
    PeriodProperty Period{*this};

    int mode() const { return mode_; }
    void setMode(int mode);
    int period() const { return period_; }
    void setPeriod(int ms);
    void Reset();

private:
    void start();
    void fire();

    std::unique_ptr<QTimer> timer_;
    int mode_ = 0;
    int period_ = 1000;
    bool firing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fw
