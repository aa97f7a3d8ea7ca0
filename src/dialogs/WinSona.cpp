#include "dialogs/WinSona.h"


WinSona::WinSona() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(420, 380);

}
