#pragma once
// The floating motion-path window of the selected annotation.
// Here the window itself, shown by its menu command; its pages and controls join it with their own work.

#include "framework/ui/Window.h"

class WinEspace : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinEspace)
public:
    WinEspace();
};
