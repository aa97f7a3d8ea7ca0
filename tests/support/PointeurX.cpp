#include "support/PointeurX.h"

#include <QGuiApplication>

// Last: the X headers define macros (None, Bool, Status) that the toolkit's headers use as names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace orvtest::x {

std::optional<FormePointeur> formePointeurX()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* d = x11 ? x11->display() : nullptr;
    int evenement = 0, erreur = 0;
    if (!d || !XFixesQueryExtension(d, &evenement, &erreur)) return std::nullopt;
    // A request with a reply: the toolkit's requests before it on the same connection are done first.
    XFixesCursorImage* c = XFixesGetCursorImage(d);
    if (!c) return std::nullopt;
    FormePointeur f;
    f.image = QImage(c->width, c->height, QImage::Format_ARGB32);
    // One ARGB pixel in each unsigned long.
    for (int y = 0; y < c->height; ++y)
        for (int x = 0; x < c->width; ++x) f.image.setPixel(x, y, QRgb(c->pixels[y * c->width + x] & 0xFFFFFFFFu));
    f.pointChaud = QPoint(c->xhot, c->yhot);
    f.nom = QString::fromLatin1(c->name ? c->name : "");
    XFree(c);
    return f;
}

}  // namespace orvtest::x
