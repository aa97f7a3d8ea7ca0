#pragma once
// "Gestion des calques": the project's layers with their annotation counts (slides and sonogram). Layers are
// added (their id taken from info row 22 at once), renamed in place and marked for removal in the list; saving
// applies it all as one undo step: a removed layer takes its annotations with it, its media items and the
// layer new objects take move to a remaining layer, and the last layer can not be removed.

#include "controls/AddRemoveButtons.h"

#include "framework/ui/ListBox.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

class WinCalque : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinCalque)
public:
    WinCalque();

    fw::StaticText StaticText1{*this, "StaticText1"};
    AddRemoveButtons AddRemoveButtons1{*this, "AddRemoveButtons1"};
    fw::ListBox ListBox1{*this, "ListBox1"};
    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::PushButton PushButton2{*this, "PushButton2"};

    void Event_Open();
    void AddRemoveButtons1_Open();
    bool ListBox1_CellClick(int row, int column);
    bool ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int column);
    void AddRemoveButtons1_Add();
    void AddRemoveButtons1_Remove();
    void PushButton1_Action();
    void PushButton2_Action();

    // Column 4 of a row: what saving does with it.
    static constexpr const char* kAjout = "add";
    static constexpr const char* kSuppression = "remove";

private:
    // Stored rows carry the tag true; a row added here false.
    bool enregistre(int row) const;
    // The layers left once the list is saved (stored and not marked, or added).
    int restants() const;
    void fermer();
};
