#pragma once
// The splash window: a backdrop, one line of text and a progress bar under it, shown while the program starts
// and while the main window closes a project. It has no behaviour of its own: whoever shows it drives it and
// closes it (closing destroys it; the next use builds a fresh one reading "Initialisation").

#include "framework/ui/ProgressBar.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QElapsedTimer>

class WinInit : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinInit)
public:
    WinInit();

    fw::ProgressBar ProgressBar1;
    fw::StaticText StaticText1;

    // Repaints the progress bar now, not at the next pass of the event loop, so that it stays alive while the
    // caller's work runs on the main thread; at most once a screen frame, since more shows nothing more and
    // would make the work wait.
    void repeindreProgression();

    // Decodes the backdrop on a thread of its own, once, while the start goes on up to the splash: it is the
    // first window built, and its picture the largest part of its building.
    static void preparerFondAvance();

private:
    QElapsedTimer dernierePeinture_;
    void Layout();
    void CreateControls();
    void _CreateControls0();
};
