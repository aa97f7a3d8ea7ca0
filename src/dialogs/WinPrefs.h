#pragma once
// The preferences dialog: six tabs showing the application-wide preferences of the pref rows (1 to 21, 23 and
// 29), a reset request that takes effect at quit, "Enregistrer" (writes every row and its App.preferences
// entry, has an open main window repaint, closes) and "Annuler" (closes, writes nothing). Nothing is written
// while it is open except the reset request of CheckBox8. One instance at a time; closing destroys it.

#include "controls/SmartColorWell.h"
#include "controls/temps.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/TabPanel.h"
#include "framework/ui/UpDownArrows.h"
#include "framework/ui/Window.h"

#include <QString>

#include <map>

// Shows the preferences dialog: a new one, or the open one brought to the front.
void afficherPreferences();

class WinPrefs : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinPrefs)
public:
    WinPrefs();

    // In creation (and tab) order.
    fw::PushButton enr;
    fw::PushButton annul;
    fw::TabPanel TabPanel1;
    // Tab 1: display.
    fw::StaticText StaticText10;
    fw::StaticText StaticText1;
    SmartColorWell SmartColorWell1;
    fw::StaticText StaticText14;
    SmartColorWell SmartColorWell8;
    fw::StaticText StaticText11;
    fw::StaticText StaticText9;
    SmartColorWell SmartColorWell6;
    fw::StaticText StaticText8;
    SmartColorWell SmartColorWell7;
    fw::Canvas Canvas1;
    fw::CheckBox CheckBox11;
    fw::StaticText StaticText23;
    fw::CheckBox CheckBox10;
    // Tab 2: slides.
    fw::StaticText StaticText21;
    fw::StaticText StaticText22;
    SmartColorWell SmartColorWell11;
    // Tab 3: annotations.
    fw::CheckBox CheckBox5;
    fw::CheckBox CheckBox7;
    fw::CheckBox CheckBox9;
    fw::StaticText StaticText12;
    fw::StaticText StaticText2;
    temps EditField421;
    fw::UpDownArrows UpDownArrows1;
    fw::StaticText StaticText4;
    SmartColorWell SmartColorWell2;
    fw::StaticText StaticText5;
    SmartColorWell SmartColorWell3;
    fw::StaticText StaticText3;
    fw::EditField EditField1;
    fw::StaticText StaticText13;
    // Tab 4: cursors.
    fw::CheckBox CheckBox3;
    fw::StaticText StaticText18;
    fw::StaticText StaticText15;
    SmartColorWell SmartColorWell9;
    fw::StaticText StaticText16;
    fw::EditField EditField2;
    fw::StaticText StaticText17;
    // Tab 5: markers.
    fw::StaticText StaticText19;
    fw::StaticText StaticText20;
    SmartColorWell SmartColorWell10;
    // Tab 6: miscellaneous.
    fw::CheckBox CheckBox6;
    fw::CheckBox CheckBox2;
    fw::CheckBox CheckBox8;
    // Below the window's bottom edge: never seen, their rows pass through unchanged.
    fw::CheckBox CheckBox1;
    fw::StaticText StaticText6;
    SmartColorWell SmartColorWell4;
    fw::CheckBox CheckBox4;

    // Saves every preference and closes (the "Enregistrer" button).
    void enr_Action();
    void annul_Action();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void Event_Open();

    void UpDownArrows1_Down();
    void UpDownArrows1_Up();
    void EditField1_TextChange();
    void EditField2_TextChange();
    void CheckBox8_Action();
    void Canvas1_Paint(fw::Graphics& g);

    // The texts of the pref rows by id, from the database (App.preferences where a row is missing).
    std::map<int, QString> lireLignes() const;

    int tab_ = 0;
};
