/*
 * Drives two kinds of button with mouse events and direct calls, then checks their state and the
 * pixels they paint. The help button's Action counts its calls and notes whether the button was
 * down at that moment, so a test can tell both how often it ran and in which state. Its painted
 * faces are told apart by one pixel, (5, 12), compared with the same pixel of the named picture.
 */
#include "controls/HelpButton.h"

#include "support/ControlHost.h"
#include "controls/buttonMacOSX.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>

namespace {

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>();
        win->setSize(200, 100);
        help = std::make_unique<HelpButton>(*win, "HelpButton1");
        help->setBounds(10, 10, 25, 25);
        help->Action = [this] {
            ++actions;
            downInAction = help->buttonDown();
        };
        win->Show();
    }
    void TearDown() override
    {
        help.reset();
        win.reset();
    }
    void press(int x, int y) { orvtest::sendMouse(help->widget(), QEvent::MouseButtonPress, x, y); }
    void drag(int x, int y) { orvtest::sendMouse(help->widget(), QEvent::MouseMove, x, y); }
    void release(int x, int y) { orvtest::sendMouse(help->widget(), QEvent::MouseButtonRelease, x, y); }

    // The colour the button paints at a point of the disc clear of the question mark.
    fw::Color disc()
    {
        fw::Picture pic(25, 25);
        help->DrawInto(pic.Graphics(), 0, 0);
        return pic.RGBSurface().Pixel(5, 12);
    }
    static fw::Color discOf(const char* name) { return HelpButton::picture(name)->RGBSurface().Pixel(5, 12); }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<HelpButton> help;
    int actions = 0;
    bool downInAction = false;
};

TEST_F(Help, OnlyTheCircularFaceBelongsToTheButton)
{
    EXPECT_TRUE(help->activated) << "opening activates it";
    // (1, 1) and (24, 24) are within the 25 by 25 bounds but off the disc, so a test of the
    // rectangle alone would accept them.
    const std::tuple<int, int, bool> cases[] = {
        {12, 12, true}, {2, 12, true}, {12, 22, true},
        {0, 0, false}, {24, 24, false}, {1, 1, false}, {-1, 12, false}, {25, 12, false}, {40, 40, false}};
    for (const auto& [x, y, in] : cases)
        EXPECT_EQ(help->hitTest(x, y), in) << x << "," << y;

    press(0, 0);
    EXPECT_FALSE(help->buttonDown());
    release(0, 0);
    EXPECT_EQ(actions, 0) << "a press on a transparent corner does nothing";
}

TEST_F(Help, APressFollowsThePointerOverTheFace)
{
    const fw::Color normal = discOf("PurpleHelpButton"), pushed = discOf("PurpleHelpButtonPushed");
    // Without two different colours the face checks below could not tell pressed from normal.
    ASSERT_NE(normal, pushed);
    EXPECT_EQ(disc(), normal);

    press(12, 12);
    EXPECT_TRUE(help->buttonDown());
    EXPECT_EQ(disc(), pushed);
    drag(1, 1);  // a corner of the control, off the face
    EXPECT_FALSE(help->buttonDown());
    EXPECT_EQ(disc(), normal);
    release(1, 1);
    EXPECT_EQ(actions, 0);

    press(12, 12);
    // Leaving at x = 30 and coming back before the release still makes one click, since the
    // pointer is on the face when the mouse button goes up.
    drag(30, 12);
    drag(12, 14);
    release(12, 14);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(downInAction);
    EXPECT_FALSE(help->buttonDown());
}

TEST_F(Help, DisabledAndDeactivatedFaces)
{
    const fw::Color normal = discOf("PurpleHelpButton"), disabled = discOf("PurpleHelpButtonDisabled");
    help->setEnabled(false);
    EXPECT_EQ(disc(), disabled);
    help->push();
    EXPECT_EQ(actions, 0) << "push on a disabled button does nothing";

    help->setEnabled(true);
    // Deactivation changes the face but leaves the button enabled: the click that follows takes
    // actions from 0 to 1, the earlier push having counted for nothing.
    help->Deactivate();
    EXPECT_EQ(disc(), disabled) << "deactivated shows the disabled face";
    press(12, 12);
    release(12, 12);
    EXPECT_EQ(actions, 1) << "yet it still reacts";

    help->Activate();
    EXPECT_TRUE(help->Visible());
    EXPECT_EQ(disc(), normal);

    help->setVisible(false);
    help->Activate();
    EXPECT_FALSE(help->Visible()) << "Activate keeps the visibility it found";
}

TEST_F(Help, PushIsAClickByProgram)
{
    help->push();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(downInAction) << "the pressed face shows during Action";
    EXPECT_FALSE(help->buttonDown());
}

TEST(ThemeButton, StateFollowsEnablingThenPressed)
{
    fw::Window win;
    win.setSize(200, 100);
    buttonMacOSX b(win, "buttonMacOSX1");
    b.setBounds(10, 10, 60, 24);
    EXPECT_EQ(b.iKind, 32);
    EXPECT_TRUE(b.value);
    win.Show();

    // Enabled and released is 1, enabled and pressed is 2; a disabled button is 0 whatever pressed
    // says.
    const std::tuple<bool, bool, int> cases[] = {{true, false, 1}, {true, true, 2}, {false, false, 0}, {false, true, 0}};
    for (const auto& [enabled, pressed, state] : cases) {
        b.setEnabled(enabled);
        b.pressed = pressed;
        EXPECT_EQ(b.themeState(), state) << enabled << pressed;
        // The bevel keeps 2 pixels inside the top left and 4 inside the bottom right.
        fw::Picture pic(60, 24);
        b.DrawInto(pic.Graphics(), 0, 0);
        // On this 60 by 24 button the first clear column at the right is 60 - 4 = 56 and the first
        // clear row at the bottom is 24 - 4 = 20; column 1 and row 1 are the last clear ones at
        // the top left.
        for (const auto& [x, y] : {std::pair{0, 0}, {1, 12}, {30, 1}, {56, 12}, {59, 23}, {30, 20}})
            EXPECT_EQ(pic.RGBSurface().Pixel(x, y), fw::Color(255, 255, 255)) << x << "," << y;
    }
}

}  // namespace
