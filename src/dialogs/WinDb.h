#pragma once
// The database browser window.
// Here the window itself, shown by its menu command; its pages and controls join it with their own work.

#include "framework/ui/Window.h"

class WinDb : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinDb)
public:
    WinDb();
};
