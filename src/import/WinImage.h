#pragma once
// The picture import window. Here its frame and toolbar: one picture, several pictures, iPhoto and PDF, each
// button showing the page of its kind.

#include "app/Toolbars.h"

#include "framework/ui/Window.h"

class WinImage : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinImage)
public:
    WinImage();

    tbImage tbImage1;
    // The page shown: 1 to 4 for ToolItem1 to ToolItem4.
    int page = 1;

private:
    void tbImage1_Action(fw::ToolItem& item);
};
