#include "framework/ui/Canvas.h"
#include "framework/ui/EditField.h"
#include "framework/ui/GroupBox.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/ShowsHeld.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/TabPanel.h"

#include "support/MontresEnPassant.h"

#include "ControlTestKit.h"

#include <QBackingStore>
#include <QCursor>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#include <map>
#include <memory>
#include <string>

namespace {

using uitest::UiControls;

// Canvases that say which of them took a press, the window's background saying "window".
struct Presses {
    explicit Presses(fw::Window& w) : window(w)
    {
        w.MouseDown = [this](int, int) {
            got = "window";
            return false;
        };
    }
    fw::Canvas& canvas(const char* name, QRect r, fw::Control* container = nullptr, int page = -1)
    {
        auto& c = window.own(std::make_unique<fw::Canvas>(window, name));
        c.setBounds(r.x(), r.y(), r.width(), r.height());
        if (container) c.setParent(container, page);
        c.MouseDown = [this, name](int, int) {
            got = name;
            return false;
        };
        return c;
    }
    // Who takes a click at (x, y) of the window's content, clicked through the window as the user does.
    std::string at(QPoint p)
    {
        got = "nobody";
        orvtest::cliquerSur(window.content(), p);
        return got;
    }
    fw::Window& window;
    std::string got;
};

// Counts the widgets of a window shown and hidden one by one (not as part of their parent): each one shown on a
// window under the pointer makes the toolkit ask the window system where the pointer is.
class ShowsCounted : public QObject {
public:
    explicit ShowsCounted(fw::Window& w) : window_(w) { qApp->installEventFilter(this); }
    ~ShowsCounted() override { qApp->removeEventFilter(this); }
    int shown = 0, hidden = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() == window_.widget())
            ++(e->type() == QEvent::ShowToParent ? shown : hidden);
        return false;
    }

private:
    fw::Window& window_;
};

TEST_F(UiControls, PagePanelShowsOnlyTheControlsOfItsPage)
{
    fw::PagePanel panel(*window, "PagePanel4");
    panel.setPageCount(3);
    fw::PushButton p1(*window, "cPlan"), p2(*window, "cGraphique"), p3(*window, "cSonagramme");
    fw::PushButton nested(*window, "nested"), any(*window, "any");
    p1.setParent(&panel, 0);
    p2.setParent(&panel, 1);
    p3.setParent(&panel, 2);
    nested.setParent(&p3, -1);  // hidden with its container
    any.setParent(&panel, -1);  // on no page: always shown with the panel
    std::vector<int> changes;
    panel.Change = [&] { changes.push_back(panel.Value()); };

    struct Case {
        int page;
        bool s1, s2, s3;
    };
    const Case cases[] = {{0, true, false, false}, {2, false, false, true}, {1, false, true, false}, {7, false, true, false}};
    for (const Case& c : cases) {
        panel.setValue(c.page);
        EXPECT_EQ(p1.isShown(), c.s1) << c.page;
        EXPECT_EQ(p2.isShown(), c.s2) << c.page;
        EXPECT_EQ(p3.isShown(), c.s3) << c.page;
        // The widgets themselves, those of the page left and of the page shown as well as the others.
        EXPECT_EQ(p1.widget()->isVisible(), c.s1) << c.page;
        EXPECT_EQ(p2.widget()->isVisible(), c.s2) << c.page;
        EXPECT_EQ(p3.widget()->isVisible(), c.s3) << c.page;
        EXPECT_EQ(nested.isShown(), c.s3);
        EXPECT_EQ(nested.widget()->isVisible(), c.s3) << c.page;
        EXPECT_TRUE(any.isShown());
        EXPECT_TRUE(any.widget()->isVisible());
    }
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));  // page 0 was shown from the start; 7 does not exist

    panel.setVisible(false);
    EXPECT_FALSE(p2.isShown());
    EXPECT_FALSE(any.isShown());
}

TEST_F(UiControls, PagePanelInsertAndRemoveMovePagesWithTheirControls)
{
    fw::PagePanel panel(*window, "p");
    panel.setPageCount(2);
    fw::PushButton a(*window, "a"), b(*window, "b");
    a.setParent(&panel, 0);
    b.setParent(&panel, 1);
    panel.setValue(1);
    panel.Insert(0);
    EXPECT_EQ(panel.PageCount(), 3);
    EXPECT_EQ(panel.Value(), 2);  // still b's page
    EXPECT_EQ(b.PanelIndex(), 2);
    EXPECT_TRUE(b.isShown());
    EXPECT_TRUE(b.widget()->isVisible());
    EXPECT_FALSE(a.widget()->isVisible());
    panel.Remove(2);
    EXPECT_FALSE(b.isShown());
    EXPECT_FALSE(b.widget()->isVisible());
    EXPECT_EQ(panel.Value(), 1);
    EXPECT_TRUE(a.isShown());
    EXPECT_TRUE(a.widget()->isVisible());
    // A page made in front of the one shown, then shown: a control placed on it shows with it alone.
    fw::PushButton c(*window, "c");
    panel.Insert(0);
    c.setParent(&panel, 0);
    EXPECT_TRUE(a.widget()->isVisible());
    EXPECT_FALSE(c.widget()->isVisible());
    panel.setValue(0);
    EXPECT_TRUE(c.widget()->isVisible());
    EXPECT_FALSE(a.widget()->isVisible());
}

// A press lands on what the user sees at its point: a control of the page shown, one made later over it, the
// control or the window's background beneath a page's empty parts (a hidden control's place among them), a
// control of a page panel on the page; never a control of a page not shown.
TEST_F(UiControls, APressOnAPagePanelGoesToWhatLiesThereForTheUser)
{
    Presses presses(*window);
    presses.canvas("under", QRect(10, 200, 300, 80));  // made before the panel, beneath it
    fw::PagePanel panel(*window, "panel");
    panel.setBounds(0, 0, 400, 300);
    panel.setPageCount(2);
    presses.canvas("a", QRect(20, 20, 60, 40), &panel, 0);
    presses.canvas("b", QRect(20, 20, 60, 40), &panel, 1);
    presses.canvas("onUnder", QRect(100, 210, 50, 30), &panel, 0);
    presses.canvas("hidden", QRect(200, 20, 60, 40), &panel, 0).setVisible(false);
    fw::PagePanel inner(*window, "inner");
    inner.setBounds(250, 100, 140, 90);
    inner.setPageCount(2);
    inner.setParent(&panel, 0);
    presses.canvas("deep", QRect(260, 110, 40, 40), &inner, 1);
    inner.setValue(1);
    presses.canvas("later", QRect(30, 30, 20, 20));  // on the window, made after the page's controls

    struct Case {
        int page, innerPage;
        QPoint at;
        const char* taker;
    };
    const Case cases[] = {
        {0, 1, {70, 25}, "a"},           {0, 1, {40, 40}, "later"},   {0, 1, {120, 220}, "onUnder"},
        {0, 1, {20, 250}, "under"},      {0, 1, {230, 40}, "window"}, {0, 1, {350, 50}, "window"},
        {0, 1, {270, 120}, "deep"},      {0, 1, {350, 150}, "window"}, {1, 1, {70, 25}, "b"},
        {1, 1, {120, 220}, "under"},     {1, 1, {270, 120}, "window"}, {1, 1, {40, 40}, "later"},
        {0, 0, {270, 120}, "window"},    {0, 0, {70, 25}, "a"},       {0, 1, {270, 120}, "deep"},
    };
    for (const Case& c : cases) {
        panel.setValue(c.page);
        inner.setValue(c.innerPage);
        EXPECT_EQ(presses.at(c.at), c.taker) << "page " << c.page << "/" << c.innerPage << " at " << c.at.x() << ","
                                             << c.at.y();
    }
    // A control shown on the page shown takes its presses at once; hidden again, it lets them through.
    fw::Control* hidden = window->control("hidden");
    hidden->setVisible(true);
    EXPECT_EQ(presses.at({230, 40}), "hidden");
    hidden->setLeft(300);
    EXPECT_EQ(presses.at({230, 40}), "window");
    EXPECT_EQ(presses.at({330, 40}), "hidden");
    hidden->setVisible(false);
    EXPECT_EQ(presses.at({330, 40}), "window");
}

// Controls keep the window's stacking order on their pages: one made later lies over one made before, whatever
// the page it was moved to and back from. A panel's pages lie right over the panel: under the window's controls
// made after it.
TEST_F(UiControls, ControlsMovedBetweenPagesKeepTheirPlaceInTheStack)
{
    Presses presses(*window);
    fw::PagePanel panel(*window, "panel");
    panel.setBounds(0, 0, 400, 300);
    panel.setPageCount(2);
    presses.canvas("onWindow", QRect(180, 180, 100, 100));
    fw::Canvas& first = presses.canvas("first", QRect(20, 20, 100, 100), &panel, 0);
    presses.canvas("second", QRect(60, 60, 100, 100), &panel, 0);
    fw::Canvas& third = presses.canvas("third", QRect(100, 100, 100, 100), &panel, 1);
    EXPECT_EQ(presses.at({80, 80}), "second");
    third.setParent(&panel, 0);
    EXPECT_EQ(presses.at({120, 120}), "third");
    EXPECT_EQ(presses.at({190, 190}), "onWindow");
    first.setParent(&panel, 1);
    first.setParent(&panel, 0);
    EXPECT_EQ(presses.at({80, 80}), "second");
    EXPECT_EQ(presses.at({30, 30}), "first");
    // Taken off the panel, it lies on the window where its creation puts it: over the panel made before it and
    // so over its pages.
    first.setParent(nullptr);
    EXPECT_EQ(presses.at({80, 80}), "first");
    EXPECT_EQ(presses.at({150, 150}), "third");
    panel.setValue(1);
    EXPECT_EQ(presses.at({80, 80}), "first");
    EXPECT_EQ(presses.at({120, 120}), "window");
}

// On every page, a page panel's page included, a control's widget is where its bounds say in the window, before
// and after the window's resize moved it by its edges, shown or not when the window changed size.
TEST_F(UiControls, PageControlsFollowTheWindowsEdgesOnEveryPage)
{
    fw::PagePanel panel(*window, "panel");
    panel.setBounds(10, 10, 580, 380);
    panel.setLocks(true, true, true, true);
    panel.setPageCount(2);
    fw::PagePanel inner(*window, "inner");
    inner.setBounds(300, 200, 280, 180);
    inner.setLocks(false, false, true, true);
    inner.setParent(&panel, 1);
    inner.setPageCount(2);
    fw::PushButton right(*window, "right"), stretched(*window, "stretched"), low(*window, "low");
    right.setBounds(500, 20, 80, 20);
    right.setLocks(false, true, true, false);
    right.setParent(&panel, 0);
    stretched.setBounds(20, 50, 560, 20);
    stretched.setLocks(true, true, true, false);
    stretched.setParent(&panel, 1);
    low.setBounds(310, 350, 80, 20);
    low.setLocks(false, false, true, true);
    low.setParent(&inner, 1);

    struct Case {
        int page, innerPage;
        QSize window;
        QRect right, stretched, low;
    };
    const Case cases[] = {
        {0, 0, {600, 400}, {500, 20, 80, 20}, {20, 50, 560, 20}, {310, 350, 80, 20}},
        {1, 1, {700, 450}, {600, 20, 80, 20}, {20, 50, 660, 20}, {410, 400, 80, 20}},
        {0, 1, {650, 430}, {550, 20, 80, 20}, {20, 50, 610, 20}, {360, 380, 80, 20}},
        {1, 0, {600, 400}, {500, 20, 80, 20}, {20, 50, 560, 20}, {310, 350, 80, 20}},
        {1, 1, {620, 400}, {520, 20, 80, 20}, {20, 50, 580, 20}, {330, 350, 80, 20}},
    };
    const auto inWindow = [&](const fw::Control& c) {
        return QRect(c.widget()->mapTo(window->content(), QPoint(0, 0)), c.widget()->size());
    };
    for (const Case& c : cases) {
        panel.setValue(c.page);
        inner.setValue(c.innerPage);
        window->setSize(c.window.width(), c.window.height());
        ASSERT_TRUE(orvtest::runUntil([&] { return window->content()->size() == c.window; }));
        const std::pair<const fw::Control*, QRect> expected[] = {{&right, c.right}, {&stretched, c.stretched},
                                                                  {&low, c.low}};
        for (const auto& [control, rect] : expected) {
            EXPECT_EQ(control->bounds(), rect) << control->Name().toStdString() << " at " << c.window.width();
            EXPECT_EQ(inWindow(*control), rect) << control->Name().toStdString() << " at " << c.window.width();
        }
        EXPECT_EQ(right.widget()->isVisible(), c.page == 0);
        EXPECT_EQ(stretched.widget()->isVisible(), c.page == 1);
        EXPECT_EQ(low.widget()->isVisible(), c.page == 1 && c.innerPage == 1);
    }
}

// A page panel of `pages` pages beside a tab panel of two tabs, in the fixture's window.
struct PanneauEtOnglets {
    fw::PagePanel panel;
    fw::TabPanel tabs;
    PanneauEtOnglets(fw::Window& w, int pages) : panel(w, "panel"), tabs(w, "tabs")
    {
        panel.setBounds(0, 0, 300, 300);
        panel.setPageCount(pages);
        tabs.setBounds(300, 0, 300, 300);
        tabs.Append("un");
        tabs.Append("deux");
    }
};

// A switch of page shows one widget and hides one, whatever the number of controls on the pages: the toolkit asks
// the window system where the pointer is once, not once for each control shown. The same for a tab panel.
TEST_F(UiControls, ASwitchOfPageShowsAndHidesOneWidget)
{
    PanneauEtOnglets vue(*window, 3);
    fw::PagePanel& panel = vue.panel;
    fw::TabPanel& tabs = vue.tabs;
    std::vector<std::unique_ptr<fw::PushButton>> buttons;
    for (int i = 0; i < 30; ++i) {
        auto b = std::make_unique<fw::PushButton>(*window, "b", i);
        b->setBounds(10 + 9 * (i % 10), 10 + 30 * (i / 10), 8, 20);
        if (i % 2) b->setParent(&panel, i % 3);
        else b->setParent(&tabs, i % 4 / 2);
        buttons.push_back(std::move(b));
    }
    ASSERT_TRUE(window->widget()->isVisible());
    for (int page : {1, 2, 0}) {
        ShowsCounted counted(*window);
        panel.setValue(page);
        EXPECT_EQ(counted.shown, 1) << page;
        EXPECT_EQ(counted.hidden, 1) << page;
    }
    {
        ShowsCounted counted(*window);
        tabs.setValue(1);
        EXPECT_LE(counted.shown, 2);  // the tab widget's own page, and the controls' page
        EXPECT_LE(counted.hidden, 2);
    }
    for (int i = 0; i < 30; ++i) {
        const bool shown = i % 2 ? i % 3 == 0 : i % 4 / 2 == 1;
        EXPECT_EQ(buttons[size_t(i)]->isShown(), shown) << i;
        EXPECT_EQ(buttons[size_t(i)]->widget()->isVisible(), shown) << i;
    }
}

// Controls made in a window on screen while their shows are held reach the page they are put on without showing in
// the window on the way: on a hidden page, in a container there, on a tab panel's hidden page. Those put on the page
// shown show at once, those put in no container when the hold ends, as their state says.
TEST_F(UiControls, ControlsMadeOnScreenReachAHiddenPageWithoutShowingOnTheWay)
{
    PanneauEtOnglets vue(*window, 2);
    fw::PagePanel& panel = vue.panel;
    fw::TabPanel& tabs = vue.tabs;
    ASSERT_TRUE(window->widget()->isVisible());

    orvtest::MontresEnPassant montres([&](const QWidget* v) { return v->window() == window->widget(); });
    std::vector<std::unique_ptr<fw::Control>> faits;
    const auto faire = [&](auto controle, fw::Control* dans = nullptr, int page = -1) -> fw::Control& {
        fw::Control& c = *faits.emplace_back(std::move(controle));
        if (dans) c.setParent(dans, page);
        return c;
    };
    {
        const fw::ShowsHeld tenues;
        const fw::ShowsHeld dedans;  // nested: the outer one shows them
        faire(std::make_unique<fw::PushButton>(*window, "cache"), &panel, 1);
        fw::Control& boite = faire(std::make_unique<fw::GroupBox>(*window, "boite"), &panel, 1);
        faire(std::make_unique<fw::StaticText>(*window, "dansBoite"), &boite);
        faire(std::make_unique<fw::Canvas>(*window, "onglet"), &tabs, 1);
        EXPECT_TRUE(faire(std::make_unique<fw::PushButton>(*window, "montre"), &panel, 0).widget()->isVisible());
        fw::Control& libre = faire(std::make_unique<fw::EditField>(*window, "libre"));
        faire(std::make_unique<fw::PushButton>(*window, "libreCache")).setVisible(false);
        EXPECT_FALSE(libre.widget()->isVisible());
    }
    const auto montre = [&](const char* nom) { return window->control(QString::fromLatin1(nom))->widget()->isVisible(); };
    EXPECT_EQ(montres.cachesDepuis(), std::vector<std::string>{});
    EXPECT_TRUE(montre("libre"));
    EXPECT_FALSE(montre("libreCache"));
    EXPECT_FALSE(montre("cache"));
    panel.setValue(1);
    EXPECT_TRUE(montre("cache"));
    EXPECT_TRUE(montre("dansBoite"));
    EXPECT_FALSE(montre("montre"));
    EXPECT_FALSE(montre("onglet"));
    tabs.setValue(1);
    EXPECT_TRUE(montre("onglet"));
}

// The pointer resting over a control of the page left, the control is told it left and the one of the page shown
// under the pointer that it entered, as when each control showed and hid on its own.
TEST_F(UiControls, ThePointerLeavesTheControlOfThePageLeftAndEntersTheOneShown)
{
    fw::PagePanel panel(*window, "panel");
    panel.setBounds(0, 0, 300, 300);
    panel.setPageCount(2);
    fw::Canvas left(*window, "left"), shown(*window, "shown");
    left.setBounds(10, 10, 100, 100);
    left.setParent(&panel, 0);
    shown.setBounds(20, 20, 100, 100);
    shown.setParent(&panel, 1);
    std::vector<std::string> events;
    left.MouseEnter = [&] { events.push_back("enter left"); };
    left.MouseExit = [&] { events.push_back("exit left"); };
    shown.MouseEnter = [&] { events.push_back("enter shown"); };
    shown.MouseExit = [&] { events.push_back("exit shown"); };
    const QPoint over(50, 50);
    orvtest::bouger(window->widget(), orvtest::dansFenetre(window->content(), over));
    QCursor::setPos(window->content()->mapToGlobal(over));
    ASSERT_TRUE(orvtest::runUntil([&] { return !events.empty(); }));
    events.clear();
    panel.setValue(1);
    EXPECT_EQ(events, (std::vector<std::string>{"exit left", "enter shown"}));
    events.clear();
    panel.setValue(0);
    EXPECT_EQ(events, (std::vector<std::string>{"exit shown", "enter left"}));
}

// Tab goes through the window's controls in their order, the shown page's among them and none of a page not
// shown, the page of a page panel on the page included.
TEST_F(UiControls, TabGoesThroughTheControlsOfTheShownPagesInOrder)
{
    fw::PagePanel panel(*window, "panel");
    panel.setBounds(0, 0, 600, 300);
    panel.setPageCount(2);
    fw::PagePanel inner(*window, "inner");
    inner.setBounds(300, 0, 300, 300);
    inner.setPageCount(2);
    inner.setParent(&panel, 0);
    struct Field {
        const char* name;
        fw::Control* container;
        int page;
    };
    const Field fields[] = {{"first", nullptr, -1}, {"a0", &panel, 0}, {"a1", &panel, 1}, {"deep0", &inner, 0},
                            {"deep1", &inner, 1},   {"b0", &panel, 0}, {"last", nullptr, -1}};
    std::vector<std::unique_ptr<fw::EditField>> made;
    for (const Field& f : fields) {
        auto e = std::make_unique<fw::EditField>(*window, f.name);
        e->setBounds(10 + 70 * int(made.size()), 10, 60, 22);
        e->setTabIndex(int(made.size()));
        if (f.container) e->setParent(f.container, f.page);
        made.push_back(std::move(e));
    }
    window->applyTabOrder();
    window->activate();
    ASSERT_TRUE(orvtest::runUntil([&] { return window->widget()->isActiveWindow(); }));
    const auto tour = [&] {
        made.front()->SetFocus();
        std::vector<std::string> order;
        for (int i = 0; i < 4; ++i) {
            uitest::key(window->content(), Qt::Key_Tab, "\t");
            const fw::Control* c = window->focusControl();
            order.push_back(c ? c->Name().toStdString() : "none");
        }
        return order;
    };
    EXPECT_EQ(tour(), (std::vector<std::string>{"a0", "deep0", "b0", "last"}));
    inner.setValue(1);
    EXPECT_EQ(tour(), (std::vector<std::string>{"a0", "deep1", "b0", "last"}));
    panel.setValue(1);
    EXPECT_EQ(tour(), (std::vector<std::string>{"a1", "last", "first", "a1"}));
}

// Tab and Shift+Tab pass over a control placed wholly past the window's edge, not over one it shows a part of;
// moved into sight, it is a stop again.
TEST_F(UiControls, TabPassesOverTheControlsOutOfTheWindowsSight)
{
    std::vector<std::unique_ptr<fw::CheckBox>> boxes;
    const struct {
        const char* name;
        int left, top;
    } places[] = {{"first", 10, 10}, {"below", 10, 420}, {"edge", 10, 390}, {"right", 610, 40}, {"last", 10, 60}};
    for (const auto& p : places) {
        auto b = std::make_unique<fw::CheckBox>(*window, p.name);
        b->setBounds(p.left, p.top, 100, 20);
        b->setTabIndex(int(boxes.size()));
        boxes.push_back(std::move(b));
    }
    window->applyTabOrder();
    window->activate();
    ASSERT_TRUE(orvtest::runUntil([&] { return window->widget()->isActiveWindow(); }));
    const auto tour = [&](bool back) {
        boxes.front()->SetFocus();
        std::vector<std::string> order;
        for (int i = 0; i < 3; ++i) {
            if (back) uitest::key(window->content(), Qt::Key_Backtab, "", Qt::ShiftModifier);
            else uitest::key(window->content(), Qt::Key_Tab, "\t");
            const fw::Control* c = window->focusControl();
            order.push_back(c ? c->Name().toStdString() : "none");
        }
        return order;
    };
    EXPECT_EQ(tour(false), (std::vector<std::string>{"edge", "last", "first"}));
    EXPECT_EQ(tour(true), (std::vector<std::string>{"last", "edge", "first"}));
    boxes[1]->setTop(100);
    EXPECT_EQ(tour(false), (std::vector<std::string>{"below", "edge", "last"}));
}

// A page that reaches below its panel scrolls: Tab and Shift+Tab stop at each of its controls, the ones cut by the
// panel and the ones past the window's edge too, and the page scrolls so the control taking the keyboard lies
// inside the panel.
TEST_F(UiControls, TabBringsTheControlsOfAScrolledPageInsideThePanel)
{
    fw::PagePanel panel(*window, "panel");
    panel.setBounds(0, 0, 300, 200);
    panel.setPageCount(1);
    const struct {
        const char* name;
        int top;
        bool onPage;
    } places[] = {{"first", 10, true}, {"cut", 190, true}, {"below", 260, true}, {"past", 450, true}, {"after", 10, false}};
    std::vector<std::unique_ptr<fw::EditField>> made;
    for (const auto& p : places) {
        auto e = std::make_unique<fw::EditField>(*window, p.name);
        e->setBounds(p.onPage ? 10 : 400, p.top, 100, 22);
        e->setTabIndex(int(made.size()));
        if (p.onPage) e->setParent(&panel, 0);
        made.push_back(std::move(e));
    }
    panel.setScrollsCutPages(true);
    window->applyTabOrder();
    window->activate();
    ASSERT_TRUE(orvtest::runUntil([&] { return window->widget()->isActiveWindow(); }));
    ASSERT_TRUE(panel.scrollBar()) << "the page reaches below its panel and does not scroll";
    const QRect cadre(panel.Left(), panel.Top(), panel.Width(), panel.Height());
    const auto inside = [&](const fw::Control* c) {
        const QWidget* w = c->widget();
        return !c->Parent() || cadre.contains(QRect(w->mapTo(window->content(), QPoint(0, 0)), w->size()));
    };
    made.front()->SetFocus();
    for (const char* expected : {"cut", "below", "past", "after"}) {
        uitest::key(window->content(), Qt::Key_Tab, "\t");
        const fw::Control* c = window->focusControl();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Name().toStdString(), expected);
        EXPECT_TRUE(inside(c)) << expected << " took the keyboard out of the panel's sight";
    }
    for (const char* expected : {"past", "below", "cut", "first"}) {
        uitest::key(window->content(), Qt::Key_Backtab, "", Qt::ShiftModifier);
        const fw::Control* c = window->focusControl();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->Name().toStdString(), expected);
        EXPECT_TRUE(inside(c)) << expected << " took the keyboard out of the panel's sight";
    }
    EXPECT_LE(panel.scrollBar()->value(), 10) << "the page did not scroll back to its first control";
}

// A panel that goes before its controls leaves them where they were, shown or not.
TEST_F(UiControls, ControlsOutliveTheirPagePanel)
{
    auto panel = std::make_unique<fw::PagePanel>(*window, "panel");
    panel->setPageCount(2);
    fw::PushButton shown(*window, "shown"), notShown(*window, "notShown");
    shown.setParent(panel.get(), 0);
    notShown.setParent(panel.get(), 1);
    panel.reset();
    EXPECT_EQ(shown.Parent(), nullptr);
    ASSERT_TRUE(shown.widget());
    ASSERT_TRUE(notShown.widget());
    EXPECT_TRUE(shown.widget()->isVisible());
    EXPECT_FALSE(notShown.widget()->isVisible());
    EXPECT_EQ(shown.widget()->parentWidget(), window->content());
}

// A canvas with an opaque fill on the page shown covers what lies beneath it on the window, and a window control
// made later over it covers it; on a page not shown it covers nothing.
TEST_F(UiControls, AnOpaqueCanvasOnAPageCoversWhatLiesBeneath)
{
    fw::Canvas low(*window, "low");
    low.setBounds(10, 10, 200, 200);
    fw::PagePanel panel(*window, "panel");
    panel.setBounds(0, 0, 400, 300);
    panel.setPageCount(2);
    fw::Canvas onPage(*window, "onPage");
    onPage.setBounds(20, 20, 50, 50);
    onPage.setParent(&panel, 0);
    fw::Canvas over(*window, "over");
    over.setBounds(40, 40, 10, 10);
    for (fw::Canvas* c : {&low, &onPage, &over}) c->setOpaqueFill([] { return fw::Color(255, 255, 255); });
    const QPaintDevice* device = window->widget()->backingStore()->paintDevice();
    const auto covered = [&](const fw::Canvas& c) {
        return fw::Canvas::coveredOver(c.widget(), device, QRegion(c.widget()->rect()));
    };
    EXPECT_EQ(covered(low), QRegion(10, 10, 50, 50));
    EXPECT_EQ(covered(onPage), QRegion(20, 20, 10, 10));
    panel.setValue(1);
    EXPECT_EQ(covered(low), QRegion(30, 30, 10, 10));
}

TEST_F(UiControls, TabPanelShowsTheControlsOfTheChosenTab)
{
    fw::TabPanel tabs(*window, "TabPanel1");
    tabs.setBounds(16, 14, 574, 375);
    for (const char* t : {"Affichage", "Diapositives", "Annotations"}) tabs.Append(t);
    EXPECT_EQ(tabs.Value(), 0);
    fw::PushButton onFirst(*window, "x"), onThird(*window, "y");
    onFirst.setParent(&tabs, 0);
    onThird.setParent(&tabs, 2);
    int changes = 0;
    tabs.Change = [&] { ++changes; };

    tabs.tabs()->setCurrentIndex(2);  // as a click on the tab
    EXPECT_EQ(tabs.Value(), 2);
    EXPECT_FALSE(onFirst.isShown());
    EXPECT_TRUE(onThird.isShown());
    tabs.setValue(0);
    tabs.setValue(9);
    EXPECT_EQ(tabs.Value(), 0);
    EXPECT_TRUE(onFirst.isShown());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(tabs.Caption(1), "Diapositives");
    tabs.setCaption(1, "Slides");
    EXPECT_EQ(tabs.tabs()->tabText(1), "Slides");
}

}  // namespace

// A control put on a page that does not show, once the window is on screen, repaints nothing of what shows: the
// page's own widget, made then, covers the whole panel but is none of the picture.
TEST_F(UiControls, AControlPutOnAHiddenPageRepaintsNothingOfThePageShown)
{
    fw::PagePanel panel(*window, "panel");
    panel.setBounds(0, 0, 600, 400);
    panel.setPageCount(2);
    fw::StaticText montre(*window, "montre"), dehors(*window, "dehors");
    montre.setBounds(20, 20, 200, 20);
    montre.setText(QStringLiteral("Nouveau projet"));
    montre.setParent(&panel, 0);
    dehors.setBounds(20, 300, 200, 20);
    dehors.setText(QStringLiteral("Quitter"));
    uitest::Peintures pm, pd;
    montre.widget()->installEventFilter(&pm);
    dehors.widget()->installEventFilter(&pd);
    ASSERT_TRUE(orvtest::runUntil([&] { return pm.n > 0 && pd.n > 0; }));
    pm.n = pd.n = 0;

    // Made as the windows make the controls of their pages once on screen: their shows held until they are placed.
    std::unique_ptr<fw::PushButton> cache;
    {
        const fw::ShowsHeld tenues;
        cache = std::make_unique<fw::PushButton>(*window, "cache");
        cache->setBounds(20, 60, 100, 24);
        cache->setParent(&panel, 1);
    }
    EXPECT_FALSE(cache->widget()->isVisible());
    ASSERT_NO_FATAL_FAILURE(uitest::quelquesTours(6));
    EXPECT_EQ(pm.n, 0) << "the page shown painted again";
    EXPECT_EQ(pd.n, 0) << "the window's content painted again";

    // The hidden page still shows whole when it is chosen.
    panel.setValue(1);
    EXPECT_TRUE(cache->widget()->isVisible());
    EXPECT_FALSE(montre.widget()->isVisible());
    montre.widget()->removeEventFilter(&pm);
    dehors.widget()->removeEventFilter(&pd);
}
