#pragma once
// The database browser: lists the rows of any table of the open project's database, chosen from the
// database's own list of tables, and runs one SQL command the user types on that database. It reads and
// writes the database (and the history's snapshots, which keep a typed change across an undo) only: the
// in-memory model and the other windows are left alone, also after a command that changed the database. The
// table list is read once, when the window is made.

#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

class WinDb : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinDb)
public:
    WinDb();

    // The text the command field starts with; the run button stays off while the field holds it.
    static QString avertissement();

    bool ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int column);
    void PopupMenu1_Open();
    void PopupMenu1_Change();
    void EditField1_TextChange();
    // Runs the field's text, whole and as typed, on the project database as one transaction, commits it and says
    // so with the rows it changed, or rolls it back whole and says why (a statement that would end or divide that
    // transaction is refused with the rest); then lists the chosen table again. A change takes no undo step: it
    // is carried into the history's snapshots, so that an undo or a redo keeps it. While it runs the button
    // (captioned "Arrêter") or Escape stops it, and the window answers; a project locked by its password takes
    // none.
    void PushButton1_Action();
    void Event_Open();
    // Empties the list, then, unless the prompt is chosen, shows the chosen table's columns and all its rows.
    void ListboxAffichage();

    fw::ListBox ListBox1{*this, "ListBox1"};
    fw::PopupMenu PopupMenu1{*this, "PopupMenu1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    // Of several lines: a command of any length, typed or pasted, is taken whole, as typed.
    fw::EditField EditField1{*this, "EditField1", -1, true};
    fw::PushButton PushButton1{*this, "PushButton1"};
};
