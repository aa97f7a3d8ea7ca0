#include "framework/ui/WindowSystemKeyboard.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <qguiapplication_platform.h>
#include <qpa/qwindowsysteminterface.h>

#include <deque>
#include <utility>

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

// The window of ours a window that goes leaves in front: the one it stands over, or the modal window then up.
QWindow* leftInFront(QWindow* going)
{
    QWindow* w = going->transientParent();
    while (w && !w->isVisible()) w = w->transientParent();
    if (QWindow* modal = QGuiApplication::modalWindow(); modal && modal != going && modal->isVisible() &&
        (!w || (modal != w && !modal->isAncestorOf(w))))
        w = modal;
    return w && w->isVisible() && w->handle() && !(w->flags() & Qt::WindowDoesNotAcceptFocus) ? w : nullptr;
}

xcb_connection_t* xConnection()
{
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

class KeyboardFollower : public QObject, public QAbstractNativeEventFilter {
public:
    KeyboardFollower()
    {
        // Longer than the toolkit's own wait for a focus-in that follows a focus-out (400 ms), so that only a
        // word it is left without is taken back.
        later_.setSingleShot(true);
        later_.setInterval(600);
        QObject::connect(&later_, &QTimer::timeout, [this] { takeTheWindowSystemsWord(ourWindow(focused_)); });
    }

    // A window of ours that goes (a box answered, a dialog closed) hands the window system's keyboard to the window
    // it leaves in front, where it had it, before the window system takes the window away: the window manager gives
    // it only a moment later, and a key typed in between would reach no window. It is noted too, for the keys the
    // window system gave it just before it went.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Heard once each window shows: its going is told before the window system hears of it.
        if (e->type() == QEvent::Show && o->isWindowType())
            QObject::connect(static_cast<QWindow*>(o), &QWindow::visibleChanged, this, &KeyboardFollower::visibleChanged,
                             Qt::UniqueConnection);
        return false;
    }
    void visibleChanged(bool visible)
    {
        auto* going = qobject_cast<QWindow*>(sender());
        if (visible || !going || going->type() == Qt::Popup || going->type() == Qt::ToolTip || !going->handle()) return;
        QWindow* next = leftInFront(going);
        if (!next) return;
        gone_.emplace_back(xcb_window_t(going->winId()), next);
        if (gone_.size() > 8) gone_.pop_front();
        if (xcb_connection_t* c = xConnection(); c && going == QGuiApplication::focusWindow()) {
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(next->winId()), XCB_CURRENT_TIME);
            xcb_flush(c);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        switch (e->response_type & ~0x80) {
        case XCB_KEY_PRESS:
            // A key pressed in a window of ours just before it went (the window system gave it the keyboard still)
            // is the window's it left in front: the toolkit would drop it, for the window it names is gone. A
            // release goes as the toolkit lets it go: its press was that window's.
            handOnFromGone(reinterpret_cast<xcb_key_press_event_t*>(e));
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
    void handOnFromGone(xcb_key_press_event_t* k)
    {
        if (gone_.empty()) return;
        if (const QWindow* w = ourWindow(k->event); w && w->isVisible()) return;
        for (auto it = gone_.rbegin(); it != gone_.rend(); ++it)
            if (it->first == k->event) {
                QWindow* next = it->second;
                while (next && !next->isVisible()) next = next->transientParent();
                if (next && next->handle()) {
                    k->event = xcb_window_t(next->winId());
                    k->event_x = k->event_y = 0;
                    k->child = 0;
                }
                return;
            }
    }

    // Windows of ours gone lately, each with the window it left in front.
    std::deque<std::pair<xcb_window_t, QPointer<QWindow>>> gone_;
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
    QCoreApplication::instance()->installEventFilter(follower);
}

}  // namespace fw
