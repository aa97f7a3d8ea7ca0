#pragma once
// The local part of the function page (inspector page 8): when the selected function starts and ends, where its
// symbol stands and whether it is drawn in colours of its own. Each handler writes the row of the function the
// page was filled with (InspecteurFonction::fonctionAffichee) through the shared writers, puts the same values
// into its record, repaints the views that show the change and takes one undo step. Nothing is written while the page
// fills (affBlock, for the change events), while the project is locked, or for an id without a row and a record.
//
// The time fields are read-only: the arrows step the selected part and the field's own text change stores it
// while the start stays before the end; "↓" takes the play position, "↳" the end of the function that starts
// last before this one, "↵" the start of the next one.
//
// The controls are the inspector layout's (InspecteurFonction); this file only gives them their behaviour.

#include <optional>

namespace fw {
class Color;
class Database;
}  // namespace fw
class WinGen;

namespace manipFonction {

// Binds the page's time, position and colour controls to the handlers below.
void brancher(WinGen& w);

void EditField422_TextChange(WinGen& w);
void EditField431_TextChange(WinGen& w);
void UpDownArrows6_Up(WinGen& w);
void UpDownArrows6_Down(WinGen& w);
void UpDownArrows7_Up(WinGen& w);
void UpDownArrows7_Down(WinGen& w);
void BevelButton52_Action(WinGen& w);
void BevelButton53_Action(WinGen& w);
void BevelButton54_Action(WinGen& w);
void BevelButton55_Action(WinGen& w);

void EditField19_TextChange(WinGen& w);
void EditField20_TextChange(WinGen& w);
void SmartColorWell13_ColorChange(WinGen& w, const fw::Color& c);
void SmartColorWell8_ColorChange(WinGen& w, const fw::Color& c);
void CheckBox1_Action(WinGen& w);

// The neighbours' times, over every function of the project (any slide, the sonogram, times not set): the
// latest end among the functions starting strictly before `debut`, and the earliest start after `debut`
// + 0.01 s. Nothing when there is none or the select fails.
std::optional<double> finPrecedente(fw::Database& db, double debut);
std::optional<double> debutSuivant(fw::Database& db, double debut);

}  // namespace manipFonction
