#pragma once
// The wait window: a small plain box with one line of text that a long piece of work puts up before it starts
// and closes when it ends. The caller sets the text and redraws the window at once, so that the text is on the
// screen during the work.

#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

class WinAttente : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinAttente)
public:
    WinAttente();
    fw::StaticText StaticText1{*this, "StaticText1"};
};
