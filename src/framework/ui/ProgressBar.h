#pragma once
// A progress bar from 0 to Maximum; Maximum 0 shows an indeterminate (busy) bar.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class QProgressBar;

namespace fw {

class ProgressBar : public Control {
public:
    ProgressBar(fw::Window& window, const QString& name, int index = -1);

    int Maximum() const { return maximum_; }
    void setMaximum(int v);  // negative counts as 0
    int Value() const { return value_; }
    void setValue(int v);    // kept within 0..Maximum (any value while indeterminate)
    // For values that come faster than the screen shows them, where painting each would cost more than the
    // work it follows: Value() is v at once, but the bar shows a value at most every kPaceMs, and always the
    // last one set (Maximum at once, one set within the pace when the pace ends).
    void setValuePaced(int v);
    static constexpr int kPaceMs = 15;
    bool isIndeterminate() const { return maximum_ == 0; }

    QProgressBar* bar() const;

private:
    void apply();
    int maximum_ = 100;
    int value_ = 0;
    QElapsedTimer shown_;     // since the bar last showed a value
    QPointer<QTimer> pending_;  // shows the last value at the end of the pace (a child of the bar)
};

}  // namespace fw
