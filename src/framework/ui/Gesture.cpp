#include "framework/ui/Gesture.h"

#include "framework/threads/Thread.h"
#include "framework/ui/Control.h"
#include "framework/ui/EditField.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace fw {

namespace {

struct State {
    Control* control = nullptr;  // the one pressed or keyed
    bool released = true;        // its button is up (a key's gesture: from its start)
    int loopLevel = 0;           // the event loops running as it began
    // What was up over the program as it began: only what opened since keeps it going.
    QPointer<QWidget> popupAtStart, modalAtStart;
    bool settlePosted = false;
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
    if (Control* c = std::exchange(state().control, nullptr)) Gesture::tellEnd(*c);
}

void begin(Control* c, bool released)
{
    State& s = state();
    s.control = c;
    s.released = released;
    s.loopLevel = QThread::currentThread()->loopLevel();
    s.popupAtStart = QApplication::activePopupWidget();
    s.modalAtStart = QApplication::activeModalWidget();
    if (released) askSettle();
}

// The gesture ends once its button is up, nothing it opened is up any more and the loop of a dialog its handler
// ran has returned.
void settle()
{
    State& s = state();
    s.settlePosted = false;
    if (!s.control || !s.released) return;
    if (QWidget* p = QApplication::activePopupWidget(); p && p != s.popupAtStart) return;
    if (QWidget* m = QApplication::activeModalWidget(); m && m != s.modalAtStart) return;
    if (QThread::currentThread()->loopLevel() > s.loopLevel) return;
    const EventScope handler;
    end();
}

void pressed(QObject* o)
{
    State& s = state();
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
        return;
    }
    end();
    begin(c, false);
}

class Watcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        State& s = state();
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed(o);
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // A move with no button down tells of a release that came elsewhere.
            if (s.control && static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton) {
                s.released = true;
                askSettle();
            }
            break;
        case QEvent::KeyPress:
            if (s.control) {
                askSettle();
            } else if (Control* c = ownerOf(o); c && !dynamic_cast<EditField*>(c)) {
                begin(c, true);
            }
            break;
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

bool Gesture::within(const Control& container)
{
    const auto inside = [&container](const Control* c) {
        for (; c; c = c->Parent())
            if (c == &container) return true;
        return false;
    };
    return inside(state().control) || inside(EditField::typingField());
}

void Gesture::watch()
{
    static QPointer<Watcher> watcher;
    if (watcher || !qApp) return;
    watcher = new Watcher(qApp);
    qApp->installEventFilter(watcher);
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
}

}  // namespace fw
