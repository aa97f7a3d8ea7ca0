#pragma once
// Places a window in the middle of its screen, or beside the pointer without leaving the screen.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace fw {
class Window;
}

void centrerSurEcran(fw::Window& w);
// Top at the pointer's y and left at its x + dx, pulled back inside the screen under the pointer where the
// window would leave it at the bottom or the right.
void placerAuPointeur(fw::Window& w, int dx);
// The same rule on a screen's rectangle: the window's top-left corner.
QPoint placementAuPointeur(const QRect& ecran, const QSize& fenetre, const QPoint& souris, int dx);
// In the middle of the whole main screen (screen 0, the menu bar's), as StartupHooks gives its size.
void centrerSurEcranPrincipal(fw::Window& w);
