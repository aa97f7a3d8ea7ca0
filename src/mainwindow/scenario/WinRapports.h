#pragma once
// "Rapports de durée": the project's duration ratios (table rapports), each a value text (a fraction of the
// recording: "1/3", "0.5", "0,25", "1/phi") and a colour, which the time line marks. "+" adds the text and colour
// of the fields as a new ratio (its id from info row 87, never reused); "-" removes the selected one; a row
// clicked loads into the fields, and the value typed (in the field or in the list's cell) and the colour picked
// are written to that row at once. Each finished change is one undo step: an add, a removal, a colour, a cell
// edited, and the typing in the field once the field or the row is left or the window closes. "Fermer"
// repaints the time line.

#include "controls/AddRemoveButtons.h"
#include "controls/SmartColorWell.h"

#include "framework/ui/EditField.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

class WinRapports : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinRapports)
public:
    WinRapports();

    fw::StaticText StaticText1{*this, "StaticText1"};
    AddRemoveButtons AddRemoveButtons1{*this, "AddRemoveButtons1"};
    fw::GroupBox Placard1{*this, "Placard1"};
    fw::StaticText StaticText3{*this, "StaticText3"};
    fw::EditField EditField1{*this, "EditField1"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    SmartColorWell SmartColorWell1{*this, "SmartColorWell1"};
    fw::ListBox ListBox1{*this, "ListBox1"};
    fw::StaticText StaticText4{*this, "StaticText4"};
    fw::PushButton PushButton2{*this, "PushButton2"};

    // Set while a clicked row is loaded into the field and the well: their change handlers write nothing.
    bool affBlock = false;

    void ListBox1_Open();
    void AddRemoveButtons1_Open();
    void SmartColorWell1_Open();
    bool ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int column);
    bool ListBox1_CellClick(int row, int column, int x, int y);
    void ListBox1_CellAction(int row, int column);
    void EditField1_TextChange();
    void SmartColorWell1_ColorChange(const fw::Color& c);
    void AddRemoveButtons1_Add();
    void AddRemoveButtons1_Remove();
    void PushButton2_Action();

private:
    // The ratio of a row: its value written to its table row, its list cell and its model record; false when
    // the row is no longer in the table.
    bool ecrireValeur(int row, const QString& valeur);
    // The undo step of the typing written since the last one, if any.
    void valider();
    bool modifie_ = false;
    int ligneChargee_ = -1;  // the row a click loaded into the field and the well
};
