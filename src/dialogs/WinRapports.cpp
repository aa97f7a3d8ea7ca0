#include "dialogs/WinRapports.h"


WinRapports::WinRapports() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(420, 360);

}
