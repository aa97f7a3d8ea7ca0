#pragma once
// Controls of the main window are laid out on its design size (1024 × 692). One made while the window already has
// another size is placed where following its locked edges from the design size puts it, so a layout never
// depends on when the window's frame was set.

#include "framework/ui/Control.h"

#include <algorithm>

namespace gen {

inline void placerDepuisDessin(fw::Control& c, int left, int top, int width, int height, bool L, bool T, bool R,
                               bool B, int dx, int dy)
{
    const int x = left + (R && !L ? dx : 0), w = width + (R && L ? dx : 0);
    const int y = top + (B && !T ? dy : 0), h = height + (B && T ? dy : 0);
    c.setBounds(x, y, std::max(0, w), std::max(0, h));
    c.setLocks(L, T, R, B);
}

}  // namespace gen
