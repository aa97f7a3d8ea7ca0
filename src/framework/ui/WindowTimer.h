#pragma once
// A timer placed on a window under a name (fw::Timer's Mode, Period, Action and Reset). It never fires for a
// window that has closed: the first tick after the close turns it off.
//
//     tCompteur.Period = 50;
//     tCompteur.Action = [this] { tCompteur_Action(); };
//     tCompteur.Mode = 2;

#include "framework/threads/Timer.h"

#include <QWidget>  // before Control.h, which keeps a QPointer<QWidget>

#include "framework/ui/Control.h"

#include <functional>

namespace fw {

class WindowTimer : public Control {
public:
    WindowTimer(fw::Window& window, const QString& name, int index = -1);

    std::function<void()> Action;

    class ModeProperty {
    public:
        explicit ModeProperty(WindowTimer& t) : t_(t) {}
        ModeProperty(const ModeProperty&) = delete;
        ModeProperty& operator=(int v) { t_.setMode(v); return *this; }
        ModeProperty& operator=(const ModeProperty& o) { return *this = int(o); }
        operator int() const { return t_.mode(); }

    private:
        WindowTimer& t_;
    };
    class PeriodProperty {
    public:
        explicit PeriodProperty(WindowTimer& t) : t_(t) {}
        PeriodProperty(const PeriodProperty&) = delete;
        PeriodProperty& operator=(int v) { t_.setPeriod(v); return *this; }
        PeriodProperty& operator=(const PeriodProperty& o) { return *this = int(o); }
        operator int() const { return t_.period(); }

    private:
        WindowTimer& t_;
    };
    ModeProperty Mode{*this};
    PeriodProperty Period{*this};

    int mode() const { return timer_.mode(); }
    void setMode(int mode) { timer_.setMode(mode); }
    int period() const { return timer_.period(); }
    void setPeriod(int ms) { timer_.setPeriod(ms); }
    void Reset() { timer_.Reset(); }

    fw::Timer& timer() { return timer_; }

private:
    fw::Timer timer_;
};

}  // namespace fw
