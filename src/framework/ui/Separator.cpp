/*
 * Wraps a sunken QFrame whose line shape is chosen again from the control's size at each geometry
 * change; a square, say 10 by 10, counts as horizontal.
 */
#include "framework/ui/Separator.h"

#include <QFrame>

namespace fw {

Separator::Separator(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* f = new QFrame();
    f->setFrameShadow(QFrame::Sunken);
    setWidget(f);
    geometryChanged();
}

QFrame* Separator::frame() const
{
    return static_cast<QFrame*>(widget());
}

bool Separator::isVertical() const
{
    return Height() > Width();
}

void Separator::geometryChanged()
{
    if (frame()) frame()->setFrameShape(isVertical() ? QFrame::VLine : QFrame::HLine);
}

}  // namespace fw
