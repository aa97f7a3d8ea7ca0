#pragma once
// The licence of a project being opened: its text, badge and summary on one of six pages, between the first
// check of the opening and the loading of the project. "J'accepte la licence" enables "Ouvrir le fichier",
// which hands the opening back to the start window (WinOpen::suite); "Quitter" quits; the close box abandons
// the opening, the project's database let go. Each opening shows a fresh window: nothing remembers an
// acceptance. The window reads and writes nothing of the project.

#include "controls/HelpButton.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <array>

class WinLicenceOuv : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinLicenceOuv)
public:
    WinLicenceOuv();

    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::PagePanel PagePanel1{*this, "PagePanel1"};
    // Page n: EditField n+1, StaticText n+2, Canvas n+1, StaticText 13-n, HelpButton 6-n.
    std::array<fw::EditField*, 6> textes{};
    std::array<fw::StaticText*, 6> resumes{};
    std::array<fw::Canvas*, 6> badges{};
    std::array<fw::StaticText*, 6> liens{};
    std::array<HelpButton*, 6> aides{};
    fw::CheckBox CheckBox1{*this, "CheckBox1"};
    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::PushButton PushButton2{*this, "PushButton2"};

    // Rows 93 to 97 of the record in row order: the page of their pair (unchanged when they make none).
    void licence(bool commercial, bool nonCommercial, bool modifications, bool partage, bool sansModification);

    void CheckBox1_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    // The help button of page n.
    void aide(int page);

private:
    bool suite_ = false;      // "Ouvrir le fichier" pressed: the opening goes on
    bool quitter_ = false;    // the program quits: nothing to abandon
};
