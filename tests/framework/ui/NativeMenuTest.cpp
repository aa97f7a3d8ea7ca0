// The native menu wrapper over QMenu: items, marks, styles, submenus and their ids, the pop-up's report,
// the shared lifetime of a menu held by several wrappers, and failures reported by event.

#include "framework/ui/NativeMenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using fw::MacMenu;

// Exercises the wrapper over QMenu through item edits, failures, submenus and pop-ups, checking
// results both through the wrapper and on the native menu. Failed calls arrive by the MacOSError
// event, which the fixture turns into a list of these records, so tests can check their order and
// number. The pop-up is a static function that tests replace with a search by caption, and the
// fixture saves and restores it around each test.
struct Erreur {
    QString op, fn;
    int status;
};

class NativeMenuTest : public ::testing::Test {
protected:
    void SetUp() override { ancien = MacMenu::PopUpMenuSelect; }
    void TearDown() override { MacMenu::PopUpMenuSelect = ancien; }
    // The handler captures the fixture and must be set before the calls expected to fail; several
    // menus may feed the same list.
    void ecouter(MacMenu& m) { m.MacOSError = [this](const QString& o, const QString& f, int s) { erreurs.push_back({o, f, s}); }; }
    // The pop-up answers with the item of that text, searched in the shown menu and its submenus.
    static void choisir(const QString& texte)
    {
        // The text is captured by value because the function stays installed after choisir has
        // returned.
        MacMenu::PopUpMenuSelect = [texte](QMenu& m, const QPoint&) -> QAction* {
            // A std::function so that it can call itself. The search is depth first, testing an
            // item's own caption before its submenu; null means nothing was chosen.
            std::function<QAction*(QMenu*)> f = [&](QMenu* menu) -> QAction* {
                for (QAction* a : menu->actions()) {
                    if (a->text() == texte) return a;
                    if (a->menu())
                        if (QAction* b = f(a->menu())) return b;
                }
                return nullptr;
            };
            return f(&m);
        };
    }
    std::function<QAction*(QMenu&, const QPoint&)> ancien;
    std::vector<Erreur> erreurs;
};

TEST_F(NativeMenuTest, ItemsAreNumberedFromOneAndInsertPlacesAtThatNumber)
{
    MacMenu m;
    // The id of a menu not yet attached; attaching it as a submenu replaces it.
    EXPECT_EQ(m.MenuID(), 37);
    m.Append("b");
    // The list grows as b, then a b, then a b c, then a b b2 c. Count() + 1 is a valid position,
    // meaning after the last item.
    m.Insert(1, "a");                // top
    m.Insert(m.Count() + 1, "c");    // after the last
    m.Insert(3, "b2");
    ASSERT_EQ(m.Count(), 4);
    const char* attendu[] = {"a", "b", "b2", "c"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Text(i + 1), attendu[i]);
    // With a second argument Text sets the caption, with one it reads it; the other item
    // properties follow the same pattern.
    m.Text(2, "B");
    m.Remove(3);
    EXPECT_EQ(m.Count(), 3);
    EXPECT_EQ(m.Text(2), "B");
    EXPECT_EQ(m.Text(3), "c");
}

TEST_F(NativeMenuTest, MarksStylesAndIndentOfOneItem)
{
    MacMenu m;
    m.Append("un");
    m.Append("deux");
    m.Checked(1, true);
    EXPECT_TRUE(m.Checked(1));
    EXPECT_FALSE(m.Checked(2));
    m.Checked(1, false);
    EXPECT_FALSE(m.Checked(1));
    m.Enabled(2, false);
    EXPECT_FALSE(m.Enabled(2));
    EXPECT_TRUE(m.Enabled(1));
    m.Bold(1, true);
    m.Italic(1, true);
    EXPECT_TRUE(m.Bold(1));
    m.Bold(1, false);  // leaves it italic
    EXPECT_FALSE(m.Bold(1));
    EXPECT_TRUE(m.Italic(1));
    EXPECT_FALSE(m.Underline(1));
    m.Indent(2, 2);
    EXPECT_EQ(m.Indent(2), 2);
    // Indent replaces the earlier value instead of adding to it: after 2 then 1 the caption has
    // two spaces, the width of one step. Item 2 is index 1 in the Qt list.
    m.Indent(2, 1);
    EXPECT_EQ(m.native()->actions()[1]->text(), "  deux");
    m.TextSize(15);
    m.TextFont("");  // the system font, size kept
    EXPECT_EQ(m.TextSize(), 15);
}

TEST_F(NativeMenuTest, FailuresAreReportedAndGiveNeutralValues)
{
    MacMenu m;
    ecouter(m);
    m.Append("seul");
    // Only item 1 exists, so 5, 0 and 9 all miss. Each call reports once and returns an empty
    // value: no text, false, null.
    EXPECT_EQ(m.Text(5), QString());
    EXPECT_FALSE(m.Enabled(0));
    EXPECT_EQ(m.Submenu(9), nullptr);
    // Item 1 does exist, so this failure comes from the icon argument.
    m.Icon(1, "abc");
    // An assertion, because the checks below index the first four records.
    ASSERT_EQ(erreurs.size(), 4u);
    EXPECT_EQ(erreurs[0].op, "GetText");
    EXPECT_EQ(erreurs[0].fn, "CopyMenuItemTextAsCFString");
    EXPECT_EQ(erreurs[0].status, MacMenu::kMenuItemNotFound);
    EXPECT_EQ(erreurs[1].op, "GetEnabled");
    EXPECT_EQ(erreurs[2].op, "GetSubmenu");
    EXPECT_EQ(erreurs[3].op, "SetIcon");
    // Operations that pass silently on a missing item.
    m.Checked(7, true);
    m.Bold(7, true);
    m.Remove(7);
    EXPECT_EQ(erreurs.size(), 4u);

    // A wrapper around no menu at all: reads give neutral values, and Append does nothing.
    MacMenu vide(nullptr);
    ecouter(vide);
    EXPECT_TRUE(vide.isEmpty());
    EXPECT_EQ(vide.native(), nullptr);
    EXPECT_EQ(vide.Count(), 0);
    vide.Append("x");
    EXPECT_EQ(vide.Count(), 0);
    EXPECT_FALSE(vide.Checked(1));
    EXPECT_EQ(vide.Text(1), QString());
    EXPECT_EQ(erreurs.size(), 5u);  // Text passes the empty reference on and fails
}

TEST_F(NativeMenuTest, SubmenusTakeTheAttachingWrappersCounterAndLiveWithTheirHolders)
{
    // Watches the native menu without keeping it alive, and turns null when the menu is deleted.
    QPointer<QMenu> natif;
    {
        MacMenu racine;
        racine.Append("a");
        racine.Append("b");
        auto s1 = std::make_unique<MacMenu>();
        s1->Append("s1");
        MacMenu s2;
        s2.Append("s2");
        // Attaching numbers the submenu from racine's own counter, 1 and then 2. The null and
        // empty attachments below use up no number, so the counter stays at 2 and s2 stays
        // attached.
        racine.Submenu(1, s1.get());
        racine.Submenu(2, &s2);
        racine.Submenu(2, nullptr);          // nothing
        MacMenu vide(nullptr);
        racine.Submenu(2, &vide);             // nothing
        EXPECT_EQ(racine.LastMenuIDAssigned(), 2);
        EXPECT_EQ(s1->MenuID(), 1);
        EXPECT_EQ(s2.MenuID(), 2);
        natif = s1->native();
        s1.reset();  // the parent menu still holds it
        ASSERT_TRUE(natif);
        // Each read returns a new wrapper around the same QMenu, so identity has to be compared
        // through native().
        auto lu1 = racine.Submenu(1);
        auto lu2 = racine.Submenu(1);
        ASSERT_TRUE(lu1 && lu2);
        EXPECT_NE(lu1.get(), lu2.get());
        EXPECT_EQ(lu1->native(), lu2->native());
        EXPECT_EQ(lu1->Text(1), "s1");
        // The counter belongs to the wrapper, not to the menu, so a fresh wrapper starts again at
        // 0.
        EXPECT_EQ(lu1->LastMenuIDAssigned(), 0);
        EXPECT_EQ(racine.Submenu(1)->MenuID(), 1);

        // The Duplicate tag asks for a separate native menu, so renaming an item in the copy
        // leaves racine as it was.
        MacMenu copie(racine, MacMenu::Duplicate{});
        EXPECT_NE(copie.native(), racine.native());
        EXPECT_EQ(copie.Count(), 2);
        copie.Text(1, "changé");
        EXPECT_EQ(racine.Text(1), "a");
    }
    // The block's end released racine as well as lu1 and lu2, which also held this submenu.
    EXPECT_FALSE(natif);  // freed with its last holder
}

TEST_F(NativeMenuTest, ShowReportsTheChosenItemWithTheWrapperOfItsMenu)
{
    MacMenu racine;
    racine.Append("a");
    racine.Append("b");
    MacMenu sous;
    sous.Append("x");
    sous.Append("y");
    racine.Submenu(2, &sous);
    // item is the number within the menu that holds the choice: "y" is 2 in sous, not a position
    // counted across the whole tree.
    struct Cas { const char* choix; bool raciene; int item; };
    const Cas cas[] = {{"a", true, 1}, {"y", false, 2}};
    for (const Cas& c : cas) {
        choisir(c.choix);
        int recu = 0;
        QMenu* menu = nullptr;
        MacMenu* wrapper = nullptr;
        // Set on racine alone, yet it also receives choices made in sous. The wrapper's address is
        // kept only for comparison, while the native menu is read during the call.
        racine.Action = [&](MacMenu& m, int item) { recu = item; menu = m.native(); wrapper = &m; };
        racine.Show(10, 10);
        EXPECT_EQ(recu, c.item) << c.choix;
        EXPECT_EQ(menu, c.raciene ? racine.native() : sous.native()) << c.choix;
        EXPECT_EQ(wrapper == &racine, c.raciene) << c.choix;
    }
    // Dismissed: no event.
    choisir("rien");
    // No item has the caption "rien", so the search returns null, as a dismissed pop-up would.
    bool appele = false;
    racine.Action = [&](MacMenu&, int) { appele = true; };
    racine.Show(0, 0);
    EXPECT_FALSE(appele);
    // The real pop-up on a headless screen: dismissed at once.
    MacMenu::PopUpMenuSelect = ancien;
    racine.Show(0, 0);
    EXPECT_FALSE(appele);
}

}  // namespace
