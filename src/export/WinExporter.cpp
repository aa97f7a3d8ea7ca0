#include "export/WinExporter.h"

WinExporter::WinExporter() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(620, 480);
    tbExporter1.Open = [this] { tbExporter1_Open(); };
    tbExporter1.Action = [this](fw::ToolItem& item) { tbExporter1_Action(item); };
    setToolbar(&tbExporter1);
    Open = [this] {
        tbExporter1.runOpen();
        Event_Open();
    };
    brancherPages();
}

void WinExporter::tbExporter1_Open()
{
    // OpenMusic, then Flash: the later position first, so the earlier one does not move.
    tbExporter1.Remove(6);
    tbExporter1.Remove(3);
}

void WinExporter::tbExporter1_Action(fw::ToolItem& item)
{
    allerALaPage(item.Name());
    for (int i = 1; i <= 7; ++i)
        if (item.Name() == QStringLiteral("ToolItem%1").arg(i)) page = i;
    // One kind at a time: only the chosen toggle stays pressed.
    for (int p = 0; p < tbExporter1.Count(); ++p)
        if (fw::ToolItem* b = tbExporter1.Item(p)) b->setPushed(b == &item);
}
