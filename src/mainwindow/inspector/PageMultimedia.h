#pragma once
// The multimedia item page of the inspector: the title, whether it is drawn, the colour, the drawn size and
// the layer of the item the page was filled with (WinGenInspecteur::multimediaAffiche: element 0 of
// WinGen.multiSelect then). Each control stores its value in one column of the item's row of `multimedia`,
// mirrors it in dict::multiProprietes, repaints the view shown (plan or sonogram) and takes one undo step. The page is filled by WinGen.AffProprMultimedia, its layer pop-up by
// WinGen.updateListeCalque; while they fill (affBlock) nothing is written, but for the size button.
//
// The controls are the inspector layout's (WinGenInspecteur); this file only gives them their behaviour.

namespace fw {
class Color;
}
class WinGen;

namespace pageMultimedia {

// Binds the page's controls to the handlers below.
void brancher(WinGen& w);

void SmartColorWell27_ColorChange(WinGen& w, const fw::Color& c);
void EditField51_TextChange(WinGen& w);
void CheckBox63_Action(WinGen& w);
void SuperSlider21_ValueChanged(WinGen& w);
// The size button: the slider back to the new item's size, stored even when it was already that.
void AquaButton50_Action(WinGen& w);
// The layer pop-up: a layer row moves the item to that layer; the last row opens the layer window.
void PopupMenu14_Change(WinGen& w);

// The size an item is made with and the size button puts back.
constexpr int kTailleDefaut = 30;

}  // namespace pageMultimedia
