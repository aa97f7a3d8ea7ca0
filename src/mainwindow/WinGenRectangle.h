#pragma once
// A filled rectangle with a border (the grey surrounds and white sheets, the time line's frame, the inspector's
// colour marks).

#include "framework/core/Color.h"
#include "framework/ui/Canvas.h"

#include <QString>

class WinGenRectangle : public fw::Canvas {
public:
    WinGenRectangle(fw::Window& w, const QString& name);
    fw::Color FillColor{255, 255, 255};
    int BorderWidth = 0;
    fw::Color TopLeftColor{0, 0, 0};
    fw::Color BottomRightColor{0, 0, 0};
};
