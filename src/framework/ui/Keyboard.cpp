#include "framework/ui/Keyboard.h"

#include "framework/ui/Gesture.h"
#include "framework/ui/KeyHolds.h"
#include "framework/ui/Window.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <qguiapplication_platform.h>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace fw {

namespace {

struct MacKey {
    int mac;
    int qt;
};

// Old Mac virtual key codes (ANSI layout) and the Qt keys they stand for.
constexpr MacKey kMacKeys[] = {
    {0x00, Qt::Key_A}, {0x01, Qt::Key_S}, {0x02, Qt::Key_D}, {0x03, Qt::Key_F}, {0x04, Qt::Key_H},
    {0x05, Qt::Key_G}, {0x06, Qt::Key_Z}, {0x07, Qt::Key_X}, {0x08, Qt::Key_C}, {0x09, Qt::Key_V},
    {0x0B, Qt::Key_B}, {0x0C, Qt::Key_Q}, {0x0D, Qt::Key_W}, {0x0E, Qt::Key_E}, {0x0F, Qt::Key_R},
    {0x10, Qt::Key_Y}, {0x11, Qt::Key_T}, {0x12, Qt::Key_1}, {0x13, Qt::Key_2}, {0x14, Qt::Key_3},
    {0x15, Qt::Key_4}, {0x16, Qt::Key_6}, {0x17, Qt::Key_5}, {0x18, Qt::Key_Equal}, {0x19, Qt::Key_9},
    {0x1A, Qt::Key_7}, {0x1B, Qt::Key_Minus}, {0x1C, Qt::Key_8}, {0x1D, Qt::Key_0},
    {0x1E, Qt::Key_BracketRight}, {0x1F, Qt::Key_O}, {0x20, Qt::Key_U}, {0x21, Qt::Key_BracketLeft},
    {0x22, Qt::Key_I}, {0x23, Qt::Key_P}, {0x24, Qt::Key_Return}, {0x25, Qt::Key_L}, {0x26, Qt::Key_J},
    {0x27, Qt::Key_Apostrophe}, {0x28, Qt::Key_K}, {0x29, Qt::Key_Semicolon}, {0x2A, Qt::Key_Backslash},
    {0x2B, Qt::Key_Comma}, {0x2C, Qt::Key_Slash}, {0x2D, Qt::Key_N}, {0x2E, Qt::Key_M},
    {0x2F, Qt::Key_Period}, {0x30, Qt::Key_Tab}, {0x31, Qt::Key_Space}, {0x32, Qt::Key_QuoteLeft},
    {0x33, Qt::Key_Backspace}, {0x35, Qt::Key_Escape}, {0x37, Qt::Key_Control}, {0x38, Qt::Key_Shift},
    {0x39, Qt::Key_CapsLock}, {0x3A, Qt::Key_Alt}, {0x3B, Qt::Key_Meta}, {0x41, Qt::Key_Period},
    {0x43, Qt::Key_Asterisk}, {0x45, Qt::Key_Plus}, {0x47, Qt::Key_Clear}, {0x4B, Qt::Key_Slash},
    {0x4C, Qt::Key_Enter}, {0x4E, Qt::Key_Minus}, {0x51, Qt::Key_Equal}, {0x52, Qt::Key_0},
    {0x53, Qt::Key_1}, {0x54, Qt::Key_2}, {0x55, Qt::Key_3}, {0x56, Qt::Key_4}, {0x57, Qt::Key_5},
    {0x58, Qt::Key_6}, {0x59, Qt::Key_7}, {0x5B, Qt::Key_8}, {0x5C, Qt::Key_9}, {0x60, Qt::Key_F5},
    {0x61, Qt::Key_F6}, {0x62, Qt::Key_F7}, {0x63, Qt::Key_F3}, {0x64, Qt::Key_F8}, {0x65, Qt::Key_F9},
    {0x67, Qt::Key_F11}, {0x6D, Qt::Key_F10}, {0x6F, Qt::Key_F12}, {0x72, Qt::Key_Help},
    {0x73, Qt::Key_Home}, {0x74, Qt::Key_PageUp}, {0x75, Qt::Key_Delete}, {0x76, Qt::Key_F4},
    {0x77, Qt::Key_End}, {0x78, Qt::Key_F2}, {0x79, Qt::Key_PageDown}, {0x7A, Qt::Key_F1},
    {0x7B, Qt::Key_Left}, {0x7C, Qt::Key_Right}, {0x7D, Qt::Key_Down}, {0x7E, Qt::Key_Up},
};

// Whether the X server has the key of that keycode down now; -1 where there is no X server to ask (another
// platform, no connection, no keycode) or it does not answer.
int serverKeyDown(quint32 keycode)
{
    if (keycode == 0 || keycode > 255 || QGuiApplication::platformName() != QLatin1String("xcb")) return -1;
    auto* g = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x = g ? g->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x ? x->connection() : nullptr;
    if (!c) return -1;
    xcb_query_keymap_reply_t* r = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!r) return -1;
    const bool down = r->keys[keycode / 8] & (1u << (keycode % 8));
    std::free(r);
    return down ? 1 : 0;
}

// The window a pop-up opened over (a list, a menu, a completion list), the window itself for any other. A pop-up
// of none (a completion list) opened over the window with the keyboard under it: null.
const QWindow* underPopups(const QWindow* w)
{
    for (int depth = 0; w && w->type() == Qt::Popup && depth < 16; ++depth) w = w->transientParent();
    return w;
}

class KeyTracker : public QObject, public QAbstractNativeEventFilter {
public:
    KeyHolds keys{serverKeyDown};
    bool shift = false, ctrl = false, alt = false, meta = false;
    bool button = false;
    bool havePos = false;
    QPoint pos;

    KeyTracker()
    {
        if (auto* g = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            connect(g, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) { keys.keyboardMoved(now); });
    }

    static KeyHolds::Event reading(const QKeyEvent* e)
    {
        KeyHolds::Event r;
        r.press = e->type() != QEvent::KeyRelease;
        r.key = e->key();
        r.keycode = e->nativeScanCode();
        r.time = e->timestamp();
        r.toolkitRepeat = e->isAutoRepeat();
        r.x = e->nativeScanCode() != 0 && QGuiApplication::platformName() == QLatin1String("xcb");
        return r;
    }

    bool judge(const QKeyEvent* e) { return keys.judge(reading(e)); }

    // Whether the key's hold began in another window than `here`: one gone, or one that opened `here`. A key
    // pressed in a window's pop-up, or in the window and repeated in a pop-up it opened, is held there.
    bool heldElsewhere(const QKeyEvent* e, const QWindow* here) const
    {
        const QWindow* held = keys.holdWindow(e->key());
        const QWindow* at = underPopups(held);
        return held != here && (held ? at && at != underPopups(here) : true);
    }

    // A key event the window system gives `here` that belongs to a hold begun elsewhere: the key's repeats and
    // its release act nowhere, so that a key held on a box that went types nothing into the window under it,
    // and one held in a window answers no box it brought. A real press begins its own hold where it comes; a
    // hold whose release was never heard (let go in another program) ends there. A pop-up of none (a completion
    // list) belongs to the window under it, which the toolkit does not name: its keys pass.
    bool strayFromItsHold(const QKeyEvent* e, QWindow* here)
    {
        if (!e->spontaneous() || isModifierKey(e->key())) return false;
        if (here->type() == Qt::Popup && !underPopups(here)) return false;
        if (e->type() != QEvent::KeyRelease && !judge(e)) return false;
        // The rest of a hold a press ended (Keyboard::endHolds) acts nowhere either.
        return keys.ended(e->key()) || heldElsewhere(e, here);
    }

    // The X server's key events as they come off its stream, before the toolkit makes key events of them.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* x = static_cast<const xcb_generic_event_t*>(message);
        const int kind = x->response_type & ~0x80;
        if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) {
            const auto* k = reinterpret_cast<const xcb_key_press_event_t*>(x);
            keys.read(kind == XCB_KEY_PRESS, k->detail, k->time);
        }
        return false;
    }

    void takeModifiers(Qt::KeyboardModifiers m)
    {
        shift = m & Qt::ShiftModifier;
        ctrl = m & Qt::ControlModifier;
        alt = m & Qt::AltModifier;
        meta = m & Qt::MetaModifier;
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The keyboard went to another program: what is let go there is never heard here.
        if (e->type() == QEvent::ApplicationDeactivate) {
            keys.keyboardMoved(nullptr);
            shift = ctrl = alt = meta = button = false;
            return false;
        }
        // Events reach the filter once per receiving object; only widgets and windows matter here.
        if (!watched->isWidgetType() && !watched->isWindowType())
            return false;
        switch (e->type()) {
        // A repeat the toolkit took for a new press would choose its shortcuts as a press: the shortcut is left
        // to the window's own keys, which choose only those that step (MenuBar::handleShortcut).
        case QEvent::ShortcutOverride: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (watched->isWindowType()) {
                // A held key's repeat from elsewhere chooses no shortcut either; its press is dropped below.
                if (strayFromItsHold(k, static_cast<QWindow*>(watched))) {
                    k->accept();
                    return true;
                }
                // The press holds the key in this window from here: a shortcut it chooses takes it before any
                // key event.
                keys.take(reading(k), static_cast<QWindow*>(watched));
            }
            if (!k->isAutoRepeat() && judge(k)) {
                k->accept();
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            const bool press = e->type() == QEvent::KeyPress;
            takeModifiers(k->modifiers());
            // A modifier key's own event may or may not carry its bit; its press or release decides.
            switch (k->key()) {
            case Qt::Key_Shift: shift = press; break;
            case Qt::Key_Control: ctrl = press; break;
            case Qt::Key_Alt: alt = press; break;
            case Qt::Key_Meta: meta = press; break;
            default: break;
            }
            // The window the press came to, which the toolkit may not name as having the keyboard yet
            // (a window just shown, another one going).
            QWindow* at = nullptr;
            if (press) {
                at = watched->isWindowType() ? static_cast<QWindow*>(watched)
                                             : static_cast<QWidget*>(watched)->window()->windowHandle();
                if (!at) at = QGuiApplication::focusWindow();
            }
            keys.take(reading(k), at);
            // Dropped as it reaches the window, before the window hands it to its controls.
            if (watched->isWindowType() && strayFromItsHold(k, static_cast<QWindow*>(watched))) return true;
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            // A press reaches the window system's window once, before the widget under it: the keys held end
            // their holds before it acts (a held arrow moves nothing the click chose).
            if (watched->isWindowType() && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick))
                Keyboard::endHolds();
            takeModifiers(m->modifiers());
            button = m->buttons() & Qt::LeftButton;
            pos = m->globalPosition().toPoint();
            havePos = true;
            break;
        }
        // A drag and drop holds the pointer: its moves reach the program as drag events, not mouse events.
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const QPoint local = d->position().toPoint();
            if (watched->isWidgetType())
                pos = static_cast<QWidget*>(watched)->mapToGlobal(local);
            else
                pos = static_cast<QWindow*>(watched)->mapToGlobal(local);
            havePos = true;
            button = e->type() != QEvent::Drop && (d->buttons() & Qt::LeftButton);
            break;
        }
        default:
            break;
        }
        return false;
    }
};

KeyTracker*& trackerPtr()
{
    static KeyTracker* t = nullptr;
    return t;
}

KeyTracker& tracker()
{
    Keyboard::install();
    static KeyTracker fallback;
    return trackerPtr() ? *trackerPtr() : fallback;
}

void startTracker()
{
    Keyboard::install();
}
Q_COREAPP_STARTUP_FUNCTION(startTracker)

}  // namespace

void Keyboard::install()
{
    if (trackerPtr() || !QCoreApplication::instance())
        return;
    auto* t = new KeyTracker;
    t->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(t);
    QCoreApplication::instance()->installNativeEventFilter(t);
    trackerPtr() = t;
}

void Keyboard::reset()
{
    KeyTracker& t = tracker();
    t.keys.clear();
    t.shift = t.ctrl = t.alt = t.meta = t.button = false;
}

bool Keyboard::textInputHasFocus()
{
    const QWidget* f = QApplication::focusWidget();
    return f && f->isEnabled() && f->testAttribute(Qt::WA_InputMethodEnabled);
}

bool Keyboard::AsyncShiftKey()
{
    return tracker().shift;
}
bool Keyboard::AsyncCommandKey()
{
    return tracker().ctrl;
}
namespace {
Qt::KeyboardModifier& toucheOption()
{
    static Qt::KeyboardModifier m = Qt::AltModifier;
    return m;
}
}  // namespace

void Keyboard::setOptionModifier(Qt::KeyboardModifier modifier)
{
    switch (modifier) {
    case Qt::AltModifier:
    case Qt::MetaModifier:
    case Qt::ControlModifier:
    case Qt::ShiftModifier: toucheOption() = modifier; break;
    default: toucheOption() = Qt::AltModifier; break;
    }
}

Qt::KeyboardModifier Keyboard::optionModifier() { return toucheOption(); }

bool Keyboard::AsyncOptionKey()
{
    const KeyTracker& t = tracker();
    switch (toucheOption()) {
    case Qt::MetaModifier: return t.meta;
    case Qt::ControlModifier: return t.ctrl;
    case Qt::ShiftModifier: return t.shift;
    default: return t.alt;
    }
}
bool Keyboard::AsyncControlKey()
{
    return tracker().meta;
}

int qtKeyForMacKeyCode(int macKeyCode)
{
    for (const MacKey& k : kMacKeys)
        if (k.mac == macKeyCode)
            return k.qt;
    return 0;
}

bool Keyboard::AsyncKeyDown(int macKeyCode)
{
    const int qt = qtKeyForMacKeyCode(macKeyCode);
    if (qt == 0)
        return false;
    KeyTracker& t = tracker();
    switch (qt) {
    case Qt::Key_Shift: return t.shift;
    case Qt::Key_Control: return t.ctrl;
    case Qt::Key_Alt: return t.alt;
    case Qt::Key_Meta: return t.meta;
    default: return t.keys.down(qt);
    }
}

namespace {
const QKeyEvent*& keyAtHand()
{
    static const QKeyEvent* e = nullptr;
    return e;
}
}  // namespace

Keyboard::Handling::Handling(const QKeyEvent* e) : before_(keyAtHand()) { keyAtHand() = e; }

Keyboard::Handling::~Handling() { keyAtHand() = before_; }

bool Keyboard::isRepeat(const QKeyEvent* e)
{
    return tracker().judge(e);
}

bool Keyboard::repeatFromElsewhere(const QKeyEvent* e, const QWindow* here)
{
    KeyTracker& t = tracker();
    return t.judge(e) && t.heldElsewhere(e, here);
}

quint64 Keyboard::KeyHold(int macKeyCode)
{
    const int qt = qtKeyForMacKeyCode(macKeyCode);
    return qt == 0 ? 0 : tracker().keys.hold(qt);
}

void Keyboard::endHolds()
{
    Gesture::keyHoldEnded();
    for (Window* w : Window::windows())
        if (w->HoldsEnd) w->HoldsEnd();
    tracker().keys.endHolds([](int key) { return isModifierKey(key); });
}

qulonglong Keyboard::serverTime()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return 0;
    QPlatformNativeInterface* n = QGuiApplication::platformNativeInterface();
    QScreen* s = QGuiApplication::primaryScreen();
    return n && s ? qulonglong(reinterpret_cast<quintptr>(n->nativeResourceForScreen("gettimestamp", s))) : 0;
}

bool Keyboard::KeyRepeating()
{
    const QKeyEvent* e = keyAtHand();
    return e && isRepeat(e);
}

bool Keyboard::KeyPressed(int macKeyCode)
{
    const QKeyEvent* e = keyAtHand();
    const int qt = qtKeyForMacKeyCode(macKeyCode);
    return e && qt != 0 && e->key() == qt && e->type() == QEvent::KeyPress && acts(e, KeyRepeat::Once);
}

bool Keyboard::acts(const QKeyEvent* e, KeyRepeat kind)
{
    return kind == KeyRepeat::Steps || !isRepeat(e);
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock: return true;
    default: return false;
    }
}

QString keyText(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Tab: return QString(QChar(9));
    case Qt::Key_Home: return QString(QChar(1));
    case Qt::Key_End: return QString(QChar(4));
    case Qt::Key_PageUp: return QString(QChar(11));
    case Qt::Key_PageDown: return QString(QChar(12));
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return QString();
    default:
        break;
    }
    if (!e->text().isEmpty())
        return e->text();
    // Shortcut chords (Ctrl+letter) may carry no text: the key's own character stands in.
    if (e->key() >= Qt::Key_Space && e->key() <= Qt::Key_AsciiTilde) {
        QChar c(e->key());
        return (e->modifiers() & Qt::ShiftModifier) ? QString(c) : QString(c.toLower());
    }
    return QString();
}

namespace System {

bool MouseDown()
{
    return tracker().button;
}

int DoubleClickTime()
{
    const int ms = QGuiApplication::styleHints() ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 500;
    return std::max(1, ms * 60 / 1000);
}

int MouseX()
{
    KeyTracker& t = tracker();
    return t.havePos ? t.pos.x() : QCursor::pos().x();
}

int MouseY()
{
    KeyTracker& t = tracker();
    return t.havePos ? t.pos.y() : QCursor::pos().y();
}

}  // namespace System

}  // namespace fw
