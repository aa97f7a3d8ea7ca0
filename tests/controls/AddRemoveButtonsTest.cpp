/*
 * Sends synthetic mouse, key and accessibility input to a control made of an add half and a remove
 * half, then checks which callback ran and what was drawn. The shared fixture puts a 46 by 20
 * control in a shown window, and its callbacks append a letter to one string, so a single
 * comparison covers which half fired, how often and in what order. Drawing is checked by rendering
 * the control into an off-screen picture and comparing one half with a named picture. Tests that
 * run several gestures clear the string between them.
 */
#include "controls/AddRemoveButtons.h"

#include "support/ControlHost.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QMouseEvent>

#include <memory>
#include <string>

namespace {

// The control is 46 wide, so the add half covers x 0 to 22 and the remove half starts at 23.
// Coordinates given to the mouse helpers are relative to the control, not to the window.
class AddRemove : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>();
        win->setSize(200, 100);
        b = std::make_unique<AddRemoveButtons>(*win, "AddRemoveButtons2");
        b->setBounds(10, 10, 46, 20);
        // Letters are appended rather than flags set, so a double call would show as "AA" and a
        // wrong order as "RA".
        b->Add = [this] { events += "A"; };
        b->Remove = [this] { events += "R"; };
        win->Show();
    }
    void TearDown() override
    {
        // The control was built on a reference to the window, so it is destroyed first.
        b.reset();
        win.reset();
    }

    void press(int x, int y) { orvtest::sendMouse(b->widget(), QEvent::MouseButtonPress, x, y); }
    void drag(int x, int y) { orvtest::sendMouse(b->widget(), QEvent::MouseMove, x, y); }
    void release(int x, int y) { orvtest::sendMouse(b->widget(), QEvent::MouseButtonRelease, x, y); }
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }

    // Whether the half starting at `left` shows the picture `name` now.
    bool shows(int left, const char* name)
    {
        // The control is drawn afresh into a picture of its own size, so the check does not depend
        // on a screen paint having happened. The name must be one that picture() knows, because
        // its result is dereferenced.
        fw::Picture pic(46, 20);
        b->DrawInto(pic.Graphics(), 0, 0);
        const QImage drawn = pic.toQImage().copy(left, 0, 23, 20);
        const QImage art = AddRemoveButtons::picture(QString::fromLatin1(name))->toQImage();
        // Both images are converted to the same format without alpha, so only size and colour
        // decide the comparison.
        return drawn.convertToFormat(QImage::Format_RGB32) == art.convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<AddRemoveButtons> b;
    std::string events;
};

TEST_F(AddRemove, TheHalfUnderTheReleaseDecides)
{
    // The rows probe the borders one pixel at a time. Releasing at x 22 gives "A" and at 23 gives
    // "R", while x 0, x 46, y 0 and y 20 give nothing although x 45 and y 19 still count. The rows
    // 10 to 30 and 30 to 10 show that the half pressed first does not matter.
    const struct {
        int downX, upX, upY;
        bool addOn, removeOn;
        const char* expected;
    } cases[] = {
        {10, 10, 10, true, true, "A"},  {30, 30, 10, true, true, "R"},  {22, 22, 10, true, true, "A"},
        {23, 23, 10, true, true, "R"},  {0, 0, 10, true, true, ""},     {45, 45, 10, true, true, "R"},
        {46, 46, 10, true, true, ""},   {10, 30, 10, true, true, "R"},  {30, 10, 10, true, true, "A"},
        {10, 10, 0, true, true, ""},    {10, 10, 20, true, true, ""},   {30, 30, 19, true, true, "R"},
        {30, 30, 10, true, false, ""},  {10, 10, 10, false, true, ""},  {22, 22, 10, false, true, ""},
    };
    for (const auto& c : cases) {
        // All rows share one control, so both flags are written each time to remove what the
        // previous row left.
        b->setAddEnabled(c.addOn);
        b->setRemoveEnabled(c.removeOn);
        events.clear();
        // The press stays at mid height; only the release uses the row's y, so the vertical edge
        // cases test the release point.
        press(c.downX, 10);
        release(c.upX, c.upY);
        EXPECT_EQ(events, c.expected) << c.downX << " -> " << c.upX << "," << c.upY;
        EXPECT_EQ(b->pressedHalf(), 0);
    }
}

TEST_F(AddRemove, ThePressedPictureFollowsThePointerAcrossEnabledHalves)
{
    // With the remove half off, the gesture can cross a live half, a dead half and the outside
    // before it ends.
    b->setRemoveEnabled(false);
    press(10, 10);
    EXPECT_EQ(b->pressedHalf(), 1);
    EXPECT_TRUE(shows(0, "PicAddPressed"));
    EXPECT_TRUE(shows(23, "PicRemoveDisabled"));
    drag(30, 10);
    EXPECT_EQ(b->pressedHalf(), 0) << "a disabled half never shows pressed";
    EXPECT_TRUE(shows(0, "PicAdd"));
    drag(10, 25);
    EXPECT_EQ(b->pressedHalf(), 0) << "below the control";
    drag(10, 5);
    // The button is still held, so coming back over the add half presses it again without a new
    // press event.
    EXPECT_EQ(b->pressedHalf(), 1);
    release(10, 5);
    EXPECT_EQ(events, "A");
    EXPECT_TRUE(shows(0, "PicAdd"));
}

TEST_F(AddRemove, HalvesAndTheWholeControlDrawTheirState)
{
    EXPECT_TRUE(b->AddEnabled()) << "both halves enabled at opening";
    EXPECT_TRUE(b->RemoveEnabled());
    EXPECT_TRUE(shows(0, "PicAdd"));
    EXPECT_TRUE(shows(23, "PicRemove"));
    b->setRemoveEnabled(false);
    EXPECT_TRUE(shows(23, "PicRemoveDisabled"));
    // The remove half is turned back on first, so its disabled picture below can come only from
    // the whole control being disabled.
    b->setRemoveEnabled(true);
    b->setEnabled(false);
    EXPECT_TRUE(shows(0, "PicAddDisabled"));
    EXPECT_TRUE(shows(23, "PicRemoveDisabled"));
    click(10, 10);
    EXPECT_EQ(events, "") << "a disabled control takes no click";
    // The six pictures differ from one another.
    const char* names[] = {"PicAdd", "PicAddDisabled", "PicAddPressed", "PicRemove", "PicRemoveDisabled",
                           "PicRemovePressed"};
    for (const char* a : names)
        for (const char* c : names)
            if (a != c) {
                EXPECT_NE(AddRemoveButtons::picture(a)->toQImage(), AddRemoveButtons::picture(c)->toQImage())
                    << a << " / " << c;
            }
    // This compares the returned pointers, not pixels: the second request must give the same
    // picture object.
    EXPECT_EQ(AddRemoveButtons::picture("PicAdd"), AddRemoveButtons::picture("PicAdd")) << "kept for the run";
    EXPECT_EQ(AddRemoveButtons::picture("PicOther"), nullptr);
}

// PushAdd and PushRemove raise the callbacks without consulting the halves' enabled flags, unlike
// a mouse click.
TEST_F(AddRemove, PushRaisesWhateverTheHalfSays)
{
    b->setAddEnabled(false);
    b->setRemoveEnabled(false);
    b->PushAdd();
    b->PushRemove();
    EXPECT_EQ(events, "AR");
    EXPECT_TRUE(shows(0, "PicAddDisabled")) << "pushing changes no drawing";
}

TEST_F(AddRemove, KeysAreNotConsumedAndOpenReachesTheOwner)
{
    // A second window is needed because Open must be assigned before Show, and the fixture's
    // window is already shown.
    fw::Window w;
    AddRemoveButtons other(w, "AddRemoveButtons1");
    other.setBounds(0, 0, 46, 20);
    int opened = 0;
    bool enabledAtOpen = false;
    other.Open = [&] {
        ++opened;
        enabledAtOpen = other.AddEnabled() && other.RemoveEnabled();
        other.setRemoveEnabled(false);  // the owner sets its halves in its Open
    };
    w.Show();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(enabledAtOpen);
    EXPECT_FALSE(other.RemoveEnabled());

    // With the keyboard on the control (its owner lets it take the focus), a key typed goes on to the window.
    QStringList auFenetre;
    w.KeyDown = [&](const QString& k) {
        auFenetre << k;
        return true;
    };
    other.setAcceptFocus(true);
    w.activate();
    other.SetFocus();
    // Without the focus on the control, the key checks below would prove nothing about it.
    ASSERT_EQ(w.widget()->focusWidget(), other.widget());
    orvtest::frapper(other.widget(), Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(auFenetre, QStringList{QStringLiteral("a")}) << "the key goes on to the window";
    // Space presses the add half; "-" the remove half, which is off here: the window's key.
    int ajouts = 0, retraits = 0;
    other.Add = [&] { ++ajouts; };
    other.Remove = [&] { ++retraits; };
    orvtest::frapper(other.widget(), Qt::Key_Space, QStringLiteral(" "));
    orvtest::frapper(other.widget(), Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(ajouts, 1);
    EXPECT_EQ(retraits, 0);
    // The space is missing from the list because the add half used it, while "-" is there because
    // the remove half was off.
    EXPECT_EQ(auFenetre, (QStringList{QStringLiteral("a"), QStringLiteral("-")}));
    other.setRemoveEnabled(true);
    orvtest::frapper(other.widget(), Qt::Key_Minus, QStringLiteral("-"));
    EXPECT_EQ(retraits, 1);
}

}  // namespace

// A reader meets two push buttons, each with its half's place on screen, each pressed through the reader's action
// as a click on that half: a half that is off takes no press, and says so.
TEST_F(AddRemove, AReaderMeetsTwoPushButtonsEachPressedAsItsHalf)
{
    QAccessibleInterface* paire = QAccessible::queryAccessibleInterface(b->widget());
    ASSERT_TRUE(paire);
    EXPECT_EQ(paire->role(), QAccessible::Grouping);
    ASSERT_EQ(paire->childCount(), 2);
    // An accessible rectangle is in screen coordinates, so the expected places start from the
    // control's corner mapped to the screen.
    const QPoint coin = b->widget()->mapToGlobal(QPoint(0, 0));
    struct Moitie {
        const char* nom;
        QRect place;
        const char* appui;
    };
    const Moitie moities[] = {{"Ajouter", QRect(coin, QSize(23, 20)), "A"},
                              {"Supprimer", QRect(coin + QPoint(23, 0), QSize(23, 20)), "R"}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        QAccessibleInterface* bouton = paire->child(k);
        ASSERT_TRUE(bouton);
        EXPECT_EQ(bouton->role(), QAccessible::PushButton);
        EXPECT_EQ(bouton->text(QAccessible::Name), QString::fromUtf8(moities[k].nom));
        EXPECT_EQ(bouton->rect(), moities[k].place);
        // Parent and index are checked as well as child(), so a reader can walk the tree in both
        // directions.
        EXPECT_EQ(bouton->parent(), paire);
        EXPECT_EQ(paire->indexOfChild(bouton), k);
        QAccessibleActionInterface* a = bouton->actionInterface();
        ASSERT_TRUE(a);
        events.clear();
        a->doAction(QAccessibleActionInterface::pressAction());
        // The press is carried out once the reader's call is answered.
        ASSERT_TRUE(orvtest::runPosted());
        EXPECT_EQ(events, moities[k].appui);
    }
    // The interface obtained after the change must report the new state, and only for the half
    // that changed.
    b->setRemoveEnabled(false);
    QAccessibleInterface* retrait = paire->child(1);
    EXPECT_TRUE(retrait->state().disabled);
    EXPECT_FALSE(paire->child(0)->state().disabled);
    events.clear();
    retrait->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(events, "") << "a half that is off takes no press";
}
