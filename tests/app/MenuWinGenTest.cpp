// The menu bar's structure, shortcuts and the binding of its 71 command names.
#include "app/App.h"
#include "app/MenuWinGen.h"
#include "support/TestEnv.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradMenuWinGen.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinOpen.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>

namespace {

// Some tests build a MenuWinGen of their own, others create the App to get its bar and its bound
// commands. The clean-up serves both.
class MenuBarTest : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        // Runs before the base class takes down the test's home, so the App does not outlive it.
        // It is also reached when a test made no App, or has already destroyed it.
        App::destroy();
        TempHomeTest::TearDown();
    }
};

// One expected item, read by the structure test as "the item at this position of this menu has
// this name, caption and shortcut".
struct Ligne {
    const char* menu;     // the menu (or submenu parent) that holds the item
    // Menu items are indexed from 0, so the test takes one off: FileQuit at position 1 is Item(0).
    int position;         // from 1, separators counted
    const char* nom;
    QString texte;        // "-" for a separator
    // Empty when the item has no shortcut, never null: the test reads its first character to tell.
    const char* raccourci;
};

// The expected bar, row by row. The captions come from the text functions at each call, so the
// table and the bar must be made under the same language. The six top menus have no row; the two
// submenu parents have one, and their children name them as their menu.
std::vector<Ligne> structure()
{
    // The framework's item keeps "-" as its text. The Qt action behind it shows none, which the
    // Linux placement test checks.
    const QString sep = QStringLiteral("-");
    return {
        {"FileMenu", 1, "FileQuit", tradWinOpen::Tquitter(), "Cmd+Q"},
        {"FileMenu", 2, "preferences", tradMenu::Tpreferences(), ""},
        {"FileMenu", 3, "Mapropos", tradMenuWinGen::Tapropos(), ""},
        {"FileMenu", 4, "Mnouveau", tradMenu::Tnouveau(), "Cmd+N"},
        {"FileMenu", 5, "UntitledSeparator12", sep, ""},
        {"FileMenu", 6, "mEnrSous", tradMenuWinGen::Tss(), "Cmd+Shift+S"},
        {"FileMenu", 7, "UntitledSeparator2", sep, ""},
        {"FileMenu", 8, "Mexporter", tradMenuWinGen::tf3(), "Cmd+E"},
        {"FileMenu", 9, "mExporterG", tradMenuWinGen::tf8(), "Cmd+G"},
        {"FileMenu", 10, "mImportMusicXML", QStringLiteral("Importer un fichier MusicXML…"), ""},
        {"FileMenu", 11, "UntitledSeparator3", sep, ""},
        {"FileMenu", 12, "Mimprimer", tradMenu::Timprimer(), "Cmd+P"},
        {"EditMenu", 1, "Mannuler", tradGeneral::Tannuler(), "Cmd+Z"},
        {"EditMenu", 2, "Mretablir", tradMenuWinGen::Te4(), "Cmd+R"},
        {"EditMenu", 3, "UntitledSeparator1", sep, ""},
        {"EditMenu", 4, "Mcopier", tradMenuWinGen::Tcopier(), "Cmd+C"},
        {"EditMenu", 5, "Mcoller", tradMenuWinGen::Tcoller(), "Cmd+V"},
        {"EditMenu", 6, "Msupprimer", tradGeneral::Tsupprimer(), "Cmd+X"},
        {"EditMenu", 7, "UntitledSeparator4", sep, ""},
        {"EditMenu", 8, "MdiapoAdd", tradMenuWinGen::Te1(), "Cmd+D"},
        {"EditMenu", 9, "mCurseur", tradWinGen::Tcurseur(), ""},
        {"mCurseur", 1, "mCurseurAdd", tradMenuWinGen::Te5(), "Cmd+U"},
        {"mCurseur", 2, "mCurseurRapide", tradMenuWinGen::Tcurs2(), ""},
        {"EditMenu", 10, "MmarqueurAdd", tradMenuWinGen::Te2(), "Cmd+M"},
        {"EditMenu", 11, "UntitledSeparator11", sep, ""},
        {"EditMenu", 12, "addimage", tradMenu::Timage(), "Cmd+I"},
        {"EditMenu", 13, "mCalques", tradWinGen::TmodifierCalque(), ""},
        {"EditMenu", 14, "mRapport", tradMenuWinGen::Tmr(), ""},
        {"EditMenu", 15, "UntitledSeparator7", sep, ""},
        {"EditMenu", 16, "mAjBiblio", tradMenuWinGen::TajBiblio(), ""},
        {"EditMenu", 17, "MimportBiblio", tradMenuWinGen::TimportBiblio(), ""},
        {"EditMenu", 18, "UntitledSeparator16", sep, ""},
        {"EditMenu", 19, "mEditSona", tradMenu::Tplan3(), ""},
        {"navigation", 1, "Mlecture", tradMenuWinGen::Tn1(), ""},
        {"navigation", 2, "Mstop", tradMenu::TMenuStop(), ""},
        {"navigation", 3, "UntitledSeparator13", sep, ""},
        {"navigation", 4, "mNav", tradMenu::Tnav(), ""},
        {"navigation", 5, "UntitledSeparator0", sep, ""},
        {"navigation", 6, "mGotoCurseur", tradMenuWinGen::Tgoto1(), ""},
        {"navigation", 7, "mMarqueurEC", tradMenuWinGen::TmarqueurEC(), ""},
        {"navigation", 8, "UntitledSeparator10", sep, ""},
        {"navigation", 9, "MdiapoSuivante", tradInspecteur::Ta4(), ""},
        {"navigation", 10, "MdiapoPrec", tradInspecteur::Ta1(), ""},
        {"navigation", 11, "MmarqueurSuiv", tradInspecteur::Ta6(), ""},
        {"navigation", 12, "MmarqueurPrec", tradInspecteur::Ta3(), ""},
        {"navigation", 13, "McurseurSuiv", tradInspecteur::Ta5(), ""},
        {"navigation", 14, "McurseurPrec", tradInspecteur::Ta2(), ""},
        {"affichage", 1, "mAffMaqueur", tradMenuWinGen::Taff7(), ""},
        {"affichage", 2, "mAffFonction", tradMenuWinGen::Taff20(), ""},
        {"affichage", 3, "mAffAnno", tradMenuWinGen::Taff19(), ""},
        {"affichage", 4, "mAffCurseur", tradMenuWinGen::Taff13(), ""},
        {"affichage", 5, "mAffImage", tradMenuWinGen::Taff15(), ""},
        {"affichage", 6, "UntitledSeparator9", sep, ""},
        {"affichage", 7, "mExtrait", tradMenuWinGen::Text1(), ""},
        {"affichage", 8, "UntitledSeparator8", sep, ""},
        {"affichage", 9, "MaffDiapo", tradWinGen::Tdiapositive(), ""},
        {"affichage", 10, "MaffScenario", tradWinGen::Tscenario(), ""},
        {"affichage", 11, "mInterpo", tradMenuWinGen::Tinterpo(), ""},
        {"affichage", 12, "tradMenuWinGenTaff1tradMenuWinGenTg1", tradInspecteur::Tguides(), ""},
        {"tradMenuWinGenTaff1tradMenuWinGenTg1", 1, "MafficheGuides", tradMenuWinGen::Tg2(), ""},
        {"tradMenuWinGenTaff1tradMenuWinGenTg1", 2, "MsupprGuides", tradMenuWinGen::Tg4(), ""},
        {"affichage", 13, "mBiblio", tradMenu::Tbiblio(), ""},
        {"affichage", 14, "mBiblioImage", tradMenu::TbiblioImage(), ""},
        {"affichage", 15, "mGraphic", tradMenu::Tanalyse(), ""},
        {"affichage", 16, "mStatistiques", QStringLiteral("Statistiques"), ""},
        {"affichage", 17, "mSonagram", tradMenu::Tplan3(), ""},
        {"affichage", 18, "tradMenuWinGenTaff1Espace", QStringLiteral("Espace"), ""},
        {"affichage", 19, "UntitledSeparator6", sep, ""},
        {"affichage", 20, "Minfo", tradMenuWinGen::Tinfo(), ""},
        {"affichage", 21, "mediaA", tradMenuWinGen::Tm1(), ""},
        {"affichage", 22, "UntitledSeparator", sep, ""},
        {"affichage", 23, "MaffversPleinEcran", tradMenuWinGen::Taff5(), ""},
        {"affichage", 24, "UntitledSeparator14", sep, ""},
        {"affichage", 25, "mVideo", tradMenuWinGen::Tmovie(), ""},
        {"mRessources", 1, "mPartition1", tradMenuWinGen::Tres2(), ""},
        {"mRessources", 2, "mMP32", tradMenuWinGen::Tres3(), ""},
        {"MAide", 1, "Mmanuel", tradMenuWinGen::Tmanuel(), ""},
        {"MAide", 2, "mNouveaute", tradMenuWinGen::Taide2(), ""},
        {"MAide", 3, "mSuivi", tradGeneral::Tsuiv(), ""},
        {"MAide", 4, "Mraccourcis", tradMenuWinGen::Traccourcis(), ""},
        {"MAide", 5, "UntitledSeparator15", sep, ""},
        {"MAide", 6, "mDebogue", tradGeneral::Tdebug(), ""},
        {"MAide", 7, "UntitledSeparator5", sep, ""},
        {"MAide", 8, "Msite", tradMenuWinGen::Tsite(), ""},
        {"MAide", 9, "mDidacticiel", tradMenuWinGen::Tdidact(), ""},
        {"MAide", 10, "mMail", QStringLiteral("Envoyer un rapport de bogue par Internet"), ""},
    };
}

// Checks the bar in two ways: a walk over all items for totals and uniqueness, then a lookup of
// each row by position and by name. Together they catch an item that is missing, added, moved or
// named twice.
TEST_F(MenuBarTest, SixMenusHoldEveryItemAtItsPlaceWithItsCaptionAndShortcut)
{
    MenuWinGen bar;
    const char* menus[] = {"FileMenu", "EditMenu", "navigation", "affichage", "mRessources", "MAide"};
    const QString titres[] = {tradInspecteur::Tbiblio2(), tradMenuWinGen::Tedition(), tradMenu::Tnav(),
                              tradMenu::Taffichage(), tradMenuWinGen::Tres1(), tradMenuWinGen::Taide()};
    // Asserted first, as the loop below reads six items by index.
    ASSERT_EQ(bar.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bar.Item(i)->Name(), menus[i]);
        EXPECT_EQ(bar.Item(i)->Text(), titres[i]);
    }

    // Counted over the whole tree, the top menus and the submenus' items included.
    int tous = 0, separateurs = 0;
    std::set<QString> noms;
    std::set<QString> raccourcis;
    bar.forEach([&](fw::MenuItem& m) {
        ++tous;
        if (m.isSeparator()) ++separateurs;
        EXPECT_TRUE(noms.insert(m.Name()).second) << "name twice: " << m.Name().toStdString();
        EXPECT_FALSE(m.Checked()) << m.Name().toStdString();
        // Items without a shortcut are skipped, since they would all collide on the empty text in
        // the set.
        if (!m.KeyboardShortcut().isEmpty()) {
            EXPECT_TRUE(raccourcis.insert(m.KeyboardShortcut()).second) << m.KeyboardShortcut().toStdString();
        }
        // Undo and redo depend on the history, so the refresh must not turn them on by itself.
        // Every other item starts enabled and is greyed by the pass when needed.
        const bool sansAuto = m.Name() == "Mannuler" || m.Name() == "Mretablir";
        EXPECT_EQ(m.AutoEnable(), !sansAuto) << m.Name().toStdString();
    });
    // 6 top menus and the 86 rows of structure(): 12 in FileMenu, 21 in EditMenu with its submenu,
    // 14 in navigation, 27 in affichage with its submenu, 2 in mRessources and 10 in MAide.
    EXPECT_EQ(tous, 92);
    EXPECT_EQ(separateurs, 18);

    const auto lignes = structure();
    // 92 - 6 = 86. An item added to the bar without a row here fails at this line, even though the
    // loop below would not see it.
    EXPECT_EQ(lignes.size(), std::size_t(tous - 6));
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(l.nom);
        // Finds submenu parents such as mCurseur as well as the top menus, so one lookup serves
        // both kinds of row.
        fw::MenuItem* parent = bar.Child(l.menu);
        ASSERT_NE(parent, nullptr);
        fw::MenuItem* m = parent->Item(l.position - 1);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Name(), l.nom);
        EXPECT_EQ(m->Text(), l.texte);
        EXPECT_EQ(m->KeyboardShortcut(), l.raccourci);
        EXPECT_EQ(bar.Child(l.nom), m) << "found by name at any depth";
        // For a shortcut, the key sequence Qt receives must agree with the text too, not only the
        // text kept by the item.
        if (*l.raccourci) {
            EXPECT_EQ(m->keySequence(), fw::shortcutFromText(l.raccourci));
        }
    }
    // Cmd becomes Ctrl.
    EXPECT_EQ(bar.Child("mEnrSous")->keySequence(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // The three application-menu items take their Qt roles; the others none.
    EXPECT_EQ(bar.Child("FileQuit")->action()->menuRole(), QAction::QuitRole);
    EXPECT_EQ(bar.Child("preferences")->action()->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(bar.Child("Mapropos")->action()->menuRole(), QAction::AboutRole);
    // One ordinary item stands for the rest. Without NoRole, Qt may guess a role from an action's
    // text and move it into the application menu on macOS.
    EXPECT_EQ(bar.Child("Mnouveau")->action()->menuRole(), QAction::NoRole);
    // The action carries the item's name, so it can be found through Qt's object tree.
    EXPECT_EQ(bar.Child("Msupprimer")->action()->objectName(), "Msupprimer");
    // The start window's bar is empty.
    EXPECT_EQ(MenuWinOpen().Count(), 0);
}

// The framework's order and the order shown are two things: structure() has FileQuit at position 1
// of FileMenu, while the QMenu built from it shows its action last. This test reads the QMenu
// actions, the other one the items.
TEST_F(MenuBarTest, QuitPreferencesAndAboutShowWhereALinuxUserLooksForThem)
{
    // With an application menu the platform places these three items itself, so the places below
    // would not hold.
    if (fw::MenuBar::hasApplicationMenu()) GTEST_SKIP() << "the platform has an application menu";
    MenuWinGen bar;
    const auto dernier = [&](const char* menu) { return bar.Child(menu)->menu()->actions().back(); };
    // The list is kept in a local because both its size and an element are needed. The menu must
    // hold at least two actions.
    const auto avantDernier = [&](const char* menu) {
        const auto actions = bar.Child(menu)->menu()->actions();
        return actions[actions.size() - 2];
    };
    EXPECT_EQ(dernier("FileMenu"), bar.Child("FileQuit")->action());
    EXPECT_EQ(dernier("FileMenu")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // preferences belongs to FileMenu in the item tree but is shown at the end of EditMenu; in the
    // same way Mapropos is shown in MAide.
    EXPECT_EQ(dernier("EditMenu"), bar.Child("preferences")->action());
    EXPECT_EQ(dernier("MAide"), bar.Child("Mapropos")->action());
    for (const char* menu : {"FileMenu", "EditMenu", "MAide"}) EXPECT_TRUE(avantDernier(menu)->isSeparator()) << menu;
    // Fichier no longer opens with them: it starts with New/Open.
    EXPECT_EQ(bar.Child("FileMenu")->menu()->actions().front(), bar.Child("Mnouveau")->action());
    // No separator of any menu shows a text.
    bar.forEach([](fw::MenuItem& m) {
        // Plain items have no QMenu. Only the top menus and the submenus have actions to look
        // through.
        if (!m.menu()) return;
        for (QAction* a : m.menu()->actions())
            EXPECT_TRUE(!a->isSeparator() || a->text().isEmpty()) << m.Name().toStdString();
    });
}

// Checks the table itself first, then the binding made by the App. The table is compared in order,
// so a command added in the middle shifts all the entries after it and is reported at each.
TEST_F(MenuBarTest, SeventyNamesAreBoundEachToTheMethodOfItsName)
{
    const char* attendus[] = {
        "Mapropos",      "raccourcis",     "manuel",         "site",          "preferences",  "MsupprGuides",
        "MaffPleinEcran", "MaffScenario",  "MaffDiapo",      "FileQuit",      "McurseurPrec", "McurseurSuiv",
        "MdiapoAdd",     "MdiapoPrec",     "MdiapoSuivante", "Mlecture",      "Mmanuel",      "MmarqueurAdd",
        "MmarqueurPrec", "MmarqueurSuiv",  "Mraccourcis",    "Msite",         "Mstop",        "Mnouveau",
        "Msupprimer",    "Mimprimer",      "Mexporter",      "MaffversPleinEcran", "Mcopier", "Mcoller",
        "addimage",      "MafficheGuides", "Minfo",          "MimportBiblio", "mediaA",       "Mannuler",
        "Mretablir",     "mGraphic",       "mCurseurAdd",    "mAffMaqueur",   "mAffFonction", "mAffAnno",
        "mAffCurseur",   "mAffImage",      "mExtrait",       "mGotoCurseur",  "mBiblio",      "mAjBiblio",
        "mInterpo",      "mMarqueurEC",    "mCurseurRapide", "mMail",         "mSuivi",       "mCalques",
        "mRapport",      "mEnrSous",       "mBiblioImage",   "mNav",          "mPartition1",  "mMP32",
        "mSupprimer2",   "mNouveaute",     "mExporterG",     "mDidacticiel",  "mVideo",       "mDebogue",
        "mSonagram",     "mEditSona",      "mStatistiques",  "mOutilEspace",  "mImportMusicXML"};
    const auto& table = MenuWinGen::commandes();
    // Asserted because the loop uses one index for both lists and would run past the shorter one.
    ASSERT_EQ(table.size(), std::size(attendus));
    std::set<QString> vus;
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].nom, attendus[i]) << i;
        // A name given twice would leave one of its two handlers out of reach, since a command is
        // looked up by name alone.
        EXPECT_TRUE(vus.insert(table[i].nom).second);
        EXPECT_NE(table[i].handler, nullptr);
    }
    // Spot checks that a name reaches the method of the same name, not a neighbour's.
    const auto handler = [&](const char* n) {
        for (const auto& c : table)
            if (c.nom == n) return c.handler;
        // The cast gives both returns the same type, which the lambda needs. A name not in the
        // table yields null, which equals no method and so fails the check.
        return static_cast<bool (App::*)()>(nullptr);
    };
    // The pairs checked are those easiest to mix up: Msupprimer and mSupprimer2 differ by little,
    // mEditSona and mSonagram share a caption.
    EXPECT_TRUE(handler("Msupprimer") == &App::_Msupprimer_Action);
    EXPECT_TRUE(handler("mSupprimer2") == &App::_mSupprimer2_Action);
    EXPECT_TRUE(handler("mEditSona") == &App::_mEditSona_Action);
    EXPECT_TRUE(handler("mSonagram") == &App::_mSonagram_Action);
    EXPECT_TRUE(handler("mNav") == &App::_mNav_Action);

    // Creating the App is what binds the names. Up to here only the static table was read.
    App& a = App::create();
    for (const char* n : attendus) EXPECT_TRUE(fw::MenuHandlers::isBound(n)) << n;
    // Names compare exactly, case included.
    EXPECT_FALSE(fw::MenuHandlers::isBound("msupprimer"));
    // 65 of the names have an item (the library and MusicXML imports among them); six have none.
    int avecItem = 0;
    // Adds 1 when the bar has an item of that name, 0 when Child gives null.
    for (const char* n : attendus) avecItem += a.menuBar().Child(n) != nullptr;
    // 71 - 6 = 65. The six without an item are raccourcis, manuel, site, MaffPleinEcran,
    // mSupprimer2 and mOutilEspace; they are reached by name only.
    EXPECT_EQ(avecItem, 65);
    // Destroyed here rather than left to TearDown, so that the next line can see the binding gone
    // with the App.
    App::destroy();
    EXPECT_FALSE(fw::MenuHandlers::isBound("Msupprimer"));
}

// Replaces six commands by recorders that note their name, so the test sees which command ran
// without running the real one.
TEST_F(MenuBarTest, ShortcutsReachTheCommandOfTheirItemOnlyWhenEnabled)
{
    // Must come before the binding loop: creating the App binds its own handlers to these names,
    // and the recorders have to be the last ones bound.
    App& a = App::create();
    // Every recorder holds a reference to this one list, so it shows the order of the calls across
    // all six.
    std::vector<QString> appels;
    for (const char* n : {"Msupprimer", "Mretablir", "Mannuler", "mEditSona", "mSonagram", "FileQuit"})
        fw::MenuHandlers::bind(n, [&appels, n] {
            appels.push_back(n);
            return false;
        });
    // No project is open: Cmd+X (the deletion's, there is no cut), undo and redo are taken by their items and
    // do nothing; the quit, which needs no project, runs.
    EXPECT_TRUE(a.menuBar().triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_X)));
    // True means that an item took the keys, not that its command ran. The empty list two lines
    // below tells the two apart.
    EXPECT_TRUE(a.menuBar().triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_R)));
    EXPECT_TRUE(a.menuBar().triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    EXPECT_TRUE(appels.empty());
    // FileQuit stays enabled with no project open, so the same kind of call now reaches its
    // recorder.
    EXPECT_TRUE(a.menuBar().triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    EXPECT_EQ(appels, std::vector<QString>{"FileQuit"});
    // Two items share a caption; each runs its own command, chosen by name.
    a.menuBar().Child("mEditSona")->choose();
    // Neither of the two has a shortcut, so they are chosen directly. A lookup by caption would
    // have run the same command twice.
    a.menuBar().Child("mSonagram")->choose();
    // The earlier FileQuit is still in the list, as it is never cleared. The extra parentheses
    // keep the macro from splitting the value at its commas.
    EXPECT_EQ(appels, (std::vector<QString>{"FileQuit", "mEditSona", "mSonagram"}));
}

}  // namespace
