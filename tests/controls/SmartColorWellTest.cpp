/*
 * Checks a colour well from outside: its stored colour, its ColorChange calls, its hex texts,
 * picker, drags and drops, opening defaults and painting. Most tests share a fixture that shows
 * the well in a window, sends mouse events straight to it and collects the announced colours in
 * changes. A dialog answer is queued before the release that opens the picker, because the picker
 * runs inside that release. The tests that paint wait first for an active window, since the well
 * is dimmed without one.
 */
#include "controls/SmartColorWell.h"

#include "framework/ui/ControlTestKit.h"
#include "support/TestEnv.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

using fw::DialogAnswer;
using fw::DialogService;

// The dialog service and the keyboard state outlive a test, so both are reset on entry and on exit
// to keep queued answers or held keys out of the next one.
class ColorWell : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogService::reset();
        fw::Keyboard::reset();
        win = std::make_unique<fw::Window>();
        win->setSize(200, 100);
        well = std::make_unique<SmartColorWell>(*win, "SmartColorWell1");
        well->setBounds(20, 20, 30, 20);
        // Set before Show, since opening picks a margin when none is set. On this 30 by 20 well it
        // puts (1, 1) on the frame and (15, 10) in the colour box.
        well->Margin = 3;
        well->ColorChange = [this](const fw::Color& c) { changes.push_back(c); };
        win->Show();
    }
    void TearDown() override
    {
        // A test's hook may hold references to its locals, so it is dropped as soon as they are
        // gone. The well then goes before the window it was built on.
        fw::DragItem::setDragHook(nullptr);
        well.reset();
        win.reset();
        fw::Keyboard::reset();
        DialogService::reset();
    }

    // Sends one event directly, so its effects can be checked on return. As in Qt, buttons is the
    // state after the event: left for a press, none for a release. A move has no button of its
    // own.
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* w = well->widget();
        QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, mods);
        QCoreApplication::sendEvent(w, &e);
    }
    void press(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, mods);
    }
    void move(QPoint p) { mouse(QEvent::MouseMove, p, Qt::LeftButton); }
    void release(QPoint p) { mouse(QEvent::MouseButtonRelease, p, Qt::NoButton); }

    // The well as it paints now, on white.
    fw::Color pixel(int x, int y)
    {
        fw::Picture pic(well->Width(), well->Height());
        well->DrawInto(pic.Graphics(), 0, 0);
        return pic.Graphics().Pixel(x, y);
    }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<SmartColorWell> well;
    std::vector<fw::Color> changes;
};

TEST_F(ColorWell, SetColorStoresAndAnnouncesOnlyARealChange)
{
    EXPECT_EQ(well->getColor(), fw::Color(0, 0, 0)) << "black until set";
    well->setColor(fw::Color(0, 0, 0));
    EXPECT_TRUE(changes.empty());

    well->setColor(fw::Color(79, 128, 255));
    well->setColor(fw::Color(79, 128, 255));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], fw::Color(79, 128, 255));
    EXPECT_EQ(well->getColor(), fw::Color(79, 128, 255));

    // With no handler bound nothing fails.
    well->ColorChange = nullptr;
    well->setColor(fw::Color(1, 2, 3));
    EXPECT_EQ(well->getColor(), fw::Color(1, 2, 3));
}

TEST_F(ColorWell, HexTextsReadAndWriteWithClampedComponents)
{
    const std::pair<fw::Color, const char*> written[] = {
        {fw::Color(0, 0, 0), "#000000"}, {fw::Color(255, 128, 0), "#FF8000"},
        {fw::Color(10, 11, 12), "#0A0B0C"}, {fw::Color(0, 0, 5), "#000005"}};
    for (const auto& [c, text] : written) {
        well->setColor(c);
        EXPECT_EQ(well->getColorAsHexString(), text);
    }

    // The hex digits form one number: the last two are blue, the two before them green, all the
    // rest red, cut to 255. So 1000000 has red 0x100 = 256, which becomes 255, and #12zz stops
    // after 12, leaving blue 18.
    const std::pair<const char*, fw::Color> read[] = {
        {"#FF8000", fw::Color(255, 128, 0)},
        {"00ff00", fw::Color(0, 255, 0)},
        {"#0000FF", fw::Color(0, 0, 255)},
        {"#FFFFFFF", fw::Color(255, 255, 255)},         // seven digits: red would be 4095
        {"1000000", fw::Color(255, 0, 0)},             // red 256
        {"123456789ABCDEF0123456789", fw::Color(255, 0x67, 0x89)},  // no overflow or wrap however long
        {"#12zz", fw::Color(0, 0, 0x12)},             // the leading digits only
        {"nothing", fw::Color(0, 0, 0)},
    };
    for (const auto& [text, c] : read) {
        // No row expects this colour, so each reading has to replace it, black included.
        well->setColor(fw::Color(9, 9, 9));
        well->setColorFromHexString(text);
        EXPECT_EQ(well->getColor(), c) << text;
    }
}

TEST_F(ColorWell, TheTextLastAppliedIsSkippedUntilAnotherChange)
{
    well->setColorFromHexString("#FF8000");
    ASSERT_EQ(changes.size(), 1u);
    well->setColorFromHexString("#ff8000");  // the same text, whatever the case
    well->setColorFromHexString("FF8000");   // another text, the same colour
    EXPECT_EQ(changes.size(), 1u);

    // Black is the second change and makes the well forget the text, so the same #FF8000 is
    // applied again as the third.
    well->setColor(fw::Color(0, 0, 0));
    well->setColorFromHexString("#FF8000");  // the cache was forgotten
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(well->getColor(), fw::Color(255, 128, 0));
}

TEST_F(ColorWell, AClickOpensThePickerAndAConfirmedChoiceIsAlwaysAnnounced)
{
    well->setColor(fw::Color(10, 20, 30));
    changes.clear();

    DialogService::answerNext(DialogAnswer::chooseColor(QColor(200, 100, 50)));
    press({15, 10});
    EXPECT_TRUE(well->pressedLook());
    release({15, 10});
    EXPECT_FALSE(well->pressedLook());
    EXPECT_EQ(well->getColor(), fw::Color(200, 100, 50));
    ASSERT_EQ(changes.size(), 1u);
    ASSERT_NE(DialogService::lastRecord(), nullptr);
    EXPECT_EQ(DialogService::lastRecord()->kind, fw::DialogKind::Color);
    EXPECT_EQ(DialogService::lastRecord()->text, "Couleur");

    // Unlike setColor, a confirmed pick is announced even when the colour stays the same, so the
    // count goes to 2.
    DialogService::answerNext(DialogAnswer::chooseColor(QColor(200, 100, 50)));  // the same colour
    press({15, 10});
    release({15, 10});
    EXPECT_EQ(changes.size(), 2u);

    DialogService::answerNext(DialogAnswer::cancel());
    press({15, 10});
    release({15, 10});
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(well->getColor(), fw::Color(200, 100, 50));
    EXPECT_FALSE(well->picking());
}

// The well is 30 wide, so x = 40 and x = -5 are outside and 16 is inside. The look follows the
// moves while the button is down; a release outside is no click, so no answer is queued.
TEST_F(ColorWell, ReleasingOutsideOpensNoPickerAndThePressedLookFollowsThePointer)
{
    press({15, 10});
    move({40, 10});
    EXPECT_FALSE(well->pressedLook());
    move({16, 10});
    EXPECT_TRUE(well->pressedLook());
    move({-5, 10});
    release({-5, 10});
    EXPECT_TRUE(DialogService::history().empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ColorWell, AColourDragNeedsAModifierAndMoreThanThreePixels)
{
    well->setColor(fw::Color(0x12, 0x34, 0x56));
    QStringList dragged;
    fw::DragItem::setDragHook([&](fw::DragItem& item) {
        dragged << item.Text();
        return int(fw::DragActionCopy);
    });

    // No modifier: a long move drags nothing and the release inside picks.
    press({15, 10});
    move({20, 10});
    DialogService::answerNext(DialogAnswer::cancel());
    release({20, 10});
    EXPECT_TRUE(dragged.isEmpty());
    EXPECT_EQ(DialogService::history().size(), 1u);

    // Command (Ctrl) held: three pixels is not yet a drag, four is; no picker after it.
    press({15, 10}, Qt::ControlModifier);
    // Three pixels on both axes is about 4.2 in a straight line and still no drag, so the axes are
    // measured separately. The next move, to x = 19, is 4 from the press and starts it.
    move({18, 13});
    EXPECT_TRUE(dragged.isEmpty());
    move({19, 10});
    move({25, 10});
    EXPECT_EQ(dragged, QStringList{"#123456"}) << "one drag per press";
    release({25, 10});
    EXPECT_EQ(DialogService::history().size(), 1u);

    // A press on the frame, outside the colour box, never drags even with the modifier.
    fw::Keyboard::reset();
    // Nine pixels with the modifier would drag from the colour box, but (1, 1) lies within the
    // margin of 3.
    press({1, 1}, Qt::ControlModifier);
    move({10, 10});
    EXPECT_TRUE(dragged.size() == 1);
    DialogService::answerNext(DialogAnswer::cancel());
    release({10, 10});
}

TEST_F(ColorWell, DroppedTextSetsTheColour)
{
    fw::DragItem item;
    item.setText("#102030");
    fw::deliverDrop(*well, item, 10, 10);
    EXPECT_EQ(well->getColor(), fw::Color(0x10, 0x20, 0x30));
    ASSERT_EQ(changes.size(), 1u);

    fw::DragItem other;
    other.setRawData("anno", "1");
    fw::deliverDrop(*well, other, 10, 10);
    EXPECT_EQ(changes.size(), 1u);
}

// Built without the fixture, which sets a margin. Unset margins become 5 at height 20 and 2 at
// height 16, -4 is raised to 0, and 3 is kept. AlsoDimColor comes out true for 2 and 0, false for
// 3 and 5.
TEST(ColorWellOpen, TheMarginIsChosenWhenUnsetAndSmallMarginsDimTheColour)
{
    fw::Window win;
    SmartColorWell large(win, "a"), small(win, "b"), negative(win, "c"), set(win, "d");
    large.setBounds(0, 0, 30, 20);
    small.setBounds(0, 30, 30, 16);
    negative.setBounds(0, 60, 30, 20);
    negative.Margin = -4;
    set.setBounds(0, 90, 23, 20);
    set.Margin = 3;
    int opened = 0;
    large.Open = [&] { ++opened; };
    win.runOpen();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(large.Margin, 5);
    EXPECT_FALSE(large.AlsoDimColor);
    EXPECT_EQ(small.Margin, 2);
    EXPECT_TRUE(small.AlsoDimColor);
    EXPECT_EQ(negative.Margin, 0);
    EXPECT_TRUE(negative.AlsoDimColor);
    EXPECT_EQ(set.Margin, 3);
    EXPECT_FALSE(set.AlsoDimColor);
    EXPECT_EQ(large.PickerPromptText, "Couleur");
}

TEST_F(ColorWell, DrawsTheColourInsideTheFrameAndHalfClearWhenDisabled)
{
    win->activate();
    // Activation arrives through the event loop, so it is waited for; a well still dimmed would
    // not show the pure colour expected below.
    ASSERT_TRUE(orvtest::runUntil([&] { return !well->dimmed(); }, std::chrono::seconds(2)))
        << "the active window's well is not dimmed";
    well->setColor(fw::Color(200, 40, 10));
    EXPECT_EQ(pixel(15, 10), fw::Color(200, 40, 10));
    EXPECT_NE(pixel(1, 10), fw::Color(200, 40, 10)) << "the frame";
    const fw::Color corner = pixel(0, 0);
    EXPECT_EQ(corner.Red(), corner.Green()) << "a grey frame";

    well->setEnabled(false);
    EXPECT_TRUE(well->dimmed());
    const fw::Color faded = pixel(15, 10);
    // Half the colour and half the white: red (200 + 255) / 2 = 227 and blue 132, within 3 for
    // rounding.
    EXPECT_NEAR(faded.Red(), (200 + 255) / 2, 3) << "half transparent over white";
    EXPECT_NEAR(faded.Blue(), (10 + 255) / 2, 3);
}

// Its window made active or left, the well is drawn again, dimmed or not, though nothing else of the window is.
TEST_F(ColorWell, ItsWindowMadeActiveOrLeftDrawsItAgain)
{
    win->activate();
    ASSERT_TRUE(orvtest::runUntil([&] { return !well->dimmed(); }, std::chrono::seconds(2)));
    ASSERT_NO_FATAL_FAILURE(uitest::quelquesTours(4));
    uitest::Peintures peintures;
    well->widget()->installEventFilter(&peintures);
    fw::Window autre;
    autre.setSize(100, 100);
    autre.Show();
    autre.activate();
    // Both conditions are needed: dimmed() can turn true with nothing drawn, and only a counted
    // paint shows that the screen followed.
    EXPECT_TRUE(orvtest::runUntil([&] { return well->dimmed() && peintures.n >= 1; }, std::chrono::seconds(5)))
        << "left, the well was not drawn dimmed";
    // Zeroed so that a paint made on leaving cannot pass for the one due on return.
    peintures.n = 0;
    win->activate();
    EXPECT_TRUE(orvtest::runUntil([&] { return !well->dimmed() && peintures.n >= 1; }, std::chrono::seconds(5)))
        << "made active again, the well was not drawn again";
    well->widget()->removeEventFilter(&peintures);
}

}  // namespace
