#include "dialogs/WinFeedback.h"
#include "dialogs/Centrage.h"

WinFeedback::WinFeedback() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(520, 460);
    // It centres itself on the screen when it opens.
    Open = [this] { centrerSurEcran(*this); };
}
