#pragma once
// The wait window: one line of text over a busy bar, put up by a long piece of work done on the main thread
// (the full-screen switch, the Save As copy, a media item's copy) and closed when it ends. It does nothing of
// its own: the caller sets the text and asks for a redraw at once, so that it shows during the work. Closing
// destroys it; the next use shows the design text again. Work the user may stop (a fw::StoppableRun) shows its stop
// button under the bar (avecArret).

#include "framework/ui/ProgressBar.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

class WinAttente : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinAttente)
public:
    WinAttente();
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::ProgressBar ProgressBar1{*this, "ProgressBar1"};
    fw::PushButton PushButton1{*this, "PushButton1"};  // the stop, hidden unless the work may be stopped

    // The stop button shown under the bar, the window grown to hold it; a bar of `etapes` steps (a measure).
    void avecArret(int etapes);
};
