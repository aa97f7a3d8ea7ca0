#pragma once
// The layer window: the project's layers with their annotation counts.
// Here the window itself, shown by its menu command; its pages and controls join it with their own work.

#include "framework/ui/Window.h"

class WinCalque : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinCalque)
public:
    WinCalque();
};
