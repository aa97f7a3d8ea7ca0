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

xcb_atom_t atome(xcb_connection_t* c, const char* nom)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

class BlockedCloses : public QAbstractNativeEventFilter {
public:
    BlockedCloses(xcb_atom_t protocoles, xcb_atom_t fermer) : protocoles_(protocoles), fermer_(fermer) {}
    std::function<bool(QWindow*)> heard;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !heard) return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & ~0x80) != XCB_CLIENT_MESSAGE) return false;
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (m->format != 32 || m->type != protocoles_ || m->data.data32[0] != fermer_) return false;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->handle() && xcb_window_t(w->winId()) == m->window) return heard(w);
        return false;
    }

private:
    xcb_atom_t protocoles_, fermer_;
};

}  // namespace

void hearClosesOfBlockedWindows(std::function<bool(QWindow*)> heard)
{
    static BlockedCloses* filtre = nullptr;
    if (!filtre) {
        auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x ? x->connection() : nullptr;
        if (!c) return;
        filtre = new BlockedCloses(atome(c, "WM_PROTOCOLS"), atome(c, "WM_DELETE_WINDOW"));
        QCoreApplication::instance()->installNativeEventFilter(filtre);
    }
    filtre->heard = std::move(heard);
}

bool sendWindowSystemClose(QWindow* w)
{
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x ? x->connection() : nullptr;
    if (!c || !w) return false;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w->winId());
    e.type = atome(c, "WM_PROTOCOLS");
    e.data.data32[0] = atome(c, "WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    return true;
}

}  // namespace fw
