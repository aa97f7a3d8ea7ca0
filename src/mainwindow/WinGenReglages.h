#pragma once
// The design settings a kind of control gets when the main window's layout tables create it: shared by the
// inspector's and the tool palette's tables, which give the same kinds the same settings.

#include "framework/core/Color.h"

#include <QString>

namespace fw {
class Canvas;
class PagePanel;
class StaticText;
}  // namespace fw
class AquaButton;
class SmartColorWell;
class SuperSlider;

namespace gen {

// The window edges a layout row's "LTRB" letters name.
struct Bords {
    bool L = false, T = false, R = false, B = false;
};
Bords bordsSuivis(const char* suit);

// A drawn area that takes no focus and no tabs, its background erased before each paint.
void reglerCanvas(fw::Canvas& c);
// A page panel with its page count, showing its first page.
void reglerPanneau(fw::PagePanel& p, int pages);
// A label in its font, size, colour and alignment; neither italic nor underlined.
void reglerLabel(fw::StaticText& s, int alignement, fw::Color couleur, bool multiligne, const QString& police,
                 double taille, bool gras);
// A colour well of the layouts: margin 3, no dimming, no colour drags.
void reglerCouleur(SmartColorWell& s);
// A small, live, round slider without ticks.
void reglerCurseur(SuperSlider& s, int minimum, int maximum, int valeur, bool inverse);
// An enabled push button on the inspector's grey, in its font.
void reglerAqua(AquaButton& a, const QString& police, int taille);

}  // namespace gen
