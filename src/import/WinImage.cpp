#include "import/WinImage.h"

WinImage::WinImage() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(560, 420);
    tbImage1.Action = [this](fw::ToolItem& item) { tbImage1_Action(item); };
    setToolbar(&tbImage1);
    Open = [this] { tbImage1.runOpen(); };
}

void WinImage::tbImage1_Action(fw::ToolItem& item)
{
    for (int i = 1; i <= 4; ++i)
        if (item.Name() == QStringLiteral("ToolItem%1").arg(i)) page = i;
    for (int p = 0; p < tbImage1.Count(); ++p)
        if (fw::ToolItem* b = tbImage1.Item(p)) b->setPushed(b == &item);
}
