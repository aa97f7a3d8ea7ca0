#pragma once
// The inspector pages of the time objects: the slide page (its name, start, colour, background picture with
// its place and contrast, comment, and the menu that carries its background or its cursors over to the other
// slides), the marker page and the cursor page (with the menu that gives one of its values to every cursor).
//
// Their fillers (WinGen::AffProprDiapo, AffProprMarqueurs, AffProprCurseur) hold affBlock while they set the
// controls, so that filling writes nothing. Each handler writes its columns to the row the page shows through
// the annotation inspector's row write (cycleAnno::ecrireLigne), puts the values as stored into the model,
// rebuilds and repaints what shows them and takes one undo step (a slider: one per gesture). A page left
// without a row (its object gone) writes nothing.
//
// The controls are the inspector layout's (WinGenInspecteur); the handlers are bound to them by name.

#include "mainwindow/inspector/WinGenInspecteur.h"

#include "framework/core/Color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class WinGen;

namespace fw {
class Control;
class Window;
}  // namespace fw

namespace pagesTemps {

// The slide the slide page shows (the one its filler was given), 0 when none.
int diapoPage(const WinGen& w);

// The slide page's picture pop-up made the project's background pictures: "Aucune image", a separator, then
// the pictures by id. The base is read again only once it was written since it was last read (a slide shown,
// at each press on the plan, reads nothing of a project of a thousand pages), the rows are made again only when
// they differ, and the picture chosen stays chosen.
void lireImages(WinGen& w);

// Slide page.
void EditField3_TextChange(WinGen& w);
void SmartColorWell4_ColorChange(WinGen& w, const fw::Color& c);
void CheckBox18_Action(WinGen& w);
void EditField12_TextChange(WinGen& w);
void EditField4_TextChange(WinGen& w);
void UpDownArrows3_Up(WinGen& w);
void UpDownArrows3_Down(WinGen& w);
void PopupMenu4_Change(WinGen& w);
void EditField13_TextChange(WinGen& w);
void EditField14_TextChange(WinGen& w);
void SuperSlider13_ValueChanged(WinGen& w);
// Row 0: every slide takes the background place of the page and the current zoom; row 1: the current slide's
// cursors repeated on each later slide. One undo step for each command.
void BevelButton47_Action(WinGen& w);

// Marker page.
void EditField5_TextChange(WinGen& w);
void EditField41_TextChange(WinGen& w);
void UpDownArrows4_Up(WinGen& w);
void UpDownArrows4_Down(WinGen& w);
void SmartColorWell5_ColorChange(WinGen& w, const fw::Color& c);
void EditField6_TextChange(WinGen& w);
void CheckBox22_Action(WinGen& w);
void EditField23_TextChange(WinGen& w);
// The type chosen: written (one undo step), then the type's own controls shown from the marker's row.
void PopupMenu6_Change(WinGen& w);
// The target of a jump (the play position) or of a linked file, sound or movie (chosen in a dialog).
void AquaButton45_Action(WinGen& w);

// Cursor page.
void EditField421_TextChange(WinGen& w);
void UpDownArrows5_Up(WinGen& w);
void UpDownArrows5_Down(WinGen& w);
void CheckBox24_Action(WinGen& w);
void CheckBox25_Action(WinGen& w);
void CheckBox53_Action(WinGen& w);
void EditField15_TextChange(WinGen& w);
void EditField16_TextChange(WinGen& w);
void EditField17_TextChange(WinGen& w);
void EditField18_TextChange(WinGen& w);
void SmartColorWell6_ColorChange(WinGen& w, const fw::Color& c);
void SuperSlider9_ValueChanged(WinGen& w);
// Rows 0 to 3: the page's height, width, colour or transparency given to every cursor; one undo step.
void BevelButton46_Action(WinGen& w);

// The warning icon's click: every marker whose linked file is not found listed in the broken-links window,
// which then refills the marker page when closed. Writes nothing.
bool Canvas21_MouseDown(WinGen& w);

// Project pictures page: the background picture of the list's selected row (column 1 its id) removed, unless a
// slide shows it (refused, false). Its file stays until the project closes, so that undo brings it back.
bool AddRemoveButtons3_Remove(WinGen& w);
// Whether the picture `image` is a slide's background.
bool imageUtilisee(int image);

}  // namespace pagesTemps

// Made with the main window after the annotation inspector's handlers: the size fields' masks, then (brancher)
// the handlers bound.
struct PagesTemps {
    PagesTemps(fw::Window& w, WinGenInspecteur& inspecteur);
    PagesTemps(const PagesTemps&) = delete;
    PagesTemps& operator=(const PagesTemps&) = delete;
    ~PagesTemps();

    void brancher(WinGen& w);

    // The slide, the marker and the cursor their pages were filled with (the ones their handlers write), 0 for
    // none.
    int diapoAffichee = 0;
    int marqueurAffiche = 0;
    int curseurAffiche = 0;
    // The project base's write stamp when the picture pop-up's rows were last read from it (0: never): while
    // it stands, the rows are the base's and a slide shown reads none of them again.
    std::uint64_t imagesLues = 0;
};
