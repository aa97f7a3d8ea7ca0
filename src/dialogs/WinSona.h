#pragma once
// The sonogram settings dialog.
// Here the window itself, shown by its menu command; its pages and controls join it with their own work.

#include "framework/ui/Window.h"

class WinSona : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinSona)
public:
    WinSona();
};
