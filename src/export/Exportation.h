#pragma once
// The export field chooser: a check list in which the user picks which export field keys (ChampsExport.h)
// the data export of one page writes. One folder row per section, in capitals and bold, its check box the
// section key; under it one row per datum key. Each row carries its key as its tag, so a row always sets its
// own key whatever the captions (several sections share captions). The states live in elementsBool and stay
// when a folder is collapsed; only this list writes them, the exports read them by key.

#include "export/ChampsExport.h"

#include "framework/ui/ListBox.h"

#include <array>

class Exportation : public fw::ListBox {
public:
    Exportation(fw::Window& window, const QString& name);

    std::array<bool, exportation::kNombreCles> elementsBool{};
    std::array<QString, exportation::kNombreCles> elementsText{};

    // The state of the first key, from `section` up to key 79, whose caption equals `legende` without regard
    // to case; false when none does.
    bool valeurCheckbox(const QString& legende, int section) const;

    // Every key chosen, the six folders added and opened, from the last to the first.
    void Event_Open();
    // A folder opens: its datum rows, each showing its key's state.
    void Event_ExpandRow(int row);
    // A check box of column 0 changed: its row's key takes the new state.
    void Event_CellAction(int row, int col);

    // The key of a row shown; -1 for none.
    int cleDeLigne(int row) const;
};
