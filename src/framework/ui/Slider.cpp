/*
 * Keeps a range and a value in the control and mirrors them into a Qt slider or scroll bar. The
 * user's moves arrive through valueChanged and the code's through the setters, and both end in
 * change(), which clamps, brings the widget in line and fires ValueChanged only if the stored
 * value differs. The widget's signals are blocked while code writes to it, so one change is
 * reported once.
 */
#include "framework/ui/Slider.h"

#include "framework/ui/ControlSignals.h"

#include <QAbstractSlider>
#include <QSlider>

#include <algorithm>

namespace fw {

RangeControl::RangeControl(fw::Window& window, const QString& name, int index, QAbstractSlider* s)
    : Control(window, name, index)
{
    // A click gives a slider or a scroll bar no keyboard focus (Tab does): the arrows typed after it stay the
    // window's keys.
    s->setFocusPolicy(Qt::TabFocus);
    QObject::connect(s, &QAbstractSlider::valueChanged, [this](int v) { change(v); });
    setWidget(s);
    apply();
}

QAbstractSlider* RangeControl::slider() const
{
    return static_cast<QAbstractSlider*>(widget());
}

void RangeControl::setMinimum(int v)
{
    minimum_ = v;
    // The limit set last pushes the other along, which keeps the ordered pair std::clamp requires:
    // from 0 to 100, setMinimum(150) gives 150 to 150.
    if (maximum_ < minimum_) maximum_ = minimum_;
    apply();
    // Comes after apply(), where the widget clamped its value in silence; here value_ catches up
    // and ValueChanged fires if it moved.
    change(std::clamp(value_, minimum_, maximum_));
}

void RangeControl::setMaximum(int v)
{
    maximum_ = v;
    if (minimum_ > maximum_) minimum_ = maximum_;
    apply();
    change(std::clamp(value_, minimum_, maximum_));
}

void RangeControl::setValue(int v)
{
    change(std::clamp(v, minimum_, maximum_));
}

void RangeControl::setLiveScroll(bool v)
{
    live_ = v;
    slider()->setTracking(v);
}

void RangeControl::setLineStep(int v)
{
    lineStep_ = std::max(0, v);
    slider()->setSingleStep(lineStep_);
}

void RangeControl::setPageStep(int v)
{
    pageStep_ = std::max(0, v);
    slider()->setPageStep(pageStep_);
}

void RangeControl::change(int v)
{
    v = std::clamp(v, minimum_, maximum_);
    if (slider()->value() != v) {
        const bool b = slider()->blockSignals(true);
        slider()->setValue(v);
        slider()->blockSignals(b);
    }
    if (v == value_) return;
    value_ = v;
    if (ValueChanged) ValueChanged();
}

void RangeControl::apply()
{
    QAbstractSlider* s = slider();
    const bool b = s->blockSignals(true);
    s->setRange(minimum_, maximum_);
    s->setValue(value_);
    s->setSingleStep(lineStep_);
    s->setPageStep(pageStep_);
    s->setTracking(live_);
    s->blockSignals(b);
}

void RangeControl::geometryChanged()
{
    if (QAbstractSlider* s = slider()) s->setOrientation(Height() > Width() ? Qt::Vertical : Qt::Horizontal);
}

Slider::Slider(fw::Window& window, const QString& name, int index) : RangeControl(window, name, index, new QSlider())
{
    geometryChanged();
}

RangeControl::~RangeControl()
{
    silenceWidget(widget());
}

}  // namespace fw
