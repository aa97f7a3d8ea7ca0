#include "dialogs/WinDb.h"
#include "dialogs/Centrage.h"

WinDb::WinDb() : fw::Window(fw::FrameDocument)
{
    setResizeable(false);
    setCloseButton(true);
    setSize(720, 520);
    // It centres itself on the screen when it opens.
    Open = [this] { centrerSurEcran(*this); };
}
