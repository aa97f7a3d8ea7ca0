#pragma once
// "Liens cassés": the markers whose linked file, sound or movie was not found, one row each (the file's name,
// the link picture, the marker's id). A click on a row asks where the file is now and writes its path into the
// marker's row and its model record at once, one undo step each; "Fermer" closes the window (and refreshes the
// marker page when that page filled it).
// The opening and the marker page fill it (ajouterLien); the window looks for nothing itself.

#include "framework/ui/ListBox.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QString>

class WinLien : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinLien)
public:
    WinLien();

    fw::ListBox ListBox1{*this, "ListBox1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::PushButton PushButton1{*this, "PushButton1"};

    // Filled from the inspector's marker page: its close refreshes that page.
    bool inspecteur = false;

    // Shown as the main window's, in its middle (where the window system would put it anywhere, and without
    // one at the screen's corner, under the main window that it keeps from taking input).
    void montrer();
    // One missing file: its name in column 0, the marker's id in column 2, together.
    void ajouterLien(const QString& nom, int idMarqueur);

    bool ListBox1_CellBackgroundPaint(fw::Graphics& g, int row, int column);
    bool ListBox1_CellClick(int row, int column, int x, int y);
    void PushButton1_Action();
};
