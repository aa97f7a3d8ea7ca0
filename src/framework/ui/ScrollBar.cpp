#include "framework/ui/ScrollBar.h"

#include <QScrollBar>

namespace fw {

ScrollBar::ScrollBar(fw::Window& window, const QString& name, int index)
    : RangeControl(window, name, index, new QScrollBar())
{
    geometryChanged();
}

}  // namespace fw
