#pragma once
// The pointer and the keys driven through the X server when the benchmark runs on one (the toolkit's X platform):
// the pointer moved to a place of the screen and a button pressed or released there, a key pressed or released,
// by the server's XTest extension, so that the event comes as a mouse's or a keyboard's does, through the server
// and the toolkit's connection to it, and a row on an X server is timed from the server's event. libX11 and
// libXtst are loaded when first needed (the benchmarks link neither, and their headers need not be installed).
// Without an X server, the mouse's events handed to a window as the window system hands them over. Header only.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>

namespace bench {

// Whether the benchmark's windows are on an X server.
inline bool surServeurX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The press or the release of the left button at (x, y) of `w`, handed to its top-level window as the window
// system hands it over (without an X server): the toolkit routes it to the control under the pointer.
inline void sourisFenetre(QWidget* w, QEvent::Type type, int x, int y)
{
    const Qt::MouseButtons tenus = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QWidget* haut = w->window();
    haut->winId();
    const QPointF p(w->mapTo(haut, QPoint(x, y)));
    QMouseEvent e(type, p, p, QPointF(haut->mapToGlobal(p.toPoint())), Qt::LeftButton, tenus, Qt::NoModifier);
    QCoreApplication::sendEvent(haut->windowHandle(), &e);
}

// What the benchmarks ask of libX11 and libXtst, loaded when first needed; null where they are not installed.
struct FonctionsX {
    int (*bouger)(Display*, int, int, int, unsigned long) = nullptr;
    int (*bouton)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*touche)(Display*, unsigned, int, unsigned long) = nullptr;
    unsigned char (*codeTouche)(Display*, unsigned long) = nullptr;
    int (*vider)(Display*) = nullptr;
    Display* d = nullptr;
};
inline FonctionsX fonctionsX()
{
    static const FonctionsX f = [] {
        FonctionsX r;
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11 || !xtst) return r;
        r.bouger = reinterpret_cast<decltype(r.bouger)>(dlsym(xtst, "XTestFakeMotionEvent"));
        r.bouton = reinterpret_cast<decltype(r.bouton)>(dlsym(xtst, "XTestFakeButtonEvent"));
        r.touche = reinterpret_cast<decltype(r.touche)>(dlsym(xtst, "XTestFakeKeyEvent"));
        r.codeTouche = reinterpret_cast<decltype(r.codeTouche)>(dlsym(x11, "XKeysymToKeycode"));
        r.vider = reinterpret_cast<decltype(r.vider)>(dlsym(x11, "XFlush"));
        return r;
    }();
    FonctionsX r = f;
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    r.d = x ? x->display() : nullptr;
    return r;
}

// Button `bouton` (1 the left one, 4 and 5 a wheel's notch up and down; 0 none) pressed or released at `global`
// on the screen, the request sent to the server at once; false when there is no X server or no XTest.
inline bool boutonX(QPoint global, unsigned bouton, bool presse)
{
    const FonctionsX f = fonctionsX();
    if (!f.d || !f.bouger || !f.bouton || !f.vider) return false;
    // The screen the pointer is on (-1), then the button there.
    f.bouger(f.d, -1, global.x(), global.y(), 0);
    if (bouton > 0) f.bouton(f.d, bouton, presse ? 1 : 0, 0);
    f.vider(f.d);
    return true;
}

// The key of X keysym `keysym` (0xffe1 Shift, 0xff53 Right...) pressed or released, sent to the server at once;
// false when there is no X server, no XTest or no key for it.
inline bool toucheX(unsigned long keysym, bool presse)
{
    const FonctionsX f = fonctionsX();
    if (!f.d || !f.touche || !f.codeTouche || !f.vider) return false;
    const unsigned code = f.codeTouche(f.d, keysym);
    if (code == 0) return false;
    f.touche(f.d, code, presse ? 1 : 0, 0);
    f.vider(f.d);
    return true;
}

// The pointer moved to `global` alone, no button changed.
inline bool bougerX(QPoint global) { return boutonX(global, 0, false); }

}  // namespace bench
