/*
 * Runs a check box and a push button through one templated fixture and inspects the pictures they
 * use as faces. Each face has colours and a mask, and the tests read both, because the mask
 * decides what shows through. Faces are handed out as shared pointers, so comparing pointers tells
 * a rebuilt face from a kept one. The last test calls the face builder directly, with no control
 * or window.
 */
#include "controls/FWCheckbox.h"

#include "support/ControlHost.h"
#include "controls/FWPushbutton.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>

namespace {

using PicturePtr = std::shared_ptr<fw::Picture>;

// Mask levels run from 0 for opaque to 255 for transparent, and the red channel is read as the
// level.
int maskAt(const PicturePtr& p, int x, int y) { return p->Mask().RGBSurface().Pixel(x, y).Red(); }
fw::Color at(const PicturePtr& p, int x, int y) { return p->RGBSurface().Pixel(x, y); }

// Darkest mask level over a rectangle (0 where something is fully opaque).
int darkestMask(const PicturePtr& p, int x0, int y0, int x1, int y1)
{
    // The right and bottom limits are exclusive. A result of 255 means the whole rectangle is
    // transparent, and a single opaque pixel is enough to bring it to 0.
    int d = 255;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            d = std::min(d, maskAt(p, x, y));
    return d;
}

// The button type is the parameter, so both controls must offer the same members used here:
// Action, setCaption and shownPicture among them.
template <class Button>
class Drawn : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>(fw::FrameFloating);
        win->setSize(300, 100);
        btn = std::make_unique<Button>(*win, "Button1");
        btn->setBounds(10, 10, 120, 20);
        btn->setCaption(QStringLiteral("Accord"));
        btn->Action = [this] {
            ++actions;
            // The face is kept as a shared pointer, so it can still be compared after the button
            // has gone back to its normal face.
            faceInAction = btn->shownPicture();
        };
        win->Show();
    }
    void TearDown() override
    {
        btn.reset();
        win.reset();
    }
    void press(int x, int y) { orvtest::sendMouse(btn->widget(), QEvent::MouseButtonPress, x, y); }
    void release(int x, int y) { orvtest::sendMouse(btn->widget(), QEvent::MouseButtonRelease, x, y); }
    // The face shown while held (pressed, read, then released outside).
    PicturePtr heldFace()
    {
        // The pointer leaves to x 200, past the button's 120 pixels, before the release, so
        // reading the held face does not count as a click.
        press(5, 5);
        auto f = btn->shownPicture();
        orvtest::sendMouse(btn->widget(), QEvent::MouseMove, 200, 5);
        release(200, 5);
        return f;
    }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<Button> btn;
    int actions = 0;
    PicturePtr faceInAction;
};

using CheckBox = Drawn<FWCheckbox>;
using PushButton = Drawn<FWPushbutton>;

TEST_F(CheckBox, HeldShowsCheckedAndAClickLeavesTheStateToTheWindow)
{
    ASSERT_TRUE(btn->EnablePress()) << "the control accepts presses from its opening";
    const auto normal = btn->shownPicture();
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->Width(), 120);
    // Unchecked glyph: the box's dark interior; checked: a light box.
    EXPECT_LT(at(normal, 6, 12).Red(), 0x60);
    EXPECT_EQ(maskAt(normal, 6, 12), 0) << "the glyph is opaque";
    EXPECT_EQ(maskAt(normal, 119, 1), 255) << "the rest of the face is transparent";

    press(5, 5);
    const auto held = btn->shownPicture();
    // This compares picture objects: the held face is a separate picture, not the normal one
    // redrawn.
    EXPECT_NE(held, normal);
    EXPECT_GT(at(held, 5, 5).Red(), 0xC0) << "held: the checked look";
    release(5, 5);
    EXPECT_EQ(actions, 1);
    // Action runs while the held face is still shown; the normal face is back only once the
    // release has been handled.
    EXPECT_EQ(faceInAction, held);
    // The click does not flip activer. The owner has to write it, as the next step does.
    EXPECT_FALSE(btn->activer());
    EXPECT_EQ(btn->shownPicture(), normal) << "the unchecked look returns";

    btn->setActiver(true);
    EXPECT_GT(at(btn->shownPicture(), 5, 5).Red(), 0xC0);
    EXPECT_FALSE(btn->Value()) << "activer and the base's value are independent";
}

TEST_F(CheckBox, TheCaptionIsOpaqueInTheMaskAndTheDisabledFaceIsAPill)
{
    const auto normal = btn->shownPicture();
    // The rectangle starts at x 22, to the right of the glyph, so a level of 0 there can come only
    // from the caption.
    EXPECT_EQ(darkestMask(normal, 22, 0, 120, 20), 0) << "caption drawn into the mask";

    btn->setCaption(QString());
    EXPECT_EQ(darkestMask(btn->shownPicture(), 22, 0, 120, 20), 255) << "no caption, nothing but the glyph";
    EXPECT_EQ(maskAt(btn->shownPicture(), 6, 12), 0);

    btn->setCaption(QStringLiteral("Accord"));
    btn->setEnablePress(false);
    const auto disabled = btn->shownPicture();
    // 0x99 is 153 of 255, which is 60 % transparent.
    EXPECT_EQ(maskAt(disabled, 40, 3), 0x99) << "the disabled pill is 40 % opaque";
    EXPECT_EQ(maskAt(disabled, 6, 12), 0x99) << "no glyph on the disabled face";
    EXPECT_EQ(maskAt(disabled, 0, 0), 255);
}

TEST_F(CheckBox, WritesRebuildEvenWhenUnchanged)
{
    const auto normal = btn->shownPicture();
    const auto held = heldFace();
    // The value is already false, so a new picture shows that the setter rebuilds without
    // comparing.
    btn->setActiver(false);
    const auto normal2 = btn->shownPicture();
    EXPECT_NE(normal2, normal) << "same activer, new normal face";
    EXPECT_EQ(heldFace(), held) << "activer rebuilds only the normal face";
    // The same caption is written again; this time the held face must change too.
    btn->setCaption(QStringLiteral("Accord"));
    EXPECT_NE(btn->shownPicture(), normal2);
    EXPECT_NE(heldFace(), held) << "a caption write rebuilds all faces";
}

TEST_F(PushButton, PillOpacityByLook)
{
    struct Case {
        bool activer;
        bool enablePress;
        int mask;
    };
    // Turning presses off wins over activer: both rows with enablePress false expect 0x99. The off
    // look at 0x11 is nearly opaque, 17 of 255.
    const Case cases[] = {{true, true, 0x00}, {false, true, 0x11}, {false, false, 0x99}, {true, false, 0x99}};
    for (const auto& c : cases) {
        // Presses are allowed again first, so each row writes activer from the same starting point
        // and not from the previous row's disabled look.
        btn->setEnablePress(true);
        btn->setActiver(c.activer);
        btn->setEnablePress(c.enablePress);
        const auto face = btn->shownPicture();
        EXPECT_EQ(maskAt(face, 30, 4), c.mask) << c.activer << c.enablePress;
        EXPECT_EQ(maskAt(face, 0, 0), 255) << "corners outside the pill are transparent";
        EXPECT_EQ(maskAt(face, 119, 19), 255);
        // The rectangle covers the middle of the pill, where a caption written into the mask would
        // bring the level below the pill's own.
        EXPECT_EQ(darkestMask(face, 30, 2, 90, 18), c.mask) << "the caption is not in the mask";
    }
}

TEST_F(PushButton, HeldIsOnAndOnlyDoRefreshFollowsAResize)
{
    const auto off = btn->shownPicture();
    const auto held = heldFace();
    EXPECT_EQ(maskAt(held, 30, 4), 0) << "held shows the on look";
    EXPECT_EQ(btn->shownPicture(), off);
    press(5, 5);
    release(5, 5);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(btn->activer());

    // Three widths are told apart here: the control becomes 80 wide at once, the normal face
    // follows at DoRefresh, and the held face keeps 120.
    btn->setWidth(80);
    EXPECT_EQ(btn->shownPicture()->Width(), 120) << "a resize rebuilds nothing";
    btn->DoRefresh();
    EXPECT_EQ(btn->shownPicture()->Width(), 80);
    EXPECT_EQ(heldFace()->Width(), 120) << "DoRefresh rebuilds only the normal face";
}

TEST(PillFaces, CaptionFitsTheFullWidthOnlyForTheOnLook)
{
    // A caption that just fits the width: the on face writes it whole, the off face (8 pixels less) shortens it.
    const QString caption = QStringLiteral("Dominante");
    // A one-pixel picture is enough, since it serves only to measure the caption in the font the
    // faces use.
    fw::Picture scratch(1, 1);
    scratch.Graphics().TextFont = QStringLiteral("System");
    scratch.Graphics().TextSize = 10;
    const int w = int(scratch.Graphics().StringWidth(caption)) + 2;
    // Where the caption's ink lies on the face: its extent from left to right.
    const auto inkExtent = [&](FWFaces::Look look) {
        const auto face = FWFaces::pill(w, 20, look, caption, QStringLiteral("System"), 10);
        fw::Picture bare(w, 20);
        // The same face without its caption serves as reference, so the pixels that differ are the
        // caption's ink whatever the pill's colours.
        const auto empty = FWFaces::pill(w, 20, look, QString(), QStringLiteral("System"), 10);
        int lo = w, hi = -1;
        for (int y = 3; y < 17; ++y)
            for (int x = 0; x < w; ++x)
                if (at(face, x, y) != at(empty, x, y)) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        // If no pixel differs this gives -1 - w, a negative number that cannot pass for a real
        // extent.
        return hi - lo;
    };
    EXPECT_GT(inkExtent(FWFaces::Look::On), inkExtent(FWFaces::Look::Off));
    // A width of zero yields no picture at all, so callers must expect null.
    EXPECT_EQ(FWFaces::pill(0, 20, FWFaces::Look::On, caption, "System", 10), nullptr);
}

}  // namespace
