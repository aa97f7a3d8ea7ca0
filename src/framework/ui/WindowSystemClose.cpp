/*
 * Listens to the X events the application receives for a window manager's close request and hands
 * the target window to a callback; it can also send such a request itself. Both directions take
 * the connection from Qt and share the atoms that closeAtoms keeps after its first call. The
 * filter is created once and stays installed, with just its callback replaced. Without an X11
 * connection nothing is installed or sent.
 */
#include "framework/ui/WindowSystemClose.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace fw {
namespace {

// The two atoms of the window system's close (WM_PROTOCOLS, WM_DELETE_WINDOW), asked together (one round trip
// to the server) the first time they are needed: not at start-up, where every round trip is waited for.
struct CloseAtoms {
    xcb_atom_t protocols = XCB_ATOM_NONE, deleteWindow = XCB_ATOM_NONE;
};

const CloseAtoms& closeAtoms(xcb_connection_t* c)
{
    // The static is filled from the first connection passed; later calls return the same atoms
    // whatever their argument. Both requests go out before either reply is awaited. The numbers 12
    // and 16 are the lengths of the names, and each reply is freed here because xcb leaves that to
    // the caller.
    static const CloseAtoms atoms = [c] {
        const xcb_intern_atom_cookie_t p = xcb_intern_atom(c, 0, 12, "WM_PROTOCOLS");
        const xcb_intern_atom_cookie_t d = xcb_intern_atom(c, 0, 16, "WM_DELETE_WINDOW");
        CloseAtoms a;
        if (xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, p, nullptr)) {
            a.protocols = r->atom;
            std::free(r);
        }
        if (xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, d, nullptr)) {
            a.deleteWindow = r->atom;
            std::free(r);
        }
        return a;
    }();
    return atoms;
}

xcb_connection_t* connection()
{
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

class BlockedCloses : public QAbstractNativeEventFilter {
public:
    explicit BlockedCloses(xcb_connection_t* c) : c_(c) {}
    std::function<bool(QWindow*)> heard;

    // Whether the window is blocked is not tested here: `heard` is asked about a close for any
    // top-level window found, and must return false to leave it to the toolkit. Returning true
    // stops the event from going further.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !heard) return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, as a window manager's close is: 161 &
        // ~0x80 gives 33, XCB_CLIENT_MESSAGE.
        if ((e->response_type & ~0x80) != XCB_CLIENT_MESSAGE) return false;
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (m->format != 32) return false;
        const CloseAtoms& atoms = closeAtoms(c_);
        if (m->type != atoms.protocols || m->data.data32[0] != atoms.deleteWindow) return false;
        // handle() is tested first because winId() would create a native window for a QWindow that
        // has none yet.
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->handle() && xcb_window_t(w->winId()) == m->window) return heard(w);
        return false;
    }

private:
    xcb_connection_t* c_;
};

}  // namespace

void hearClosesOfBlockedWindows(std::function<bool(QWindow*)> heard)
{
    static BlockedCloses* filtre = nullptr;
    if (!filtre) {
        xcb_connection_t* c = connection();
        // Nothing is kept on this path, so a later call tries again.
        if (!c) return;
        filtre = new BlockedCloses(c);
        QCoreApplication::instance()->installNativeEventFilter(filtre);
    }
    filtre->heard = std::move(heard);
}

bool sendWindowSystemClose(QWindow* w)
{
    xcb_connection_t* c = connection();
    if (!c || !w) return false;
    const CloseAtoms& atoms = closeAtoms(c);
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w->winId());
    e.type = atoms.protocols;
    e.data.data32[0] = atoms.deleteWindow;
    e.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the X server delivers the event to the client that created the
    // window, here this application. The flush is needed because xcb otherwise leaves the request
    // in its output buffer.
    xcb_send_event(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    return true;
}

}  // namespace fw
