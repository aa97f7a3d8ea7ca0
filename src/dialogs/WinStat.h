#pragma once
// The statistics window: one figure over one numeric field of the slides, cursors, annotations, musical
// functions or markers of the model, appended as a row of its list by the add button; rows go one at a time
// with the remove button. It reads the model only and stores nothing: its rows live as long as the window.

#include "controls/AddRemoveButtons.h"

#include "framework/ui/ListBox.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <vector>

namespace fw {
class Graphics;
}

class WinStat : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinStat)
public:
    WinStat();

    // Paints the stripes (white on even rows, light grey on odd) and leaves the rest to the list.
    bool ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int column);
    void AddRemoveButtons1_Open();
    void AddRemoveButtons1_Add();
    void AddRemoveButtons1_Remove();
    void PopupMenu1_Change();
    void Event_Open();

    // Fills the field popup with the fields of that source and chooses the first.
    void ChoixDonnes(int source);
    // Gathers the chosen field of every object of that source into Valeur.
    void recolteValeurs(int source);
    // The operation over Valeur, rounded to three decimals (NaN with no value, except the sum).
    double operation(int code);

    std::vector<double> Valeur;

    // Creation order is the tab order.
    fw::ListBox ListBox1{*this, "ListBox1"};
    AddRemoveButtons AddRemoveButtons1{*this, "AddRemoveButtons1"};
    fw::PopupMenu PopupMenu1{*this, "PopupMenu1"};
    fw::PopupMenu PopupMenu2{*this, "PopupMenu2"};
    fw::PopupMenu PopupMenu3{*this, "PopupMenu3"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::StaticText StaticText3{*this, "StaticText3"};
};
