#pragma once
// The rest of the annotation inspector's handlers, joined to the same edit cycle and bound the same way as the
// first table (ManipulateursAnno): the name label, transparent fill and note; the link's sides and type; the
// typed position and size; the line's heads, style and orientation; the time snapping menus and buttons
// (TempsAnno.h); the musical signs of the text page. The controls are the inspector layout's.

#include "mainwindow/inspector/ManipulateursAnno.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

class WinGen;
namespace fw {
class ContextualMenu;
class EditField;
}

namespace proprietesAnno {

std::span<const manipAnno::Manipulateur> table();

// The musical signs of the text page's buttons, in their order (flat, natural, sharp, double flat, double
// sharp) with the button of each.
struct Signe {
    const char* bouton;
    const char16_t* texte;
    int taille;
};
std::span<const Signe> signes();
// The sign picker's menu: each sign an item, drawn at kTailleSignes pixels so that the signs read at the size
// of the text page's sign buttons (the system's menu font draws them some 8 pixels high).
constexpr double kTailleSignes = 22;
std::unique_ptr<fw::ContextualMenu> menuSignes();
// Puts a text at the field's caret, over its selection, as typing would (its change handler runs).
void inserer(fw::EditField& champ, const QString& texte);

void PopupMenu7_Change(WinGen& w);
void CheckBox3_Action(WinGen& w);
void EditField47_TextChange(WinGen& w);
void EditField47_GotFocus(WinGen& w);
void coteA_Action(WinGen& w);
void coteB_Action(WinGen& w);
void coteC_Action(WinGen& w);
void coteD_Action(WinGen& w);
void liaisonC_Action(WinGen& w, int index);
void EditField10_TextChange(WinGen& w);
void EditField11_TextChange(WinGen& w);
void EditField8_TextChange(WinGen& w);
void EditField9_TextChange(WinGen& w);
void flecheDebut_Change(WinGen& w);
void flecheFin_Change(WinGen& w);
void flecheMilieu_Change(WinGen& w);
void orientation_Change(WinGen& w);
void BevelButton95_Action(WinGen& w);

}  // namespace proprietesAnno

// Made with the main window after its inspector: the design settings of the layout's controls the rows have no
// column for, then (brancher) the handlers bound.
struct ProprietesAnno {
    explicit ProprietesAnno(fw::Window& w);
    ProprietesAnno(const ProprietesAnno&) = delete;
    ProprietesAnno& operator=(const ProprietesAnno&) = delete;

    void brancher(WinGen& w);
};
