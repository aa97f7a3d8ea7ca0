#pragma once
// The function palette: the floating window in which a musical function is composed before it is added. Here
// what its openers set and call: where the function will stand (coordonnees, slide units), the mode handed on
// when the function is added (type), the confirm button, the kind chooser and the placement at the pointer.
// Its pages, kinds and the adding itself join it with their own work.

#include "controls/FWPushbutton.h"
#include "controls/menuFonction.h"
#include "mainwindow/PaletteFlottante.h"

#include <array>

class WinAddFonction : public PaletteFlottante {
    FW_IMPLICIT_INSTANCE(WinAddFonction)
public:
    WinAddFonction();

    // x and y of the function to be added, in slide units (fractions kept).
    std::array<double, 2> coordonnees{};
    // Mode passed on when the function is added: 1 without a start time, 2 at the play position.
    int type = 0;

    // At the pointer, inside the screen (10 pixels to its right); the kind last chosen (WinGen.fonctionDepart)
    // selected in the kind chooser.
    void position();

    FWPushbutton FWPushbutton2{*this, "FWPushbutton2"};
    menuFonction menuFonction1{*this, "menuFonction1"};
};
