// The inspector's pages draw their labels within their boxes from their first paint on, though a hidden page's
// labels are fitted only as the page first shows: by a tab of another page, by the panel set from the menus and
// keys, by a slide chosen.

#include "app/MenuFixture.h"
#include "support/ControlHost.h"

#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/InspecteurPages.h"

#include "framework/ui/StaticText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class LibellesPagesTest : public orvtest::MenuProjetTest {};

// Whether each label's text, as drawn at its first paint, lay within its box.
struct Espion : QObject {
    std::map<const QObject*, fw::StaticText*> libelles;
    std::map<const fw::StaticText*, bool> entierAuPremierPaint;
    std::map<const fw::StaticText*, int> largeurAuPremierPaint;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint) return false;
        const auto it = libelles.find(o);
        if (it != libelles.end() && !entierAuPremierPaint.count(it->second)) {
            const fw::StaticText* l = it->second;
            entierAuPremierPaint[l] = QFontMetrics(l->label()->font()).horizontalAdvance(l->shownText()) <= l->Width();
            largeurAuPremierPaint[l] = l->Width();
        }
        return false;
    }
};

TEST_F(LibellesPagesTest, EachPagesLabelsAreWholeAtItsFirstPaintWhicheverRoadShowsIt)
{
    WinGen& w = WinGen::instance();
    fw::PagePanel& panneau = w.inspecteur.PagePanel1;
    const int premiere = panneau.Value();
    Espion espion;
    std::map<const fw::StaticText*, int> largeurs;  // before any page shows
    std::map<int, std::vector<fw::StaticText*>> parPage;
    for (int k = 0; k < w.ControlCount(); ++k) {
        auto* l = dynamic_cast<fw::StaticText*>(w.Control(k));
        if (!l || l->Parent() != &panneau || l->Multiline() || l->Text().isEmpty()) continue;
        parPage[l->PanelIndex()].push_back(l);
        largeurs[l] = l->Width();
        // Longer than any room a hidden page's label has: fitted, it draws smaller or elided within its box.
        if (l->PanelIndex() != premiere) l->setText(l->Text() + QStringLiteral(" ") + l->Text() + QStringLiteral(" ") + l->Text());
        espion.libelles[l->label()] = l;
        l->label()->installEventFilter(&espion);
    }
    w.Show();
    std::set<int> montrees{premiere};
    // Until the page's shown labels are painted (those of a cut page's foot may wait for its scrolling).
    const auto peinte = [&](int page) {
        return orvtest::runUntil([&] {
            for (fw::StaticText* l : parPage[page])
                if (l->isShown() && espion.entierAuPremierPaint.count(l)) return true;
            return parPage[page].empty();
        });
    };
    ASSERT_TRUE(peinte(premiere));

    // The tabs and switches: a press on one page brings up another, first shown so; the page of the tab is
    // brought up as the menus and keys set the panel.
    int parOnglet = 0;
    for (const InspecteurPages::Onglet& o : InspecteurPages::onglets()) {
        const int montre = o.montre - 1;
        if (montrees.count(montre)) continue;
        auto* b = dynamic_cast<AquaButton*>(w.control(QString::fromLatin1(o.bouton)));
        ASSERT_TRUE(b && b->widget()) << o.bouton;
        gen::setPagePanel1(o.page - 1);
        if (montrees.insert(o.page - 1).second) { EXPECT_TRUE(peinte(o.page - 1)) << o.page; }
        if (!b->isShown() || !b->isEffectivelyEnabled()) continue;
        orvtest::sendMouse(b->widget(), QEvent::MouseButtonPress, 5, 5);
        orvtest::sendMouse(b->widget(), QEvent::MouseButtonRelease, 5, 5);
        if (panneau.Value() != montre) continue;  // a highlighted tab does nothing
        montrees.insert(montre);
        ++parOnglet;
        EXPECT_TRUE(peinte(montre)) << o.bouton;
    }
    EXPECT_GT(parOnglet, 2) << "pages brought up by their tabs";
    // The slide page, as a slide chosen brings it up; then every other page as the menus and keys set it.
    if (!montrees.count(5)) {
        w.AffProprDiapo(w.diapo);
        gen::setPagePanel1(5);
        montrees.insert(5);
        EXPECT_TRUE(peinte(5));
    }
    for (int page = 0; page < panneau.PageCount(); ++page) {
        if (montrees.count(page)) continue;
        gen::setPagePanel1(page);
        montrees.insert(page);
        EXPECT_TRUE(peinte(page)) << page + 1;
    }

    // A label given room by its page's fit grew into it; it had, and drew within it, at its first paint.
    int agrandis = 0;
    for (const auto& [l, entier] : espion.entierAuPremierPaint) {
        if (l->Width() <= largeurs[l]) continue;
        ++agrandis;
        EXPECT_TRUE(entier && espion.largeurAuPremierPaint[l] == l->Width())
            << l->Name().toStdString() << " \"" << l->Text().toStdString() << "\" on page " << l->PanelIndex() + 1
            << " drawn past its box at its first paint";
    }
    EXPECT_GT(agrandis, 20);
    for (const auto& [o, l] : espion.libelles) l->label()->removeEventFilter(&espion);
}

}  // namespace
