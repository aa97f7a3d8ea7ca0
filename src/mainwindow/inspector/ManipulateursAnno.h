#pragma once
// The handlers of the annotation inspector's controls: one table binds each control (reached by its name on
// the main window) and event to its handler, and every handler that writes goes through the one edit cycle
// (CycleEditionAnno.h). The write-back handlers of the other annotation pages join the same table.
// The controls themselves are the inspector layout's.

#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/inspector/WinGenInspecteur.h"

#include "framework/core/Color.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

class WinGen;

namespace manipAnno {

enum class Evenement { TextChange, GotFocus, Action, Change, ValueChanged, ColorChange, Up, Down };

struct Manipulateur {
    const char* controle;
    Evenement evenement;
    void (*simple)(WinGen&);                            // every event but ColorChange
    void (*couleur)(WinGen&, const fw::Color&);         // ColorChange
};
std::span<const Manipulateur> table();
// Binds each row's handler to the event of the window's control of that name (rows without one are skipped).
void brancherTable(WinGen& w, std::span<const Manipulateur> t);

// The box of a text annotation for its text, font, point size and style: the text measured as it is drawn, times
// the 1.7 with which the shape draws it.
struct Boite {
    double w = 0, h = 0;
};
Boite ajusterTexte(const QString& texte, const QString& police, int taille, bool gras = false, bool italique = false);

// The rotation label: "Rotation : 118.8°" for 33.
QString texteRotation(int valeur);

// Handlers (named as their control and event).
void EditField1_TextChange(WinGen& w);
void EditField1_GotFocus(WinGen& w);
void PopupMenu1_Change(WinGen& w);
void SmartColorWell1_ColorChange(WinGen& w, const fw::Color& c);
void SmartColorWell2_ColorChange(WinGen& w, const fw::Color& c);
void SuperSlider5_ValueChanged(WinGen& w);
void SuperSlider6_ValueChanged(WinGen& w);
void SuperSlider7_ValueChanged(WinGen& w);
void SuperSlider8_ValueChanged(WinGen& w);
void UpDownArrows1_Up(WinGen& w);
void UpDownArrows1_Down(WinGen& w);
void UpDownArrows2_Up(WinGen& w);
void UpDownArrows2_Down(WinGen& w);
void EditField42_TextChange(WinGen& w);
void EditField43_TextChange(WinGen& w);
void CheckBox4_Action(WinGen& w);
void CheckBox5_Action(WinGen& w);
void CheckBox6_Action(WinGen& w);
void PopupMenu2_Change(WinGen& w);
void PopupMenu3_Change(WinGen& w);
void EditField2_TextChange(WinGen& w);
void EditField2_GotFocus(WinGen& w);
void PopupMenu8_Change(WinGen& w);
void CheckBox60_Action(WinGen& w);
void AquaButton36_Action(WinGen& w);
// The function attached to the annotation (its tab): its kind's global style, its own colour.
void SmartColorWell24_ColorChange(WinGen& w, const fw::Color& c);
void SuperSlider15_ValueChanged(WinGen& w);
void AquaButton51_Action(WinGen& w);
void SuperSlider16_ValueChanged(WinGen& w);
void CheckBox2_Action(WinGen& w);
void SmartColorWell25_ColorChange(WinGen& w, const fw::Color& c);
// The inspector's page change: the note page's "T" and arrow tabs by the annotation's kind, the focus taken
// from the fields.
void PagePanel1_Change(WinGen& w);
// The slider gesture's single undo step, once the button is up.
void tHistoAnno_Action(WinGen& w);

}  // namespace manipAnno

// Made with the main window after its inspector, whose controls the table's handlers are bound to (brancher).
struct ManipulateursAnno {
    void brancher(WinGen& w);
    // The annotation the pages were filled with, in its view's table (id 0: none): the one the handlers write.
    cycleAnno::Cible affichee;
};
