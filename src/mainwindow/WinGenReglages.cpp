/*
 * Puts controls into a fixed starting state by overwriting the settings named here, and leaves
 * bounds, parents and locks to the caller. The functions share no state and never call each other.
 * WinGen::appliquer passes the edge flags read here on to setLocks.
 */
#include "mainwindow/WinGenReglages.h"

#include "controls/AquaButton.h"
#include "controls/SmartColorWell.h"
#include "controls/SuperSlider.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/StaticText.h"

#include <cstring>

namespace gen {

// Letter order is free, but case counts and other characters are ignored: "RL" gives L and R true,
// T and B false, and an empty string locks no edge. suit must not be null, since strchr reads it.
Bords bordsSuivis(const char* suit)
{
    return {std::strchr(suit, 'L') != nullptr, std::strchr(suit, 'T') != nullptr, std::strchr(suit, 'R') != nullptr,
            std::strchr(suit, 'B') != nullptr};
}

void reglerCanvas(fw::Canvas& c)
{
    c.setAcceptFocus(false);
    c.setAcceptTabs(false);
    c.setEraseBackground(true);
}

void reglerPanneau(fw::PagePanel& p, int pages)
{
    p.setPageCount(pages);
    // Pages count from 0, so the last is pages - 1.
    p.setValue(0);
}

void reglerLabel(fw::StaticText& s, int alignement, fw::Color couleur, bool multiligne, const QString& police,
                 double taille, bool gras)
{
    const fw::Batch<fw::StaticText> lot(s);  // its font and look made once, not for each setting
    s.setTextAlign(alignement);
    s.setTextColor(couleur);
    s.setMultiline(multiligne);
    s.setTextFont(police);
    s.setTextSize(taille);
    s.setBold(gras);
    s.setItalic(false);
    s.setUnderline(false);
}

void reglerCouleur(SmartColorWell& s)
{
    s.Margin = 3;
    s.AlsoDimColor = false;
    s.EnableColorDrag = false;
}

void reglerCurseur(SuperSlider& s, int minimum, int maximum, int valeur, bool inverse)
{
    s.small = true;
    s.LiveScroll = true;
    s.Round = true;
    s.TickMarks = false;
    s.NumTickMarks = 0;
    s.PointsDownRight = false;
    s.AbortOnDragOut = false;
    s.reverseDirection = inverse;
    s.Minimum = minimum;
    s.Maximum = maximum;
    // Nothing here clamps valeur, so callers keep it between minimum and maximum.
    s.value = valeur;
}

void reglerAqua(AquaButton& a, const QString& police, int taille)
{
    a.setBackgroundColor(fw::Color(0xEB, 0xEB, 0xEB));
    a.setIsEnabled(true);
    a.TextFont = police;
    a.TextSize = taille;
    a.Bold = false;
    a.Italic = false;
    a.Value = false;
}

}  // namespace gen
