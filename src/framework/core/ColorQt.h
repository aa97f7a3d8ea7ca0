#pragma once
// fw::Color <-> QColor, for modules that link Qt Gui (the core library itself does not).

#include "framework/core/Color.h"

#include <QColor>

namespace fw {

inline QColor toQColor(const Color& c) { return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha()); }

inline Color fromQColor(const QColor& c) {
    const QColor rgb = c.toRgb();
    return Color(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
}

}  // namespace fw
