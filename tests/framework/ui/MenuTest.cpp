// Menus: the tree and lookups by name, shortcut texts, command binding and the enabling pass.

#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include "WinTestEvents.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds small menu bars and checks two sides of them together: the named item tree, and the Qt
// menus, actions and per-window bar widgets that follow it. A choice arrives by choose(), by a
// triggered action or by a shortcut, and ends in the item's own Action or in the command bound to
// its name. Those commands sit in a static table shared by the tests, so the fixture clears it on
// both sides of each one. Tests that change the bar after attaching it to a window or reading its
// menus rely on the Qt side being updated at once, except inside a batch.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw::MenuHandlers::clear();
        fw::MenuItem& file = bar.Append("Fichier", "FileMenu");
        // Append returns the new item, so a shortcut or a child can be chained onto it.
        file.Append("Quitter", "FileQuit").setKeyboardShortcut("Cmd+Q");
        file.Append("Nouveau/Ouvrir", "Mnouveau").setKeyboardShortcut("Cmd+N");
        file.AppendSeparator();
        file.Append("Enregistrer sous", "mEnrSous").setKeyboardShortcut("Cmd+Shift+S");
        fw::MenuItem& edit = bar.Append("Edition", "EditMenu");
        fw::MenuItem& undo = edit.Append("Annuler", "Mannuler");
        undo.setKeyboardShortcut("Cmd-Z");
        // The one item here with AutoEnable off; the enabling test needs it, beside items left at
        // the default, to see both behaviours in one pass.
        undo.setAutoEnable(false);
        fw::MenuItem& cursors = edit.Append("Curseur", "mCurseur");
        cursors.Append("Ajouter un curseur", "mCurseurAdd");
        cursors.Append("Sonagramme", "mEditSona");
        bar.Append("Affichage", "affichage").Append("Sonagramme", "mSonagram");
    }
    // Bound commands capture a test's locals by reference, so they must be gone before a later
    // test can choose an item of the same name.
    void TearDown() override { fw::MenuHandlers::clear(); }

    // gtest makes a new fixture object for each test, so changes to the tree do not carry over. As
    // a member, the bar also outlives windows declared in a test body.
    fw::MenuBar bar;
};

TEST_F(MenuTest, StructureAndLookupByNameAtAnyDepth)
{
    // Count and Item see direct children only: three top menus, whatever is nested in them.
    // Indexes start at 0, so 3 is one past the end and gives null.
    ASSERT_EQ(bar.Count(), 3);
    EXPECT_EQ(bar.Item(0)->Name(), "FileMenu");
    // A separator counts as an item: Quitter, Nouveau/Ouvrir, separator, Enregistrer sous make 4,
    // with the separator at index 2.
    EXPECT_EQ(bar.Item(0)->Count(), 4);
    EXPECT_TRUE(bar.Item(0)->Item(2)->isSeparator());
    EXPECT_EQ(bar.Item(3), nullptr);

    // Child searches the whole tree from the bar; this item lies below EditMenu and then mCurseur.
    fw::MenuItem* sub = bar.Child("mCurseurAdd");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Parent()->Name(), "mCurseur");
    EXPECT_EQ(sub->Parent()->Parent()->Name(), "EditMenu");
    EXPECT_EQ(bar.Child("mcurseuradd"), nullptr) << "names compare exactly";
    // Two items with the same caption stay apart by name.
    EXPECT_NE(bar.Child("mEditSona"), bar.Child("mSonagram"));

    // The Qt menus mirror the tree; a submenu parent shows its submenu.
    fw::MenuItem* edit = bar.Child("EditMenu");
    ASSERT_NE(edit->menu(), nullptr);
    ASSERT_EQ(edit->menu()->actions().size(), 2);
    EXPECT_EQ(edit->menu()->actions()[1]->menu(), bar.Child("mCurseur")->menu());

    // Insert and remove keep the order.
    fw::MenuItem& file = *bar.Child("FileMenu");
    // The item is handed over by unique_ptr, so the tree owns it from here. What stood at index 1
    // moves to 2, in the tree and in the Qt menu alike.
    file.Insert(1, std::make_unique<fw::MenuItem>("Imprimer", "Mimprimer"));
    EXPECT_EQ(file.Item(1)->Name(), "Mimprimer");
    EXPECT_EQ(file.Item(2)->Name(), "Mnouveau");
    EXPECT_EQ(file.menu()->actions()[1]->text(), "Imprimer");
    file.Remove(1);
    EXPECT_EQ(file.Item(1)->Name(), "Mnouveau");
    // An index out of range is ignored: 4 items, one inserted, one removed, still 4.
    file.Remove(99);
    EXPECT_EQ(file.Count(), 4);
}

TEST(MenuShortcut, OldShortcutTextsBecomeKeySequences)
{
    struct Case {
        const char* text;
        QKeySequence expected;
    };
    // Cmd maps to Qt::CTRL and Control to Qt::META. Either + or - separates the parts, and case
    // does not matter. A key alone gets Cmd, so "Z" equals "Cmd+Z", while a named modifier such as
    // Control adds no Cmd. In "Cmd+-" the last sign is the key itself. An unknown modifier voids
    // the whole text instead of leaving a bare Q.
    const Case cases[] = {
        {"Cmd+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Cmd-S", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"Cmd+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"cmd+option+x", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X)},
        {"Control+K", QKeySequence(Qt::META | Qt::Key_K)},
        {"Z", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"Cmd+-", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {"Cmd+Left", QKeySequence(Qt::CTRL | Qt::Key_Left)},
        {"", QKeySequence()},
        {"Hyper+Q", QKeySequence()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::shortcutFromText(c.text), c.expected) << c.text;
}

TEST_F(MenuTest, BindingRunsTheCommandOfTheChosenName)
{
    std::vector<std::string> ran;
    // The two items share a caption, so only the name can tell which of these commands should run.
    fw::MenuHandlers::bind("mEditSona", [&] {
        ran.push_back("edit sona");
        return true;
    });
    fw::MenuHandlers::bind("mSonagram", [&] {
        ran.push_back("view sona");
        return true;
    });
    // The result is true because a bound command ran and returned true; an item with no command
    // gives false, as Mnouveau shows below.
    EXPECT_TRUE(bar.Child("mSonagram")->choose());
    bar.Child("mEditSona")->action()->trigger();  // as a click in the menu
    EXPECT_EQ(ran, (std::vector<std::string>{"view sona", "edit sona"}));
    EXPECT_FALSE(bar.Child("Mnouveau")->choose()) << "no command bound";
    EXPECT_TRUE(fw::MenuHandlers::isBound("mSonagram"));
    EXPECT_FALSE(fw::MenuHandlers::isBound("msonagram"));

    // The item's own Action event comes first and may take the command.
    bar.Child("mSonagram")->Action = [&] {
        // Returning true marks the choice as handled, so the command bound to mSonagram is skipped
        // and the list ends at 3 entries, not 4.
        ran.push_back("own");
        return true;
    };
    bar.Child("mSonagram")->choose();
    EXPECT_EQ(ran.back(), "own");
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(MenuTest, EnablingPassRunsBeforeMenusShowAndBeforeShortcuts)
{
    fw::Window win;
    win.setMenuBar(&bar);
    win.Show();
    win.activate();

    bool canUndo = false;
    std::vector<std::string> order;
    // canUndo is captured by reference, so the test can change the answer between passes without
    // setting the handler again.
    win.EnableMenuItems = [&] {
        order.push_back("window");
        bar.Child("Mannuler")->setEnabled(canUndo);
    };
    // Runs after the window's handler, so the application can still change what the window
    // decided.
    fw::MenuHandlers::setEnableMenuItems([&] {
        order.push_back("app");
        bar.Child("mEnrSous")->setEnabled(false);
    });
    int undone = 0, saved = 0, quit = 0;
    // Counts the call and returns true in one expression, since a counter just incremented from 0
    // is above 0.
    fw::MenuHandlers::bind("Mannuler", [&] { return ++undone > 0; });
    fw::MenuHandlers::bind("mEnrSous", [&] { return ++saved > 0; });
    fw::MenuHandlers::bind("FileQuit", [&] { return ++quit > 0; });

    // Items whose AutoEnable is off start every pass disabled.
    bar.Child("Mannuler")->setEnabled(true);
    // The item was enabled just before, so the false read below has to come from this pass.
    // FileQuit keeps AutoEnable and no handler touches it, so it stays enabled.
    bar.runEnablingPass();
    EXPECT_EQ(order, (std::vector<std::string>{"window", "app"}));
    EXPECT_FALSE(bar.Child("Mannuler")->Enabled());
    EXPECT_FALSE(bar.Child("Mannuler")->action()->isEnabled());
    EXPECT_TRUE(bar.Child("FileQuit")->Enabled());

    // Shortcuts obey the state the pass leaves.
    EXPECT_TRUE(bar.triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    // The key was taken although nothing ran: triggerShortcut returns true once an item owns the
    // sequence, even a disabled one, and false only when none does, as with Ctrl+J below.
    EXPECT_EQ(undone, 0);
    canUndo = true;
    // No pass is requested after canUndo changes, so undone reaching 1 shows that triggerShortcut
    // runs one itself before looking at the item.
    EXPECT_TRUE(bar.triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    EXPECT_EQ(undone, 1);
    EXPECT_TRUE(bar.triggerShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
    EXPECT_EQ(saved, 0) << "the application's pass turned it off";
    EXPECT_FALSE(bar.triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_J))) << "no item has it";

    // A key event the window's controls leave alone reaches the bar.
    wintest::typeKey(win.content(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quit, 1);

    // Showing a menu runs the pass first.
    order.clear();
    canUndo = false;
    QMenu* edit = bar.Child("EditMenu")->menu();
    // Emitting the signal by hand starts the pass without opening a menu on screen; order was
    // emptied first because the shortcuts above added their own passes to it.
    emit edit->aboutToShow();
    EXPECT_EQ(order, (std::vector<std::string>{"window", "app"}));
    EXPECT_FALSE(bar.Child("Mannuler")->action()->isEnabled());

    // A disabled item ignores a click through its action as well.
    bar.Child("Mannuler")->action()->setEnabled(true);  // as if Qt let it through
    // Only the Qt action was forced on; the item itself is still disabled from the last pass, and
    // its state decides, so undone stays at 1.
    bar.Child("Mannuler")->action()->trigger();
    EXPECT_EQ(undone, 1);

    ASSERT_NE(bar.widgetFor(&win), nullptr);
    // One action for each top menu: Fichier, Edition, Affichage.
    EXPECT_EQ(bar.widgetFor(&win)->actions().size(), 3);
    win.Close();
}

TEST_F(MenuTest, OneBarServesSeveralWindows)
{
    // Each window gets a widget of its own over the same tree, so a menu appended later must
    // appear in both, taking each from 3 actions to 4.
    fw::Window a, b;
    a.setMenuBar(&bar);
    b.setMenuBar(&bar);
    ASSERT_NE(bar.widgetFor(&a), nullptr);
    ASSERT_NE(bar.widgetFor(&b), nullptr);
    EXPECT_NE(bar.widgetFor(&a), bar.widgetFor(&b));
    bar.Append("Aide", "MAide");
    EXPECT_EQ(bar.widgetFor(&a)->actions().size(), 4);
    EXPECT_EQ(bar.widgetFor(&b)->actions().size(), 4);
    EXPECT_EQ(a.menuBar(), &bar);
}

TEST_F(MenuTest, AWindowWithoutABarTakesTheShortcutsOfTheBarItIsGiven)
{
    std::vector<std::string> ran;
    fw::MenuHandlers::bind("Mnouveau", [&] {
        ran.push_back("new");
        return true;
    });
    fw::Window palette;
    palette.Show();  // the keys are typed on it
    // Sends the key press to the window's own widget, so it is the window that has to find a bar
    // for it.
    const auto ctrlN = [&] { wintest::key(palette.widget(), QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier); };
    ctrlN();
    EXPECT_TRUE(ran.empty()) << "no bar, no shortcut";
    // A function rather than a pointer: the window asks for the bar when a key comes. The bar
    // lends its shortcuts only, so menuBar() and widgetFor() stay null.
    palette.ShortcutsMenuBar = [&] { return &bar; };
    ctrlN();
    EXPECT_EQ(ran, std::vector<std::string>{"new"});
    EXPECT_EQ(palette.menuBar(), nullptr) << "the bar is not shown in the window";
    EXPECT_EQ(bar.widgetFor(&palette), nullptr);
    // A bar of the window's own wins.
    fw::MenuBar propre;
    // Uses the same Cmd+N as Mnouveau in the other bar, so the command that runs tells which bar
    // was asked.
    propre.Append("Edition", "EditMenu").Append("Autre", "mAutre").setKeyboardShortcut("Cmd+N");
    fw::MenuHandlers::bind("mAutre", [&] {
        ran.push_back("own");
        return true;
    });
    palette.setMenuBar(&propre);
    ctrlN();
    EXPECT_EQ(ran.back(), "own");
    // propre is declared after palette and is destroyed before it, so the window lets go of it
    // first.
    palette.setMenuBar(nullptr);
}

// The captions of a Qt menu as shown, "|" for a separator.
QStringList shown(const fw::MenuItem& menu)
{
    QStringList out;
    // Separators are replaced by a mark, so one list comparison covers captions, order and
    // separators.
    for (QAction* a : menu.menu()->actions()) out << (a->isSeparator() ? QStringLiteral("|") : a->text());
    return out;
}

TEST_F(MenuTest, ApplicationMenuItemsShowWhereTheDesktopPutsThemAndKeepTheirPlaceInTheTree)
{
    // The layouts expected below put quit, preferences and about into ordinary menus, which
    // applies only where there is no application menu.
    if (fw::MenuBar::hasApplicationMenu()) GTEST_SKIP() << "the platform has an application menu";
    fw::MenuItem& file = *bar.Child("FileMenu");
    file.Insert(1, std::make_unique<fw::MenuItem>("Préférences", "preferences"));
    file.Insert(2, std::make_unique<fw::MenuItem>("À propos", "Mapropos"));
    // The kinds are set on items already in place, so the Qt menus have to be laid out again
    // without any change to the tree.
    bar.Child("FileQuit")->setKind(fw::MenuKind::Quit);
    bar.Child("preferences")->setKind(fw::MenuKind::Preferences);
    bar.Child("Mapropos")->setKind(fw::MenuKind::About);
    fw::MenuItem& aide = bar.Append("Aide", "MAide");
    aide.Append("Manuel", "Mmanuel");

    // The tree is the Mac's: the three lead the file menu.
    EXPECT_EQ(file.Item(0)->Name(), "FileQuit");
    EXPECT_EQ(file.Item(1)->Name(), "preferences");
    EXPECT_EQ(file.Item(2)->Name(), "Mapropos");
    // Shown: quit last in its menu, preferences last in Edit, about last in the last menu (Help).
    EXPECT_EQ(shown(file), QStringList({"Nouveau/Ouvrir", "|", "Enregistrer sous", "|", "Quitter"}));
    // The separator before the moved item exists only in the shown menu. The file menu shows 5
    // entries from a tree of 6: preferences and about are shown elsewhere, and one separator is
    // added before Quitter.
    EXPECT_EQ(shown(*bar.Child("EditMenu")), QStringList({"Annuler", "Curseur", "|", "Préférences"}));
    EXPECT_EQ(shown(aide), QStringList({"Manuel", "|", "À propos"}));
    // A menu added later becomes the last one and takes the about item over.
    fw::MenuItem& autre = bar.Append("Fenêtres", "mFenetres");
    EXPECT_EQ(shown(aide), QStringList({"Manuel"}));
    // With nothing else in the menu, the about item gets no separator before it; Aide loses its
    // added one when the item leaves.
    EXPECT_EQ(shown(autre), QStringList({"À propos"}));
    bar.Remove(bar.Count() - 1);
    EXPECT_EQ(shown(aide), QStringList({"Manuel", "|", "À propos"}));

    // Where they show, they keep their command and shortcut.
    int quits = 0;
    fw::MenuHandlers::bind("FileQuit", [&] { return ++quits > 0; });
    // Quitter is index 0 in the tree but the last action shown, so it is fetched from the Qt side.
    QAction* quitter = file.menu()->actions().back();
    EXPECT_EQ(quitter->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    quitter->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(bar.triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(quitter->menuRole(), QAction::QuitRole);
}

TEST(MenuBatch, ABarBuiltInOneBatchShowsWhatItemByItemBuildingShows)
{
    if (fw::MenuBar::hasApplicationMenu()) GTEST_SKIP() << "the platform has an application menu";
    // One recipe fills both bars, so any difference found below comes from the batch alone.
    auto build = [](fw::MenuBar& bar) {
        fw::MenuItem& file = bar.Append("Fichier", "FileMenu");
        file.Append("Quitter", "FileQuit").setKind(fw::MenuKind::Quit);
        file.Append("Nouveau", "Mnouveau").setKeyboardShortcut("Cmd+N");
        file.AppendSeparator();
        file.Append("Imprimer", "Mimprimer");
        fw::MenuItem& edit = bar.Append("Edition", "EditMenu");
        edit.Append("Préférences", "preferences").setKind(fw::MenuKind::Preferences);
        edit.Append("Annuler", "Mannuler").Append("Tout", "mTout");
        bar.Append("Aide", "MAide").Append("À propos", "Mapropos").setKind(fw::MenuKind::About);
    };
    fw::MenuBar direct;
    build(direct);
    fw::MenuBar batched;
    {
        // The batch lasts until the closing brace, and the menus are filled when it is destroyed.
        // The tree itself is usable meanwhile, since Child already finds FileMenu.
        const fw::MenuBar::Batch batch(batched);
        build(batched);
        // Nothing is filled until the batch closes.
        EXPECT_TRUE(batched.Child("FileMenu")->menu()->actions().isEmpty());
    }
    // Mannuler has a child of its own, so a nested submenu is compared along with the top menus.
    for (const char* menu : {"FileMenu", "EditMenu", "MAide", "Mannuler"}) {
        SCOPED_TRACE(menu);
        EXPECT_EQ(shown(*batched.Child(menu)), shown(*direct.Child(menu)));
    }
    // A fixed list as well, because two bars that were wrong in the same way would still match
    // each other.
    EXPECT_EQ(shown(*batched.Child("FileMenu")), QStringList({"Nouveau", "|", "Imprimer", "|", "Quitter"}));
    // Shortcuts work from the batched bar too.
    int nouveau = 0;
    fw::MenuHandlers::bind("Mnouveau", [&] { return ++nouveau > 0; });
    EXPECT_TRUE(batched.triggerShortcut(QKeySequence(Qt::CTRL | Qt::Key_N)));
    EXPECT_EQ(nouveau, 1);
    // This test has no fixture to do it, and the command refers to the local counter.
    fw::MenuHandlers::clear();
}

TEST_F(MenuTest, SeparatorsShowNoText)
{
    fw::MenuItem& file = *bar.Child("FileMenu");
    // The caption "-" alone makes a separator. The item keeps that text, while its action must
    // show none.
    fw::MenuItem& sep = file.Append("-", "UntitledSeparator3");
    EXPECT_TRUE(sep.isSeparator());
    EXPECT_EQ(sep.Text(), "-");
    // Reads as "if it is a separator, its text is empty", and covers both the one from
    // AppendSeparator and the one made by caption.
    for (QAction* a : file.menu()->actions())
        EXPECT_TRUE(!a->isSeparator() || a->text().isEmpty());
    // A caption that turns an item into a separator, and back.
    fw::MenuItem& m = *bar.Child("mEnrSous");
    m.setText("-");
    EXPECT_TRUE(m.action()->isSeparator());
    EXPECT_TRUE(m.action()->text().isEmpty());
    m.setText("Enregistrer");
    EXPECT_FALSE(m.action()->isSeparator());
    EXPECT_EQ(m.action()->text(), "Enregistrer");
}

TEST(MenuLifetime, WindowOutlivingItsMenuBarIsSafe)
{
    // Declared outside the inner block so that the bar is destroyed first, the reverse of the
    // other tests.
    fw::Window w;
    {
        fw::MenuBar bar;
        bar.Append("Fichier", "FileMenu").Append("Quitter", "FileQuit").setKeyboardShortcut("Cmd+Q");
        w.setMenuBar(&bar);
        // Shows that the bar took up room, so the 0 after the block means the space was given
        // back.
        EXPECT_GT(w.barsHeight(), 0);
    }
    EXPECT_EQ(w.menuBar(), nullptr);
    EXPECT_EQ(w.barsHeight(), 0);
    w.Show();
    wintest::typeKey(w.content(), Qt::Key_Q, Qt::ControlModifier);  // must not reach the dead bar
    // Resizing lays the window out again, now with no bar to measure.
    w.setSize(320, 240);
    EXPECT_EQ(w.Height(), 240);
    w.Close();
}

}  // namespace
