#pragma once
// The keyboard shortcut reference window.
// Here the window itself, shown by its menu command; its pages and controls join it with their own work.

#include "framework/ui/Window.h"

class WinShortcut : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinShortcut)
public:
    WinShortcut();
};
