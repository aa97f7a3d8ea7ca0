#pragma once
// Sliders and scroll bars share the old range model: Minimum, Maximum, Value (always kept within them), steps
// for the arrows / keys and for a page, and ValueChanged, fired whenever Value changes (by the user or by
// code). With LiveScroll off a drag reports its value only when released. Orientation follows the shape:
// vertical when higher than wide.

#include <QWidget>  // complete type for Control.h

#include "framework/ui/Control.h"

#include <functional>

class QAbstractSlider;

namespace fw {

class RangeControl : public Control {
public:
    ~RangeControl() override;
    int Minimum() const { return minimum_; }
    void setMinimum(int v);
    int Maximum() const { return maximum_; }
    void setMaximum(int v);
    int Value() const { return value_; }
    void setValue(int v);
    bool LiveScroll() const { return live_; }
    void setLiveScroll(bool v);
    int LineStep() const { return lineStep_; }
    void setLineStep(int v);
    int PageStep() const { return pageStep_; }
    void setPageStep(int v);

    std::function<void()> ValueChanged;

    QAbstractSlider* slider() const;

protected:
    RangeControl(fw::Window& window, const QString& name, int index, QAbstractSlider* widget);
    void geometryChanged() override;

private:
    void change(int v);
    void apply();

    int minimum_ = 0, maximum_ = 100, value_ = 0;
    int lineStep_ = 1, pageStep_ = 20;
    bool live_ = true;
};

class Slider : public RangeControl {
public:
    Slider(fw::Window& window, const QString& name, int index = -1);
};

}  // namespace fw
