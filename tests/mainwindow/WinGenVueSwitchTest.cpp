// The main window's view switch: the view drop-down at toolbar position 8, its choices (pages, flags and the
// buttons that serve in each view) and the toolbar's clicks that turn the inspector.

#include "stores/StoresFixture.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "texts/tradMenu.h"
#include "texts/tradWinGen.h"

#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

namespace {

// The helpers take the toolbar's view item by its position, 8, and choose entries by their text,
// so they depend on the bar's order and on the translated captions.
class WinGenVueSwitch : public orvtest::FenetresDemarreesTest {
protected:
    static QStringList entrees(WinGen& w)
    {
        QStringList l;
        fw::ToolItem* vue = w.palette.tbWinGen1.Item(8);
        // A missing item or menu gives an empty list, so the caller's comparison fails with a
        // message instead of a null pointer being followed.
        if (!vue || !vue->DropDownMenu()) return l;
        for (int i = 0; i < vue->DropDownMenu()->Count(); ++i) l << vue->DropDownMenu()->Item(i)->Text();
        return l;
    }
    // Chooses the drop-down's entry of that text.
    static void choisir(WinGen& w, const QString& texte)
    {
        fw::ToolItem* vue = w.palette.tbWinGen1.Item(8);
        ASSERT_TRUE(vue && vue->DropDownMenu());
        for (int i = 0; i < vue->DropDownMenu()->Count(); ++i)
            if (vue->DropDownMenu()->Item(i)->Text() == texte) {
                // Calls the bar's handler directly with the first entry of that text; no menu is
                // opened on screen.
                w.palette.tbWinGen1.DropDownMenuAction(*vue, *vue->DropDownMenu()->Item(i));
                return;
            }
        FAIL() << "no entry " << texte.toStdString();
    }
    static QString actifs(WinGen& w)
    {
        // One character per position, 0 at the left, leaving out the search field at 14. For
        // instance "11110001100000" means that 0 to 3, 7 and 8 are on and the rest are off.
        QString s;
        for (int p = 0; p <= 13; ++p) s += w.palette.tbWinGen1.Item(p)->Enabled() ? '1' : '0';
        return s;
    }
};

TEST_F(WinGenVueSwitch, TheDropDownIsAtEightAndRebuiltWholeWithOrWithoutTheSonogram)
{
    WinGen& w = WinGen::instance();
    tbWinGen& bar = w.palette.tbWinGen1;
    const QStringList deux{tradWinGen::Trech3(), tradMenu::Tanalyse()};
    const QStringList trois{tradWinGen::Trech3(), tradMenu::Tplan3(), tradMenu::Tanalyse()};
    // The index is the position and the names follow no numeric order: ToolItem21, the view
    // drop-down, stands at 8.
    const char* noms[] = {"ToolItem1", "ToolItem4", "ToolItem2", "ToolItem10", "ToolItem3", "ToolItem8",
                          "ToolItem19", "ToolItem6", "ToolItem21", "ToolItem5", "ToolItem17", "ToolItem7",
                          "ToolItem15", "ToolItem9", "SearchFieldToolbarItem1"};
    auto verifier = [&](const QStringList& attendues) {
        ASSERT_EQ(bar.Count(), 15);
        for (int p = 0; p < 15; ++p) EXPECT_EQ(bar.Item(p)->Name(), QString::fromLatin1(noms[p])) << p;
        fw::ToolItem* vue = bar.Item(8);
        EXPECT_EQ(vue->Style(), fw::ToolStyleDropDown);
        EXPECT_EQ(vue->Caption(), tradMenu::Tplan1());
        EXPECT_TRUE(vue->Enabled());
        EXPECT_EQ(entrees(w), attendues);
    };
    // Checked before any rebuild: a fresh window starts without the sonogram entry.
    verifier(deux);
    EXPECT_EQ(w.champRecherche(), bar.Item(14));

    struct Cas { bool sona; const QStringList* attendues; };
    // Goes from two entries to three, back to two and to three again. A rebuild that added to the
    // old menu would show five entries on the first turn, and one that added items would break the
    // count of 15.
    for (const Cas& c : {Cas{true, &trois}, Cas{false, &deux}, Cas{true, &trois}}) {
        // Turned off first, so finding it on afterwards shows that the rebuild itself turned it
        // on.
        bar.Item(8)->setEnabled(false);
        w.MAJMenuPlanGraphique(true, c.sona);
        verifier(*c.attendues);
    }
}

TEST_F(WinGenVueSwitch, EachChoiceSetsPagesFlagsAndButtons)
{
    WinGen& w = WinGen::instance();
    App& a = app();
    // Puts the sonogram entry in the drop-down; without it the second case would find no entry to
    // choose.
    w.MAJMenuPlanGraphique(true, true);
    // The value memPrefSonna has to hold after each choice of the charts.
    a.eyeAnno = 2;
    struct Cas {
        QString texte;
        int page4, page1;
        bool sonna, graphique, outilsActifs;
        const char* boutons;  // positions 0 to 13; separators 1, 3, 7 untouched (on)
    };
    // The cases run on one window and each starts from the state the last one left. The charts
    // come first with sonogram mode off, then again after the sonogram view with it on. The slides
    // are chosen twice to show that repeating a choice changes nothing.
    const Cas cas[] = {
        {tradMenu::Tanalyse(), 1, 17, false, true, false, "11110001100000"},
        {tradMenu::Tplan3(), 2, 0, true, false, true, "11110001111111"},
        // The charts leave sonogram mode as it was.
        {tradMenu::Tanalyse(), 1, 17, true, true, false, "11110001100000"},
        {tradWinGen::Trech3(), 0, 0, false, false, true, "11111111111111"},
        {tradWinGen::Trech3(), 0, 0, false, false, true, "11111111111111"},
    };
    for (const Cas& c : cas) {
        // Values no view should leave in place, set again for each case so that a reset done by an
        // earlier one cannot hide a missing one.
        a.outil = 4;
        w.annoSelect = 3;
        w.curseurSelect = 2;
        choisir(w, c.texte);
        const std::string ctx = c.texte.toStdString();
        EXPECT_EQ(w.PagePanel4.Value(), c.page4) << ctx;
        EXPECT_EQ(WinGen::instance().PagePanel4.Value(), c.page4) << ctx;
        EXPECT_EQ(gen::pagePanel1(), c.page1) << ctx;
        EXPECT_EQ(a.sonnaAffichage, c.sonna) << ctx;
        EXPECT_EQ(a.graphique, c.graphique) << ctx;
        EXPECT_EQ(a.outil, -1) << ctx;
        EXPECT_EQ(actifs(w), QString::fromLatin1(c.boutons)) << ctx;
        // The waveform's drawing ending while the view shows turns on only what the view serves.
        w.finDessinWF();
        // With the charts showing, positions 4, 5 and 6 and 9 to 13 must still be off once the
        // drawing has ended.
        EXPECT_EQ(actifs(w), QString::fromLatin1(c.boutons)) << ctx << ", after the waveform's end";
        EXPECT_EQ(w.zoomDiapo.Enabled(), c.outilsActifs) << ctx;
        EXPECT_EQ(w.palette.PagePanel3.Enabled(), c.outilsActifs) << ctx;
        EXPECT_EQ(w.palette.Canvas35.Enabled(), c.outilsActifs) << ctx;
        EXPECT_EQ(w.palette.Canvas36.Enabled(), c.outilsActifs) << ctx;
        // Only the charts are held to dropping the selected annotation and cursor; for the other
        // views nothing is stated about them.
        if (c.graphique) {
            EXPECT_EQ(w.annoSelect, 0);
            EXPECT_EQ(w.curseurSelect, -1);
            EXPECT_EQ(a.memPrefSonna, 2);
        }
    }
}

TEST_F(WinGenVueSwitch, OtherItemsAndUnknownTextsDoNothing)
{
    WinGen& w = WinGen::instance();
    tbWinGen& bar = w.palette.tbWinGen1;
    // Starts from the charts, whose page is 1, because a wrongly accepted slides entry would then
    // show as page 0.
    choisir(w, tradMenu::Tanalyse());
    const QString avant = actifs(w);

    fw::MenuItem inconnu(QStringLiteral("Diapositive"));
    bar.DropDownMenuAction(*bar.Item(8), inconnu);
    fw::MenuItem diapos(tradWinGen::Trech3());
    // The right text on the wrong item: the handler has to look at which toolbar item the choice
    // came from, not only at the text.
    bar.DropDownMenuAction(*bar.Item(9), diapos);  // not the view drop-down
    EXPECT_EQ(w.PagePanel4.Value(), 1);
    EXPECT_TRUE(app().graphique);
    EXPECT_EQ(actifs(w), avant);
}

TEST_F(WinGenVueSwitch, ToolbarButtonsTurnTheInspector)
{
    WinGen& w = WinGen::instance();
    tbWinGen& bar = w.palette.tbWinGen1;
    // The library button with an annotation but not in its add form only turns the page.
    w.annoSelect = 5;
    w.libraryOK = false;
    // A separator and the drop-down itself leave the page as it was (3).
    struct Cas { const char* nom; int page; };
    // ToolItem4 is the separator at position 1 and ToolItem21 the drop-down at 8; both expect the
    // starting page.
    for (const Cas& c : {Cas{"ToolItem19", 9}, Cas{"ToolItem5", 16}, Cas{"ToolItem17", 14}, Cas{"ToolItem7", 0},
                         Cas{"ToolItem4", 3}, Cas{"ToolItem21", 3}}) {
        // Page 3 is set before each click and no button here leads to it, so a 3 afterwards means
        // that the click turned nothing.
        gen::setPagePanel1(3);
        fw::ToolItem* i = bar.item(QString::fromLatin1(c.nom));
        ASSERT_NE(i, nullptr) << c.nom;
        bar.Action(*i);
        EXPECT_EQ(gen::pagePanel1(), c.page) << c.nom;
    }
}

}  // namespace
