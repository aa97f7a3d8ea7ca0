#pragma once
// A scroll bar: the range model of sliders (see Slider.h).

#include "framework/ui/Slider.h"

namespace fw {

class ScrollBar : public RangeControl {
public:
    ScrollBar(fw::Window& window, const QString& name, int index = -1);

protected:
    // Named by what it scrolls: the control its long side lies against, along most of its length, in its own
    // container.
    QString fallbackAccessibleName() const override;
};

}  // namespace fw
