#pragma once
// The sonogram settings dialog: the quality (FFT size), the page duration, the colour scheme and, under
// "Paramètres avancés", the window function, the gain and the frequency limit. It opens on preference rows 24
// to 28 and 30, whatever the project; "Lancer le calcul" stores them there and in sonaListe row 1, takes the
// sonogram out of the view and restarts its computation; "Annuler" and the close box store nothing.
// A movable modal dialog: the other windows take no input while it is open, but nothing waits for it.

#include "framework/ui/GroupBox.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Separator.h"
#include "framework/ui/Slider.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/UpDownArrows.h"
#include "framework/ui/Window.h"

class WinSona : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinSona)
public:
    WinSona();

    // The page duration's bounds for the arrows, in seconds.
    static constexpr int kPageMin = 5, kPageMax = 1800;
    // The gain "Réglages par défaut" gives: the one the preferences start with.
    static constexpr int kGainDefaut = 15;

    void PopupMenu3_Change();
    // "Réglages par défaut": the default values into the controls; nothing is stored.
    void PushButton1_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    // "Lancer le calcul": the six values into their preference rows (each committed) and into sonaListe row 1,
    // the sonogram out of use (slide view back when it was shown, its entry out of the view menu), a running
    // computation stopped and a new one started; the dialog closes. Refused while the project is locked.
    void PushButton2_Action();
    void PushButton3_Action();
    void Slider2_ValueChanged();
    void Slider1_ValueChanged();
    // Loads the six settings from the preference rows.
    void Event_Open();
    // Builds the window ahead, hidden and not open, with its native window and first frame's memory: the
    // next instance() takes it (its Open reads the rows then). Nothing when one is open or built already.
    static void preparerAvance();

    // Made in this order, top to bottom: the group box lies under the controls it holds.
    fw::StaticText StaticText7{*this, "StaticText7"};
    fw::StaticText StaticText8{*this, "StaticText8"};
    fw::Separator Separator1{*this, "Separator1"};
    fw::StaticText StaticText6{*this, "StaticText6"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::PopupMenu PopupMenu3{*this, "PopupMenu3"};  // quality: blocks of 512, 1024, 2048 samples
    fw::StaticText StaticText4{*this, "StaticText4"};
    fw::StaticText StaticText29{*this, "StaticText29"};  // page duration in seconds, as stored
    fw::UpDownArrows UpDownArrows1{*this, "UpDownArrows1"};
    fw::StaticText StaticText10{*this, "StaticText10"};
    fw::StaticText StaticText5{*this, "StaticText5"};
    fw::PopupMenu PopupMenu2{*this, "PopupMenu2"};  // colour scheme
    fw::GroupBox GroupBox1{*this, "GroupBox1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::PopupMenu PopupMenu1{*this, "PopupMenu1"};  // window function
    fw::StaticText StaticText11{*this, "StaticText11"};
    fw::StaticText StaticText12{*this, "StaticText12"};  // FFT size of the quality
    fw::StaticText StaticText3{*this, "StaticText3"};
    fw::Slider Slider1{*this, "Slider1"};  // gain 1 to 50
    fw::StaticText StaticText30{*this, "StaticText30"};
    fw::StaticText StaticText9{*this, "StaticText9"};
    fw::Slider Slider2{*this, "Slider2"};  // limit 5 to 22 kHz
    fw::StaticText StaticText31{*this, "StaticText31"};
    fw::PushButton PushButton2{*this, "PushButton2"};
    fw::PushButton PushButton3{*this, "PushButton3"};
    fw::PushButton PushButton1{*this, "PushButton1"};
};
