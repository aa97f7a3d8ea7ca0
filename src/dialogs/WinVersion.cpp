#include "dialogs/WinVersion.h"


WinVersion::WinVersion() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(520, 460);

}
