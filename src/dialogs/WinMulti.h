#pragma once
// The media window: the media item selected on the plan (WinGen.multiSelect(0)) shown in a window of its own,
// a picture or a movie's first frame fitted to the screen, a sound by its title. App.AffWinMedia is true while
// it is open.

#include "framework/ui/Canvas.h"
#include "framework/ui/Window.h"

#include <QImage>

class WinMulti : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinMulti)
public:
    WinMulti();
    // The item of this showing (0: none) and what is drawn of it.
    int item() const { return item_; }
    const QImage& vue() const { return vue_; }

    fw::Canvas Canvas1{*this, "Canvas1"};

private:
    void charger();
    int item_ = 0;
    QImage vue_;
};
