#pragma once
// "Théorie des ensembles : Propriétés d'affichage avancées": the eight switches of row 0 of fctAvancees (varA to varH)
// that say what every pitch-class-set symbol shows. One setting of the whole project: "Enregistrer" writes the
// row, keeps the model's record in step, rebuilds the symbols of the style the function inspector shows and
// repaints the current view; "Annuler" and the close box change nothing. The window reads the row afresh at
// every opening (each button closes it).

#include "framework/ui/CheckBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <array>

class WinFctAvance : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinFctAvance)
public:
    WinFctAvance();

    void Event_Open();
    // Refused while the project is locked: nothing is written and the window closes. A write the database
    // refuses is rolled back and told; the model and the symbols then stay as the table is.
    void PushButton1_Action();
    void PushButton2_Action();

    fw::PagePanel PagePanel1{*this, "PagePanel1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    // Check box N is column N + 1 of the row (varA is column 2) and key N + 1 of the model's record.
    fw::CheckBox CheckBox1{*this, "CheckBox1"};
    fw::CheckBox CheckBox2{*this, "CheckBox2"};
    fw::CheckBox CheckBox3{*this, "CheckBox3"};
    fw::CheckBox CheckBox4{*this, "CheckBox4"};
    fw::CheckBox CheckBox5{*this, "CheckBox5"};
    fw::CheckBox CheckBox6{*this, "CheckBox6"};
    fw::CheckBox CheckBox7{*this, "CheckBox7"};
    fw::CheckBox CheckBox8{*this, "CheckBox8"};
    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::PushButton PushButton2{*this, "PushButton2"};

    // The boxes in column order.
    std::array<fw::CheckBox*, 8> cases();
};
