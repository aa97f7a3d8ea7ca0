#pragma once
// The media item player: a small floating panel that plays the multimedia item named by WinGen.multiSelect(0)
// (a sound, a movie or a still picture of the package's MEDIAS folder), sized to the item and to the main
// screen and centred on it, with a close box in its header. It pauses the project's playback when it opens;
// keys typed in it act on the project. App.AffWinMedia holds while it is shown; one exists at a time.

#include "mainwindow/PaletteFlottante.h"

#include "framework/media/MoviePlayer.h"
#include "framework/ui/Canvas.h"

#include <QSize>

class WinMulti : public PaletteFlottante {
    FW_IMPLICIT_INSTANCE(WinMulti)
public:
    WinMulti();

    fw::Canvas Canvas1{*this, "Canvas1"};
    fw::MoviePlayer MoviePlayer1{*this, "MoviePlayer1"};

    // The item this window plays (0 before it opened).
    int item() const { return item_; }

    // The window size for an item of kind `type` whose picture is w x h, on a main screen of `ecran`: a sound
    // 300 x 35; a movie or a picture its own size plus the panel's 37 rows when that fits the screen (less 45
    // rows), else shrunk in proportion until it does; another kind keeps the design size 300 x 37.
    static QSize taillePour(int type, int w, int h, QSize ecran);
    // Its top left corner when centred on that screen.
    static QPoint centrePour(QSize fenetre, QSize ecran);

    void Canvas1_Paint(fw::Graphics& g);
    bool Canvas1_MouseDown(int x, int y);

private:
    void WinMulti_Open();
    void WinMulti_Close();
    int item_ = 0;
};
