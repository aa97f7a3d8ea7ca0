/*
 * Drives a canvasbutton with mouse events and with calls from code, and checks which picture it
 * shows, its value and the handlers it raises. The PictureButton fixture gives the button six
 * distinct pictures when the window opens, and turns the picture shown back into a name, so that
 * expectations read as words. Types 0, 1 and 2 behave as push button, toggle and latch. Action
 * notes the picture visible while it runs, which fixes the order between the handler and the
 * repaint. The last tests let Initialize build the pictures from one source and read single pixels
 * of image and mask.
 */
#include "controls/canvasbutton.h"

#include "support/ControlHost.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using PicturePtr = std::shared_ptr<fw::Picture>;

// Makes a new picture object on each call. Tests compare pictures by address, so two calls with
// the same colour still give two different pictures.
PicturePtr solid(const fw::Color& c, int w = 40, int h = 20)
{
    auto p = std::make_shared<fw::Picture>(w, h);
    p->Graphics().ForeColor = c;
    p->Graphics().FillRect(0, 0, w, h);
    return p;
}

class PictureButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>();
        win->setSize(200, 100);
        btn = std::make_unique<canvasbutton>(*win, "canvasbutton1");
        btn->setBounds(10, 10, 40, 20);
        const char* names[] = {"standby", "pressed", "disabled", "vstandby", "vpressed", "vdisabled"};
        for (int i = 0; i < 6; ++i) {
            pics[names[i]] = solid(fw::Color(i * 40, 10, 10));
            // The raw pointer is a valid key for as long as pics shares ownership of the picture,
            // so an entry of pics must not be replaced without updating byPic.
            byPic[pics[names[i]].get()] = names[i];
        }
        // Has to be set before Show, because the opening of the window is what runs it and
        // installs the pictures.
        btn->Open = [this] {
            btn->StandbyPicture(pics["standby"]);
            btn->PressedPicture(pics["pressed"]);
            btn->DisabledPicture(pics["disabled"]);
            btn->VStandbyPicture(pics["vstandby"]);
            btn->VPressedPicture(pics["vpressed"]);
            btn->VDisabledPicture(pics["vdisabled"]);
            btn->setEnablePress(true);
        };
        btn->Action = [this] {
            ++actions;
            // Records the picture during the call, not after it: a click on a push button gives
            // "pressed" here although "standby" is back once the release is over.
            inAction.push_back(shown());
        };
        btn->MouseUp = [this] { ++ups; };
        win->Show();
    }
    void TearDown() override
    {
        // The button is built on the window, so it goes first.
        btn.reset();
        win.reset();
    }
    // Gives "?" for a null picture or one that is not among the six, such as a picture built by
    // Initialize.
    std::string shown() const
    {
        auto it = byPic.find(btn->shownPicture().get());
        return it == byPic.end() ? "?" : it->second;
    }
    void press(int x, int y) { orvtest::sendMouse(btn->widget(), QEvent::MouseButtonPress, x, y); }
    void drag(int x, int y) { orvtest::sendMouse(btn->widget(), QEvent::MouseMove, x, y); }
    void release(int x, int y) { orvtest::sendMouse(btn->widget(), QEvent::MouseButtonRelease, x, y); }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<canvasbutton> btn;
    std::map<std::string, PicturePtr> pics;
    std::map<const fw::Picture*, std::string> byPic;
    int actions = 0, ups = 0;
    std::vector<std::string> inAction;
};

// Plays each row's mouse steps on one shared button and checks the picture after every step, then
// the counts, the value and what Action saw.
TEST_F(PictureButton, PressStateMachineByKind)
{
    struct Step {
        char kind;  // p press, d drag, r release
        // Relative to the button, which is 40 by 20. The right and bottom edges count as inside:
        // (40, 20) still clicks, while x = 41 or y = 21 is outside.
        int x, y;
        const char* picture;  // shown after the step
    };
    struct Case {
        const char* what;
        int type;
        bool valueBefore;
        std::vector<Step> steps;
        // The two differ on purpose: a release outside, or on a latch already on, raises MouseUp
        // but no Action.
        int actions, ups;
        bool valueAfter;
        std::vector<std::string> inAction;
    };
    const Case cases[] = {
        {"push click", 0, false, {{'p', 5, 5, "pressed"}, {'r', 5, 5, "standby"}}, 1, 1, false, {"pressed"}},
        {"push on the bottom right corner", 0, false, {{'p', 5, 5, "pressed"}, {'r', 40, 20, "standby"}}, 1, 1,
         false, {"pressed"}},
        {"push out and released outside", 0, false,
         {{'p', 5, 5, "pressed"}, {'d', 41, 5, "standby"}, {'r', 41, 5, "standby"}}, 0, 1, false, {}},
        {"push out and back in", 0, false,
         {{'p', 5, 5, "pressed"}, {'d', 5, 21, "standby"}, {'d', 5, 20, "pressed"}, {'r', 5, 20, "standby"}}, 1, 1,
         false, {"pressed"}},
        {"toggle on", 1, false, {{'p', 5, 5, "pressed"}, {'r', 5, 5, "vstandby"}}, 1, 1, true, {"pressed"}},
        {"toggle off", 1, true, {{'p', 5, 5, "vpressed"}, {'r', 5, 5, "standby"}}, 1, 1, false, {"vpressed"}},
        {"latch on", 2, false, {{'p', 5, 5, "pressed"}, {'r', 5, 5, "vstandby"}}, 1, 1, true, {"pressed"}},
        {"latch already on", 2, true, {{'p', 5, 5, "vpressed"}, {'r', 5, 5, "vstandby"}}, 0, 1, true, {}},
    };
    for (const auto& c : cases) {
        btn->setType(c.type);
        // The value carries over from the row before. When it differs, it is set as type 1,
        // because a push button refuses a value, and the row's own type is put back afterwards.
        if (btn->Value() != c.valueBefore) {
            btn->setType(1);
            btn->setValue(c.valueBefore);
            btn->setType(c.type);
        }
        // Cleared after the set-up, as setValue can itself raise Action.
        actions = ups = 0;
        inAction.clear();
        for (const auto& s : c.steps) {
            if (s.kind == 'p') press(s.x, s.y);
            else if (s.kind == 'd') drag(s.x, s.y);
            else release(s.x, s.y);
            EXPECT_EQ(shown(), s.picture) << c.what << " after " << s.kind << " " << s.x << "," << s.y;
        }
        EXPECT_EQ(actions, c.actions) << c.what;
        EXPECT_EQ(ups, c.ups) << c.what;
        EXPECT_EQ(btn->Value(), c.valueAfter) << c.what;
        EXPECT_EQ(inAction, c.inAction) << c.what;
        EXPECT_FALSE(btn->held()) << c.what;
    }
}

TEST_F(PictureButton, RefusedPressesShowTheDisabledPictureOfTheValue)
{
    btn->setEnablePress(false);
    EXPECT_EQ(shown(), "disabled");
    press(5, 5);
    EXPECT_EQ(shown(), "disabled");
    release(5, 5);
    EXPECT_EQ(ups, 0) << "a refused press gets no release";
    EXPECT_EQ(actions, 0);

    btn->setType(1);
    btn->setValue(true);
    EXPECT_EQ(shown(), "vdisabled");
    // A click let through would switch this toggle off, so a value still true shows that Press was
    // refused.
    btn->Press();
    EXPECT_TRUE(btn->Value()) << "clicks by code need presses enabled";
}

TEST_F(PictureButton, ValueAndKindFromCode)
{
    btn->setValue(true);
    EXPECT_FALSE(btn->Value()) << "a push button's value stays off";
    EXPECT_EQ(actions, 0);

    // A latch accepts a value from code in both directions, unlike a click, which can switch it on
    // but not off.
    btn->setType(2);
    btn->setValue(true);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(inAction.back(), "standby") << "Action comes before the refresh";
    EXPECT_EQ(shown(), "vstandby");
    btn->setValue(true);
    EXPECT_EQ(actions, 1) << "the same value raises nothing";
    btn->setValue(false);
    EXPECT_EQ(actions, 2) << "only code switches a latch off, with Action";
    EXPECT_EQ(shown(), "standby");

    btn->setValue(true);
    // Clears the count left by the setValue just above, so that what follows measures setType
    // alone.
    actions = 0;
    btn->setType(0);
    EXPECT_FALSE(btn->Value());
    EXPECT_EQ(shown(), "standby");
    EXPECT_EQ(actions, 0) << "becoming a push button switches off silently";
    // A number outside 0 to 2 leaves the button a push button, above the range as below it.
    btn->setType(7);
    EXPECT_EQ(btn->Type(), 0);
    btn->setType(-1);
    EXPECT_EQ(btn->Type(), 0);
}

// A true answer from CMMclick asks for refusal, and the button then asks a second time. The first
// false accepts the press.
TEST_F(PictureButton, CMMclickRefusesOnlyWhenBothAnswersAreTrue)
{
    struct Case {
        std::vector<bool> answers;
        int asked;
        bool accepted;
    };
    const Case cases[] = {{{false}, 1, true}, {{true, false}, 2, true}, {{true, true}, 2, false}};
    for (const auto& c : cases) {
        int asked = 0;
        // The counter is also the index of the next answer, so each row lists one answer per
        // question expected.
        btn->CMMclick = [&] { return c.answers[size_t(asked++)]; };
        ups = 0;
        press(5, 5);
        EXPECT_EQ(btn->held(), c.accepted);
        release(5, 5);
        EXPECT_EQ(asked, c.asked);
        // A refused press leaves the button not held, and its release raises no MouseUp.
        EXPECT_EQ(ups, c.accepted ? 1 : 0);
    }
}

TEST_F(PictureButton, ClicksByCode)
{
    btn->Press();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(inAction.back(), "vpressed") << "a push button shows vpressedpic during Action";
    EXPECT_EQ(shown(), "standby");

    btn->setType(1);
    btn->Press();
    EXPECT_TRUE(btn->Value());
    EXPECT_EQ(inAction.back(), "pressed");
    EXPECT_EQ(shown(), "vstandby");

    // The toggle above left the value on and the change of type keeps it, so the latch starts
    // already on.
    btn->setType(2);
    actions = 0;
    btn->Press();
    EXPECT_EQ(actions, 0) << "a latch already on does nothing";

    btn->setValue(false);
    actions = 0;
    // Unlike Press, this leaves the button held and in its action after Action has run, with the
    // pressed picture still showing.
    btn->PressToClose();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(btn->held());
    EXPECT_TRUE(btn->inAction());
    EXPECT_EQ(shown(), "pressed");
    // The second Action comes from this change of value. The two clicks after it add none, as the
    // button is still in the state PressToClose left it in.
    btn->setValue(false);
    btn->Press();
    btn->PressToClose();
    EXPECT_EQ(actions, 2) << "only the value change from code got through";
}

TEST(PictureButtonOpening, WithoutAStandbyPictureTheBackdropShows)
{
    fw::Window win;
    win.setSize(100, 50);
    canvasbutton b(win, "canvasbutton1");
    b.setBounds(0, 0, 40, 20);
    const auto backdrop = solid(fw::Color(1, 2, 3));
    b.setBackdrop(backdrop);
    // Enables presses but sets no standby picture, which is the case under test.
    b.Open = [&] { b.setEnablePress(true); };
    b.RefreshState(false);  // ignored before the opening
    EXPECT_EQ(b.shownPicture(), nullptr);
    win.Show();
    EXPECT_EQ(b.shownPicture(), backdrop);
    EXPECT_EQ(b.Backdrop(), backdrop);

    // Drawn over the canvas instead of as its backdrop.
    b.setUseGraphics(true);
    EXPECT_EQ(b.Backdrop(), nullptr);
    fw::Picture pic(40, 20);
    // With graphics in use the backdrop is null, so the picture can be checked only by drawing the
    // button and reading a pixel, here the centre.
    b.DrawInto(pic.Graphics(), 0, 0);
    EXPECT_EQ(pic.RGBSurface().Pixel(20, 10), fw::Color(1, 2, 3));
    EXPECT_EQ(b.shownPicture(), backdrop);
}

TEST(PictureButtonTables, ChannelTablesGiveTheTellingValues)
{
    // Input level and derived mask level, where 0 is opaque and 255 transparent. Levels up to 146
    // stay fully opaque; 147 is the first sample to let anything through.
    const std::pair<int, int> mask[] = {{0, 0}, {128, 0}, {146, 0}, {147, 1}, {200, 22}, {230, 90},
                                        {240, 139}, {250, 209}, {254, 245}, {255, 255}};
    for (const auto& [v, out] : mask)
        EXPECT_EQ(canvasbutton::derivedMaskLevel(v), out) << v;
    // Level divided by 1.8 and cut to a whole number: 255 gives 141.67, so 141. The value-on level
    // divides by 1.3: 255 gives 196.15, so 196.
    EXPECT_EQ(canvasbutton::pressedLevel(255), 141);
    EXPECT_EQ(canvasbutton::pressedLevel(128), 71);
    EXPECT_EQ(canvasbutton::valueOnLevel(255), 196);
    EXPECT_EQ(canvasbutton::valueOnLevel(128), 98);
    // These results fit (255 + 2 × level) / 3, cut: 0 gives 85, 128 gives 170, 255 stays 255. An
    // opaque point becomes partly transparent and a transparent one does not change.
    EXPECT_EQ(canvasbutton::disabledMaskLevel(0), 85);
    EXPECT_EQ(canvasbutton::disabledMaskLevel(128), 170);
    EXPECT_EQ(canvasbutton::disabledMaskLevel(255), 255);
}

class Initialize : public PictureButton {
protected:
    // The picture of a state: idle, held (press), value on, refused.
    PicturePtr standbyPic() { return btn->shownPicture(); }
    // Takes the picture while the button is held, then drags out to (60, 60) before releasing, so
    // that no click is completed and the value stays as the test set it.
    PicturePtr pressedPic()
    {
        press(5, 5);
        auto p = btn->shownPicture();
        drag(60, 60);
        release(60, 60);
        return p;
    }
    // Reads the red channel as the mask level.
    static int maskAt(const PicturePtr& p, int x, int y) { return p->Mask().RGBSurface().Pixel(x, y).Red(); }
    static fw::Color at(const PicturePtr& p, int x, int y) { return p->RGBSurface().Pixel(x, y); }
};

TEST_F(Initialize, BuildsEveryLookFromOneSourceCentred)
{
    // 10 × 10 on white: black left half, grey 240 right half.
    auto src = solid(fw::Color(255, 255, 255), 10, 10);
    src->Graphics().ForeColor = fw::Color(0, 0, 0);
    src->Graphics().FillRect(0, 0, 5, 10);
    src->Graphics().ForeColor = fw::Color(240, 240, 240);
    src->Graphics().FillRect(5, 0, 5, 10);

    // With no mask given, one is derived from the source's levels. The source covers x 15 to 24
    // and y 5 to 14 of the button: x = 15 falls in the black half, x = 22 in the grey one.
    ASSERT_TRUE(btn->Initialize(src, nullptr, false));
    const auto standby = standbyPic();
    ASSERT_EQ(standby->Width(), 40);
    EXPECT_EQ(at(standby, 15, 5), fw::Color(0, 0, 0)) << "the source sits at ((40-10)/2, (20-10)/2)";
    EXPECT_EQ(maskAt(standby, 15, 5), 0);
    EXPECT_EQ(maskAt(standby, 22, 5), 139) << "derived mask of grey 240";
    EXPECT_EQ(maskAt(standby, 2, 2), 255) << "outside the source: transparent";

    const auto pressed = pressedPic();
    EXPECT_EQ(at(pressed, 22, 5), fw::Color(133, 133, 133)) << "240 / 1.8";
    EXPECT_EQ(maskAt(pressed, 22, 5), 139) << "the exact copy keeps the mask";

    // Made a toggle first, since a push button would refuse the value.
    btn->setType(1);
    btn->setValue(true);
    const auto vstandby = btn->shownPicture();
    EXPECT_EQ(at(vstandby, 22, 5), fw::Color(184, 184, 184)) << "240 / 1.3";
    // Compares addresses: one picture object serves both held looks.
    EXPECT_EQ(pressedPic(), pressed) << "the value-on held look is the same picture";

    btn->setEnablePress(false);
    const auto vdisabled = btn->shownPicture();
    // The opaque black half goes from 0 to 85, while the surround, already 255, stays fully
    // transparent.
    EXPECT_EQ(maskAt(vdisabled, 15, 5), 85);
    EXPECT_EQ(maskAt(vdisabled, 2, 2), 255);
    btn->setValue(false);
    const auto disabled = btn->shownPicture();
    EXPECT_NE(disabled, vdisabled);
    EXPECT_EQ(maskAt(disabled, 15, 5), 85);
    EXPECT_EQ(at(disabled, 15, 5), fw::Color(0, 0, 0));
}

TEST_F(Initialize, PressedOnlyMissingSourceAndALargeSource)
{
    EXPECT_FALSE(btn->Initialize(nullptr, nullptr, false));
    EXPECT_EQ(shown(), "standby") << "nothing changes without a source";

    // Larger than the 40 by 20 button: (40-60)/2 = -10 and (20-30)/2 = -5, so the single blue
    // point at (10, 5) lands on the button's corner (0, 0).
    auto src = solid(fw::Color(0, 0, 0), 60, 30);
    src->Graphics().ForeColor = fw::Color(0, 0, 255);
    src->Graphics().FillRect(10, 5, 1, 1);
    auto mask = solid(fw::Color(0, 0, 0), 60, 30);
    ASSERT_TRUE(btn->Initialize(src, mask, true));
    const auto standby = btn->shownPicture();
    EXPECT_EQ(at(standby, 0, 0), fw::Color(0, 0, 255)) << "centred at (-10, -5) and cut";
    EXPECT_EQ(maskAt(standby, 0, 0), 0) << "the given mask is used";

    // Type 1 is needed to switch the value on; the fixture's own pictures should then reappear by
    // name, not as "?".
    btn->setType(1);
    btn->setValue(true);
    EXPECT_EQ(shown(), "vstandby") << "pressed only: the value-on pictures are kept";
    btn->setEnablePress(false);
    EXPECT_EQ(shown(), "vdisabled");
}

}  // namespace
