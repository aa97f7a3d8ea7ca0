#pragma once
// The pointer driven through the X server when the benchmark runs on one (the toolkit's X platform): moved to a
// place of the screen and a button pressed or released there by the server's XTest extension, so that the event
// comes as a mouse's does, through the server and the toolkit's connection to it, and a row on an X server is
// timed from the server's event. libX11 and libXtst are loaded when first needed (the benchmarks link neither,
// and their headers need not be installed). Header only.

#include <QGuiApplication>
#include <QPoint>

#include <dlfcn.h>

namespace bench {

// Whether the benchmark's windows are on an X server.
inline bool surServeurX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Button `bouton` (1 the left one, 4 and 5 a wheel's notch up and down) pressed or released at `global` on the
// screen, the request sent to the server at once; false when there is no X server or no XTest.
inline bool boutonX(QPoint global, unsigned bouton, bool presse)
{
    using Mouvement = int (*)(Display*, int, int, int, unsigned long);
    using Bouton = int (*)(Display*, unsigned, int, unsigned long);
    using Vider = int (*)(Display*);
    struct Fonctions {
        Mouvement bouger = nullptr;
        Bouton bouton = nullptr;
        Vider vider = nullptr;
    };
    static const Fonctions f = [] {
        Fonctions r;
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11 || !xtst) return r;
        r.bouger = reinterpret_cast<Mouvement>(dlsym(xtst, "XTestFakeMotionEvent"));
        r.bouton = reinterpret_cast<Bouton>(dlsym(xtst, "XTestFakeButtonEvent"));
        r.vider = reinterpret_cast<Vider>(dlsym(x11, "XFlush"));
        return r;
    }();
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* d = x ? x->display() : nullptr;
    if (!d || !f.bouger || !f.bouton || !f.vider) return false;
    // The screen the pointer is on (-1), then the button there.
    f.bouger(d, -1, global.x(), global.y(), 0);
    f.bouton(d, bouton, presse ? 1 : 0, 0);
    f.vider(d);
    return true;
}

}  // namespace bench
