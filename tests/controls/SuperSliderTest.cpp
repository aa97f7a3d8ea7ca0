#include "controls/SuperSlider.h"

#include "support/ControlHost.h"
#include "support/TestEnv.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

namespace {

// Reaches the protected pointer mapping.
class ProbeSlider : public SuperSlider {
public:
    using SuperSlider::GetThumbWidth;
    using SuperSlider::GetValueFromCoords;
    using SuperSlider::SuperSlider;
};

class Slider : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>();
        win->setSize(300, 200);
        s = std::make_unique<ProbeSlider>(*win, "SuperSlider3");
        s->setBounds(10, 10, 105, 17);
        s->Minimum = 0;
        s->Maximum = 100;
        s->small = true;
        s->Round = true;
        s->LiveScroll = true;
        s->ValueChanged = [this] { reports.push_back(s->value); };
        win->Show();
    }
    void TearDown() override
    {
        s.reset();
        win.reset();
    }

    void press(int x, int y = 8) { orvtest::sendMouse(s->widget(), QEvent::MouseButtonPress, x, y); }
    void drag(int x, int y = 8) { orvtest::sendMouse(s->widget(), QEvent::MouseMove, x, y); }
    void release(int x, int y = 8) { orvtest::sendMouse(s->widget(), QEvent::MouseButtonRelease, x, y); }

    std::unique_ptr<fw::Picture> painted()
    {
        auto pic = std::make_unique<fw::Picture>(s->Width(), s->Height());
        s->DrawInto(pic->Graphics(), 0, 0);
        return pic;
    }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<ProbeSlider> s;
    std::vector<int> reports;
};

TEST_F(Slider, ThePointerMapsToAValueOnTheTrack)
{
    struct Case {
        int width, height;
        bool small, round, reverse;
        int min, max;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        // small horizontal, 105 wide: thumb 12, span 93, half thumb 6
        {105, 17, true, true, false, 0, 100, 52, 8, 49},
        {105, 17, true, true, false, 0, 100, 6, 8, 0},
        {105, 17, true, true, false, 0, 100, -40, 8, 0},
        {105, 17, true, true, false, 0, 100, 99, 8, 100},
        {105, 17, true, true, false, 0, 100, 300, 8, 100},
        {105, 17, true, true, false, 0, 100, 53, 8, 51},  // 50.54 rounds up
        // reversed
        {105, 17, true, true, true, 0, 100, 6, 8, 100},
        {105, 17, true, true, true, 0, 100, 99, 8, 0},
        {105, 17, true, true, true, 10, 20, -5, 8, 20},
        {105, 17, true, true, true, 10, 20, 500, 8, 10},
        // thumb widths: medium round 15 (half 7), medium pointed 14 (half 7)
        {107, 17, false, true, false, 0, 92, 53, 8, 46},
        {106, 17, false, false, false, 0, 92, 53, 8, 46},
        // vertical: the top end is Minimum; a square control maps through y
        {17, 105, true, true, false, 0, 100, 8, 52, 49},
        {17, 105, true, true, true, 0, 100, 8, 6, 100},
        {40, 40, true, true, false, 0, 28, 39, 20, 14},
        // negative range
        {105, 17, true, true, false, -50, 50, 52, -3, -1},
        // no span: one end or the other
        {12, 10, true, true, false, 0, 100, 0, 5, 0},
        {12, 10, true, true, false, 0, 100, 11, 5, 100},
    };
    for (const Case& c : cases) {
        s->setBounds(10, 10, c.width, c.height);
        s->small = c.small;
        s->Round = c.round;
        s->reverseDirection = c.reverse;
        s->Minimum = c.min;
        s->Maximum = c.max;
        EXPECT_EQ(s->GetValueFromCoords(c.x, c.y), c.expected)
            << c.width << "x" << c.height << " at " << c.x << "," << c.y << (c.reverse ? " reversed" : "");
    }
    s->small = false;
    s->Round = true;
    EXPECT_EQ(s->GetThumbWidth(), 15);
    s->Round = false;
    EXPECT_EQ(s->GetThumbWidth(), 14);
}

TEST_F(Slider, SetValueClampsReportsRealChangesAndAssigningReportsNothing)
{
    struct Step {
        bool assign;  // assign value directly instead of SetValue
        int v;
        int expectedValue;
        std::vector<int> reportsAfter;
    };
    const Step steps[] = {
        {false, 40, 40, {40}},
        {false, 40, 40, {40}},              // the value already reported: nothing
        {false, 250, 100, {40, 100}},       // clamped to Maximum
        {false, -7, 0, {40, 100, 0}},       // clamped to Minimum
        {true, 30, 30, {40, 100, 0}},       // a direct assignment reports nothing
        {false, 30, 30, {40, 100, 0, 30}},  // but SetValue compares with the last report
    };
    for (const Step& st : steps) {
        if (st.assign) s->value = st.v;
        else s->SetValue(st.v);
        EXPECT_EQ(s->value, st.expectedValue) << st.v;
        EXPECT_EQ(reports, st.reportsAfter) << st.v;
    }
}

TEST_F(Slider, TheDesignValueCountsAsReportedAtOpening)
{
    fw::Window w;
    SuperSlider t(w, "zoomDiapo");
    t.Maximum = 100;
    t.value = 25;
    int opened = 0, changed = 0;
    t.Open = [&] { ++opened; };
    t.ValueChanged = [&] { ++changed; };
    w.Show();
    EXPECT_EQ(opened, 1);
    t.SetValue(25);
    EXPECT_EQ(changed, 0);
}

TEST_F(Slider, ALiveDragReportsEachNewValueAndTheReleaseNothingMore)
{
    press(52);
    EXPECT_TRUE(s->thumbPressed());
    drag(53);
    drag(53);
    drag(99);
    release(99);
    EXPECT_EQ(reports, (std::vector<int>{49, 51, 100}));
    EXPECT_FALSE(s->thumbPressed());
}

TEST_F(Slider, WithoutLiveScrollOnlyTheReleaseReports)
{
    s->LiveScroll = false;
    press(52);
    drag(70);
    drag(99);
    EXPECT_TRUE(reports.empty());
    release(99);  // where the last drag left the pointer: a release elsewhere comes after a move there
    EXPECT_EQ(reports, (std::vector<int>{100}));
    press(99);
    release(99);
    EXPECT_EQ(reports, (std::vector<int>{100})) << "no change, no report";
}

TEST_F(Slider, AbortOnDragOutRestoresThePressValueOncePerExcursion)
{
    s->AbortOnDragOut = true;
    s->SetValue(20);
    reports.clear();
    press(52);       // 49
    drag(0);         // x = 0 counts as outside: back to 20
    drag(-10);       // still outside: nothing
    EXPECT_FALSE(s->thumbPressed());
    drag(99);        // inside again: 100
    drag(60, 0);     // y = 0 is outside: 20 again
    drag(60, 17);    // the bottom edge too, same excursion
    release(60, 17);
    EXPECT_EQ(reports, (std::vector<int>{49, 20, 100, 20, 20}))
        << "restores are reported without becoming the last report, so the release reports 20 again";
    EXPECT_EQ(s->value, 20);
}

TEST_F(Slider, ADisabledSliderIgnoresThePointerAndDrawsTheDisabledTrack)
{
    s->SetValue(50);
    reports.clear();
    const auto on = painted();
    s->setEnabled(false);
    press(90);
    drag(95);
    release(95);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(s->value, 50);
    const auto off = painted();
    EXPECT_EQ(s->drawInfo().enableState, 1);
    EXPECT_NE(on->Graphics().Pixel(52, 8), off->Graphics().Pixel(52, 8))
        << "the thumb looks disabled";
}

TEST_F(Slider, TheThumbIsDrawnWhereThePointerPutsTheValue)
{
    const fw::Color white(255, 255, 255);
    struct Case {
        bool reverse;
        int value;
        int thumbX;  // the thumb's middle, from the pointer mapping
    };
    const Case cases[] = {{false, 0, 6}, {false, 100, 99}, {false, 50, 52}, {true, 0, 99}, {true, 100, 6}};
    for (const Case& c : cases) {
        s->reverseDirection = c.reverse;
        s->SetValue(c.value);
        const auto pic = painted();
        fw::Graphics& g = pic->Graphics();
        // Above the groove only the thumb is drawn: at its middle, not far from it.
        EXPECT_NE(g.Pixel(c.thumbX, 4), white) << c.value;
        const int far = c.thumbX < 50 ? 90 : 15;
        EXPECT_EQ(g.Pixel(far, 4), white) << "no thumb at " << far;
        EXPECT_NE(g.Pixel(far, 8), white) << "the groove";
        EXPECT_NEAR(s->GetValueFromCoords(c.thumbX, 8), c.value, 1) << "a press on the thumb keeps the value";
    }
    // A square control draws a horizontal track.
    s->setBounds(10, 10, 40, 40);
    s->SetValue(0);
    painted();
    EXPECT_EQ(s->drawInfo().attributes & 1, 1);
}

// A slider whose value shows beside it on another scale (a turn in degrees for 0..100) is read on that scale: its
// value, its bounds and a reader's steps; a reader's value set there lands on the slider's own.
TEST_F(Slider, ASliderShownOnAnotherScaleIsReadOnThatScale)
{
    s->SetValue(90);
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(s->widget());
    ASSERT_TRUE(i && i->valueInterface());
    EXPECT_EQ(i->valueInterface()->currentValue().toDouble(), 90.0) << "its own scale until told";
    s->setShownScale(0, 360);
    QAccessibleValueInterface* v = i->valueInterface();
    EXPECT_EQ(v->currentValue().toDouble(), 324.0);
    EXPECT_EQ(v->minimumValue().toDouble(), 0.0);
    EXPECT_EQ(v->maximumValue().toDouble(), 360.0);
    EXPECT_DOUBLE_EQ(v->minimumStepSize().toDouble(), 3.6);
    i->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(s->value, 91);
    v->setCurrentValue(180.0);
    EXPECT_EQ(s->value, 50);
    EXPECT_EQ(reports.back(), 50);
}

}  // namespace
