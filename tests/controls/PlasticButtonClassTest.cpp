/*
 * Checks a button that composes its whole face into a Backdrop picture and keeps a look number: 0
 * normal, 1 pressed, 2 disabled. The tests act on it by mouse, by code or by size, then read
 * look(), the Action count and the Backdrop's pixels. Being enabled and looking enabled are
 * separate: setEnabled alone leaves the composed face as it is, while Enable and Disable compose
 * again when they change the state. The face is composed only after Open, so the window must be
 * shown before it is read.
 */
#include "controls/PlasticButtonClass.h"

#include "support/ControlHost.h"
#include "support/TestEnv.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace {

class PlasticButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>();
        win->setSize(300, 100);
        b = std::make_unique<PlasticButtonClass>(*win, "PlasticButtonClass1");
        b->setCaption(QStringLiteral("Quitter"));
        b->TextFont = QStringLiteral("System");
        b->setBounds(20, 20, 82, 22);
        b->Action = [this] { ++actions; };
        win->Show();
    }
    void TearDown() override
    {
        b.reset();
        win.reset();
    }

    void press(int x, int y) { orvtest::sendMouse(b->widget(), QEvent::MouseButtonPress, x, y); }
    void drag(int x, int y) { orvtest::sendMouse(b->widget(), QEvent::MouseMove, x, y); }
    void release(int x, int y) { orvtest::sendMouse(b->widget(), QEvent::MouseButtonRelease, x, y); }

    // The caption's strongest pixel: the one least like the face's light grey (lowest green).
    fw::Color captionInk()
    {
        const QImage face = b->Backdrop()->composite();
        // Starts from white so that a darker pixel replaces it. Columns 14 to 67 lie between the
        // two 11-pixel caps of an 82-pixel face. Comparing green alone is enough because the text
        // colours set in these tests have a green of 0.
        QColor best(255, 255, 255);
        for (int y = 3; y < 22; ++y)
            for (int x = 14; x < std::min(68, face.width() - 2); ++x) {
                const QColor c = QColor::fromRgba(face.pixel(x, y));
                if (c.green() < best.green()) best = c;
            }
        return fw::Color(best.red(), best.green(), best.blue());
    }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<PlasticButtonClass> b;
    int actions = 0;
};

TEST_F(PlasticButton, TheFaceIsCapsAndAStretchedStripTwentyFivePixelsHigh)
{
    EXPECT_EQ(b->Height(), 25) << "designed 22 high";
    b->setCaption(QString());  // leave the pieces bare
    auto face = b->Backdrop();
    ASSERT_TRUE(face);
    ASSERT_EQ(face->Width(), 82);
    const auto leftMask = PlasticButtonClass::picture("PBButtonLeftMask");
    const auto middleMask = PlasticButtonClass::picture("PBButtonMiddleMask");
    const auto rightMask = PlasticButtonClass::picture("PBButtonRightMask");
    const auto left = PlasticButtonClass::picture("PBButtonLeft");
    const auto middle = PlasticButtonClass::picture("PBButtonMiddle");
    const auto right = PlasticButtonClass::picture("PBButtonRight");
    // These pictures are dereferenced for each pixel below, so a missing one has to stop the test
    // here.
    ASSERT_TRUE(leftMask && middleMask && rightMask && left && middle && right);
    EXPECT_EQ(left->Width(), 11);
    EXPECT_EQ(middle->Width(), 5);
    EXPECT_EQ(right->Height(), 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 82; ++x) {
            // The right cap starts at 82 - 11 = 71, so column 75 is compared with the cap's column
            // 4. Columns 11 to 70 are all compared with column 0 of the 5-pixel strip, which works
            // only while the strip's columns look alike.
            const int px = x <= 10 ? x : x >= 71 ? x - 71 : 0;
            fw::Picture& m = x <= 10 ? *leftMask : x >= 71 ? *rightMask : *middleMask;
            fw::Picture& f = x <= 10 ? *left : x >= 71 ? *right : *middle;
            // The caps are laid at their own size; the strip is stretched, which may smooth it by a step.
            const int tolerance = (x <= 10 || x >= 71) ? 0 : 2;
            const fw::Color fm = face->Mask().RGBSurface().Pixel(x, y), pm = m.RGBSurface().Pixel(px, y);
            const fw::Color ff = face->RGBSurface().Pixel(x, y), pf = f.RGBSurface().Pixel(px, y);
            ASSERT_NEAR(fm.Red(), pm.Red(), tolerance) << x << "," << y;
            ASSERT_NEAR(ff.Red(), pf.Red(), tolerance) << x << "," << y;
            ASSERT_NEAR(ff.Blue(), pf.Blue(), tolerance) << x << "," << y;
        }
    // Round ends: the corners are clear, the middle of the face opaque.
    EXPECT_EQ(face->Mask().RGBSurface().Pixel(0, 0), fw::Color(255, 255, 255));
    EXPECT_EQ(face->Mask().RGBSurface().Pixel(81, 24), fw::Color(255, 255, 255));
    EXPECT_EQ(face->Mask().RGBSurface().Pixel(41, 12), fw::Color(0, 0, 0));
    EXPECT_NE(left->RGBSurface().Pixel(10, 12), PlasticButtonClass::picture("PBButtonLeftPress")->RGBSurface().Pixel(10, 12));
}

TEST_F(PlasticButton, TheMouseGestureFollowsThePointerAndAReleaseInsidePresses)
{
    const struct {
        int dragX, dragY;  // a drag between press and release (-1: none)
        int upX, upY;
        int expectedActions;
    } cases[] = {
        {-1, -1, 40, 10, 1},   // a plain click
        {200, 10, 40, 10, 1},  // out and back in
        {200, 10, 200, 10, 0}, // released outside
        {-1, -1, 82, 25, 1},   // the row and column just past the edges count as inside
        {-1, -1, 83, 10, 0},   // outside with no drag before: no Action, and the pressed look goes too
        {-1, -1, 40, -1, 0},
    };
    for (const auto& c : cases) {
        actions = 0;
        press(40, 10);
        EXPECT_EQ(b->look(), 1);
        if (c.dragX >= 0) {
            drag(c.dragX, c.dragY);
            EXPECT_EQ(b->look(), 0) << "out: the normal look";
            drag(40, 12);
            EXPECT_EQ(b->look(), 1) << "back in: pressed";
            // The last drag ends outside, so in the second case the release at (40, 10) counts by
            // its own position, not by where the drag left off.
            drag(c.dragX, c.dragY);
        }
        release(c.upX, c.upY);
        EXPECT_EQ(actions, c.expectedActions) << c.upX << "," << c.upY;
        EXPECT_EQ(b->look(), 0);
    }
}

TEST_F(PlasticButton, EnablingDirectlyOnlyStopsTheMouseWhileEnableAndDisableRecompose)
{
    b->setEnabled(false);
    EXPECT_EQ(b->look(), 0) << "a direct assignment composes nothing";
    press(40, 10);
    release(40, 10);
    EXPECT_EQ(actions, 0) << "no Action from the mouse on a disabled button";
    b->Disable();
    EXPECT_EQ(b->look(), 0) << "already disabled: Disable composes nothing";
    b->Press();
    EXPECT_EQ(actions, 1) << "Press from code works in any state";

    // Enable has to come first: Disable does nothing on a button already disabled, so look 2 could
    // not be reached directly from here.
    b->Enable();
    EXPECT_TRUE(b->Enabled());
    b->Disable();
    EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(b->look(), 2);
    b->setCaption(QStringLiteral("Annuler"));
    EXPECT_EQ(b->look(), 2) << "a new caption keeps the disabled look";
    b->Enable();
    EXPECT_EQ(b->look(), 0);
}

TEST_F(PlasticButton, TheDisabledCaptionIsRaisedBy127AndHeldAt255)
{
    // 200 + 127 = 327 is held at 255, while 0 becomes 127 and 60 becomes 187.
    const struct {
        fw::Color text;
        fw::Color disabled;
    } cases[] = {{fw::Color(0, 0, 0), fw::Color(127, 127, 127)}, {fw::Color(200, 0, 60), fw::Color(255, 127, 187)}};
    for (const auto& c : cases) {
        // The previous case left the button disabled, and the plain text colour has to be read in
        // the enabled look first.
        b->Enable();
        b->TextColor = c.text;
        b->setCaption(QStringLiteral("Quitter"));
        const fw::Color ink = captionInk();
        // The margin of 12 leaves room for smoothed glyph edges, where a pixel may fall short of
        // the full text colour.
        EXPECT_NEAR(ink.Green(), c.text.Green(), 12);
        b->Disable();
        const fw::Color off = captionInk();
        EXPECT_NEAR(off.Red(), c.disabled.Red(), 12);
        EXPECT_NEAR(off.Green(), c.disabled.Green(), 12);
        EXPECT_NEAR(off.Blue(), c.disabled.Blue(), 12);
    }
}

TEST_F(PlasticButton, ANewWidthComposesAgainInTheEnabledLook)
{
    press(40, 10);
    ASSERT_EQ(b->look(), 1);
    // Composing for the new width goes back to look 0 even with the mouse button held. The release
    // at x = 200 is beyond 120, so no Action follows.
    b->setWidth(120);
    EXPECT_EQ(b->look(), 0) << "the pressed look is dropped";
    EXPECT_EQ(b->Backdrop()->Width(), 120);
    release(200, 10);
    EXPECT_EQ(actions, 0);

    // A caption wider than the button is cut at both sides, centred.
    b->setWidth(30);
    b->setCaption(QStringLiteral("Une légende bien trop longue"));
    EXPECT_EQ(b->Backdrop()->Width(), 30);
    // At 30 wide the ink scan covers columns 14 to 27, so a dark pixel there shows that the
    // caption was cut, not dropped.
    EXPECT_LT(captionInk().Green(), 80) << "the middle of the caption still shows";
}

TEST_F(PlasticButton, OpenComesFirstAndTheHeightIsForcedAfterIt)
{
    fw::Window w;
    PlasticButtonClass other(w, "PlasticButtonClass2");
    other.setBounds(0, 0, 60, 30);
    other.setEnabled(false);
    // Starts as true so that the check below fails if Open never runs; the handler clears it only
    // when there is no Backdrop yet.
    bool composedBeforeOpen = true;
    other.Open = [&] {
        composedBeforeOpen = other.Backdrop() != nullptr;
        other.Caption = QStringLiteral("Ok");
        // Both the 30 given before opening and this 40 must give way to 25, which shows that the
        // height is forced after the handler returns.
        other.setHeight(40);
    };
    w.Show();
    EXPECT_FALSE(composedBeforeOpen);
    EXPECT_EQ(other.Height(), 25);
    EXPECT_EQ(other.look(), 2) << "a button disabled at design opens disabled";
    ASSERT_TRUE(other.Backdrop());
    EXPECT_EQ(other.Backdrop()->Height(), 25);
}

}  // namespace
