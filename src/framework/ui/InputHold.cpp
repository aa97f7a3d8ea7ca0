#include "framework/ui/InputHold.h"

#include "framework/ui/Keyboard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include <deque>
#include <memory>

namespace fw {

namespace {

using Evenement = QWindowSystemInterfacePrivate::WindowSystemEvent;
using Systeme = QWindowSystemInterfacePrivate;

// A copy of the user's input `e` (a key, the mouse, the wheel), or null for any other event.
std::unique_ptr<Evenement> copieDEntree(const Evenement* e)
{
    switch (e->type) {
    case Systeme::Key: return std::make_unique<Systeme::KeyEvent>(*static_cast<const Systeme::KeyEvent*>(e));
    case Systeme::Mouse: return std::make_unique<Systeme::MouseEvent>(*static_cast<const Systeme::MouseEvent*>(e));
    case Systeme::Wheel: return std::make_unique<Systeme::WheelEvent>(*static_cast<const Systeme::WheelEvent*>(e));
    default: return nullptr;
    }
}

bool recoit(QWindow* w)
{
    return w && w->isVisible() && !QGuiApplicationPrivate::instance()->isWindowBlocked(w);
}

// The window in front for a key that came to `venue`: the one with the keyboard, else the modal window up, else
// the window it came to or the one that window stands over (a box that went hands the keyboard back to it).
QWindow* devant(QWindow* venue)
{
    if (QWindow* f = QGuiApplication::focusWindow(); recoit(f)) return f;
    if (QWindow* m = QGuiApplication::modalWindow(); recoit(m)) return m;
    if (QWidget* a = QApplication::activeWindow(); a && recoit(a->windowHandle())) return a->windowHandle();
    for (QWindow* w = venue; w; w = w->transientParent())
        if (recoit(w)) return w;
    return nullptr;
}

class Retenue : public QWindowSystemEventHandler {
public:
    int tenues = 0;
    qulonglong debut = 0;
    std::deque<std::unique_ptr<Evenement>> file;

    bool sendEvent(Evenement* e) override
    {
        if ((tenues > 0 || !file.empty()) && !(tenues > 0 && file.empty() && avantLaRetenue(e)))
            if (std::unique_ptr<Evenement> copie = copieDEntree(e)) {
                file.push_back(std::move(copie));
                if (tenues == 0) rendre();
                return true;
            }
        return passer(e);
    }

    // The held input handed on, oldest first, while no hold stands.
    void rendre()
    {
        while (tenues == 0 && !file.empty()) {
            std::unique_ptr<Evenement> e = std::move(file.front());
            file.pop_front();
            // Handing one on may run a loop of its own (a key that opens a dialog): the rest follows from there.
            if (!file.empty()) plusTard();
            viser(*e);
            passer(e.get());
        }
    }

    void plusTard()
    {
        if (QCoreApplication* a = QCoreApplication::instance()) QTimer::singleShot(0, a, [this] { rendre(); });
    }

private:
    bool passer(Evenement* e) { return QWindowSystemEventHandler::sendEvent(e); }

    // Input the window system stamped before the hold began came before what is held for: it passes.
    bool avantLaRetenue(const Evenement* e) const
    {
        if (debut == 0 || (e->type != Systeme::Key && e->type != Systeme::Mouse && e->type != Systeme::Wheel)) return false;
        const auto* u = static_cast<const Systeme::UserEvent*>(e);
        return qint32(quint32(u->timestamp) - quint32(debut)) < 0;
    }

    // Sent to the window now in front: a key to the one with the keyboard, the mouse to the window under it where
    // the one it came to went or is blocked now.
    static void viser(Evenement& e)
    {
        if (e.type == Systeme::Key) {
            auto& k = static_cast<Systeme::KeyEvent&>(e);
            if (QWindow* w = devant(k.window)) {
                k.window = w;
                k.flags &= ~Evenement::NullWindow;
            }
            return;
        }
        QPointF* local = nullptr;
        QPointF global;
        auto& u = static_cast<Systeme::UserEvent&>(e);
        if (e.type == Systeme::Mouse) {
            auto& m = static_cast<Systeme::MouseEvent&>(e);
            local = &m.localPos;
            global = m.globalPos;
        } else {
            auto& r = static_cast<Systeme::WheelEvent&>(e);
            local = &r.localPos;
            global = r.globalPos;
        }
        if (recoit(u.window)) return;
        if (QWindow* w = QGuiApplication::topLevelAt(global.toPoint())) {
            u.window = w;
            u.flags &= ~Evenement::NullWindow;
            *local = w->mapFromGlobal(global);
        }
    }
};

Retenue& retenue()
{
    // Never freed: the window system's queue may name it to the last event.
    static Retenue* r = [] {
        auto* n = new Retenue;
        // Through the toolkit's own call: its variable is its library's, which a program's copy would not be.
        Systeme::installWindowSystemEventHandler(n);
        return n;
    }();
    return *r;
}

}  // namespace

InputHold::InputHold()
{
    Retenue& r = retenue();
    if (r.tenues++ == 0 && r.file.empty()) r.debut = Keyboard::serverTime();
}

InputHold::~InputHold()
{
    Retenue& r = retenue();
    if (--r.tenues == 0 && !r.file.empty()) r.plusTard();
}

int InputHold::held()
{
    return int(retenue().file.size());
}

}  // namespace fw
