#pragma once
// The statistics window.
// Here the window itself, shown by its menu command; its pages and controls join it with their own work.

#include "framework/ui/Window.h"

class WinStat : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinStat)
public:
    WinStat();
};
