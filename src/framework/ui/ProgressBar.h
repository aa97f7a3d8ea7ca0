#pragma once
// A progress bar from 0 to Maximum; Maximum 0 shows an indeterminate (busy) bar.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

class QProgressBar;

namespace fw {

class ProgressBar : public Control {
public:
    ProgressBar(fw::Window& window, const QString& name, int index = -1);

    int Maximum() const { return maximum_; }
    void setMaximum(int v);  // negative counts as 0
    int Value() const { return value_; }
    void setValue(int v);    // kept within 0..Maximum (any value while indeterminate)
    bool isIndeterminate() const { return maximum_ == 0; }

    QProgressBar* bar() const;

private:
    void apply();
    int maximum_ = 100;
    int value_ = 0;
};

}  // namespace fw
