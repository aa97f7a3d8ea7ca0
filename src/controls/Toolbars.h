#pragma once
// The three toolbars: the main window's (tbWinGen), the export window's (tbExporter) and the picture import
// window's (tbImage). Each builds its buttons in a fixed order; other code addresses the main toolbar's items
// by position, so the order is part of the contract. The toolbars hold no logic: the owning window handles
// Action and tells the buttons apart by Name.

#include "controls/Images.h"

#include "framework/ui/Toolbar.h"

#include <QImage>
#include <QString>

#include <vector>

// The named picture of a toolbar button, kTailleOutil units square (images::image).
constexpr int kTailleOutil = 32;
QImage imageOutil(const QString& nom);

// A push button as the main toolbar's replacements need it: same name and caption, another picture.
std::unique_ptr<fw::ToolItem> boutonOutil(const QString& nom, const QString& caption, const QString& image,
                                          int style = fw::ToolStyleButton);

class tbWinGen : public fw::Toolbar {
public:
    tbWinGen();
    // The pictures its buttons and their replacements show, for drawing them ahead of the window's build.
    static std::vector<images::Demande> imagesPrevues();
    // Positions of the buttons other code replaces, once the view drop-down is in at 8.
    static constexpr int kPositionMarqueur = 2, kPositionCurseur = 5, kPositionInterpolation = 6,
                         kPositionVue = 8, kPositionBibliotheque = 10;

    fw::ToolItem *ToolItem1, *ToolItem4, *ToolItem2, *ToolItem10, *ToolItem3, *ToolItem8, *ToolItem19, *ToolItem6,
        *ToolItem5, *ToolItem17, *ToolItem7, *ToolItem15, *ToolItem9;

    // Replaces the button of that position by a new one with the same name and caption and another picture;
    // every other item keeps its place. Returns the new button (nullptr when the position is empty).
    fw::ToolItem* changerImage(int position, const QString& image);
};

// The main window's search field as it is set up with the window: caption "Recherche", 85 to 240 wide, empty
// text and grey text, a clear button, no search icon. The window appends it after the toolbar's last item and
// handles TextAccepted and Cancel.
std::unique_ptr<fw::SearchFieldItem> champRecherche(const QString& nom = QStringLiteral("SearchFieldToolbarItem1"));

// The view drop-down ToolItem21 (slides, sonogram when `avecSonagramme`, charts) put in at position 8; with
// `remplacer` the item at 8 goes first. Returns the new button.
fw::ToolItem* vueDeroulante(tbWinGen& bar, bool remplacer, bool avecSonagramme);

class tbExporter : public fw::Toolbar {
public:
    tbExporter();
    fw::ToolItem *ToolItem1, *ToolItem2, *ToolItem3, *ToolItem5, *ToolItem4, *ToolItem6, *ToolItem7;
};

class tbImage : public fw::Toolbar {
public:
    tbImage();
    fw::ToolItem *ToolItem1, *ToolItem2, *ToolItem3, *ToolItem4;
};
