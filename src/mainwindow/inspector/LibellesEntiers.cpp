/*
 * Fits the labels of one panel page into the space to their right. It gathers the page's controls
 * with those on no page, widens each one-line label up to its nearest neighbour, then shifts the
 * rule after a bold title.
 */
#include "mainwindow/inspector/LibellesEntiers.h"

#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <vector>

namespace libelles {

void garderLibellesEntiers(fw::PagePanel& panneau, int page, bool sansPage)
{
    fw::Window* w = panneau.Window();
    if (!w) return;
    const int bord = panneau.Left() + panneau.Width() - 4;
    // The page's controls and those on none, which stand beside those of every page.
    std::vector<fw::Control*> controles;
    for (int k = 0; k < w->ControlCount(); ++k)
        if (fw::Control* c = w->Control(k); c->Parent() == &panneau && (c->PanelIndex() == page || c->PanelIndex() < 0))
            controles.push_back(c);
    // True when b starts right of a and their heights overlap; bands that merely touch do not
    // count. A control on no page is a neighbour of every page's.
    const auto memeRang = [](const fw::Control* a, const fw::Control* b) {
        return a != b && (a->PanelIndex() == b->PanelIndex() || b->PanelIndex() < 0) && b->Left() > a->Left() &&
               a->Top() < b->Top() + b->Height() && b->Top() < a->Top() + a->Height();
    };
    for (fw::Control* c : controles) {
        auto* l = dynamic_cast<fw::StaticText*>(c);
        if (!l || l->Multiline() || (l->PanelIndex() < 0 && !sansPage)) continue;
        int limite = bord;
        for (const fw::Control* autre : controles)
            if (memeRang(l, autre) && !(l->Bold() && dynamic_cast<const fw::Separator*>(autre)))
                limite = std::min(limite, autre->Left() - 4);
        // Only ever widens: a label at 20 of width 60, with its neighbour at 120, gets 116 - 20 =
        // 96.
        if (limite - l->Left() > l->Width()) l->setFitWithin(limite - l->Left());
        if (!l->Bold()) continue;
        const int fin = l->Left() + QFontMetrics(l->label()->font()).horizontalAdvance(l->shownText()) + 6;
        for (fw::Control* autre : controles) {
            auto* trait = dynamic_cast<fw::Separator*>(autre);
            if (!trait || !memeRang(l, trait) || trait->isVertical() || trait->Left() >= fin) continue;
            const int droite = trait->Left() + trait->Width();
            // With fin at 106, a rule ending at 112 is hidden, while one ending at 210 becomes 104
            // wide.
            if (droite - fin < 8) {
                trait->setVisible(false);
                continue;
            }
            trait->setLeft(fin);
            trait->setWidth(droite - fin);
        }
    }
}

}  // namespace libelles
