// Windows: implicit instances, the control registry, anchors, containers, modality and closing.

#include "framework/graphics/Graphics.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Control.h"
#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Menu.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/Window.h"
#include "framework/ui/WindowOwner.h"

#include "ControlTestKit.h"
#include "WinTestEvents.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QBackingStore>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A plain control with a bare widget.
class Plain : public fw::Control {
public:
    Plain(fw::Window& w, const QString& name, int index = -1) : fw::Control(w, name, index)
    {
        setWidget(new QWidget());
    }
};

// A container that shows one page at a time.
class Pages : public Plain {
public:
    using Plain::Plain;
    int value = 0;
    bool isPageShown(int panelIndex) const override { return panelIndex < 0 || panelIndex == value; }
    void show(int v)
    {
        value = v;
        updateShownState();
    }
};

struct Trace {
    static std::vector<std::string>& log()
    {
        static std::vector<std::string> l;
        return l;
    }
    static int& destroyed()
    {
        static int n = 0;
        return n;
    }
};

class WinProbe : public fw::Window {
    FW_IMPLICIT_INSTANCE(WinProbe)
public:
    WinProbe() : button(*this, "PushButton1")
    {
        button.Open = [] { Trace::log().push_back("control open"); };
        button.Close = [] { Trace::log().push_back("control close"); };
        Open = [this] {
            Trace::log().push_back(Visible() ? "open visible" : "open hidden");
        };
        Event_Close = [] { Trace::log().push_back("window close"); };
    }
    ~WinProbe() override { ++Trace::destroyed(); }
    Plain button;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Trace::log().clear();
        Trace::destroyed() = 0;
    }
    void TearDown() override
    {
        if (WinProbe::isOpen())
            WinProbe::instance().Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(WindowTest, ImplicitInstanceCreatesHiddenRunsOpenFirstAndIsRebuiltAfterClose)
{
    EXPECT_FALSE(WinProbe::isOpen());
    WinProbe& first = WinProbe::instance();
    EXPECT_TRUE(WinProbe::isOpen());
    EXPECT_FALSE(first.Visible());
    EXPECT_EQ(Trace::log(), (std::vector<std::string>{"control open", "open hidden"}));
    EXPECT_EQ(&WinProbe::instance(), &first) << "a second use returns the same window";
    EXPECT_EQ(Trace::log().size(), 2u) << "Open runs once";

    first.Show();
    EXPECT_TRUE(first.Visible());
    EXPECT_TRUE(first.Close());
    EXPECT_FALSE(WinProbe::isOpen()) << "closed at once, destroyed when the event loop gets back";
    EXPECT_EQ(Trace::destroyed(), 0);
    EXPECT_EQ(Trace::log(), (std::vector<std::string>{"control open", "open hidden", "control close",
                                                      "window close"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Trace::destroyed(), 1);

    Trace::log().clear();
    WinProbe& second = WinProbe::instance();
    EXPECT_EQ(Trace::log(), (std::vector<std::string>{"control open", "open hidden"})) << "a new window";
    EXPECT_FALSE(second.Visible());
}

TEST_F(WindowTest, AWindowBuiltAheadIsNoWindowUntilItsInstanceTakesItAndOpensIt)
{
    using Probe = fw::ImplicitInstance<WinProbe>;
    Probe::buildAhead();
    EXPECT_TRUE(Probe::builtAhead());
    EXPECT_FALSE(WinProbe::isOpen());
    EXPECT_TRUE(Trace::log().empty()) << "built, not opened";
    for (fw::Window* w : fw::Window::windows()) EXPECT_EQ(dynamic_cast<WinProbe*>(w), nullptr);
    const int before = Trace::destroyed();
    Probe::buildAhead();
    EXPECT_EQ(Trace::destroyed(), before) << "one is enough";

    WinProbe& w = WinProbe::instance();
    EXPECT_FALSE(Probe::builtAhead());
    EXPECT_EQ(Trace::log(), (std::vector<std::string>{"control open", "open hidden"}));
    EXPECT_TRUE(fw::Window::windows().contains(&w));
    Probe::buildAhead();
    EXPECT_FALSE(Probe::builtAhead()) << "nothing ahead of a window that is open";

    // One that is not taken is destroyed by dropAhead, and the next instance is a new window.
    EXPECT_TRUE(w.Close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Probe::buildAhead();
    const int built = Trace::destroyed();
    Probe::dropAhead();
    EXPECT_EQ(Trace::destroyed(), built + 1);
    EXPECT_FALSE(Probe::builtAhead());
    EXPECT_FALSE(WinProbe::isOpen());
}

TEST_F(WindowTest, CancelCloseKeepsTheWindowOpen)
{
    WinProbe& w = WinProbe::instance();
    bool refuse = true;
    w.CancelClose = [&refuse](bool) { return refuse; };
    w.Show();
    EXPECT_FALSE(w.Close());
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(WinProbe::isOpen());
    // The close box goes the same way.
    EXPECT_FALSE(w.widget()->close());
    EXPECT_TRUE(WinProbe::isOpen());
    refuse = false;
    EXPECT_TRUE(w.widget()->close());
    EXPECT_FALSE(WinProbe::isOpen());
}

// The window system's close that leaves no window on screen says so once; a close that leaves one, a refused
// one and the program's own Close say nothing.
TEST_F(WindowTest, TheLastWindowClosedByTheWindowSystemIsTold)
{
    int dit = 0;
    fw::Window::LastWindowClosed = [&dit] { ++dit; };
    fw::Window a, b, c;
    a.Show();
    b.Show();
    c.Show();
    EXPECT_TRUE(c.Close());
    bool refuse = true;
    b.CancelClose = [&refuse](bool) { return refuse; };
    EXPECT_FALSE(b.widget()->close());
    EXPECT_TRUE(a.widget()->close());
    EXPECT_EQ(dit, 0) << "b is still on screen";
    refuse = false;
    EXPECT_TRUE(b.widget()->close());
    EXPECT_EQ(dit, 1);
    a.Show();
    EXPECT_TRUE(a.Close());
    EXPECT_EQ(dit, 1);
    fw::Window::LastWindowClosed = nullptr;
}

// The quit asks every window before it closes any: one that refuses leaves all of them open (none has run its
// close), whichever place it has in the list; forced, the others close and the one that refuses stays. A window
// that a close opens is closed in turn.
TEST_F(WindowTest, TheQuitClosesNoWindowWhenOneRefusesUnlessForced)
{
    for (int refusante = 0; refusante < 3; ++refusante) {
        SCOPED_TRACE(refusante);
        std::vector<std::unique_ptr<fw::Window>> f;
        std::vector<int> fermees(3, 0);
        for (int i = 0; i < 3; ++i) {
            f.push_back(std::make_unique<fw::Window>());
            f.back()->Event_Close = [&fermees, i] { ++fermees[std::size_t(i)]; };
            f.back()->Show();
        }
        bool refuse = true;
        std::vector<bool> quitte(3, false);
        for (int i = 0; i < 3; ++i)
            f[std::size_t(i)]->CancelClose = [&, i](bool appQuitting) {
                quitte[std::size_t(i)] = appQuitting;
                return i == refusante && refuse;
            };
        EXPECT_FALSE(fw::Window::closeAllForQuit());
        EXPECT_EQ(fermees, std::vector<int>(3, 0)) << "a window closed before the refusal";
        for (const auto& w : f) EXPECT_TRUE(w->Visible());

        EXPECT_FALSE(fw::Window::closeAllForQuit(true));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fermees[std::size_t(i)], i == refusante ? 0 : 1) << i;
            EXPECT_EQ(f[std::size_t(i)]->isClosed(), i != refusante) << i;
        }

        // The one left agrees now; its close opens another, which goes too.
        refuse = false;
        fw::Window ouverte;
        f[std::size_t(refusante)]->Event_Close = [&ouverte] { ouverte.Show(); };
        EXPECT_TRUE(fw::Window::closeAllForQuit());
        EXPECT_TRUE(quitte[std::size_t(refusante)]) << "told the application quits";
        EXPECT_TRUE(f[std::size_t(refusante)]->isClosed());
        EXPECT_TRUE(ouverte.isClosed());
    }
}

// The end of the window the program's modal windows stand over takes them with it: a sheet over it and a movable
// modal window shown over that, the latest first, each closed as its close box closes it (asked, told no quit);
// the window that stands alone, modal itself (the start window), and the windows that are not modal stay. One
// that keeps itself open stops it there: false, and it and those under it stay.
TEST_F(WindowTest, TheProgramsModalWindowsGoLatestFirstAsTheirCloseBoxMakesThemGo)
{
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        fw::Window principale, palette(fw::FrameFloating), seule(fw::FrameModalDialog);
        fw::Window feuille(fw::FrameSheet), modale(fw::FrameMovableModal);
        seule.setStandsAlone(true);
        principale.Show();
        palette.Show();
        feuille.setSheetParent(&principale);
        feuille.Show();
        modale.Show();
        std::vector<std::string> ordre;
        bool quitte = true;
        feuille.CancelClose = [&](bool q) {
            quitte = q;
            ordre.push_back("feuille");
            return refuse;
        };
        modale.CancelClose = [&](bool q) {
            quitte = quitte && q;
            ordre.push_back("modale");
            return false;
        };
        EXPECT_EQ(fw::Window::closeModalWindows(), !refuse);
        EXPECT_EQ(ordre, (std::vector<std::string>{"modale", "feuille"}));
        EXPECT_FALSE(quitte) << "told the application quits";
        EXPECT_TRUE(modale.isClosed());
        EXPECT_EQ(feuille.isClosed(), !refuse);
        EXPECT_FALSE(principale.isClosed());
        EXPECT_FALSE(palette.isClosed());
        // The start window, modal and alone, is no window over another.
        feuille.CancelClose = nullptr;
        feuille.Close();
        seule.Show();
        EXPECT_TRUE(fw::Window::closeModalWindows());
        EXPECT_FALSE(seule.isClosed());
        seule.Close();
    }
}

TEST_F(WindowTest, RegistryFindsControlsByNameIgnoringCaseAndArraysByIndex)
{
    fw::Window w;
    Plain popup(w, "PopupMenu13");
    Plain b0(w, "Bouton", 0);
    Plain b3(w, "Bouton", 3);
    auto extra = std::make_unique<Plain>(w, "Bouton", 1);
    Plain* b1 = extra.get();
    w.own(std::move(extra));

    EXPECT_EQ(w.control("popupmenu13"), &popup);
    EXPECT_EQ(w.control("POPUPMENU13"), &popup);
    EXPECT_EQ(w.control("PopupMenu1"), nullptr);
    EXPECT_EQ(w.control("Bouton", 3), &b3);
    EXPECT_EQ(w.control("bouton", 1), b1);
    EXPECT_EQ(w.control("Bouton", 2), nullptr);
    EXPECT_EQ(w.controlArray("Bouton"), (QList<fw::Control*>{&b0, b1, &b3}));
    ASSERT_EQ(w.ControlCount(), 4);
    EXPECT_EQ(w.Control(0), &popup) << "creation order";
    EXPECT_EQ(w.Control(3), b1);
    EXPECT_EQ(w.Control(4), nullptr);
    EXPECT_EQ(popup.widget()->parentWidget(), w.content());
    EXPECT_EQ(popup.Window(), &w);

    {
        Plain temporary(w, "Temp");
        EXPECT_EQ(w.ControlCount(), 5);
    }
    EXPECT_EQ(w.ControlCount(), 4) << "a destroyed control leaves the registry";
    EXPECT_EQ(w.control("Temp"), nullptr);
}

struct AnchorCase {
    const char* name;
    bool left, top, right, bottom;
    QRect expected;  // after the window grows by 100 x 50
};

void PrintTo(const AnchorCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTest, ControlFollowsTheLockedEdges)
{
    const AnchorCase& c = GetParam();
    fw::Window w;
    w.setSize(400, 300);
    Plain p(w, "Canvas1");
    p.setBounds(50, 60, 100, 40);
    p.setLocks(c.left, c.top, c.right, c.bottom);

    w.setSize(500, 350);
    EXPECT_EQ(p.bounds(), c.expected);
    EXPECT_EQ(p.widget()->geometry(), c.expected);

    w.setSize(400, 300);
    EXPECT_EQ(p.bounds(), QRect(50, 60, 100, 40)) << "back to the design size, back to the design place";

    // Shrinking far below the design size never gives a negative size.
    w.setMinWidth(10);
    w.setMinHeight(10);
    w.setSize(20, 20);
    EXPECT_GE(p.Width(), 0);
    EXPECT_GE(p.Height(), 0);
}

TEST(Anchors, APlaceGivenAtALargerSizeKeepsItsStretchInASmallerWindow)
{
    fw::Window w;
    w.setSize(400, 300);
    Plain p(w, "Canvas1");
    p.setLocks(false, true, true, true);
    // Designed for 600 x 500: 200 further right and 200 taller than here.
    p.placeAtWindowSize(450, 20, 100, 150, 600, 500);
    EXPECT_EQ(p.bounds(), QRect(250, 20, 100, 0));
    w.setSize(600, 500);
    EXPECT_EQ(p.bounds(), QRect(450, 20, 100, 150));
    EXPECT_EQ(p.widget()->geometry(), QRect(450, 20, 100, 150));
}

INSTANTIATE_TEST_SUITE_P(
    Locks, AnchorTest,
    ::testing::Values(AnchorCase{"LeftTop", true, true, false, false, QRect(50, 60, 100, 40)},
                      AnchorCase{"None", false, false, false, false, QRect(50, 60, 100, 40)},
                      AnchorCase{"LeftTopRight", true, true, true, false, QRect(50, 60, 200, 40)},
                      AnchorCase{"TopRight", false, true, true, false, QRect(150, 60, 100, 40)},
                      AnchorCase{"LeftBottom", true, false, false, true, QRect(50, 110, 100, 40)},
                      AnchorCase{"RightBottom", false, false, true, true, QRect(150, 110, 100, 40)},
                      AnchorCase{"All", true, true, true, true, QRect(50, 60, 200, 90)},
                      AnchorCase{"LeftRightBottom", true, false, true, true, QRect(50, 110, 200, 40)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowGeometry, SizeStaysWithinLimitsAndExcludesTheMenuBar)
{
    fw::Window w;
    w.setMinWidth(300);
    w.setMinHeight(200);
    w.setMaxWidth(600);
    w.setMaxHeight(400);
    w.setSize(1000, 1000);
    EXPECT_EQ(w.Width(), 600);
    EXPECT_EQ(w.Height(), 400);
    w.setSize(10, 10);
    EXPECT_EQ(w.Width(), 300);
    EXPECT_EQ(w.Height(), 200);

    fw::MenuBar bar;
    bar.Append("Fichier", "FileMenu").Append("Quitter", "FileQuit");
    w.setMenuBar(&bar);
    w.setBounds(100, 120, 500, 300);
    w.Show();
    EXPECT_EQ(w.Width(), 500);
    EXPECT_EQ(w.Height(), 300) << "content height, menu bar excluded";
    EXPECT_GT(w.barsHeight(), 0);
    EXPECT_EQ(w.widget()->height(), 300 + w.barsHeight());
    EXPECT_EQ(w.content()->mapToGlobal(QPoint(0, 0)), QPoint(w.Left(), w.Top()));
    EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(100, 120));

    int moved = 0;
    w.Moved = [&] { ++moved; };
    w.setLeft(150);
    w.setTop(90);
    EXPECT_EQ(QPoint(w.Left(), w.Top()), QPoint(150, 90));
    EXPECT_EQ(w.content()->mapToGlobal(QPoint(0, 0)), QPoint(150, 90));
    EXPECT_GE(moved, 1);

    int resized = 0;
    w.Resized = [&] { ++resized; };
    w.setWidth(550);
    EXPECT_EQ(resized, 1);
    w.setWidth(550);
    EXPECT_EQ(resized, 1) << "no event without a change";
    w.Close();
}

TEST(WindowGeometry, FitInsideKeepsWhatFitsAndOtherwiseTakesTheLargestSizeThatFits)
{
    const QSize minimum(1024, 692);
    const struct {
        const char* cas;
        QRect voulu;
        QMargins cadre;
        QRect zone;
        QRect attendu;
    } cas[] = {
        {"fits: kept", {0, 100, 1422, 968}, {0, 82, 0, 0}, {0, 0, 1920, 1200}, {0, 100, 1422, 968}},
        {"fits once moved up: same size", {0, 100, 1422, 968}, {0, 82, 0, 0}, {0, 0, 1680, 1050}, {0, 82, 1422, 968}},
        {"a title bar and a top panel: shorter", {0, 100, 1422, 968}, {1, 119, 1, 1}, {0, 27, 1680, 1023},
         {1, 146, 1422, 903}},
        {"a side dock: narrower, moved right", {0, 100, 1422, 968}, {0, 82, 0, 0}, {64, 0, 1216, 1024},
         {64, 82, 1216, 942}},
        {"no room for the minimum: the top left corner stays on screen", {0, 100, 1024, 692}, {0, 82, 0, 0},
         {0, 0, 1024, 600}, {0, 82, 1024, 692}},
        {"a second screen's area", {1700, 100, 1422, 968}, {0, 82, 0, 0}, {1680, 0, 1920, 1200},
         {1700, 100, 1422, 968}},
    };
    for (const auto& c : cas) EXPECT_EQ(fw::fitInside(c.voulu, c.cadre, c.zone, minimum), c.attendu) << c.cas;
}

TEST(WindowGeometry, PlaceInsideKeepsTheWholeFrameOnTheScreensFreeArea)
{
    fw::Window w;
    fw::MenuBar bar;
    bar.Append("Fichier", "FileMenu").Append("Quitter", "FileQuit");
    w.setMenuBar(&bar);
    w.setMinWidth(1024);
    w.setMinHeight(692);
    w.setMaxWidth(1422);
    w.setMaxHeight(2000);
    const QRect zone = w.availableArea();
    ASSERT_EQ(zone, QRect(0, 0, 1680, 1050)) << "the test screen";
    EXPECT_EQ(w.frameExtents(), QMargins(0, w.barsHeight(), 0, 0)) << "no window system frame offscreen";

    w.placeInside(QRect(0, 100, 1422, 1200));
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()),
              QRect(0, w.barsHeight(), 1422, 1050 - w.barsHeight()));
    w.Show();
    EXPECT_TRUE(zone.contains(w.widget()->frameGeometry()));
    EXPECT_EQ(w.Height(), 1050 - w.barsHeight()) << "shown, the fit is checked but nothing grows";
    // What fits is left where it was asked for.
    w.placeInside(QRect(10, 200, 1100, 700));
    EXPECT_EQ(QRect(w.Left(), w.Top(), w.Width(), w.Height()), QRect(10, 200, 1100, 700));
    w.Close();
}

TEST(WindowGeometry, NotResizeableKeepsItsSize)
{
    fw::Window w(fw::FrameModalDialog);
    w.setSize(414, 78);
    w.setResizeable(false);
    w.Show();
    w.widget()->resize(600, 600);
    EXPECT_EQ(w.Width(), 414);
    EXPECT_EQ(w.Height(), 78);
    EXPECT_TRUE(w.widget()->windowFlags() & Qt::FramelessWindowHint) << "a modal dialog has no title bar";
    w.Close();
}

TEST(WindowContainers, ContainedControlsMoveHideAndFollowPages)
{
    fw::Window w;
    w.setSize(400, 300);
    Pages panel(w, "PagePanel4");
    panel.setBounds(40, 0, 300, 200);
    Plain onPage0(w, "cPlan");
    onPage0.setBounds(45, 1, 100, 100);
    onPage0.setParent(&panel, 0);
    Plain onPage1(w, "cGraphique");
    onPage1.setBounds(44, 0, 100, 100);
    onPage1.setParent(&panel, 1);
    Plain nested(w, "inner");
    nested.setBounds(50, 10, 10, 10);
    nested.setParent(&onPage0);
    w.Show();

    EXPECT_TRUE(onPage0.isShown());
    EXPECT_FALSE(onPage1.isShown());
    EXPECT_FALSE(onPage1.widget()->isVisible());
    EXPECT_TRUE(nested.widget()->isVisible());

    panel.show(1);
    EXPECT_FALSE(onPage0.widget()->isVisible());
    EXPECT_FALSE(nested.widget()->isVisible()) << "hidden with its container";
    EXPECT_TRUE(onPage1.widget()->isVisible());
    EXPECT_TRUE(onPage0.Visible()) << "its own flag is unchanged";

    panel.setLeft(60);
    EXPECT_EQ(onPage0.Left(), 65) << "moves with its container";
    EXPECT_EQ(nested.Left(), 70) << "and with its container's container";

    panel.setEnabled(false);
    EXPECT_FALSE(onPage1.widget()->isEnabled());
    EXPECT_TRUE(onPage1.Enabled());
    panel.setEnabled(true);
    EXPECT_TRUE(onPage1.widget()->isEnabled());

    nested.setParent(&nested);
    EXPECT_EQ(nested.Parent(), &onPage0) << "a control can not contain itself";
    w.Close();
}

TEST(WindowModal, ShowModalReturnsAfterHideFromATimer)
{
    fw::Window w(fw::FrameMovableModal);
    bool opened = false;
    w.Open = [&] { opened = true; };
    QTimer::singleShot(20, [&] {
        EXPECT_TRUE(w.Visible());
        w.Hide();
    });
    w.ShowModal();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(w.Visible());
}

class Doomed : public fw::Window {
public:
    explicit Doomed(bool* gone) : fw::Window(fw::FrameModalDialog), gone_(gone) { setDeleteOnClose(true); }
    ~Doomed() override { *gone_ = true; }

private:
    bool* gone_;
};

TEST(WindowModal, ShowModalReturnsWhenTheWindowClosesAndIsDestroyedAfterwards)
{
    bool gone = false;
    auto* w = new Doomed(&gone);
    QTimer::singleShot(20, [w] { w->Close(); });
    w->ShowModal();  // returns without touching the window again
    EXPECT_FALSE(fw::Window::windows().contains(w));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone);
}

TEST(WindowFrames, FrameKindsMapToWindowTypesAndModality)
{
    struct Case {
        int frame;
        Qt::WindowType type;
        bool modal, titleBar;
    };
    const Case cases[] = {
        {fw::FrameDocument, Qt::Window, false, true},       {fw::FrameMovableModal, Qt::Dialog, true, true},
        {fw::FrameModalDialog, Qt::Dialog, true, false},    {fw::FrameFloating, Qt::Tool, false, true},
        {fw::FramePlainBox, Qt::Dialog, true, false},       {fw::FrameShadowedBox, Qt::Dialog, true, false},
        {fw::FrameGlobalFloating, Qt::Tool, false, true},   {fw::FrameSheet, Qt::Sheet, true, true},
        {fw::FrameModelessDialog, Qt::Dialog, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        fw::Window w(c.frame);
        EXPECT_EQ(w.widget()->windowType(), c.type);
        EXPECT_EQ(w.isModalKind(), c.modal);
        EXPECT_EQ(!(w.widget()->windowFlags() & Qt::FramelessWindowHint), c.titleBar);
    }
    fw::Window floating(fw::FrameGlobalFloating);
    EXPECT_TRUE(floating.widget()->windowFlags() & Qt::WindowStaysOnTopHint);
    fw::Window noClose;
    noClose.setCloseButton(false);
    EXPECT_FALSE(noClose.widget()->windowFlags() & Qt::WindowCloseButtonHint);
}

// An empty title reaches the window system as a blank, so that the title bar stays empty instead of showing
// a name of the window system's; a sheet's title never shows.
TEST(WindowFrames, AnEmptyTitleLeavesTheTitleBarBlankASheetsTitleShows)
{
    fw::Window w;
    w.Show();
    ASSERT_TRUE(w.widget()->windowHandle());
    const auto barre = [&] { return w.widget()->windowHandle()->title(); };
    EXPECT_EQ(w.Title(), QString());
    EXPECT_EQ(barre(), QStringLiteral(" "));
    w.setTitle(QStringLiteral("Rapports de dur\u00e9e"));
    EXPECT_EQ(w.Title(), QStringLiteral("Rapports de dur\u00e9e"));
    EXPECT_EQ(barre(), w.Title());
    w.setTitle(QString());
    EXPECT_EQ(w.Title(), QString());
    EXPECT_EQ(barre(), QStringLiteral(" "));

    // The design's "Untitled" is no title: blank, or the name the window gives a reader; a sheet's title shows as
    // any other's.
    fw::Window feuille(fw::FrameSheet);
    feuille.setTitle(QStringLiteral("Untitled"));
    feuille.Show();
    ASSERT_TRUE(feuille.widget()->windowHandle());
    EXPECT_EQ(feuille.Title(), QStringLiteral("Untitled"));
    EXPECT_EQ(feuille.widget()->windowHandle()->title(), QStringLiteral(" "));
    feuille.setTitle(QStringLiteral("Gestion des calques"));
    EXPECT_EQ(feuille.widget()->windowHandle()->title(), QStringLiteral("Gestion des calques"));
    feuille.setFrame(fw::FrameDocument);
    EXPECT_EQ(feuille.widget()->windowHandle()->title(), QStringLiteral("Gestion des calques")) << "no longer a sheet";
}

TEST(WindowControls, FocusPointerEventsHelpTagAndTabOrder)
{
    fw::Window w;
    w.setSize(300, 200);
    Plain a(w, "EditField1"), b(w, "EditField2"), c(w, "EditField3");
    for (Plain* p : {&a, &b, &c})
        p->widget()->setFocusPolicy(Qt::StrongFocus);
    a.setTabIndex(2);
    b.setTabIndex(0);
    c.setTabIndex(1);
    std::vector<std::string> log;
    a.GotFocus = [&] { log.push_back("a got"); };
    a.LostFocus = [&] { log.push_back("a lost"); };
    b.GotFocus = [&] { log.push_back("b got"); };
    a.MouseEnter = [&] { log.push_back("a enter"); };
    a.MouseExit = [&] { log.push_back("a exit"); };
    a.MouseMove = [&](int x, int y) { log.push_back("a move " + std::to_string(x) + "," + std::to_string(y)); };
    a.setHelpTag("Nom de l'annotation");
    w.Show();
    w.activate();
    EXPECT_EQ(w.focusControl(), &b) << "activation focuses the first control of the tab order";
    log.clear();

    EXPECT_EQ(a.widget()->toolTip(), "Nom de l'annotation");
    auto nextTab = [](QWidget* x) {
        do
            x = x->nextInFocusChain();
        while (!(x->focusPolicy() & Qt::TabFocus));
        return x;
    };
    EXPECT_EQ(nextTab(b.widget()), c.widget()) << "TabIndex 0, 1, 2";
    EXPECT_EQ(nextTab(c.widget()), a.widget());
    EXPECT_EQ(nextTab(a.widget()), b.widget());

    a.SetFocus();
    EXPECT_TRUE(a.hasFocus());
    EXPECT_EQ(w.focusControl(), &a);
    b.SetFocus();
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(a.widget(), &enter);
    wintest::hover(a.widget(), {3, 4});
    QCoreApplication::sendEvent(a.widget(), &leave);
    EXPECT_EQ(log, (std::vector<std::string>{"a got", "a lost", "b got", "a enter", "a move 3,4", "a exit"}));
    w.Close();
}

TEST(WindowEvents, ActivationMovesBetweenWindows)
{
    fw::Window a, b;
    std::vector<std::string> log;
    a.Activate = [&] { log.push_back("a activate"); };
    a.Deactivate = [&] { log.push_back("a deactivate"); };
    b.Activate = [&] { log.push_back("b activate"); };
    a.Show();
    b.Show();
    a.activate();
    log.clear();
    b.activate();
    EXPECT_EQ(log, (std::vector<std::string>{"a deactivate", "b activate"}));
    EXPECT_EQ(fw::Window::frontmost(), &b);
    EXPECT_EQ(fw::Window::fromWidget(b.content()), &b);
    a.Close();
    b.Close();
}

// The window that had the keys hands them back as it closes or hides: to its owner, else to the document window
// active last; never to a palette, and a window going without them moves nothing.
TEST(WindowEvents, AWindowThatGoesHandsTheKeysBackToTheWindowItCameFrom)
{
    enum class Fin { Close, Hide };
    struct Cas {
        const char* nom;
        bool possedee;      // the going window is the owner's
        bool sansClavier;   // the palette, not the going window, has the keys when it goes
        Fin fin;
    };
    const Cas cas[] = {
        {"closed", false, false, Fin::Close},
        {"hidden", false, false, Fin::Hide},
        {"owned, closed", true, false, Fin::Close},
        {"without the keys", false, true, Fin::Close},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fw::Window proprietaire, document, palette(fw::FrameFloating), partante;
        for (fw::Window* w : {&proprietaire, &document, &palette}) {
            w->Show();
            w->activate();
        }
        // The document was active after the owner; the palette last of all.
        if (c.possedee) fw::setOwner(partante, proprietaire);
        partante.Show();
        partante.activate();
        ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == partante.widget(); }));
        if (c.sansClavier) {
            palette.activate();
            ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == palette.widget(); }));
        }
        if (c.fin == Fin::Close)
            partante.Close();
        else
            partante.Hide();
        const QWidget* attendue = c.sansClavier ? palette.widget() : c.possedee ? proprietaire.widget() : document.widget();
        EXPECT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == attendue; }))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString() : "none");
        for (fw::Window* w : {&proprietaire, &document, &palette, &partante}) w->Close();
    }
}

// A window that serves another shows as that window's own each time it shows, while that window exists.
TEST(WindowOwner, AServedWindowShowsAsTheOwnOfTheWindowItServes)
{
    auto servie = std::make_unique<fw::Window>();
    fw::Window palette(fw::FrameFloating);
    fw::Window* cible = servie.get();
    palette.ServedWindow = [&] { return cible; };
    servie->Show();
    palette.Show();
    EXPECT_EQ(fw::ownerOf(palette), servie.get());
    ASSERT_NE(palette.widget()->windowHandle(), nullptr);
    EXPECT_EQ(palette.widget()->windowHandle()->transientParent(), servie->widget()->windowHandle());
    palette.Hide();
    // Gone, and none to serve: shown again, the palette is nobody's.
    servie.reset();
    cible = nullptr;
    palette.Show();
    EXPECT_EQ(fw::ownerOf(palette), nullptr);
    EXPECT_EQ(palette.widget()->windowHandle()->transientParent(), nullptr);
    palette.Close();
}

// Whether the toolkit holds a window's input for a modal window, as the window is told.
class Bloquee : public QObject {
public:
    explicit Bloquee(fw::Window& w) { w.widget()->installEventFilter(this); }
    bool oui = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked) oui = true;
        if (e->type() == QEvent::WindowUnblocked) oui = false;
        return false;
    }
};

// A window shown with no owner of its own belongs to the default owner: its transient child, a dialog for the
// window system, in its middle unless placed; a window that stands alone belongs to none. A modal window that
// stands alone and is the default owner when it shows takes the windows left by the other one: they stand over
// it and its modality lets them through, as it does the windows shown while it is up. The window system's close
// is told to the window, the program's is not.
TEST(WindowOwner, AWindowWithNoOwnerBelongsToTheDefaultOwnerAndTheWindowsLeftGoToTheNext)
{
    fw::Window* courant = nullptr;
    fw::Window::DefaultOwner = [&] { return courant; };
    fw::Window principale, demarrage(fw::FrameModalDialog), place, apres;
    principale.setStandsAlone(true);
    demarrage.setStandsAlone(true);
    principale.setBounds(100, 80, 800, 600);
    principale.Show();
    courant = &principale;

    auto laissee = std::make_unique<fw::Window>();
    laissee->setSize(200, 100);
    laissee->Show();
    EXPECT_EQ(fw::ownerOf(*laissee), &principale);
    EXPECT_EQ(laissee->widget()->windowHandle()->transientParent(), principale.widget()->windowHandle());
    EXPECT_EQ(laissee->widget()->windowType(), Qt::Dialog);
    EXPECT_EQ(laissee->Left(), 100 + (800 - 200) / 2);
    EXPECT_EQ(laissee->Top(), 80 + (600 - 100) / 2);
    place.setBounds(10, 20, 50, 50);
    place.Show();
    EXPECT_EQ(fw::ownerOf(place), &principale);
    EXPECT_EQ(place.Left(), 10) << "placed, it stays where it was put";
    place.Close();

    // The start window comes back: the window left up is its own, unblocked, and so is the next one.
    Bloquee bloquee(*laissee), bloqueeApres(apres);
    courant = &demarrage;
    demarrage.Show();
    EXPECT_EQ(demarrage.widget()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(fw::ownerOf(demarrage), nullptr) << "it stands alone";
    EXPECT_EQ(fw::ownerOf(*laissee), &demarrage);
    EXPECT_EQ(laissee->widget()->windowHandle()->transientParent(), demarrage.widget()->windowHandle());
    apres.Show();
    EXPECT_EQ(fw::ownerOf(apres), &demarrage);
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_FALSE(bloquee.oui) << "the start window's modality holds the window left";
    EXPECT_FALSE(bloqueeApres.oui) << "the start window's modality holds the window it opened";
    EXPECT_TRUE(laissee->Visible());
    apres.Close();

    int parLeSysteme = 0;
    laissee->ClosedByWindowSystem = [&] { ++parLeSysteme; };
    laissee->Show();
    EXPECT_TRUE(laissee->Close());
    EXPECT_EQ(parLeSysteme, 0) << "the program's close";
    laissee = std::make_unique<fw::Window>();
    laissee->ClosedByWindowSystem = [&] { ++parLeSysteme; };
    laissee->Show();
    EXPECT_TRUE(laissee->widget()->close());
    EXPECT_EQ(parLeSysteme, 1);
    demarrage.Close();
    principale.Close();
    fw::Window::DefaultOwner = nullptr;
}

// Shown by the program, a window that serves another leaves the keyboard where it is (the X server's tests check
// it: the offscreen platform activates whatever shows) and its text field without it. Active, its keys act on the
// window it serves as if pressed there (the menu shortcuts included), once its own KeyDown has passed them,
// whatever control of its own has the focus; a text field with the focus keeps them.
TEST(WindowOwner, AServedWindowLeavesTheKeyboardAndPassesItsKeysOn)
{
    fw::MenuHandlers::clear();
    fw::MenuBar bar;
    bar.Append("Edition", "EditMenu").Append("Annuler", "Mannuler").setKeyboardShortcut("Cmd+Z");
    int annulations = 0;
    fw::MenuHandlers::bind("Mannuler", [&] { return ++annulations > 0; });
    fw::Window servie;
    servie.setMenuBar(&bar);
    std::vector<std::string> servies;
    servie.KeyDown = [&](const QString& k) {
        servies.push_back("down " + k.toStdString());
        return false;
    };
    servie.KeyUp = [&](const QString& k) {
        servies.push_back("up " + k.toStdString());
        return false;
    };
    fw::Window palette(fw::FrameFloating);
    palette.setSize(200, 100);
    fw::PushButton bouton(palette, "bouton");
    bouton.setBounds(10, 10, 80, 20);
    fw::EditField champ(palette, "champ");
    champ.setBounds(10, 40, 80, 20);
    int pressions = 0;
    bouton.Action = [&] { ++pressions; };
    palette.KeyDown = [](const QString& k) { return k == QStringLiteral("r"); };  // its own key
    palette.ServedWindow = [&] { return &servie; };

    servie.Show();
    servie.activate();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == servie.widget(); }));
    palette.Show();
    EXPECT_TRUE(palette.widget()->testAttribute(Qt::WA_ShowWithoutActivating));

    // The user's click: the palette is active, its button has the focus.
    palette.activate();
    ASSERT_TRUE(orvtest::runUntil([&] { return QApplication::activeWindow() == palette.widget(); }));
    EXPECT_FALSE(champ.widget()->hasFocus()) << "activated, the palette put the keyboard into its text field";
    bouton.widget()->setFocus();
    wintest::typeKey(bouton.widget(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    wintest::typeKey(bouton.widget(), Qt::Key_Right);
    wintest::typeKey(bouton.widget(), Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    wintest::typeKey(bouton.widget(), Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
    EXPECT_EQ(pressions, 0) << "Space pressed the palette's button";
    EXPECT_EQ(annulations, 1);
    EXPECT_EQ(servies, (std::vector<std::string>{"down  ", "up  ", "down " + QString(QChar(29)).toStdString(),
                                                 "up " + QString(QChar(29)).toStdString(), "up r", "up " + QString(QChar(26)).toStdString()}));

    // In the text field the keys are the field's.
    servies.clear();
    champ.widget()->setFocus();
    wintest::typeKey(champ.widget(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(servies.empty());
    EXPECT_EQ(champ.Text(), " ");

    // A drawn button that only Tab gives the keyboard to keeps its Space; the arrows it does not answer go on.
    fw::Canvas dessine(palette, "Canvas1");
    dessine.setBounds(100, 10, 20, 20);
    int appuis = 0;
    dessine.MouseDown = [&](int, int) { return ++appuis > 0; };
    dessine.setKeyUse(fw::Canvas::KeyUse::Button);
    servies.clear();
    dessine.SetFocus();
    ASSERT_TRUE(dessine.hasFocus());
    wintest::typeKey(dessine.widget(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    wintest::typeKey(dessine.widget(), Qt::Key_Right);
    EXPECT_EQ(appuis, 1);
    EXPECT_EQ(servies, (std::vector<std::string>{"down " + QString(QChar(29)).toStdString(),
                                                 "up " + QString(QChar(29)).toStdString()}));
    palette.Close();
    servie.Close();
    fw::MenuHandlers::clear();
}

TEST(WindowEvents, BackgroundMouseAndKeysReachTheWindow)
{
    fw::Window w;
    w.setSize(200, 200);
    std::vector<std::string> log;
    bool keep = false;
    w.MouseDown = [&](int x, int y) {
        log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return keep;
    };
    w.MouseDrag = [&](int x, int y) { log.push_back("drag " + std::to_string(x) + "," + std::to_string(y)); };
    w.MouseUp = [&](int x, int y) { log.push_back("up " + std::to_string(x) + "," + std::to_string(y)); };
    w.KeyDown = [&](const QString& k) {
        log.push_back("key " + std::to_string(k.isEmpty() ? 0 : k[0].unicode()));
        return true;
    };
    w.Show();

    QWidget* c = w.content();
    wintest::press(c, {10, 20});
    wintest::drag(c, {15, 25});
    wintest::release(c, {15, 25});
    keep = true;
    wintest::press(c, {1, 2});
    wintest::drag(c, {3, 4});
    wintest::release(c, {5, 6});
    wintest::typeKey(c, Qt::Key_Left);
    wintest::typeKey(c, Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string>{"down 10,20", "down 1,2", "drag 3,4", "up 5,6", "key 28",
                                             "key 13"}));
    w.Close();
}

}  // namespace

namespace {

TEST(WindowModal, SheetBlocksOnlyItsParentWindow)
{
    fw::Window parent, other, sheet(fw::FrameSheet);
    parent.Show();
    other.Show();
    QTimer::singleShot(20, [&] {
        EXPECT_TRUE(sheet.Visible());
        EXPECT_EQ(sheet.widget()->windowModality(), Qt::WindowModal);
        ASSERT_NE(sheet.widget()->windowHandle(), nullptr);
        EXPECT_EQ(sheet.widget()->windowHandle()->transientParent(), parent.widget()->windowHandle());
        sheet.Hide();
    });
    sheet.ShowModalWithin(parent);
    EXPECT_FALSE(sheet.Visible());
    parent.Close();
    other.Close();
}

}  // namespace

namespace {

TEST(WindowFullScreen, OpacityInSinglePrecisionKeyModifiersThePointerAndTheScreen)
{
    fw::Window w;
    w.setFullScreen(true);
    // A fade of 0.025 a step from full opacity, in single precision as the old platform held it: 41 steps
    // before it is at or below 0 (in double precision it would be 40).
    w.setOpacity(1.0);
    int pas = 0;
    while (w.Opacity() > 0.0) {
        w.setOpacity(w.Opacity() - 0.025);
        ++pas;
    }
    EXPECT_EQ(pas, 41);
    EXPECT_EQ(w.Opacity(), 0.0) << "held within 0 to 1";
    w.setOpacity(1.0);

    // The modifiers of the key being handed over, none outside.
    Qt::KeyboardModifiers vus;
    w.KeyDown = [&](const QString&) {
        vus = w.KeyModifiers();
        return true;
    };
    w.Show();
    orvtest::frapper(w.content(), Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_EQ(vus, Qt::ControlModifier);
    EXPECT_EQ(w.KeyModifiers(), Qt::NoModifier);

    // Full screen covers the whole screen, whatever the window system does with the request.
    EXPECT_EQ(w.widget()->geometry(), QGuiApplication::primaryScreen()->geometry());

    // The pointer hidden until it moves.
    w.ObscureCursor();
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    QMouseEvent bouge(QEvent::MouseMove, QPointF(40, 40), QPointF(40, 40), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w.content(), &bouge);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "shown again at the first move";
    w.Close();
}

}  // namespace

// A window's frame made ahead leaves it hidden; resized before it shows, it paints its first frame whole at the
// size it shows at.
TEST(WindowFrameAhead, StaysHiddenAndPaintsWholeAtTheSizeItShowsAt)
{
    fw::Window w;
    w.setWidth(300);
    w.setHeight(200);
    w.prepareFrame();
    EXPECT_FALSE(w.Visible());
    ASSERT_TRUE(w.widget()->backingStore());
    EXPECT_EQ(w.widget()->backingStore()->size(), w.widget()->size());

    w.setWidth(420);
    w.setHeight(260);
    QSize peinte;
    w.Paint = [&](fw::Graphics& g) { peinte = QSize(g.Width(), g.Height()); };
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return peinte.isValid(); }));
    EXPECT_EQ(peinte, QSize(420, 260));
    EXPECT_EQ(w.widget()->backingStore()->size(), w.widget()->size());
    w.Close();
}

namespace {

// A window of each kind of drawing: the toolkit's (a label, a button), the program's (a canvas, a list's cells,
// the window's own paint), with what the program drew counted.
struct FenetreDessins {
    fw::Window w;
    fw::StaticText libelle{w, "StaticText1"};
    fw::PushButton bouton{w, "PushButton1"};
    fw::Canvas toile{w, "Canvas1"};
    fw::ListBox liste{w, "ListBox1"};
    int dessinsProgramme = 0;
    FenetreDessins()
    {
        w.setWidth(320);
        w.setHeight(200);
        libelle.setBounds(10, 10, 200, 20);
        libelle.setText(QStringLiteral("Durée du son : 10 min"));
        bouton.setBounds(10, 40, 120, 24);
        bouton.setCaption(QStringLiteral("Lancer"));
        toile.setBounds(10, 80, 60, 40);
        toile.Paint = [this](fw::Graphics& g) {
            ++dessinsProgramme;
            g.ForeColor = fw::Color(200, 30, 30);
            g.FillRect(0, 0, g.Width(), g.Height());
        };
        liste.setBounds(100, 80, 200, 100);
        liste.AddRow(QStringLiteral("une ligne"));
        liste.CellTextPaint = [this](fw::Graphics&, int, int, int, int) {
            ++dessinsProgramme;
            return false;
        };
        w.Paint = [this](fw::Graphics&) { ++dessinsProgramme; };
    }
    // Shown away from the pointer (whose entering would repaint what it goes over), from a turn of the loop or at
    // once, until its first frame is drawn: the label's paints are counted from then on.
    uitest::Peintures peinturesLibelle;
    int montreeJusquALaPremiereImage(bool depuisUnTour)
    {
        libelle.widget()->installEventFilter(&peinturesLibelle);
        QCursor::setPos(0, 0);
        w.setLeft(400);
        w.setTop(300);
        if (depuisUnTour) QTimer::singleShot(0, [this] { w.Show(); });
        else w.Show();
        EXPECT_TRUE(orvtest::runUntil([&] { return dessinsProgramme >= 3 && peinturesLibelle.n >= 1; }));
        return dessinsProgramme;
    }
    // The first frame, once shown, as the window drew it.
    QImage premiereImage()
    {
        w.Show();
        EXPECT_TRUE(orvtest::runUntil([&] { return dessinsProgramme >= 3; }));
        QPaintDevice* d = w.widget()->backingStore()->paintDevice();
        EXPECT_EQ(d->devType(), QInternal::Image);
        QImage i = static_cast<const QImage*>(d)->convertToFormat(QImage::Format_RGB32);
        w.Close();
        return i;
    }
};

}  // namespace

// The controls drawn ahead draw nothing of the program's and show nothing; the first frame is the one a window
// not drawn ahead shows.
TEST(WindowFrameAhead, ControlsDrawnAheadLeaveTheProgramsDrawingAndTheFrameAsTheyWere)
{
    FenetreDessins temoin;
    const QImage attendue = temoin.premiereImage();

    FenetreDessins f;
    f.w.prepareFrame();
    f.w.drawControlsAhead();
    EXPECT_EQ(f.dessinsProgramme, 0) << "a canvas, a list's cells or the window's own paint drawn ahead";
    EXPECT_FALSE(f.w.Visible());
    EXPECT_FALSE(f.libelle.widget()->isVisible());
    EXPECT_EQ(f.premiereImage(), attendue);
}

// A window shown from a turn of the loop (as the start and the hand-over between windows show theirs) paints its
// first frame once: the toolkit's own updates of a showing, posted for the turn after it, are no second frame of
// the whole window after the first.
TEST(WindowFirstFrame, AWindowShownFromATurnOfTheLoopPaintsOnce)
{
    FenetreDessins f;
    const int premiere = f.montreeJusquALaPremiereImage(true);
    // Some turns of the loop after the first frame: a second frame would be painted in them.
    ASSERT_NO_FATAL_FAILURE(uitest::quelquesTours(6));
    EXPECT_EQ(f.dessinsProgramme, premiere) << "the program's drawings painted again after the first frame";
    EXPECT_EQ(f.peinturesLibelle.n, 1) << "the label painted again after the first frame";
    f.w.Close();
}

// The keyboard's focus coming to the window's background and leaving it (as the window is made active and
// left) repaints nothing: the background draws nothing of it.
TEST(WindowFirstFrame, TheFocusOnTheBackgroundRepaintsNothing)
{
    FenetreDessins f;
    const int premiere = f.montreeJusquALaPremiereImage(false);
    f.peinturesLibelle.n = 0;
    for (const bool prend : {true, false, true}) {
        if (prend) f.w.content()->setFocus(Qt::OtherFocusReason);
        else f.w.content()->clearFocus();
        ASSERT_NO_FATAL_FAILURE(uitest::quelquesTours(4));
    }
    EXPECT_EQ(f.dessinsProgramme, premiere) << "the program's drawings painted again";
    EXPECT_EQ(f.peinturesLibelle.n, 0) << "the label painted again";
    f.w.Close();
}
