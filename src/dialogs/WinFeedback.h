#pragma once
// The error-report window with its web form.
// Here the window itself, shown by its menu command; its pages and controls join it with their own work.

#include "framework/ui/Window.h"

class WinFeedback : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinFeedback)
public:
    WinFeedback();
};
