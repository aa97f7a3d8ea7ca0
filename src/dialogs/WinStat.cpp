#include "dialogs/WinStat.h"
#include "dialogs/Centrage.h"

WinStat::WinStat() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(640, 520);
    // It centres itself on the screen when it opens.
    Open = [this] { centrerSurEcran(*this); };
}
