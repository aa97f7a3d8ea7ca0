#pragma once
// The export window. Here its frame and toolbar: the toolbar shows the picture, QuickTime, iPod, text and XML
// buttons (the Flash and OpenMusic ones are taken out when it opens), and a click shows the page of its kind.

#include "app/Toolbars.h"

#include "framework/ui/Window.h"

class WinExporter : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinExporter)
public:
    WinExporter();

    tbExporter tbExporter1;
    // The page shown: 1 to 7 for ToolItem1 to ToolItem7.
    int page = 1;

private:
    void tbExporter1_Open();
    void tbExporter1_Action(fw::ToolItem& item);
};
