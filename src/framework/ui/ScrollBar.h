#pragma once
// A scroll bar: the range model of sliders (see Slider.h).

#include "framework/ui/Slider.h"

namespace fw {

class ScrollBar : public RangeControl {
public:
    ScrollBar(fw::Window& window, const QString& name, int index = -1);
};

}  // namespace fw
