#pragma once
// The editor of the duration ratios.
// Here the window itself, shown by its menu command; its pages and controls join it with their own work.

#include "framework/ui/Window.h"

class WinRapports : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinRapports)
public:
    WinRapports();
};
