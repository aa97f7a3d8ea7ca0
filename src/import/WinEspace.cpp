#include "import/WinEspace.h"


WinEspace::WinEspace() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(300, 240);

}
