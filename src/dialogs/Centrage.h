#pragma once
// Places a window in the middle of its screen, or beside the pointer without leaving the screen.

namespace fw {
class Window;
}

void centrerSurEcran(fw::Window& w);
// Top at the pointer's y and left at its x + dx, pulled back inside the screen where the window would leave it
// at the bottom or the right (screen size less the window's).
void placerAuPointeur(fw::Window& w, int dx);
