#pragma once
// What the control tests share around the control they host in a window: mouse events at a place of the
// control, and a count of the paints a widget receives. Header-only.

#include "support/Souris.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QWidget>

namespace orvtest {

// A left-button mouse event at (x, y) in the widget's coordinates, with the modifier keys held; the button is
// held from the press until the release, as a user's click or drag holds it (a move with `survol` holds none).
// A shown widget's go to its top-level window at that place, as the window system hands them over (what lies
// there for the user takes them; a release away from the last move comes after a move there); a hidden
// widget's are sent to it.
inline void sendMouse(QWidget* w, QEvent::Type type, int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      bool survol = false)
{
    if (w->isVisible()) {
        pointeur(w, type, QPoint(x, y), mods);
        return;
    }
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || survol ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(x, y), QPointF(w->mapToGlobal(QPoint(x, y))), button, held, mods);
    QCoreApplication::sendEvent(w, &e);
}

// Counts the paints a widget receives (install it as the widget's event filter).
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

}  // namespace orvtest
