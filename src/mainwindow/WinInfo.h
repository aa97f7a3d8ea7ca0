#pragma once
// The hint panel: a small floating palette docked at the top of the main window, at the left edge of its grey
// panel (fondGris), telling the user what a gesture of several steps waits for: the passes of the quick-cursor
// assistant, the closing of a polygon or a Bezier curve drawn point by point. Its users set the text
// (StaticText1), the option box's caption and visibility (FWCheckbox1, the assistant's "align" option) and show
// or close it; it is destroyed when closed and made anew, with its design values, by the next use.
// WinGen.WinInfoOpen holds while it exists.

#include "mainwindow/PaletteFlottante.h"

#include "controls/FWCheckbox.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/StaticText.h"

class WinInfo : public PaletteFlottante {
    FW_IMPLICIT_INSTANCE(WinInfo)
public:
    WinInfo();
    fw::StaticText StaticText1{*this, "StaticText1"};
    FWCheckbox FWCheckbox1{*this, "FWCheckbox1"};
    fw::Canvas Canvas1{*this, "Canvas1"};

    // Docked at the main window's top, at the left of its fondGris (nothing without a main window).
    void docker();
    // Shown docked as the main window's own, so that the window system keeps it over that window; the keys
    // stay where they are.
    void montrer();
    // The option box toggled; the assistant's alignment follows it.
    void FWCheckbox1_Action();
    // The close box: a press closes the panel.
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_Paint(fw::Graphics& g);

private:
    void WinInfo_Open();
    void WinInfo_Close();
};
