#pragma once
// The filter of one series of the two-axis chart: which layers (page 0) or which function kinds (page 1) the
// series takes in. Both lists copy the rows of the main window's lists (layers ListBox1, function kinds
// ListBox4) when the window is made, ticked from the filter of the series the chart page's series popup shows.
// "Enregistrer" writes the ticked ids of the page shown into optionA of the row the chart page edits and into
// its record, repaints the chart and closes; "Annuler" and the close box change nothing.

#include "framework/ui/ListBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

class WinGraphAvance : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinGraphAvance)
public:
    WinGraphAvance();

    // The chart page's "Fonctions d'affichage avancées" for the series whose plotted value is row `ligneAxe`
    // of its value popup: made when not open (both lists filled), the layer page for an annotation value
    // (below 15), the function-kind page for a function value (above 21), the page kept otherwise; shown.
    static void ouvrirPourAxe(int ligneAxe);

    void ListBox1_Open();
    void ListBox2_Open();
    // Refused while the project is locked: nothing is written and the window closes. A write the database
    // refuses is rolled back and told; the record then keeps the stored filter.
    void PushButton1_Action();
    void PushButton2_Action();

    fw::PagePanel PagePanel1{*this, "PagePanel1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::ListBox ListBox1{*this, "ListBox1"};  // layers: tick, name, id
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::ListBox ListBox2{*this, "ListBox2"};  // function kinds: tick, name, code
    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::PushButton PushButton2{*this, "PushButton2"};
};
