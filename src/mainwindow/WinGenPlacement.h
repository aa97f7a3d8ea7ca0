#pragma once
// Controls of the main window are laid out on its design size (1024 × 692). One made while the window already has
// another size is placed where following its locked edges from the design size puts it, so a layout never
// depends on when the window's frame was set.

#include "framework/ui/Control.h"
#include "framework/ui/Window.h"

#include <algorithm>

namespace gen {

inline void placerDepuisDessin(fw::Control& c, int left, int top, int width, int height, bool L, bool T, bool R,
                               bool B, int dx, int dy)
{
    c.setLocks(L, T, R, B);
    const fw::Window* w = c.Window();
    const int largeur = w ? w->Width() : width + dx, hauteur = w ? w->Height() : height + dy;
    c.placeAtWindowSize(left, top, width, height, largeur - dx, hauteur - dy);
}

}  // namespace gen
