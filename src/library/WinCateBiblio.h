#pragma once
// "Modifier le nom de la catégorie" / "Ajouter une catégorie" / "Supprimer la catégorie": the small sheet with
// which the user names a library category or deletes one (its entries moved to another category or deleted).
// Built afresh at each opening; WinGen.AjoutCatBiblio, set by the opener before, makes the name page add.
// A name already taken or empty is refused: the dialog stays open with the field selected.

#include "framework/ui/EditField.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

class WinCateBiblio : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinCateBiblio)
public:
    WinCateBiblio();

    fw::PagePanel PagePanel1{*this, "PagePanel1"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    fw::EditField EditField1{*this, "EditField1"};
    fw::PushButton PushButton1{*this, "PushButton1"};
    fw::PushButton PushButton2{*this, "PushButton2"};
    fw::StaticText StaticText2{*this, "StaticText2"};
    fw::StaticText StaticText3{*this, "StaticText3"};
    fw::RadioButton RadioButton1{*this, "RadioButton1"};
    fw::PopupMenu PopupMenu1{*this, "PopupMenu1"};
    fw::RadioButton RadioButton2{*this, "RadioButton2"};
    fw::PushButton PushButton3{*this, "PushButton3"};
    fw::PushButton PushButton4{*this, "PushButton4"};

    // The openers, as a sheet of `sur` (the main window when none): add (AjoutCatBiblio set first), rename the
    // open category (its name in the field), delete category `id` (its name, the other categories offered).
    static void ouvrirAjout(fw::Window* sur = nullptr);
    static void ouvrirRenommer(fw::Window* sur = nullptr);
    static void ouvrirSuppression(int id, fw::Window* sur = nullptr);

    void PushButton1_Action();
    void PushButton3_Action();

private:
    void montrer(fw::Window* sur);
};
