#pragma once
// "Licence Creative Commons": the author of the open project builds its licence from two questions
// (commercial use: yes, no; modifications: yes, if shared alike, no), sees the licence's badge, opens its deed
// page, and activates it ("Activer la licence") or, when one is active, deactivates it ("Désactiver la
// licence"). Activation stores the pair with row 92 "true": every later opening of the project asks for the
// licence to be accepted. Either button's change is one undo step; "Fermer" and the close box write nothing.

#include "controls/HelpButton.h"
#include "dialogs/LicenceProjet.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

class WinLicence : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinLicence)
public:
    WinLicence();

    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::StaticText StaticText5{*this, "StaticText5"};
    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::StaticText StaticText6{*this, "StaticText6"};
    fw::Separator Separator1{*this, "Separator1"};
    fw::GroupBox GroupBox1{*this, "GroupBox1"};
    fw::RadioButton L1{*this, "L1"};
    fw::RadioButton L2{*this, "L2"};
    fw::GroupBox GroupBox2{*this, "GroupBox2"};
    fw::RadioButton L3{*this, "L3"};
    fw::RadioButton L4{*this, "L4"};
    fw::RadioButton L5{*this, "L5"};
    fw::Canvas Canvas1{*this, "Canvas1"};
    HelpButton HelpButton1{*this, "HelpButton1"};
    fw::StaticText StaticText7{*this, "StaticText7"};
    fw::PushButton PushButton2{*this, "PushButton2"};

    // The pair the radio buttons select now.
    licence::Clauses clauses() const;
    // The badge of the selected pair (kept when no pair is complete).
    void licence();

    void Event_Open();
    void HelpButton1_Action();
    void PushButton1_Action();
    void PushButton2_Action();

    // The page of the badge shown, 0 to 5.
    int pageAffichee() const { return page_; }

private:
    int page_ = 0;
};
