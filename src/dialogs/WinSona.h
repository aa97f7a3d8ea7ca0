#pragma once
// The sonogram settings dialog: the quality (FFT size), the gain, the colour scheme, the page length, the
// window and the frequency limit, shown with the preference rows they come from (24 to 28 and 30), and the
// button that stores them and starts the computation.

#include "framework/ui/EditField.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/Slider.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

class WinSona : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinSona)
public:
    WinSona();

    // "Lancer le calcul": the values into preference rows 24 to 28 and 30 and into sonaListe row 1, the
    // sonogram taken out of the view (slide mode when it was shown, its entry out of the view menu, no
    // sonogram available until the run ends), a running computation stopped and a new one started; the dialog
    // closes. Refused while the project is locked.
    void PushButton2_Action();

    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::PopupMenu PopupMenu1{*this, "PopupMenu1"};  // quality: 512, 1024, 2048 samples
    fw::StaticText StaticText3{*this, "StaticText3"};
    fw::Slider Slider1{*this, "Slider1"};           // gain 1 to 50
    fw::StaticText StaticText4{*this, "StaticText4"};
    fw::PopupMenu PopupMenu2{*this, "PopupMenu2"};  // colour scheme
    fw::StaticText StaticText5{*this, "StaticText5"};
    fw::EditField EditField1{*this, "EditField1"};  // page length in seconds, 5 or more
    fw::StaticText StaticText6{*this, "StaticText6"};
    fw::PopupMenu PopupMenu3{*this, "PopupMenu3"};  // window
    fw::StaticText StaticText7{*this, "StaticText7"};
    fw::Slider Slider2{*this, "Slider2"};           // limit 5 to 22 kHz
    fw::StaticText StaticText8{*this, "StaticText8"};
    fw::PushButton PushButton2{*this, "PushButton2"};

private:
    void lirePreferences();
};
