#pragma once
// Controls connect their widget's signals to their own members. The widget is deleted by the base class,
// after those members are gone; whatever it might still signal on the way out (focus leaving it, children
// going) must not reach them, so each control silences its widget in its own destructor.

#include <QObject>
#include <QWidget>

namespace fw {

inline void silenceWidget(QWidget* w)
{
    if (!w) return;
    w->blockSignals(true);
    for (QObject* child : w->findChildren<QObject*>()) child->blockSignals(true);
}

}  // namespace fw
