// Canvas: the mouse gesture model, wheel and keys, painting checked by pixels, backdrop order, contextual menus.

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include "WinTestEvents.h"
#include "support/TestEnv.h"

#include <QContextMenuEvent>
#include <QCoreApplication>

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string pt(const char* what, int x, int y)
{
    return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
}

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        win.setSize(300, 200);
        canvas.setBounds(20, 30, 100, 80);
        canvas.MouseDown = [this](int x, int y) {
            log.push_back(pt("down", x, y));
            return keepPress;
        };
        canvas.MouseDrag = [this](int x, int y) { log.push_back(pt("drag", x, y)); };
        canvas.MouseUp = [this](int x, int y) { log.push_back(pt("up", x, y)); };
        canvas.MouseMove = [this](int x, int y) { log.push_back(pt("move", x, y)); };
        win.Show();
    }
    void TearDown() override { win.Close(); }

    QWidget* w() { return canvas.widget(); }
    // The window shown active, the canvas with the keyboard, the keys the window gets kept in windowKey. Call
    // through ASSERT_NO_FATAL_FAILURE.
    void keyboardOnCanvas()
    {
        win.KeyDown = [this](const QString& k) {
            windowKey = k;
            return true;
        };
        ASSERT_TRUE(orvtest::runUntil([&] { return win.widget()->isActiveWindow(); }));
        canvas.SetFocus();
        ASSERT_TRUE(canvas.hasFocus());
    }

    fw::Window win;
    fw::Canvas canvas{win, "cPlan"};
    std::vector<std::string> log;
    bool keepPress = false;
    QString windowKey;
};

TEST_F(CanvasTest, MouseDownFalseEndsTheGesture)
{
    keepPress = false;
    wintest::press(w(), {5, 6});
    wintest::drag(w(), {7, 8});
    wintest::release(w(), {9, 10});
    wintest::hover(w(), {11, 12});
    EXPECT_EQ(log, (std::vector<std::string>{"down 5,6", "move 11,12"}));
    EXPECT_FALSE(canvas.pressed());
}

TEST_F(CanvasTest, MouseDownTrueThenDragThenUp)
{
    keepPress = true;
    wintest::press(w(), {5, 6});
    EXPECT_TRUE(canvas.pressed());
    wintest::drag(w(), {7, 8});
    wintest::drag(w(), {-3, 90});  // outside the canvas: still the canvas's drag, in its coordinates
    wintest::release(w(), {-3, 90});
    wintest::drag(w(), {1, 1});  // a move with a stale button state after the gesture is no drag
    EXPECT_EQ(log, (std::vector<std::string>{"down 5,6", "drag 7,8", "drag -3,90", "up -3,90"}));
    EXPECT_FALSE(canvas.pressed());
}

TEST_F(CanvasTest, APointerShapeShowsOverTheControlAndTheArrowComesBack)
{
    QImage croix(9, 9, QImage::Format_ARGB32_Premultiplied);
    croix.fill(Qt::black);
    const auto forme = std::make_shared<fw::MouseCursor>(croix, 4, 4);
    canvas.setMouseCursor(forme);
    EXPECT_EQ(canvas.MouseCursor(), forme);
    EXPECT_EQ(w()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w()->cursor().hotSpot(), QPoint(4, 4));
    canvas.setMouseCursor(fw::MouseCursor::standardArrow());
    EXPECT_TRUE(canvas.MouseCursor()->isStandardArrow());
    EXPECT_FALSE(w()->testAttribute(Qt::WA_SetCursor)) << "the window's own pointer again";
}

TEST_F(CanvasTest, TheStandardShapesAreTheSystemsOwn)
{
    const std::pair<std::shared_ptr<const fw::MouseCursor>, Qt::CursorShape> formes[] = {
        {fw::MouseCursor::fingerPointer(), Qt::PointingHandCursor},
        {fw::MouseCursor::handOpen(), Qt::OpenHandCursor},
        {fw::MouseCursor::arrowEastWest(), Qt::SizeHorCursor},
        {fw::MouseCursor::splitterEastWest(), Qt::SplitHCursor},
    };
    for (const auto& [forme, qt] : formes) {
        canvas.setMouseCursor(forme);
        EXPECT_FALSE(forme->isStandardArrow());
        EXPECT_EQ(w()->cursor().shape(), qt);
    }
    EXPECT_EQ(fw::MouseCursor::handOpen(), fw::MouseCursor::handOpen()) << "one instance, compared by identity";
}

TEST_F(CanvasTest, TheWindowTakesTheKeyboardFocusFromItsControls)
{
    win.activate();
    canvas.setAcceptFocus(true);
    canvas.SetFocus();
    ASSERT_TRUE(canvas.hasFocus());
    win.SetFocus();
    EXPECT_FALSE(canvas.hasFocus());
    EXPECT_EQ(win.focusControl(), nullptr);
}

TEST_F(CanvasTest, DoubleClickComesAfterTheSecondPress)
{
    keepPress = true;
    canvas.DoubleClick = [this](int x, int y) { log.push_back(pt("double", x, y)); };
    wintest::click(w(), {4, 4});
    wintest::mouse(w(), QEvent::MouseButtonDblClick, {4, 4}, Qt::LeftButton, Qt::LeftButton);
    wintest::release(w(), {4, 4});
    EXPECT_EQ(log, (std::vector<std::string>{"down 4,4", "up 4,4", "down 4,4", "double 4,4", "up 4,4"}));
}

TEST_F(CanvasTest, WheelStepsAndKeys)
{
    std::vector<std::string> got;
    canvas.MouseWheel = [&](int x, int y, int dx, int dy) {
        got.push_back(pt("wheel", x, y) + " " + std::to_string(dx) + "," + std::to_string(dy));
        return true;
    };
    wintest::wheel(w(), {10, 10}, {0, -120});  // toward the user: scroll down, positive
    wintest::wheel(w(), {10, 10}, {0, 60});    // half a step up: nothing yet
    wintest::wheel(w(), {10, 10}, {0, 60});    // the other half
    wintest::wheel(w(), {10, 10}, {240, 0});
    EXPECT_EQ(got, (std::vector<std::string>{"wheel 10,10 0,1", "wheel 10,10 0,-1", "wheel 10,10 -2,0"}));

    QString handledKey;
    QString windowKey;
    canvas.KeyDown = [&](const QString& k) {
        if (k == QLatin1String("a")) {
            handledKey = k;
            return true;
        }
        return false;
    };
    win.KeyDown = [&](const QString& k) {
        windowKey = k;
        return true;
    };
    canvas.setAcceptFocus(true);
    canvas.SetFocus();
    wintest::typeKey(w(), Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(handledKey, "a");
    EXPECT_TRUE(windowKey.isEmpty()) << "a handled key stops at the canvas";
    wintest::typeKey(w(), Qt::Key_Up);
    EXPECT_EQ(windowKey, QString(QChar(30))) << "an unhandled key goes on to the window";

    // Tab moves the focus on, unless the canvas takes tabs.
    QString tabKey;
    canvas.KeyDown = [&](const QString& k) {
        tabKey = k;
        return true;
    };
    wintest::typeKey(w(), Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_TRUE(tabKey.isEmpty());
    canvas.SetFocus();
    canvas.setAcceptTabs(true);
    wintest::typeKey(w(), Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_EQ(tabKey, QString(QChar(9)));
}

// A drawn control with a key use is a stop of Tab (a press gives it no keyboard unless AcceptFocus says so),
// shows the focus ring, and a button is pressed by Space and Return as a click in its middle; Shift with them is
// the window's.
TEST_F(CanvasTest, AKeyButtonIsATabStopPressedBySpaceAndReturn)
{
    keepPress = true;
    canvas.setKeyUse(fw::Canvas::KeyUse::Button);
    EXPECT_EQ(w()->focusPolicy(), Qt::TabFocus);
    wintest::press(w(), {5, 6});
    wintest::release(w(), {5, 6});
    EXPECT_FALSE(canvas.hasFocus()) << "a press took the keyboard";
    log.clear();
    ASSERT_NO_FATAL_FAILURE(keyboardOnCanvas());
    const QImage ring = w()->grab().toImage();
    EXPECT_EQ(ring.pixelColor(1, 40), w()->palette().highlight().color());
    wintest::typeKey(w(), Qt::Key_Space, Qt::NoModifier, " ");
    wintest::typeKey(w(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(log, (std::vector<std::string>{"down 50,40", "up 50,40", "down 50,40", "up 50,40"}));
    EXPECT_TRUE(windowKey.isEmpty());
    wintest::typeKey(w(), Qt::Key_Space, Qt::ShiftModifier, " ");
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(windowKey, " ");
    canvas.setAcceptFocus(true);
    EXPECT_EQ(w()->focusPolicy(), Qt::StrongFocus);
}

// A drawn slider's keys: the arrows move the thumb the way they point (Up as Right), Page Up and Page Down by a
// tenth of the span, Home and End to its ends, never past them; a key that changes nothing reports nothing.
TEST_F(CanvasTest, AKeySliderStepsByItsKeys)
{
    struct Curseur : fw::Canvas {
        using fw::Canvas::Canvas;
        KeyRange range{0, 50, 20, true};
        std::vector<int> moves;
        KeyRange keyRange() const override { return range; }
        void keyMoved(int v) override
        {
            moves.push_back(v);
            range.value = v;
        }
    };
    struct Cas {
        bool rising;
        int value;
        int key;
        int expected;  // -1: no move
    };
    const Cas cas[] = {
        {true, 20, Qt::Key_Right, 21},   {true, 20, Qt::Key_Up, 21},    {true, 20, Qt::Key_Left, 19},
        {true, 20, Qt::Key_Down, 19},    {false, 20, Qt::Key_Right, 19}, {false, 20, Qt::Key_Down, 21},
        {true, 20, Qt::Key_PageUp, 25},  {false, 20, Qt::Key_PageDown, 15}, {true, 20, Qt::Key_Home, 0},
        {true, 20, Qt::Key_End, 50},     {true, 48, Qt::Key_PageUp, 50}, {true, 50, Qt::Key_Right, -1},
        {true, 0, Qt::Key_Home, -1},
    };
    Curseur curseur(win, "Curseur1");
    curseur.setBounds(10, 150, 120, 16);
    curseur.setKeyUse(fw::Canvas::KeyUse::Slider);
    ASSERT_TRUE(orvtest::runUntil([&] { return win.widget()->isActiveWindow(); }));
    curseur.SetFocus();
    ASSERT_TRUE(curseur.hasFocus());
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << c.key << std::dec << " from " << c.value
                                        << (c.rising ? " rising" : " falling"));
        curseur.range.rising = c.rising;
        curseur.range.value = c.value;
        curseur.moves.clear();
        wintest::typeKey(curseur.widget(), c.key);
        EXPECT_EQ(curseur.moves, c.expected < 0 ? std::vector<int>{} : std::vector<int>{c.expected});
    }
}

// A drawn list's keys reach its owner as list keys, held arrows repeating and a held Return acting once, Shift
// with them left to the window; and the moves through rows of headers and thumbnails, and the scroll that shows
// the choice, one table each.
TEST_F(CanvasTest, AKeyListHandsItsKeysOnAndMovesThroughRowsOfCells)
{
    using LK = fw::Canvas::ListKey;
    canvas.setKeyUse(fw::Canvas::KeyUse::List);
    EXPECT_EQ(w()->focusPolicy(), Qt::TabFocus);
    std::vector<LK> keys;
    canvas.ListKeyPress = [&](LK k) { keys.push_back(k); };
    ASSERT_NO_FATAL_FAILURE(keyboardOnCanvas());
    for (int k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_PageUp,
                  Qt::Key_Home, Qt::Key_End, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        wintest::typeKey(w(), k);
    EXPECT_EQ(keys, (std::vector<LK>{LK::Down, LK::Up, LK::Left, LK::Right, LK::PageDown, LK::PageUp, LK::Home,
                                     LK::End, LK::Act, LK::Act, LK::Act}));
    EXPECT_TRUE(windowKey.isEmpty());
    keys.clear();
    wintest::typeKey(w(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(windowKey.isEmpty());

    // A header, a row of four cells, one of two, a header with no cell under it, a row of a single cell.
    const std::vector<fw::Canvas::ListRow> rows = {
        {0, 20, 1}, {21, 48, 4}, {72, 48, 2}, {123, 20, 1}, {144, 0, 0}, {165, 48, 1}};
    struct Cas {
        fw::Canvas::ListPlace from;
        LK key;
        fw::Canvas::ListPlace to;
    };
    const Cas cas[] = {
        {{-1, 0}, LK::Down, {0, 0}},  {{-1, 0}, LK::End, {5, 0}},    {{0, 0}, LK::Down, {1, 0}},
        {{1, 3}, LK::Down, {2, 1}},   {{2, 1}, LK::Up, {1, 1}},      {{1, 2}, LK::Up, {0, 0}},
        {{1, 3}, LK::Right, {2, 0}},  {{2, 0}, LK::Left, {1, 3}},    {{1, 0}, LK::Left, {0, 0}},
        {{0, 0}, LK::Left, {0, 0}},   {{0, 0}, LK::Up, {0, 0}},      {{5, 0}, LK::Down, {5, 0}},
        {{3, 0}, LK::Down, {5, 0}},   {{5, 0}, LK::Up, {3, 0}},      {{5, 0}, LK::Right, {5, 0}},
        {{0, 0}, LK::PageDown, {2, 0}}, {{5, 0}, LK::PageUp, {2, 0}}, {{1, 2}, LK::PageDown, {2, 1}},
        {{2, 1}, LK::Home, {0, 0}},   {{0, 0}, LK::End, {5, 0}},     {{2, 1}, LK::Act, {2, 1}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "from " << c.from.row << "," << c.from.item << " key " << int(c.key));
        const fw::Canvas::ListPlace to = fw::Canvas::listMove(rows, c.from, c.key, 100);
        EXPECT_EQ(to.row, c.to.row);
        EXPECT_EQ(to.item, c.to.item);
    }
    EXPECT_EQ(fw::Canvas::listMove({}, {-1, 0}, LK::Down, 100).row, -1);

    struct Vue {
        fw::Canvas::ListRow row;
        int offset, expected;
    };
    const Vue vues[] = {
        {{0, 20, 1}, 0, 0},       // in view
        {{90, 20, 1}, 0, 10},     // below: its bottom at the view's
        {{30, 20, 1}, 40, 30},    // above: its top at the view's
        {{50, 150, 1}, 0, 50},    // taller than the view: its top
        {{40, 20, 1}, 30, 30},    // in view, the offset kept
    };
    for (const Vue& v : vues) EXPECT_EQ(fw::Canvas::listScroll(v.row, v.offset, 100), v.expected) << v.row.top;
}

TEST_F(CanvasTest, PaintIsCheckedByPixelsAndDrawnOverTheBackdrop)
{
    // Backdrop: left half red, right half blue; Paint then fills a green square in the middle.
    auto backdrop = std::make_shared<fw::Picture>(100, 80);
    backdrop->Graphics().ForeColor = fw::Color(255, 0, 0);
    backdrop->Graphics().FillRect(0, 0, 50, 80);
    backdrop->Graphics().ForeColor = fw::Color(0, 0, 255);
    backdrop->Graphics().FillRect(50, 0, 50, 80);
    canvas.setBackdrop(backdrop);
    int paintedWidth = 0, paintedHeight = 0;
    canvas.Paint = [&](fw::Graphics& g) {
        paintedWidth = g.Width();
        paintedHeight = g.Height();
        g.ForeColor = fw::Color(0, 255, 0);
        g.FillRect(40, 30, 20, 20);
    };

    fw::Picture out(140, 120);
    canvas.DrawInto(out.Graphics(), 10, 20);
    EXPECT_EQ(paintedWidth, 100) << "Paint sees the canvas's own size";
    EXPECT_EQ(paintedHeight, 80);

    struct Probe {
        int x, y;
        fw::Color expected;
    };
    const Probe probes[] = {
        {10, 20, fw::Color(255, 0, 0)},      // canvas (0,0): backdrop left half
        {109, 99, fw::Color(0, 0, 255)},     // canvas (99,79): backdrop right half
        {50, 50, fw::Color(0, 255, 0)},      // canvas (40,30): Paint over the backdrop
        {69, 69, fw::Color(0, 255, 0)},      // canvas (59,49)
        {70, 70, fw::Color(0, 0, 255)},      // just outside the square
        {9, 19, fw::Color(255, 255, 255)},   // outside the canvas: the picture untouched
        {110, 100, fw::Color(255, 255, 255)},
    };
    for (const Probe& p : probes) {
        const fw::Color c = out.Graphics().Pixel(p.x, p.y);
        EXPECT_EQ(c.ToText(), p.expected.ToText()) << "at " << p.x << "," << p.y;
    }
}

TEST_F(CanvasTest, ScreenPaintShowsThroughWhereNothingIsDrawn)
{
    win.setHasBackColor(true);
    win.setBackColor(fw::Color(0xE8, 0xE8, 0xE8));
    canvas.Paint = [](fw::Graphics& g) {
        g.ForeColor = fw::Color(0, 0, 0);
        g.FillRect(0, 0, 10, 10);
    };
    QImage shot = win.content()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(20, 30)), QColor(0, 0, 0)) << "the canvas's own drawing";
    EXPECT_EQ(QColor(shot.pixel(50, 60)), QColor(0xE8, 0xE8, 0xE8)) << "the window background through it";
}

// A canvas with an opaque fill lays it where it draws nothing, and on screen the control and the window under it
// leave its rectangle out: a repaint of the canvas alone runs neither's paint. Every repaint still reaches what it
// reached (the whole window's, as at a window's first showing, and one of the control beneath repaint the
// canvas too), a grab of the control beneath still paints all of it, the fill shows wherever the backdrop leaves
// the canvas bare or clear, and a fill that is not opaque or a hidden canvas lets what lies beneath show again.
TEST_F(CanvasTest, AnOpaqueFillCoversWhatLiesBeneathOnScreenOnly)
{
    win.setHasBackColor(true);
    win.setBackColor(fw::Color(0xE8, 0xE8, 0xE8));
    fw::Canvas under{win, "under"};
    under.setBounds(10, 20, 150, 120);
    under.widget()->lower();
    fw::Color beneath(0, 200, 0), fill(0, 200, 0);
    bool underPainted = false, windowPainted = false, canvasPainted = false;
    under.Paint = [&](fw::Graphics& g) {
        underPainted = true;
        g.ForeColor = beneath;
        g.FillRect(0, 0, g.Width(), g.Height());
    };
    win.Paint = [&](fw::Graphics&) { windowPainted = true; };
    canvas.Paint = [&](fw::Graphics& g) {
        canvasPainted = true;
        g.ForeColor = fw::Color(0, 0, 0);
        g.FillRect(0, 0, 10, 10);
    };
    canvas.setOpaqueFill([&] { return fill; });
    // What the window's surface shows at content (x, y): the screen's pixels, not a fresh drawing.
    const auto screen = [&](int x, int y) {
        QWidget* frame = win.widget();
        const QPoint at = win.content()->mapTo(frame, QPoint(x, y));
        const QImage shot = frame->screen()->grabWindow(frame->winId()).toImage();
        return shot.rect().contains(at) ? QColor(shot.pixel(at)).name() : QString();
    };
    const auto rgb = [](const fw::Color& c) { return QColor(c.Red(), c.Green(), c.Blue()).name(); };
    const QPoint bare(70, 80), own(22, 32), beside(150, 120), outside(5, 5);

    // A red backdrop of the canvas's height, as wide as the canvas or not, with a clear square around the bare
    // point or not.
    enum class Fond { None, Covering, Narrower, Holed };
    const auto fond = [](Fond f) -> std::shared_ptr<fw::Picture> {
        if (f == Fond::None) return nullptr;
        auto p = std::make_shared<fw::Picture>(f == Fond::Narrower ? 40 : 100, 80);
        p->Graphics().ForeColor = fw::Color(200, 0, 0);
        p->Graphics().FillRect(0, 0, p->Width(), p->Height());
        if (f == Fond::Holed) {
            p->Mask().Graphics().ForeColor = fw::Color(255, 255, 255);  // clear
            p->Mask().Graphics().FillRect(40, 40, 20, 20);
        }
        return p;
    };
    struct Case {
        const char* name;
        fw::Color fill, beneath;
        Fond backdrop;
        bool shown;
        fw::Color seen;  // at the canvas's bare point
        bool covers;
    };
    const fw::Color vert(0, 200, 0), bleu(0, 0, 220), rouge(200, 0, 0);
    const Case cases[] = {
        {"filled with what lies beneath", vert, vert, Fond::None, true, vert, true},
        {"both changed", bleu, bleu, Fond::None, true, bleu, true},
        {"under an opaque backdrop covering it", vert, vert, Fond::Covering, true, rouge, true},
        {"under a narrower backdrop", bleu, bleu, Fond::Narrower, true, bleu, true},
        {"under a backdrop with a clear part", vert, vert, Fond::Holed, true, vert, true},
        {"a fill that is not opaque", fw::Color(0, 0, 220, 0), rouge, Fond::None, true, rouge, false},
        {"hidden", bleu, fw::Color(0, 150, 150), Fond::None, false, fw::Color(0, 150, 150), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill = c.fill;
        beneath = c.beneath;
        canvas.setBackdrop(fond(c.backdrop));
        canvas.setVisible(c.shown);
        // A repaint of the control beneath reaches the canvas over it.
        canvasPainted = false;
        under.Refresh();
        ASSERT_TRUE(orvtest::runUntil([&] { return screen(bare.x(), bare.y()) == rgb(c.seen); }))
            << "shows " << screen(bare.x(), bare.y()).toStdString();
        EXPECT_EQ(canvasPainted, c.shown);
        for (const QPoint& p : {beside, QPoint(19, 60), QPoint(120, 60), QPoint(60, 29), QPoint(60, 110)})
            EXPECT_EQ(screen(p.x(), p.y()), rgb(c.beneath)) << "the control beneath beside the canvas, at " << p.x() << "," << p.y();
        EXPECT_EQ(screen(outside.x(), outside.y()), rgb(fw::Color(0xE8, 0xE8, 0xE8))) << "the window background";
        if (!c.shown) continue;
        EXPECT_EQ(screen(own.x(), own.y()), rgb(fw::Color(0, 0, 0))) << "the canvas's own drawing";
        EXPECT_EQ(canvas.covers(), c.covers);

        // A repaint of the canvas alone: what lies beneath paints there only when it shows through.
        underPainted = windowPainted = canvasPainted = false;
        canvas.Refresh();
        ASSERT_TRUE(orvtest::runUntil([&] { return canvasPainted; }));
        EXPECT_EQ(underPainted, !c.covers);
        EXPECT_EQ(windowPainted, !c.covers);
        EXPECT_EQ(screen(bare.x(), bare.y()), rgb(c.seen));

        // The whole window repainted at once reaches the canvas; a grab of the control beneath is all its own.
        canvasPainted = false;
        win.widget()->repaint();
        EXPECT_TRUE(orvtest::runUntil([&] { return canvasPainted; }));
        EXPECT_EQ(QColor(under.widget()->grab().toImage().pixel(bare.x() - 10, bare.y() - 20)).name(), rgb(c.beneath));
    }
    canvas.setOpaqueFill({});
    EXPECT_FALSE(canvas.covers());
}

// A repaint asked for on the canvas shown stays pending until its paint, for the work done between events that
// gives way to it; a hidden canvas, which paints nothing, has none pending.
TEST_F(CanvasTest, ARefreshIsPendingUntilItsPaint)
{
    int paints = 0;
    canvas.Paint = [&](fw::Graphics&) { ++paints; };
    ASSERT_TRUE(orvtest::runUntil([&] { return paints > 0 && !canvas.refreshPending(); }));
    for (const bool whole : {true, false}) {
        const int before = paints;
        if (whole) canvas.Refresh();
        else canvas.RefreshRect(10, 10, 20, 20);
        EXPECT_TRUE(canvas.refreshPending());
        ASSERT_TRUE(orvtest::runUntil([&] { return paints > before; }));
        EXPECT_FALSE(canvas.refreshPending());
    }
    canvas.setVisible(false);
    canvas.Refresh();
    EXPECT_FALSE(canvas.refreshPending());
}

// A part repainted after another canvas's frame: painted in a pass of the window's after the one that put the
// other's paint on screen, pending meanwhile; with nothing pending on the other, or the other hidden, it goes with
// the next pass as any repaint.
TEST_F(CanvasTest, ARefreshAfterAnotherCanvasComesInTheNextPass)
{
    fw::Canvas first{win, "cScenario"};
    first.setBounds(150, 30, 100, 80);
    first.widget()->show();
    // The window's paint passes, and the pass each canvas last painted in.
    struct Passes : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::UpdateRequest) ++count;
            return false;
        }
    } passes;
    win.widget()->installEventFilter(&passes);
    int firstPass = 0, laterPass = 0;
    first.Paint = [&](fw::Graphics&) { firstPass = passes.count; };
    canvas.Paint = [&](fw::Graphics&) { laterPass = passes.count; };
    ASSERT_TRUE(orvtest::runUntil([&] { return !first.refreshPending() && !canvas.refreshPending(); }));
    struct Cas {
        const char* what;
        bool firstAsked, firstShown;
    };
    for (const Cas c : {Cas{"after the other's frame", true, true}, Cas{"nothing asked of the other", false, true},
                        Cas{"the other hidden", true, false}}) {
        first.widget()->setVisible(c.firstShown);
        firstPass = laterPass = 0;
        if (c.firstAsked) first.Refresh();
        canvas.RefreshRectAfter(first, 10, 10, 20, 20);
        EXPECT_TRUE(canvas.refreshPending()) << c.what;
        // An action waiting for the other's frame: run once that pass is done, or at once.
        int actionPass = -1, passesAtAction = -1;
        first.afterShown([&] {
            actionPass = firstPass;
            passesAtAction = passes.count;
        });
        const bool atOnce = passesAtAction >= 0;
        if (c.firstAsked && c.firstShown) {
            // A paint of its own meanwhile (what lies over it moved, say) is not the one it waits for.
            canvas.repaintNow();
            EXPECT_TRUE(canvas.refreshPending()) << c.what;
            laterPass = 0;
        }
        ASSERT_TRUE(orvtest::runUntil([&] { return laterPass > 0 && !canvas.refreshPending(); })) << c.what;
        if (c.firstAsked && c.firstShown) {
            EXPECT_GT(firstPass, 0) << c.what;
            EXPECT_GT(laterPass, firstPass) << c.what;
            EXPECT_FALSE(atOnce) << c.what;
            EXPECT_EQ(actionPass, firstPass) << c.what << ": after the frame's pass";
            EXPECT_EQ(passesAtAction, firstPass) << c.what << ": before any other pass";
        } else {
            EXPECT_TRUE(atOnce) << c.what;
        }
        if (!c.firstAsked) {
            EXPECT_EQ(firstPass, 0) << c.what;
        }
    }
    win.widget()->removeEventFilter(&passes);
}

TEST_F(CanvasTest, ContextualMenuIsAnsweredInAdvance)
{
    fw::ContextualMenu::resetAnswers();
    int builtAtX = -1;
    QString hit;
    canvas.ConstructContextualMenu = [&](fw::ContextualMenu& base, int x, int) {
        builtAtX = x;
        base.Append("Copier", "mCopier");
        base.AppendSeparator();
        base.Append("Coller", "mColler").setEnabled(false);
        return true;
    };
    canvas.ContextualMenuAction = [&](fw::MenuItem& item) {
        hit = item.Name();
        return true;
    };
    auto rightClick = [this] {
        QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(12, 13), w()->mapToGlobal(QPoint(12, 13)));
        QCoreApplication::sendEvent(w(), &e);
    };

    fw::ContextualMenu::answerNext("Copier");
    rightClick();
    EXPECT_EQ(builtAtX, 12);
    EXPECT_EQ(hit, "mCopier");

    hit.clear();
    fw::ContextualMenu::answerNext("mColler");  // disabled: nothing is chosen
    rightClick();
    EXPECT_TRUE(hit.isEmpty());

    const int before = fw::ContextualMenu::unansweredCount();
    rightClick();  // no answer queued: fails at once instead of waiting for a user
    EXPECT_EQ(fw::ContextualMenu::unansweredCount(), before + 1);
    EXPECT_TRUE(hit.isEmpty());
    fw::ContextualMenu::resetAnswers();
}

}  // namespace
