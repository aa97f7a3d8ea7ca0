/*
 * Builds a control from two tool buttons inside a plain widget, and sends both mouse and keyboard
 * input to the same two handlers, Up and Down. Clicks arrive through the buttons' signals, keys
 * through widgetEvent on the enclosing widget, which alone takes the focus. The buttons must exist
 * before the first layout.
 */
#include "framework/ui/UpDownArrows.h"

#include "framework/ui/Accessible.h"
#include "framework/ui/ControlSignals.h"

#include <QFocusFrame>
#include <QKeyEvent>
#include <QToolButton>
#include <QWidget>

namespace fw {

UpDownArrows::UpDownArrows(fw::Window& window, const QString& name, int index) : Control(window, name, index)
{
    auto* w = new QWidget();
    up_ = new QToolButton(w);
    down_ = new QToolButton(w);
    for (QToolButton* b : {up_, down_}) {
        // While the mouse holds a button, auto-repeat emits clicked again and again, so the
        // handler runs once per repeat.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    QObject::connect(up_, &QToolButton::clicked, [this] {
        if (Up) Up();
    });
    QObject::connect(down_, &QToolButton::clicked, [this] {
        if (Down) Down();
    });
    // A stop of Tab, the arrow keys its arrows; the arrows themselves take no keyboard of their own.
    w->setFocusPolicy(Qt::TabFocus);
    setWidget(w);
    geometryChanged();
}

bool UpDownArrows::widgetEvent(QEvent* event)
{
    const auto fleche = [](const QEvent* e) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        // The keypad flag is let through, but Shift+Up or Ctrl+Down is left to the base class.
        return (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && !(k->modifiers() & ~Qt::KeypadModifier);
    };
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Before a menu's shortcut on the same key.
        if (fleche(event)) {
            // Accepting the override makes Qt deliver the key as an ordinary KeyPress, handled
            // below.
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (fleche(event)) {
            const bool haut = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up;
            if (haut && Up) Up();
            if (!haut && Down) Down();
            // The key is consumed even when no handler is set.
            return true;
        }
        break;
    case QEvent::FocusIn:
        // The toolkit's own ring shows where the keyboard is.
        if (!ring_) {
            // Made at the first focus; the QPointer turns null if Qt deletes the frame, and the
            // next focus makes another.
            ring_ = new QFocusFrame(widget());
            ring_->setWidget(widget());
        }
        ring_->show();
        break;
    case QEvent::FocusOut:
        if (ring_) ring_->hide();
        break;
    default:
        break;
    }
    return Control::widgetEvent(event);
}

QString UpDownArrows::accessiblePartName(const QWidget* part) const
{
    // The reader's words for the two actions, the program's.
    QString quoi;
    if (part == up_)
        quoi = accessibility::actionName(accessibility::Action::Increase);
    else if (part == down_)
        quoi = accessibility::actionName(accessibility::Action::Decrease);
    else
        return {};
    const QString n = accessibleName();
    return n.isEmpty() ? quoi : n + QStringLiteral(" : ") + quoi;
}

void UpDownArrows::geometryChanged()
{
    if (!up_) return;
    // The lower arrow takes the odd pixel: a height of 25 gives 12 above and 13 below.
    const int h = Height() / 2;
    up_->setGeometry(0, 0, Width(), h);
    down_->setGeometry(0, h, Width(), Height() - h);
}

UpDownArrows::~UpDownArrows()
{
    silenceWidget(widget());
}

}  // namespace fw
