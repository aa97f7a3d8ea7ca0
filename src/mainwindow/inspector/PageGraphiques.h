#pragma once
// The chart page of the inspector. The chart chooser sets the page up for the chart it names: which options
// that chart uses, the rows of the Y-axis pop-up, the settings the project keeps for it in table `graphiques`,
// and which row of that table the page writes from then on (`graphiqueProprieteActuel`). Each setting control
// then stores its value in one column of that row, mirrors it in `dict::graphiques` and redraws the chart; the
// series chooser of the two-axis chart moves the page to another of its six series. Chart settings are no undo
// steps.
//
// The controls are the inspector layout's (InspecteurPages, WinGenInspecteur); this file only gives them their
// behaviour.

#include <QStringList>

namespace fw {
class Color;
}
class WinGen;

namespace pageGraphiques {

// Binds the page's controls to the handlers below.
void brancher(WinGen& w);

void PopupMenu9_Change(WinGen& w);
void PopupMenu11_Change(WinGen& w);
void PopupMenu10_Change(WinGen& w);
void SmartColorWell7_ColorChange(WinGen& w, const fw::Color& c);
void CheckBox54_Action(WinGen& w);
void CheckBox55_Action(WinGen& w);
void CheckBox56_Action(WinGen& w);
void CheckBox23_Action(WinGen& w);
void CheckBox57_Action(WinGen& w);
void SuperSlider14_ValueChanged(WinGen& w);
void SuperSlider17_ValueChanged(WinGen& w);
bool Canvas111_MouseDown(WinGen& w, int x, int y);
void AquaButton42_Action(WinGen& w);

// The values the Y-axis pop-up offers for a chart: the synoptic view's (6) four, the two-axis chart's 28
// otherwise (the pop-up's rows from the window's creation).
QStringList valeursAxeY(int graphique);

// The point shape under a click in the shape chooser, 1 to 12, or 13 and more right of or below the twelve.
int formeSousClic(int x, int y);

}  // namespace pageGraphiques
