#include "support/ClavierX.h"

#include <QGuiApplication>
#include <QStringList>

// Last: the X headers define macros (None, Bool, Status) that the toolkit's headers use as names.
#include <X11/Xlib.h>

namespace orvtest::x {

namespace {

Display* affichage()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The key's repeat on or off; applied by the server before this returns.
void repeter(Display* d, int code, bool oui)
{
    XKeyboardControl c{};
    c.key = code;
    c.auto_repeat_mode = oui ? AutoRepeatModeOn : AutoRepeatModeOff;
    XChangeKeyboardControl(d, KBKey | KBAutoRepeatMode, &c);
    XSync(d, False);
}

}  // namespace

SansRepetitionX::SansRepetitionX(const QString& touches)
{
    Display* d = affichage();
    if (!d) return;
    XKeyboardState etat{};
    XGetKeyboardControl(d, &etat);
    for (QString nom : touches.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        // xdotool's names of the modifiers.
        const QString bas = nom.toLower();
        if (bas == QLatin1String("alt")) nom = QStringLiteral("Alt_L");
        else if (bas == QLatin1String("ctrl") || bas == QLatin1String("control")) nom = QStringLiteral("Control_L");
        else if (bas == QLatin1String("shift")) nom = QStringLiteral("Shift_L");
        else if (bas == QLatin1String("super")) nom = QStringLiteral("Super_L");
        const KeySym s = XStringToKeysym(nom.toLatin1().constData());
        const int code = s == NoSymbol ? 0 : XKeysymToKeycode(d, s);
        if (code <= 0 || code > 255) continue;
        if (!(etat.auto_repeats[code / 8] & (1 << (code % 8)))) continue;  // it does not repeat
        repeter(d, code, false);
        codes_.push_back(code);
    }
}

SansRepetitionX::~SansRepetitionX()
{
    Display* d = affichage();
    if (!d) return;
    for (const int code : codes_) repeter(d, code, true);
}

}  // namespace orvtest::x
