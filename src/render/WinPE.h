#pragma once
// The full-screen presentation window. Here its frame: it covers the screen and starts from the play position
// it is given.

#include "framework/ui/Window.h"

class WinPE : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinPE)
public:
    WinPE();
    double positionDepart = 0.0;
};
