#include "render/WinPE.h"

#include "framework/core/Color.h"

WinPE::WinPE() : fw::Window(fw::FramePlainBox)
{
    setHasBackColor(true);
    setBackColor(fw::Color(0, 0, 0));
    setFullScreen(true);
    // Escape leaves the presentation.
    KeyDown = [this](const QString& key) {
        if (key != QStringLiteral("\x1b")) return false;
        Close();
        return true;
    };
}
