#pragma once
// Synthetic input for window tests: mouse events sent straight to a widget, as the platform would deliver them;
// keys handed to the widget's top-level window as the window system hands them (the focused control takes them).

#include "support/Souris.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace wintest {

inline void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, mods);
    QCoreApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
}

inline void drag(QWidget* w, QPoint p)
{
    mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
}

inline void hover(QWidget* w, QPoint p)
{
    mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
}

inline void release(QWidget* w, QPoint p)
{
    mouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

inline void click(QWidget* w, QPoint p)
{
    press(w, p);
    release(w, p);
}

inline void key(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                const QString& text = QString())
{
    orvtest::cle(w, type, key, mods, text);
}

inline void typeKey(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
{
    key(w, QEvent::KeyPress, k, mods, text);
    key(w, QEvent::KeyRelease, k, mods, text);
}

inline void wheel(QWidget* w, QPoint p, QPoint angle)
{
    QWheelEvent e(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace wintest
