#include "framework/ui/Gesture.h"

#include "framework/threads/Thread.h"
#include "framework/ui/Control.h"
#include "framework/ui/EditField.h"
#include "framework/ui/Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <utility>
#include <vector>

namespace fw {

namespace {

struct State {
    Control* control = nullptr;  // the one pressed or keyed
    bool released = true;        // its button or its key is up
    int key = 0;                 // the key held on it (0: the mouse's gesture)
    int loopLevel = 0;           // the event loops running as it began
    // What was up over the program as it began: only what opened since keeps it going.
    QPointer<QWidget> popupAtStart, modalAtStart;
    QPointer<QWidget> pressedWidget;  // the widget its press went to
    bool releaseSeen = false;         // the toolkit handed the program its button's release
    bool settlePosted = false;
    quint64 hold = 0;     // the number of the hold it belongs to: the rest of one a command interrupted keeps it
    quint64 lastHold = 0;
    bool ending = false;  // its end is being told
    // The rest of a hold a command cut off (an undo): it reaches its control no more, until its release.
    Control* cut = nullptr;
    int cutKey = 0;
    // The key press seen last, which reaches the filter once per object on its way.
    struct {
        int key = 0;
        quint32 code = 0;
        quint64 time = 0;
        bool open = false;
    } lastPress;
    bool sendingOwn = false;  // a release of our own is on its way
    bool relaying = false;    // and is handed to the control away from it
};

State& state()
{
    static State s;
    return s;
}

// The innermost control whose widget is `o` or holds it (a pop-up's rows lie in their pop-up's widget).
Control* ownerOf(QObject* o)
{
    for (QWidget* w = o && o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr; w; w = w->parentWidget())
        if (Control* c = Control::fromWidget(w)) return c;
    return nullptr;
}

void settle();

// Asked once the event being handled is over.
void askSettle()
{
    State& s = state();
    if (s.settlePosted || !qApp) return;
    s.settlePosted = true;
    QMetaObject::invokeMethod(qApp, [] { settle(); }, Qt::QueuedConnection);
}

void end()
{
    State& s = state();
    Control* c = std::exchange(s.control, nullptr);
    if (!c) return;
    const bool before = std::exchange(s.ending, true);
    Gesture::tellEnd(*c);
    s.ending = before;
}

void begin(Control* c, bool released, int key, bool sameHold = false)
{
    State& s = state();
    s.control = c;
    s.hold = sameHold ? s.hold : ++s.lastHold;
    s.released = released;
    s.key = key;
    s.loopLevel = QThread::currentThread()->loopLevel();
    s.popupAtStart = QApplication::activePopupWidget();
    s.modalAtStart = QApplication::activeModalWidget();
    s.releaseSeen = false;
    if (released) askSettle();
}

// A pop-up, a menu or a dialog the gesture opened is up, or the loop of one its handler ran.
bool openedSince()
{
    const State& s = state();
    if (QWidget* p = QApplication::activePopupWidget(); p && p != s.popupAtStart) return true;
    if (QWidget* m = QApplication::activeModalWidget(); m && m != s.modalAtStart) return true;
    return QThread::currentThread()->loopLevel() > s.loopLevel;
}

// The toolkit lets go of the button a press of `pressed` holds, where it still has the button down: a release
// that went to a dialog or another program left it sending the next press, the next moves and release to
// `pressed`. The release is the toolkit's where the pointer is (so that it makes up no move to another place);
// the control hears it away from itself, so that nothing acts as at a click (arrows stop repeating, a box does
// not turn over, a well opens no picker). What it reports (a slider's last value) is still the gesture's.
void letGo(QWidget* pressed)
{
    QWindow* window = pressed && pressed->window() ? pressed->window()->windowHandle() : nullptr;
    if (!window || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
    State& s = state();
    const QPoint global = QCursor::pos();
    s.sendingOwn = true;
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, window->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    s.sendingOwn = false;
}

// The gesture ends once its button or key is up, nothing it opened is up any more and the loop of a dialog its
// handler ran has returned.
void settle()
{
    State& s = state();
    s.settlePosted = false;
    if (!s.control || !s.released || openedSince()) return;
    const EventScope handler;
    if (s.key == 0 && !s.releaseSeen) letGo(s.pressedWidget);
    end();
}

// Something else comes while the gesture goes on (a command, another key): what the gesture did so far is told
// as ended now, before it is handled. A button still down goes on as a gesture of its own on the same control;
// a key's gesture does not, the window system repeating the newer key only: the rest of that key's hold reaches
// its control no more (its page may show another object by the time the key comes up, and a box's release would
// turn that one over), as a press is given up when the keyboard leaves a button.
void interrupt()
{
    State& s = state();
    Control* c = s.control;
    if (!c) return;
    const bool goesOn = !s.released && s.key == 0;
    const bool keyHeld = !s.released && s.key != 0;
    const int key = s.key;
    const QPointer<QWidget> pressed = s.pressedWidget;
    const EventScope handler;
    end();
    if (goesOn && !s.control) {
        begin(c, false, 0, true);
        s.pressedWidget = pressed;
    } else if (keyHeld && !s.control) {
        if (auto* b = qobject_cast<QAbstractButton*>(pressed.data())) b->setDown(false);
        s.cut = c;
        s.cutKey = key;
    }
}

void pressed(QObject* o)
{
    State& s = state();
    s.cut = nullptr;
    Control* c = ownerOf(o);
    // A press in a dialog or a menu of no control leaves the gesture under it going.
    if (!c) return;
    // A field's gesture is its typing.
    if (dynamic_cast<EditField*>(c)) {
        end();
        return;
    }
    if (c == s.control) {
        // Pressed again: the arrows, a pop-up's rows.
        s.released = false;
        s.releaseSeen = false;
        return;
    }
    end();
    begin(c, false, 0);
    s.pressedWidget = static_cast<QWidget*>(o);
}

// A key press, once per press whatever number of objects it reaches on its way.
bool firstSight(const QKeyEvent* k)
{
    State& s = state();
    if (s.lastPress.open && s.lastPress.key == k->key() && s.lastPress.code == k->nativeScanCode() &&
        s.lastPress.time == k->timestamp())
        return false;
    s.lastPress = {k->key(), k->nativeScanCode(), k->timestamp(), true};
    return true;
}

void keyPressed(QObject* o, QKeyEvent* k)
{
    State& s = state();
    if (firstSight(k) && s.control && !isModifierKey(k->key()) && !openedSince()) {
        // The held key's own repeat goes on with its gesture; any other key ends it first.
        const bool ownRepeat = s.key == k->key() && Keyboard::isRepeat(k);
        if (!ownRepeat) interrupt();
    }
    if (s.control || isModifierKey(k->key())) return;
    if (Control* c = ownerOf(o); c && !dynamic_cast<EditField*>(c)) {
        begin(c, false, k->key());
        s.pressedWidget = static_cast<QWidget*>(o);
    }
}

// Whether an event to `o` is the rest of a hold cut off, which its control no longer hears.
bool cutOff(QObject* o, QEvent* e)
{
    State& s = state();
    if (!s.cut || s.sendingOwn) return false;
    switch (e->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        if (s.cutKey != 0) return false;
        const bool up = static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton;
        const bool there = ownerOf(o) == s.cut;
        if (up) s.cut = nullptr;
        return there;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (s.cutKey == 0 || k->key() != s.cutKey) return false;
        // The key pressed afresh: the hold cut off is over, though its release went elsewhere.
        if (e->type() == QEvent::KeyPress && !Keyboard::isRepeat(k)) {
            s.cut = nullptr;
            return false;
        }
        const bool there = ownerOf(o) == s.cut;
        if (e->type() == QEvent::KeyRelease && !Keyboard::isRepeat(k)) s.cut = nullptr;
        return there;
    }
    default:
        return false;
    }
}

class Watcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        State& s = state();
        if (s.sendingOwn && !s.relaying && e->type() == QEvent::MouseButtonRelease && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            const QPointF away(-100000, -100000);
            QMouseEvent up(QEvent::MouseButtonRelease, away, w->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
            s.relaying = true;
            QApplication::sendEvent(w, &up);
            s.relaying = false;
            return true;
        }
        if (cutOff(o, e)) return true;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed(o);
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            if (e->type() == QEvent::MouseButtonRelease && !s.sendingOwn) s.releaseSeen = true;
            // A move with no button down tells of a release that came elsewhere.
            if (s.control && static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton) {
                s.released = true;
                askSettle();
            }
            break;
        case QEvent::KeyPress:
            keyPressed(o, static_cast<QKeyEvent*>(e));
            break;
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            s.lastPress.open = false;
            if (!s.control || s.key != k->key()) break;
            if (!Keyboard::isRepeat(k)) {
                s.released = true;
                askSettle();
            } else if (!k->isAutoRepeat() && ownerOf(o) == s.control) {
                // A repeat's release the toolkit did not mark as one: the control would take it for the key let
                // go (a box turning over at each repeat).
                return true;
            }
            break;
        }
        case QEvent::Hide:
            // A pop-up, a menu or a dialog closed.
            if (s.control && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) askSettle();
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

Control* Gesture::control()
{
    if (Control* c = state().control) return c;
    return EditField::typingField();
}

quint64 Gesture::hold()
{
    const State& s = state();
    return s.control || s.ending ? s.hold : 0;
}

bool Gesture::within(const Control& container)
{
    const auto inside = [&container](const Control* c) {
        for (; c; c = c->Parent())
            if (c == &container) return true;
        return false;
    };
    return inside(state().control) || inside(EditField::typingField());
}

bool Gesture::keyHeldByControl(int qtKey)
{
    const State& s = state();
    if (qtKey == 0) return false;
    // The newest key pressed is the event's own, which the control let through to its window (Delete on a slider).
    const bool newest = s.lastPress.open && s.lastPress.key == qtKey;
    if (s.control && !s.released && s.key == qtKey && !newest) return true;
    return s.cut && s.cutKey == qtKey;
}

void Gesture::watch()
{
    static QPointer<Watcher> watcher;
    if (watcher || !qApp) return;
    watcher = new Watcher(qApp);
    qApp->installEventFilter(watcher);
    // The keyboard went to another window: a release may come there, or to another program, and never here.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, watcher, [](QWindow* now) {
        State& s = state();
        if (!s.control) return;
        // The keyboard came to the window of the press itself (the press made it active, as where no window
        // manager did before): the button is still down there, the gesture goes on.
        const QWidget* haut = s.pressedWidget ? s.pressedWidget->window() : nullptr;
        if (now && haut && haut->windowHandle() == now) return;
        s.released = true;
        askSettle();
    });
}

void Gesture::interrupt() { fw::interrupt(); }

void Gesture::keyHoldEnded()
{
    if (state().control && state().key != 0) fw::interrupt();
}

void Gesture::cut()
{
    State& s = state();
    Control* c = s.control;
    if (!c) return;
    const bool held = !s.released;
    const int key = s.key;
    QWidget* w = s.pressedWidget;
    // The control lets go first (arrows stop repeating, a box held by its key is up again); what that release
    // does is still the gesture's.
    if (held && w) {
        if (key == 0) {
            letGo(w);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setDown(false);
        }
    }
    {
        const EventScope handler;
        end();
    }
    if (!held || state().control) return;
    s.cut = c;
    s.cutKey = key;
}

void Gesture::dialogReturned()
{
    if (state().control) askSettle();
}

void Gesture::tellEnd(Control& c)
{
    // Copied first: a handler may reassign them.
    std::vector<std::function<void()>> told;
    for (Control* p = &c; p; p = p->Parent())
        if (p->GestureEnd) told.push_back(p->GestureEnd);
    for (const std::function<void()>& f : told) f();
}

void Gesture::forget(const Control& c)
{
    if (state().control == &c) state().control = nullptr;
    if (state().cut == &c) state().cut = nullptr;
}

}  // namespace fw
