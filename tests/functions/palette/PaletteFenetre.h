#pragma once
// The palette window on an open project, for the tests that drive it: clicks and presses as the platform
// delivers them, what a group shows lit beside its slot, keys, the palette shown to add on a page, a function row
// stored as the palette would have, and a canvas pixel.

#include "app/MenuFixture.h"
#include "support/ControlHost.h"
#include "support/Souris.h"

#include "functions/OperationsFonctions.h"
#include "functions/palette/WinAddFonction.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <utility>

namespace palettetest {

using palette::Groupe;

class Palette : public orvtest::MenuProjetTest {
protected:
    WinAddFonction& p() { return WinAddFonction::instance(); }

    static void cliquer(fw::Control& c, int x = 5, int y = 5)
    {
        orvtest::sendMouse(c.widget(), QEvent::MouseButtonPress, x, y);
        orvtest::sendMouse(c.widget(), QEvent::MouseButtonRelease, x, y);
    }
    void presser(const char* groupe, int i) { cliquer(*p().bouton(groupe, i)); }
    // What the group shows lit, and its slot.
    std::pair<int, int> etat(const char* groupe)
    {
        const Groupe& g = *palette::groupe(groupe);
        return {p().allume(g), p().fonction[std::size_t(g.slot)]};
    }
    static void touche(QWidget* w, int cle, const QString& texte)
    {
        orvtest::frapper(w, cle, texte);
    }
    // The palette shown to add on page `page`, as a drop leaves it.
    void ouvrirAjout(int page, int mode = 1)
    {
        p().Show();
        p().coordonnees = {100.0, 50.0, 0.0};
        p().type = mode;
        p().afficherPage(page);
    }
    // A function row as the palette would have stored it, loaded into the model.
    int stocker(const fonctions::ValeursFonction& v)
    {
        WinAddFonction& w = p();
        w.coordonnees = {40.0, 30.0, 0.0};
        fonctions::ValeursFonction a = v;
        a.type = 1;
        a.x = 40.0;
        a.y = 30.0;
        return fonctions::AddFonction(a);
    }
    static fw::Color pixel(fw::Canvas& c, int x, int y)
    {
        fw::Picture pic(c.Width(), c.Height(), 32);
        fw::Graphics& g = pic.Graphics();
        g.ForeColor = fw::Color(0, 0, 0);
        g.FillRect(0, 0, c.Width(), c.Height());
        c.DrawInto(g, 0, 0);
        g.end();
        return pic.RGBSurface().Pixel(x, y);
    }
};

}  // namespace palettetest
