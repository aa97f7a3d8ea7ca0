#pragma once
// The global part of the function page: the display style that every function naming the same row of
// fonctionGlobale shares (line colour, background, frame shape, sizes on the slides and on the sonogram,
// transparency). Each control stores one column of the style row the page shows (fonctionGlobaleClic), mirrors
// it in dict::fFonctionGlobale, rebuilds the symbols of all the style's functions and repaints; the wells, the
// boxes and the shape chooser take their undo step at once, the sliders and the size button at the end of the
// mouse gesture.
//
// The controls are the inspector layout's (InspecteurFonction, WinGenInspecteur); the page is filled by
// WinGen::AffproprFonctions. This file only gives the controls their behaviour.

namespace fw {
class Color;
}
class WinGen;

namespace styleFonction {

// Binds the style controls to the handlers below.
void brancher(WinGen& w);

void SmartColorWell12_ColorChange(WinGen& w, const fw::Color& c);
void SmartColorWell11_ColorChange(WinGen& w, const fw::Color& c);
void CheckBox44_Action(WinGen& w);
void CheckBox45_Action(WinGen& w);
bool Canvas11_MouseDown(WinGen& w, int x, int y);
void SuperSlider11_ValueChanged(WinGen& w);
void AquaButton49_Action(WinGen& w);
void SuperSlider12_ValueChanged(WinGen& w);

}  // namespace styleFonction
