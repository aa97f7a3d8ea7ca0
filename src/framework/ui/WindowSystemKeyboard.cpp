#include "framework/ui/WindowSystemKeyboard.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

namespace fw {
namespace {

// The top-level window of ours that the X window `id` belongs to, or null.
QWindow* ourWindow(xcb_window_t id)
{
    if (!id) return nullptr;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && xcb_window_t(w->winId()) == id) {
            while (w->parent()) w = w->parent();
            return w;
        }
    return nullptr;
}

// The toolkit told that `w` has the keyboard, as the window system says; a window a modal box blocks hands it to
// that box, as the toolkit does when it hears it from the window system.
void takeTheWindowSystemsWord(QWindow* w)
{
    if (!w || !w->isVisible() || QGuiApplication::focusWindow()) return;
    QWindow* modal = QGuiApplication::modalWindow();
    if (modal && modal != w && modal->isVisible() && !modal->isAncestorOf(w)) {
        modal->requestActivate();
        return;
    }
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        w, Qt::ActiveWindowFocusReason);
}

// A press on a window of ours that does not have the keyboard gives it the keyboard, as a window manager's click
// does; where none runs nothing else would, and the keys would stay with the window left (a note's text field
// keeping Ctrl+Z from the main window). Not a pop-up's, nor a window a modal box blocks (the toolkit's own).
void takeTheKeyboardOnPress(QWindow* w)
{
    if (!w || !w->isVisible() || w == QGuiApplication::focusWindow() || (w->flags() & Qt::WindowDoesNotAcceptFocus))
        return;
    const Qt::WindowType kind = w->type();
    if (kind == Qt::Popup || kind == Qt::ToolTip || kind == Qt::SplashScreen) return;
    if (QWindow* modal = QGuiApplication::modalWindow(); modal && modal != w && !modal->isAncestorOf(w)) return;
    if (QWindow* focus = QGuiApplication::focusWindow(); focus && focus->type() == Qt::Popup) return;
    w->requestActivate();
}

class KeyboardFollower : public QAbstractNativeEventFilter {
public:
    KeyboardFollower()
    {
        // Longer than the toolkit's own wait for a focus-in that follows a focus-out (400 ms), so that only a
        // word it is left without is taken back.
        later_.setSingleShot(true);
        later_.setInterval(600);
        QObject::connect(&later_, &QTimer::timeout, [this] { takeTheWindowSystemsWord(ourWindow(focused_)); });
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        switch (e->response_type & ~0x80) {
        case XCB_KEY_PRESS:
            // The window system gives keys to the window with its keyboard only.
            if (!QGuiApplication::focusWindow())
                takeTheWindowSystemsWord(ourWindow(reinterpret_cast<const xcb_key_press_event_t*>(e)->event));
            break;
        case XCB_BUTTON_PRESS:
            takeTheKeyboardOnPress(ourWindow(reinterpret_cast<const xcb_button_press_event_t*>(e)->event));
            break;
        case XCB_FOCUS_IN: {
            const auto* f = reinterpret_cast<const xcb_focus_in_event_t*>(e);
            if (f->detail == XCB_NOTIFY_DETAIL_POINTER) break;
            focused_ = f->event;
            later_.start();
            break;
        }
        case XCB_FOCUS_OUT: {
            const auto* f = reinterpret_cast<const xcb_focus_out_event_t*>(e);
            // A grab (a menu held open) or a move to a window inside leaves the keyboard where it was.
            if (f->mode == XCB_NOTIFY_MODE_GRAB || f->detail == XCB_NOTIFY_DETAIL_POINTER ||
                f->detail == XCB_NOTIFY_DETAIL_INFERIOR)
                break;
            if (f->event == focused_) focused_ = 0;
            break;
        }
        default: break;
        }
        return false;
    }

private:
    xcb_window_t focused_ = 0;  // the window of ours the window system last gave the keyboard to, while it has it
    QTimer later_;
};

}  // namespace

void followWindowSystemKeyboard()
{
    static KeyboardFollower* follower = nullptr;
    if (follower || !QGuiApplication::instance() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    follower = new KeyboardFollower;
    QCoreApplication::instance()->installNativeEventFilter(follower);
}

}  // namespace fw
