/*
 * Checks a drawn button's press states, its repaint economy and the exact colours of its face. The
 * fixture counts paint events through an event filter and records the state seen inside Action, so
 * gestures can be judged by state, by callback and by paints. Colours are read from an off-screen
 * rendering, independent of what the window has painted. In these tests state 0 is normal, 1
 * pressed and 2 disabled.
 */
#include "controls/AquaButton.h"

#include "support/ControlHost.h"
#include "support/TestEnv.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QObject>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using orvtest::PaintCounter;

// The button is 100 by 22 and mouse coordinates are relative to it, so x 100 is the first column
// beyond its right edge.
class Aqua : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>();
        win->setSize(300, 100);
        btn = std::make_unique<AquaButton>(*win, "AquaButton1");
        btn->setBounds(10, 10, 100, 22);
        btn->TextFont = QStringLiteral("System");
        btn->TextSize = 11;
        btn->setCaption(QStringLiteral("OK"));
        btn->Action = [this] {
            ++actions;
            stateInAction = btn->State();
        };
        win->Show();
        // The filter goes on after Show, and the settling that follows lets pending paints finish
        // before a test starts.
        btn->widget()->installEventFilter(&counter);
        settle();
    }
    void TearDown() override
    {
        btn.reset();
        win.reset();
    }
    // The paints asked for so far are done.
    void settle() { ASSERT_TRUE(orvtest::runPosted()); }
    // Paints are deferred, so pending ones are flushed before the count is zeroed and those caused
    // by the change are flushed before it is read. Without the first flush an earlier request
    // would be counted against this change.
    int paintsAfter(const std::function<void()>& change)
    {
        settle();
        counter.paints = 0;
        change();
        settle();
        return counter.paints;
    }
    void press(int x, int y) { orvtest::sendMouse(btn->widget(), QEvent::MouseButtonPress, x, y); }
    void drag(int x, int y) { orvtest::sendMouse(btn->widget(), QEvent::MouseMove, x, y); }
    void release(int x, int y) { orvtest::sendMouse(btn->widget(), QEvent::MouseButtonRelease, x, y); }

    // The button as it paints now, on white.
    std::shared_ptr<fw::Picture> render()
    {
        auto pic = std::make_shared<fw::Picture>(btn->Width(), btn->Height());
        btn->DrawInto(pic->Graphics(), 0, 0);
        return pic;
    }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<AquaButton> btn;
    PaintCounter counter;
    int actions = 0;
    // Starts at a value that is no button state, so it cannot pass for a state read by Action.
    int stateInAction = -1;
};

TEST_F(Aqua, GesturesRaiseActionOnlyForAPressAndAReleaseInside)
{
    struct Step {
        char kind;  // p press, d drag, r release
        int x, y;
        int stateAfter;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int actions;
    };
    // Column 0 and row 0 do not take a press. The last row releases at y 30 on a button 22 high
    // with no move before it, so the release must test its own position instead of trusting the
    // pressed state left by the press.
    const Case cases[] = {
        {"click", {{'p', 50, 11, 1}, {'r', 50, 11, 0}}, 1},
        {"leftmost column", {{'p', 0, 11, 0}, {'r', 0, 11, 0}}, 0},
        {"top row", {{'p', 50, 0, 0}, {'r', 50, 0, 0}}, 0},
        {"out and back in", {{'p', 50, 11, 1}, {'d', 150, 11, 0}, {'d', 60, 11, 1}, {'r', 60, 11, 0}}, 1},
        {"out and released outside", {{'p', 50, 11, 1}, {'d', 150, 11, 0}, {'r', 150, 11, 0}}, 0},
        {"released on the right edge", {{'p', 50, 11, 1}, {'r', 100, 11, 0}}, 0},
        {"released outside without a drag", {{'p', 50, 11, 1}, {'r', 50, 30, 0}}, 0},
    };
    for (const auto& c : cases) {
        actions = 0;
        for (const auto& s : c.steps) {
            if (s.kind == 'p') press(s.x, s.y);
            else if (s.kind == 'd') drag(s.x, s.y);
            else release(s.x, s.y);
            EXPECT_EQ(btn->State(), s.stateAfter) << c.what << " after " << s.kind;
        }
        EXPECT_EQ(actions, c.actions) << c.what;
    }
    press(50, 11);
    release(50, 11);
    EXPECT_EQ(stateInAction, 0) << "Action sees the button back to normal";
}

TEST_F(Aqua, TheSelectedSegmentAndADisabledButtonIgnorePresses)
{
    // A button whose Value is true stays at state 0 under the press, so it never enters the
    // pressed look and the release has nothing to complete.
    btn->Value = true;
    press(50, 11);
    EXPECT_EQ(btn->State(), 0);
    release(50, 11);
    EXPECT_EQ(actions, 0);

    btn->Value = false;
    btn->setIsEnabled(false);
    EXPECT_EQ(btn->State(), 2);
    EXPECT_FALSE(btn->IsEnabled());
    press(50, 11);
    release(50, 11);
    EXPECT_EQ(btn->State(), 2);
    EXPECT_EQ(actions, 0);

    // Disabled in the middle of a press: drags and the release keep the disabled state.
    btn->setIsEnabled(true);
    press(50, 11);
    btn->setIsEnabled(false);
    // One move is inside and one outside, and the release is inside: on an enabled button this
    // sequence would end as a click.
    drag(60, 11);
    drag(150, 11);
    release(60, 11);
    EXPECT_EQ(btn->State(), 2);
    EXPECT_EQ(actions, 0);

    // Enabling a pressed button returns it to normal.
    btn->setState(1);
    btn->setIsEnabled(true);
    EXPECT_EQ(btn->State(), 0);
}

TEST_F(Aqua, SettersRepaintOnlyOnARealChangeAndRefreshNever)
{
    EXPECT_EQ(paintsAfter([&] { btn->setCaption(QStringLiteral("OK")); }), 0);
    // SetUp sets no background, so a count of zero also shows that the button opens with this
    // colour.
    EXPECT_EQ(paintsAfter([&] { btn->setBackgroundColor(fw::Color(0xEB, 0xEB, 0xEB)); }), 0);
    EXPECT_EQ(paintsAfter([&] { btn->setState(0); }), 0);
    EXPECT_EQ(paintsAfter([&] { btn->Refresh(); }), 0);
    // The same call is made through the base type, so the rule holds whichever type the caller
    // uses.
    EXPECT_EQ(paintsAfter([&] { static_cast<fw::Control&>(*btn).Refresh(); }), 0);

    EXPECT_GT(paintsAfter([&] { btn->setCaption(QStringLiteral("Ok")); }), 0) << "case is a change";
    EXPECT_GT(paintsAfter([&] { btn->setBackgroundColor(fw::Color(0xEA, 0xEB, 0xEB)); }), 0);
    EXPECT_GT(paintsAfter([&] { btn->setState(1); }), 0);
    EXPECT_GT(paintsAfter([&] { btn->setIsEnabled(false); }), 0);
}

TEST_F(Aqua, FaceGlossBorderAndPressedOverlay)
{
    // The caption is emptied so that no glyph lies on the sampled pixels.
    btn->setCaption(QString());
    auto pic = render();
    // The lambda captures the pointer by reference, so assigning a new rendering to pic redirects
    // later reads to it.
    const auto px = [&](int x, int y) { return pic->RGBSurface().Pixel(x, y); };
    // The default background is 0xEB, 235; less 100 that is 135, or 0x87.
    EXPECT_EQ(px(0, 0), fw::Color(0x87, 0x87, 0x87)) << "border: background minus 100";
    EXPECT_EQ(px(99, 21), fw::Color(0x87, 0x87, 0x87));
    EXPECT_EQ(px(50, 15), fw::Color(0xE6, 0xE6, 0xE6)) << "the lower half is the bare face";
    // Top of the gloss: white at (255 - 80) / 255 over #E6E6E6.
    EXPECT_NEAR(px(50, 1).Red(), 230 + (255 - 230) * 175 / 255, 2);
    EXPECT_GT(px(50, 10).Red(), px(50, 15).Red());

    btn->Value = true;
    pic = render();
    EXPECT_EQ(px(50, 15), fw::Color(0x7B, 0xB5, 0xEE));

    btn->Value = false;
    btn->setState(1);
    pic = render();
    // 230 * 127 / 255 comes to 114 for the face; the border's 135 comes to 67 in the same way.
    EXPECT_NEAR(px(50, 15).Red(), 230 * 127 / 255, 2) << "black at half opacity";
    EXPECT_NEAR(px(0, 0).Red(), 0x87 * 127 / 255, 2) << "the border is darkened too";

    EXPECT_FALSE(btn->doubleBuffered());
    EXPECT_EQ(btn->backBuffer(), nullptr) << "never a back buffer on a composited desktop";
}

TEST_F(Aqua, ADisabledCaptionIsDrawnInTheBorderColour)
{
    // Large bold letters have strokes wide enough for some pixels to reach the full caption colour
    // instead of only antialiased edges.
    btn->TextSize = 18;
    btn->Bold = true;
    btn->setCaption(QStringLiteral("WWW"));
    const auto darkest = [&] {
        auto pic = render();
        int d = 255;
        // The scan leaves out a margin of two pixels, because the border has the very colour
        // expected of the disabled caption.
        for (int y = 2; y < 20; ++y)
            for (int x = 2; x < 98; ++x)
                d = std::min(d, pic->RGBSurface().Pixel(x, y).Red());
        return d;
    };
    EXPECT_LT(darkest(), 40);
    btn->setIsEnabled(false);
    // The two bounds work together: nothing darker than the border colour, yet something clearly
    // darker than the bare face.
    EXPECT_GE(darkest(), 0x87 - 2);
    EXPECT_LT(darkest(), 0xC0) << "the caption is still drawn";
}

TEST(AquaGradient, RowsBlendFromTopToBottomColour)
{
    const auto pic = AquaButton::CreateGradient(10, 4, fw::Color(0, 100, 200), fw::Color(100, 200, 0));
    ASSERT_EQ(pic->Width(), 10);
    ASSERT_EQ(pic->Height(), 4);
    auto s = pic->RGBSurface();
    EXPECT_EQ(s.Pixel(0, 0), fw::Color(0, 100, 200));
    EXPECT_EQ(s.Pixel(9, 0), fw::Color(0, 100, 200));
    // Row y is blended at y / height. Row 1 of 4 is a quarter of the way: 0 + 25, 100 + 25, 200 -
    // 50. Row 3 is at three quarters, so the last row stops short of the bottom colour.
    EXPECT_EQ(s.Pixel(5, 1), fw::Color(25, 125, 150));
    EXPECT_EQ(s.Pixel(5, 3), fw::Color(75, 175, 50));
}

}  // namespace
