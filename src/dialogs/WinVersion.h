#pragma once
// The version history window.
// Here the window itself, shown by its menu command; its pages and controls join it with their own work.

#include "framework/ui/Window.h"

class WinVersion : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinVersion)
public:
    WinVersion();
};
