#pragma once
// The floating library window: the global annotation library beside the main window, the same view as the
// main window's library page (same open category, drop mark and project-only filter, kept on WinGen), with
// its own "+"/"-" and "Modifier", its filter box mirrored with the main window's, a fold triangle, and a drop
// zone that deletes an entry dropped on it. Open exactly while the main window's "Fenêtre flottante"
// (CheckBox46) is ticked; it stands beside the main window and follows it when that moves.

#include "controls/AddRemoveButtons.h"
#include "controls/AquaButton.h"
#include "library/VueBiblio.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/DisclosureTriangle.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <array>
#include <vector>

class WinBiblio : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinBiblio)
public:
    WinBiblio();

    // Hit areas of the last paint of Canvas16.
    std::vector<std::array<int, 3>> biblioCategorieSelect;
    std::vector<std::array<int, 4>> biblioAnnoSelect;

    fw::ScrollBar ScrollBar3{*this, "ScrollBar3"};
    AddRemoveButtons AddRemoveButtons2{*this, "AddRemoveButtons2"};
    fw::Canvas Canvas16{*this, "Canvas16"};
    fw::Canvas Canvas2{*this, "Canvas2"};
    fw::CheckBox CheckBox2{*this, "CheckBox2"};
    fw::DisclosureTriangle DisclosureTriangle1{*this, "DisclosureTriangle1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    AquaButton AquaButton1{*this, "AquaButton1"};

    // The view the shared painter and handlers work on.
    biblio::Vue& vue() { return vue_; }
    // Beside the main window: right of it where the screen has room, else just inside its right edge.
    void placer();
    // The drop zone is outlined while a library entry is over it.
    bool zoneMarquee() const { return zoneMarquee_; }

    void Canvas2_DropObject(fw::DragItem& item);
    void CheckBox2_Action();
    void DisclosureTriangle1_Action();

private:
    biblio::Vue vue_;
    bool zoneMarquee_ = false;
};
