#include "dialogs/WinShortcut.h"


WinShortcut::WinShortcut() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(520, 560);

}
