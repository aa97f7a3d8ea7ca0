#pragma once
// The function palette's kind list as a user reaches a row: the list scrolls with the pointer's height, so the
// pointer goes down it until the row it shows under the pointer is the one wanted, then clicks there.

#include "support/ControlHost.h"
#include "support/Souris.h"

#include "controls/menuFonction.h"

namespace orvtest {

// The height at which the pointer shows `ligne` under it; -1 when no height does.
inline int hauteurDeLigne(menuFonction& liste, int ligne)
{
    QWidget* w = liste.widget();
    for (int y = 0; y < liste.Height(); ++y) {
        sendMouse(w, QEvent::MouseMove, 20, y, Qt::NoModifier, true);
        if (liste.survolIndex() == ligne) return y;
    }
    return -1;
}

// The pointer brought to the row, then a click there.
inline void cliquerLigne(menuFonction& liste, int ligne)
{
    const int y = hauteurDeLigne(liste, ligne);
    if (y < 0) return;
    sendMouse(liste.widget(), QEvent::MouseButtonPress, 20, y);
    sendMouse(liste.widget(), QEvent::MouseButtonRelease, 20, y);
}

// The same as the user's pointer does it: each move and the click handed to the palette's window, as the
// window system gives them (a modal window up elsewhere takes them, as it takes the user's).
inline void cliquerLigneParLaFenetre(menuFonction& liste, int ligne)
{
    QWidget* w = liste.widget();
    for (int y = 0; y < liste.Height(); ++y) {
        bouger(w->window(), dansFenetre(w, QPoint(20, y)));
        if (liste.survolIndex() == ligne) {
            cliquer(w->window(), dansFenetre(w, QPoint(20, y)));
            return;
        }
    }
}

}  // namespace orvtest
