#pragma once
// A blank button drawn in the platform's style with no caption and no mouse handling: the owner sets `pressed`
// and repaints. The bevel sits 2 pixels inside the control's top and left edges and 4 inside its bottom and right
// edges. Every kind number draws the same push-button bevel here.

#include "framework/ui/Canvas.h"

class buttonMacOSX : public fw::Canvas {
public:
    buttonMacOSX(fw::Window& window, const QString& name, int index = -1);
    ~buttonMacOSX() override;

    bool pressed = false;
    int iKind = 32;
    bool value = true;  // kept for the layouts; the control does not use it

    // The drawing state: 0 inactive (disabled control), 2 pressed, 1 active.
    int themeState() const;

private:
    void bm_Paint(fw::Graphics& g);
};
