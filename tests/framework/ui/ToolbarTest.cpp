// Toolbar: items by position, replacement in place, clicks by name, drop-down menus and the search field.

#include "framework/ui/Accessible.h"
#include "framework/ui/Menu.h"
#include "framework/ui/NativeMenu.h"
#include "framework/ui/Toolbar.h"
#include "framework/ui/Window.h"

#include "WinTestEvents.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "support/Souris.h"
#include "support/TestEnv.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a toolbar placed in a real shown window and checks that its own item list and the Qt
// widgets behind it agree. The fixture fills the bar with five items and logs the name of each
// item whose command runs; the tests then append, insert, replace or remove items, and act through
// the items, the Qt buttons or synthetic mouse and key input. Layout, deferred deletion and popups
// depend on the event loop, so those checks wait for their condition first. Small helpers reach
// the widgets and menus that Qt creates for itself.
QImage icon(QColor c)
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Flattens the bar into one list so that order can be compared at a glance. Only the separator
// style becomes "|"; a flexible space has another style and is listed by its name.
QStringList names(const fw::Toolbar& t)
{
    QStringList out;
    for (int i = 0; i < t.Count(); ++i)
        out << (t.Item(i)->Style() == fw::ToolStyleSeparator ? QString("|") : t.Item(i)->Name());
    return out;
}

// The window is given the bar by address. Members are destroyed in reverse order, so the bar goes
// before the window object, but after TearDown has closed that window.
class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tb.Append(fw::Toolbar::makeButton("ToolItem1", "Nouveau/Ouvrir", icon(Qt::red)));
        tb.Append(fw::Toolbar::makeSeparator());
        tb.Append(fw::Toolbar::makeButton("ToolItem2", "Marqueur", icon(Qt::gray)));
        tb.Append(fw::Toolbar::makeButton("ToolItem5", "Navigation"));
        // Named so that tests can find it like a button: one of them pushes it to check that a
        // space runs no command.
        tb.Append(fw::Toolbar::makeFlexibleSpace()).setName("ToolItem9");
        // One handler serves the whole bar and learns from its argument which item was used. Tests
        // that need another behaviour assign over it.
        tb.Action = [this](fw::ToolItem& item) { clicked.push_back(item.Name().toStdString()); };
        win.setSize(800, 400);
        win.setToolbar(&tb);
        win.Show();
    }
    void TearDown() override { win.Close(); }

    fw::Window win;
    fw::Toolbar tb;
    std::vector<std::string> clicked;
};

TEST_F(ToolbarTest, PositionsCountFromZeroWithSeparators)
{
    EXPECT_EQ(names(tb), (QStringList{"ToolItem1", "|", "ToolItem2", "ToolItem5", "ToolItem9"}));
    // The separator at 1 counts as a position, so 3 is the place of ToolItem5, which moves to 4 to
    // let the new button in.
    tb.Insert(3, fw::Toolbar::makeButton("ToolItem21", "Plan graphique", icon(Qt::blue), fw::ToolStyleDropDown));
    EXPECT_EQ(names(tb), (QStringList{"ToolItem1", "|", "ToolItem2", "ToolItem21", "ToolItem5", "ToolItem9"}));
    // The Qt toolbar shows the same order.
    const QList<QAction*> actions = tb.widget()->actions();
    // Must hold before the loop, which reads both lists with the same index.
    ASSERT_EQ(actions.size(), tb.Count());
    for (int i = 0; i < tb.Count(); ++i)
        EXPECT_EQ(actions[i], tb.Item(i)->action()) << i;

    // Taking out the separator moves the later items down by one: ToolItem5 goes from 4 to 3, the
    // position checked further on.
    tb.Remove(1);
    EXPECT_EQ(names(tb), (QStringList{"ToolItem1", "ToolItem2", "ToolItem21", "ToolItem5", "ToolItem9"}));
    // Positions outside the bar, above or below, are ignored by Remove, so the five items stay.
    // Insert is more lenient with a position that is too high.
    tb.Remove(42);
    tb.Remove(-1);
    EXPECT_EQ(tb.Count(), 5);
    tb.Insert(99, fw::Toolbar::makeSeparator());
    EXPECT_EQ(names(tb).last(), "|") << "past the end appends";
    EXPECT_EQ(tb.positionOf(tb.item("ToolItem5")), 3);
    EXPECT_GT(win.barsHeight(), 0) << "the toolbar sits above the content";
}

TEST_F(ToolbarTest, ReplacingAButtonKeepsItsPlaceAndItsName)
{
    // Replace returns the new item. The picture goes from gray to green under the same name, so
    // the pixel read below tells the new item from the old one.
    fw::ToolItem& fresh = tb.Replace(2, fw::Toolbar::makeButton("ToolItem2", "Marqueur", icon(Qt::green)));
    EXPECT_EQ(names(tb), (QStringList{"ToolItem1", "|", "ToolItem2", "ToolItem5", "ToolItem9"}));
    EXPECT_EQ(tb.Item(2), &fresh);
    EXPECT_EQ(QColor(fresh.Icon().pixel(0, 0)), QColor(Qt::green));
    auto* button = qobject_cast<QToolButton*>(fresh.itemWidget());
    ASSERT_NE(button, nullptr);
    // Clicks the Qt button rather than calling push(), which shows that the new widget itself is
    // connected to the bar's Action.
    button->click();
    EXPECT_EQ(clicked, (std::vector<std::string>{"ToolItem2"})) << "a click on the new button is recognised";
}

// A button whose command replaces it (a new picture for the step it starts), clicked as the window system
// clicks: the toolkit goes on handling the click in the old button once the command returns, so the old button
// is out of the bar and hidden at once, cut from its item, and goes once the click is over; the new button takes
// the next click at the same place.
TEST_F(ToolbarTest, AButtonReplacedByItsOwnClickGoesOnceTheClickIsOver)
{
    // A QPointer turns null when its widget is deleted, which lets the test watch the old button's
    // end without touching freed memory.
    QPointer<QWidget> ancien = tb.item("ToolItem2")->itemWidget();
    ASSERT_TRUE(ancien);
    // Taken in window coordinates while the old button is still laid out. The second click reuses
    // this point, so it lands on whatever button then stands there.
    const QPoint place = ancien->mapTo(ancien->window(), ancien->rect().center());
    int couleur = 0;
    bool pendantLeClic = false;
    // The name is recorded before Replace, since that call takes the item behind the reference out
    // of the bar. The counter gives blue on the first click (0 % 2) and green on the second (1 %
    // 2), hence the green expected at the end.
    tb.Action = [&](fw::ToolItem& item) {
        clicked.push_back(item.Name().toStdString());
        const QColor c = couleur++ % 2 ? Qt::green : Qt::blue;
        tb.Replace(2, fw::Toolbar::makeButton("ToolItem2", "Marqueur", icon(c)));
        // Evaluated inside the click. The second click overwrites it with false, because the first
        // button is gone by then, so it has to be checked between the two clicks.
        pendantLeClic = ancien && ancien->isHidden() && !tb.widget()->isAncestorOf(ancien);
    };
    orvtest::cliquer(ancien->window(), place);
    EXPECT_TRUE(pendantLeClic) << "the old button left the bar at once, whole";
    EXPECT_TRUE(orvtest::runUntil([&] { return ancien.isNull(); })) << "the old button outlives the click";
    QPointer<QWidget> second = tb.item("ToolItem2")->itemWidget();
    orvtest::cliquer(second->window(), place);
    EXPECT_EQ(clicked, (std::vector<std::string>{"ToolItem2", "ToolItem2"})) << "the new button took the click";
    EXPECT_EQ(QColor(tb.item("ToolItem2")->Icon().pixel(0, 0)), QColor(Qt::green));
    EXPECT_TRUE(orvtest::runUntil([&] { return second.isNull(); }));
}

TEST_F(ToolbarTest, PicturesShowAtTheirSizeInUnitsWhateverTheirDensity)
{
    // 64 pixels at a ratio of 2 make 32 units, and 32 pixels at a ratio of 1 make 32 as well. Both
    // pictures must therefore give the same icon size.
    QImage dense(64, 64, QImage::Format_ARGB32_Premultiplied);
    dense.fill(Qt::blue);
    dense.setDevicePixelRatio(2.0);
    QImage simple(32, 32, QImage::Format_ARGB32_Premultiplied);
    simple.fill(Qt::blue);
    for (const QImage& im : {dense, simple}) {
        fw::ToolItem& b = tb.Replace(0, fw::Toolbar::makeButton("ToolItem1", "Nouveau/Ouvrir", im));
        auto* button = qobject_cast<QToolButton*>(b.itemWidget());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->iconSize(), QSize(32, 32)) << im.devicePixelRatio();
    }
    EXPECT_EQ(tb.widget()->iconSize(), QSize(32, 32));
}

TEST_F(ToolbarTest, ClicksEnablingAndToggles)
{
    // Of the three pushes that follow, the disabled button and the space must leave no trace, so
    // the log holds ToolItem1 alone.
    tb.item("ToolItem5")->setEnabled(false);
    tb.item("ToolItem5")->push();
    tb.item("ToolItem1")->push();
    tb.item("ToolItem9")->push();  // a space does nothing
    EXPECT_EQ(clicked, (std::vector<std::string>{"ToolItem1"}));
    EXPECT_FALSE(tb.item("ToolItem5")->itemWidget()->isEnabled());

    fw::ToolItem& toggle = tb.Append(fw::Toolbar::makeButton("ToolItem7", "Affichage", {}, fw::ToolStyleToggleButton));
    EXPECT_FALSE(toggle.Pushed());
    // The toggle is flipped by two roads, first a click on the Qt button, then push() on the item.
    // After each one the item's state must have followed, and after push() the button's checked
    // state too.
    qobject_cast<QToolButton*>(toggle.itemWidget())->click();
    EXPECT_TRUE(toggle.Pushed());
    toggle.push();
    EXPECT_FALSE(toggle.Pushed());
    EXPECT_FALSE(qobject_cast<QToolButton*>(toggle.itemWidget())->isChecked());
    EXPECT_EQ(clicked.back(), "ToolItem7");

    // The caption is changed on an item already in the bar, and must reach its existing widget.
    tb.item("ToolItem1")->setCaption("Ouvrir");
    EXPECT_EQ(qobject_cast<QToolButton*>(tb.item("ToolItem1")->itemWidget())->text(), "Ouvrir");
}

TEST_F(ToolbarTest, DropDownMenuReportsTheChosenItem)
{
    fw::ToolItem& dd = tb.Insert(3, fw::Toolbar::makeButton("ToolItem21", "Plan", {}, fw::ToolStyleDropDown));
    auto menu = std::make_unique<fw::MenuItem>("Vues", "vues");
    menu->Append("Plan graphique", "vuePlan");
    menu->Append("Sonagramme", "vueSona");
    // The menu is moved into the item, so the local pointer is empty from here on and the menu is
    // reached through DropDownMenu().
    dd.setDropDownMenu(std::move(menu));
    QString chosen;
    tb.DropDownMenuAction = [&](fw::ToolItem& item, fw::MenuItem& m) {
        chosen = item.Name() + ":" + m.Name();
    };
    auto* button = qobject_cast<QToolButton*>(dd.itemWidget());
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->menu(), dd.DropDownMenu()->menu());
    // Triggers the row's action directly, without opening the popup. The handler must still be
    // told both the button and the row, joined here as "ToolItem21:vueSona".
    dd.DropDownMenu()->Child("vueSona")->action()->trigger();
    EXPECT_EQ(chosen, "ToolItem21:vueSona");
}

TEST_F(ToolbarTest, SearchFieldRaisesItsEvents)
{
    auto field = std::make_unique<fw::SearchFieldItem>("SearchFieldToolbarItem1");
    field->setMinWidth(85);
    field->setMaxWidth(240);
    field->setDescriptiveText("Recherche");
    // Append hands back the general item type. The cast is valid because the object was created as
    // a SearchFieldItem just above.
    fw::SearchFieldItem& sf = static_cast<fw::SearchFieldItem&>(tb.Append(std::move(field)));
    // The field's handlers and the bar's handlers write to the same log, so the comparison also
    // fixes their order: for each event the field hears it first, then the bar.
    std::vector<std::string> log;
    sf.TextChanged = [&] { log.push_back("changed " + sf.Text().toStdString()); };
    sf.TextAccepted = [&] { log.push_back("accepted " + sf.Text().toStdString()); };
    sf.Cancel = [&] { log.push_back("cancel"); };
    tb.SearchTextChanged = [&](fw::SearchFieldItem& i) { log.push_back("tb changed " + i.Name().toStdString()); };
    tb.SearchAction = [&](fw::SearchFieldItem&) { log.push_back("tb action"); };

    QLineEdit* edit = sf.lineEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->placeholderText(), "Recherche");
    EXPECT_EQ(edit->minimumWidth(), 85);
    EXPECT_EQ(edit->maximumWidth(), 240);
    EXPECT_FALSE(edit->isClearButtonEnabled()) << "made with the field's first text";
    EXPECT_EQ(tb.positionOf(&sf), 5) << "appended after the flexible space, at the right end";

    // The bar lays the new field out from the event loop: it is shown, then takes the keyboard.
    ASSERT_TRUE(orvtest::runUntil([edit] { return edit->isVisible(); }));
    sf.SetFocus();
    wintest::typeKey(edit, Qt::Key_D, Qt::NoModifier, "d");
    wintest::typeKey(edit, Qt::Key_O, Qt::NoModifier, "o");
    wintest::typeKey(edit, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(log, (std::vector<std::string>{"changed d", "tb changed SearchFieldToolbarItem1", "changed do",
                                             "tb changed SearchFieldToolbarItem1", "accepted do", "tb action"}));

    // The clear button, there since the first key, empties the field and cancels.
    EXPECT_TRUE(edit->isClearButtonEnabled());
    log.clear();
    // QLineEdit has no public accessor for its clear action, so it is found by the object name Qt
    // gives it internally. Should that name differ, the assertion below stops the test.
    QAction* clear = nullptr;
    for (QAction* a : edit->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("_q_qlineeditclearaction"))
            clear = a;
    ASSERT_NE(clear, nullptr);
    clear->trigger();
    EXPECT_EQ(sf.Text(), "");
    // Emptying the text may log changes too, so only two things are required: the cancel comes
    // last, and there is exactly one.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "cancel");
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("cancel")), 1) << "one cancel per clear";

    log.clear();
    // Text set by the program raises the same change event as typed text.
    sf.setText("abc");
    EXPECT_EQ(sf.Text(), "abc");
    EXPECT_EQ(log.front(), "changed abc");

    // Turned off it goes; turned on over text it comes back at once, and its press still cancels.
    sf.setCancelButton(false);
    EXPECT_FALSE(edit->isClearButtonEnabled());
    sf.setCancelButton(true);
    EXPECT_TRUE(edit->isClearButtonEnabled());
    log.clear();
    // Looked up again instead of reusing the earlier pointer, because QLineEdit deletes its clear
    // action when the button is turned off. If none were found, the text would stay "abc" and the
    // next check would fail.
    for (QAction* a : edit->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("_q_qlineeditclearaction"))
            a->trigger();
    EXPECT_EQ(sf.Text(), "");
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("cancel")), 1);
}

// The widget Qt shows for an action of a line edit or a menu (the icon button, the menu row's owner).
QWidget* widgetOf(QAction* a)
{
    // An action lists every object it was added to, including the line edit or menu that holds it.
    // Those are skipped, which leaves the button made for the action, or null if there is none.
    for (QObject* o : a->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o); w && !qobject_cast<QMenu*>(w) && !qobject_cast<QLineEdit*>(w))
            return w;
    return nullptr;
}

// Waits for a menu to become the active popup. The result is null if none appears before the wait
// ends or if the popup is not a QMenu, so callers check it before use.
QMenu* shownPopup()
{
    QMenu* m = nullptr;
    orvtest::runUntil([&] { return (m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    return m;
}

// Chooses the n-th enabled row (from 1) of the menu that is popped up, with the keys a user presses.
void chooseRow(QMenu* m, int n)
{
    // Counts Down presses from a menu with no current row: n = 2 ends on the second row. Where a
    // row is already current, the same n ends one row further.
    for (int i = 0; i < n; ++i)
        wintest::typeKey(m, Qt::Key_Down);
    wintest::typeKey(m, Qt::Key_Return, Qt::NoModifier, "\r");
}

// Every event of the search field, raised by what the user does, fires once with its arguments; with no
// handler attached, the same actions raise nothing and change nothing.
TEST_F(ToolbarTest, SearchFieldEventsFireOnceFromUserActions)
{
    std::vector<std::string> log;
    // Declared before the wrapper that points to it, so it outlives that wrapper.
    QMenu native;
    native.addAction("Titres");
    native.addAction("Textes");
    QMenu* sub = native.addMenu("Calques");
    sub->addAction("Calque 1");
    sub->addAction("Calque 2");
    fw::MacMenu menu(&native);

    auto field = std::make_unique<fw::SearchFieldItem>("SearchFieldToolbarItem1");
    field->setCaption("Recherche");
    field->setOverflowMenuItemEnabled(true);
    // Takes the unique_ptr by reference and empties it once the item is placed. From then on only
    // the returned pointer leads to the field.
    fw::SearchFieldItem* sfp = fw::SearchFieldItem::Append(field, &win);
    ASSERT_NE(sfp, nullptr);
    EXPECT_EQ(field, nullptr) << "the toolbar took the item";
    fw::SearchFieldItem& sf = *sfp;
    sf.setMenu(&menu);
    QLineEdit* edit = sf.lineEdit();
    ASSERT_NE(edit, nullptr);

    auto attach = [&] {
        sf.TextChanged = [&] { log.push_back("TextChanged " + sf.Text().toStdString()); };
        sf.TextAccepted = [&] { log.push_back("TextAccepted"); };
        sf.Cancel = [&] { log.push_back("Cancel"); };
        sf.GotFocus = [&] { log.push_back("GotFocus"); };
        sf.LostFocus = [&] { log.push_back("LostFocus"); };
        sf.EnableMenuItems = [&] { log.push_back("EnableMenuItems"); };
        sf.MenuItemSelected = [&](fw::MacMenu& m, int item) {
            log.push_back("MenuItemSelected " + m.Text(item).toStdString() + " " + std::to_string(item));
        };
        sf.OverflowMenuItemSelected = [&] { log.push_back("OverflowMenuItemSelected"); };
    };

    // One user action and the complete log it must leave. A failed ASSERT inside act leaves only
    // that lambda, so the log comparison in the loop still runs afterwards.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // A second control in the same window, needed so that the focus has somewhere to go in the
    // "focus out" step.
    QLineEdit other(win.content());
    other.show();
    // The steps run in order and build on each other: the clear button needs the "a" typed
    // earlier, and "focus out" needs the focus taken by the first step.
    const std::vector<Step> steps = {
        {"focus in", [&] { sf.SetFocus(); }, {"GotFocus"}},
        {"typing", [&] { wintest::typeKey(edit, Qt::Key_A, Qt::NoModifier, "a"); }, {"TextChanged a"}},
        {"Return", [&] { wintest::typeKey(edit, Qt::Key_Return, Qt::NoModifier, "\r"); }, {"TextAccepted"}},
        {"clear button",
         [&] {
             QWidget* b = nullptr;
             for (QAction* a : edit->findChildren<QAction*>())
                 if (a->objectName() == QLatin1String("_q_qlineeditclearaction"))
                     b = widgetOf(a);
             ASSERT_NE(b, nullptr);
             wintest::click(b, b->rect().center());
         },
         {"TextChanged ", "Cancel"}},
        {"search menu, second row",
         [&] {
             QWidget* b = widgetOf(sf.menuAction());
             ASSERT_NE(b, nullptr);
             ASSERT_TRUE(b->isVisible()) << "a search menu shows its button";
             wintest::click(b, b->rect().center());
             QMenu* m = shownPopup();
             ASSERT_EQ(m, &native);
             chooseRow(m, 2);
         },
         {"EnableMenuItems", "MenuItemSelected Textes 2"}},
        {"search menu, submenu row",
         [&] {
             // The submenu's rows are numbered on their own: "Calque 2" is reported as 2 together
             // with the submenu's wrapper, not as a position counted through the whole menu.
             wintest::click(widgetOf(sf.menuAction()), widgetOf(sf.menuAction())->rect().center());
             QMenu* m = shownPopup();
             ASSERT_EQ(m, &native);
             chooseRow(m, 3);  // Return on "Calques" opens it
             wintest::typeKey(m, Qt::Key_Right);
             QMenu* s = nullptr;
             orvtest::runUntil([&] { return (s = qobject_cast<QMenu*>(QApplication::activePopupWidget())) == sub; });
             ASSERT_EQ(s, sub);
             chooseRow(s, 1);  // the submenu opens on its first row: one Down more is the second
         },
         {"EnableMenuItems", "MenuItemSelected Calque 2 2"}},
        {"focus out", [&] { other.setFocus(Qt::OtherFocusReason); }, {"LostFocus"}},
        {"overflow entry",
         [&] {
             win.setSize(120, 400);
             auto* ext = tb.widget()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
             ASSERT_NE(ext, nullptr);
             // Both conditions are awaited because the new width takes effect only when the bar is
             // laid out again: the extension button appears and the field disappears.
             ASSERT_TRUE(orvtest::runUntil([&] { return ext->isVisible() && !edit->isVisible(); }));
             // The extension button pops its menu in a loop of its own: choose while it shows.
             EXPECT_TRUE(ext->isEnabled()) << "the extension button offers the hidden items";
             // Shared with the timer's lambda by copy, so the flag stays valid even if that lambda
             // runs after this step has returned.
             auto entryShown = std::make_shared<bool>(false);
             // Armed before the click, because the click does not return while the menu is open.
             // When the entry is missing the menu is closed, otherwise the test would stay in the
             // menu's loop.
             QTimer::singleShot(0, ext, [entryShown] {
                 QMenu* m = shownPopup();
                 if (!m)
                     return;
                 for (QAction* a : m->actions())
                     if (a->text() == "Recherche") {
                         *entryShown = true;
                         m->setActiveAction(a);
                     }
                 if (*entryShown)
                     wintest::typeKey(m, Qt::Key_Return, Qt::NoModifier, "\r");
                 else
                     m->close();
             });
             wintest::click(ext, ext->rect().center());
             EXPECT_TRUE(*entryShown) << "the field has its entry in the overflow menu";
             // Restores the width and waits for the field to return, since the second pass starts
             // again with steps that need it visible.
             win.setSize(800, 400);
             ASSERT_TRUE(orvtest::runUntil([&] { return edit->isVisible(); }));
         },
         {"OverflowMenuItemSelected"}},
    };

    QApplication::setActiveWindow(win.widget());
    // The pass without handlers comes last. It checks that the same actions work with nothing
    // attached, and once it has run, the field, which outlives this test's locals, holds no
    // handler that refers to them.
    for (bool withHandlers : {true, false}) {
        if (withHandlers)
            attach();
        else
            sf.TextChanged = sf.TextAccepted = sf.Cancel = sf.GotFocus = sf.LostFocus = sf.EnableMenuItems =
                sf.OverflowMenuItemSelected = nullptr, sf.MenuItemSelected = nullptr;
        for (const Step& step : steps) {
            QApplication::setActiveWindow(win.widget());
            // Cleared after the window is activated, so that focus events caused by the activation
            // are not counted as part of the step.
            log.clear();
            step.act();
            // Lets posted events be delivered before the comparison, so a late or repeated event
            // shows up in the step that caused it.
            ASSERT_TRUE(orvtest::runPosted());
            EXPECT_EQ(log, withHandlers ? step.expected : std::vector<std::string>{}) << step.what;
        }
    }
}

// The properties the window reads and sets: selection, place in the toolbar, search icon, overflow entry, the
// name a reader reads and the search menu as the field holds it.
TEST_F(ToolbarTest, SearchFieldPropertiesAndMenu)
{
    // Before it is placed, the field answers with zeros for its geometry and selection, and with
    // an empty menu wrapper rather than null.
    auto field = std::make_unique<fw::SearchFieldItem>("champ");
    EXPECT_EQ(field->Left(), 0);
    EXPECT_EQ(field->Width(), 0);
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_TRUE(field->Menu()->isEmpty()) << "no search menu yet: an empty wrapper";

    fw::Window none;
    EXPECT_EQ(fw::SearchFieldItem::Insert(field, nullptr, 0), nullptr);
    EXPECT_EQ(fw::SearchFieldItem::Insert(field, &none, 0), nullptr) << "a window without a toolbar";
    ASSERT_NE(field, nullptr) << "the caller keeps an item that was not placed";

    field->setMinWidth(85);
    field->setMaxWidth(240);
    // Success empties the pointer, unlike the two refused calls above. The field takes position 2,
    // and later items move up.
    fw::SearchFieldItem& sf = *fw::SearchFieldItem::Insert(field, &win, 2);
    EXPECT_EQ(tb.positionOf(&sf), 2);
    EXPECT_TRUE(orvtest::runUntil([&] { return sf.Width() >= 85 && sf.Left() > 0; }));
    EXPECT_LE(sf.Width(), 240);
    EXPECT_EQ(sf.Left(), sf.lineEdit()->geometry().x());
    // Its caption, which it does not show, is what a reader reads as its name.
    sf.setCaption(QStringLiteral("Recherche"));
    EXPECT_EQ(sf.lineEdit()->accessibleName(), QStringLiteral("Recherche"));

    // In "chromatique", start 2 is the "r", and four characters from there give "roma". The start
    // is set first because the length extends from it; a length of 0 then drops the selection but
    // leaves the start at 2.
    sf.setText("chromatique");
    sf.setSelStart(2);
    sf.setSelLength(4);
    EXPECT_EQ(sf.SelStart(), 2);
    EXPECT_EQ(sf.SelLength(), 4);
    EXPECT_EQ(sf.lineEdit()->selectedText(), "roma");
    sf.setSelLength(0);
    EXPECT_EQ(sf.SelStart(), 2);
    EXPECT_EQ(sf.SelLength(), 0);

    // The leading button: hidden without icon or menu, shown with either.
    QWidget* b = widgetOf(sf.menuAction());
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(sf.menuAction()->isVisible());
    sf.setSearchIcon(true);
    EXPECT_TRUE(sf.SearchIcon());
    EXPECT_TRUE(sf.menuAction()->isVisible());
    EXPECT_FALSE(sf.menuAction()->icon().isNull());
    sf.setSearchIcon(false);
    EXPECT_FALSE(sf.menuAction()->isVisible());

    {
        // The inner scope destroys the caller's wrapper before the menu is read back, which shows
        // that the field does not depend on it. Rows count from 1, so "Titres" is Text(1).
        fw::MacMenu menu;
        menu.Append("Titres");
        sf.setMenu(&menu);
        EXPECT_TRUE(sf.menuAction()->isVisible());
        EXPECT_FALSE(sf.SearchIcon()) << "a menu leaves the search icon attribute as it was";
    }
    auto read = sf.Menu();
    ASSERT_FALSE(read->isEmpty()) << "the field keeps its menu after the caller's wrapper has gone";
    EXPECT_EQ(read->Text(1), "Titres");
    sf.setMenu(nullptr);
    EXPECT_TRUE(sf.Menu()->isEmpty());
    EXPECT_FALSE(sf.menuAction()->isVisible());

    // The overflow entry of a field that does not fit is offered only when enabled.
    EXPECT_FALSE(sf.OverflowMenuItemEnabled());
    win.setSize(120, 400);
    ASSERT_TRUE(orvtest::runUntil([&] { return sf.lineEdit()->isHidden(); }));
    // Fills a fresh menu at each call and finds the field's entry by its item name. It returns 1
    // for enabled, 0 for present but disabled and -1 for absent, so a missing entry cannot pass
    // for a disabled one.
    auto entryEnabled = [&] {
        QMenu m;
        tb.fillOverflowMenu(&m);
        for (QAction* a : m.actions())
            if (a->objectName() == "champ")
                return a->isEnabled() ? 1 : 0;
        return -1;
    };
    EXPECT_EQ(entryEnabled(), 0);
    sf.setOverflowMenuItemEnabled(true);
    EXPECT_EQ(entryEnabled(), 1);
}

}  // namespace

namespace {

// A window too narrow for its tool bar shows the toolkit's button for the items it has no room for: a reader
// reads it by what it shows, never nameless.
TEST_F(ToolbarTest, TheButtonForTheItemsWithoutRoomIsNamedForAReader)
{
    // Twelve more buttons in a window 240 wide cannot all fit, which makes Qt show its extension
    // button.
    for (int i = 0; i < 12; ++i)
        tb.Append(fw::Toolbar::makeButton(QStringLiteral("Plus%1").arg(i), QStringLiteral("Commande %1").arg(i), icon(Qt::blue)));
    win.setSize(240, 400);
    QToolButton* suite = nullptr;
    ASSERT_TRUE(orvtest::runUntil([&] {
        // Looked up again at each turn of the wait, and kept in the outer variable for the
        // accessibility query that follows.
        suite = tb.widget()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        return suite && suite->isVisible();
    }));
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(suite);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->text(QAccessible::Name), fw::accessibility::partName(fw::accessibility::Part::ToolBarMore));
    // Checked separately, because the comparison above would also succeed if both names were
    // empty.
    EXPECT_FALSE(i->text(QAccessible::Name).isEmpty());
}

}  // namespace
