#pragma once
// The hint panel: a small floating palette beside the main window whose text (StaticText1) the callers set,
// such as the hints shown while a polygon or a Bezier curve is drawn point by point.

#include "mainwindow/PaletteFlottante.h"

#include "framework/ui/StaticText.h"

class WinInfo : public PaletteFlottante {
    FW_IMPLICIT_INSTANCE(WinInfo)
public:
    WinInfo();
    fw::StaticText StaticText1{*this, "StaticText1"};
};
