/*
 * Puts a slider and a scroll bar through the same range checks, from one template, then the scroll
 * bar through its line and page steps. Each check compares the control's own Value with that of
 * the QAbstractSlider beneath it.
 */
#include "framework/ui/ScrollBar.h"
#include "framework/ui/Slider.h"

#include "ControlTestKit.h"

#include <QAbstractSlider>
#include <QKeyEvent>

namespace {

using uitest::UiControls;

// Both range controls keep Value inside Minimum..Maximum and report every change.
template <class T> void checkRange(fw::Window& window)
{
    T s(window, "s");
    s.setBounds(44, 470, 731, 13);
    std::vector<int> seen;
    s.ValueChanged = [&] { seen.push_back(s.Value()); };
    struct Step {
        const char* what;
        std::function<void()> act;
        int value;
    };
    // The steps build on each other and must keep their order: raising the minimum to 10 moves the
    // value only because the step before left it at 0.
    const Step steps[] = {
        {"value", [&] { s.setValue(40); }, 40},
        {"above max", [&] { s.setValue(500); }, 100},
        {"below min", [&] { s.setValue(-5); }, 0},
        {"min raised", [&] { s.setMinimum(10); }, 10},
        {"max lowered", [&] { s.setValue(90), s.setMaximum(50); }, 50},
        {"max below min", [&] { s.setMaximum(5); }, 5},
    };
    for (const Step& st : steps) {
        st.act();
        EXPECT_EQ(s.Value(), st.value) << st.what;
        EXPECT_EQ(s.slider()->value(), st.value) << st.what;
    }
    // The maximum of 5 fell below the minimum of 10 and drew it down too.
    EXPECT_EQ(s.Minimum(), 5);
    // Seven reports for six steps, as "max lowered" sets 90 and is then cut to 50.
    EXPECT_EQ(seen, (std::vector<int>{40, 100, 0, 10, 90, 50, 5}));
    EXPECT_EQ(s.slider()->orientation(), Qt::Horizontal);
    s.setBounds(14, 224, 17, 255);
    // The orientation follows the bounds: 17 wide by 255 high is taller than wide.
    EXPECT_EQ(s.slider()->orientation(), Qt::Vertical);
}

TEST_F(UiControls, SliderKeepsValueInRange) { checkRange<fw::Slider>(*window); }
TEST_F(UiControls, ScrollBarKeepsValueInRange) { checkRange<fw::ScrollBar>(*window); }

TEST_F(UiControls, ScrollBarStepsByLineAndPage)
{
    fw::ScrollBar s(*window, "ScrollBar1");
    // Within the window's 600 x 400: a control out of its sight takes no Tab.
    s.setBounds(66, 356, 510, 13);
    s.setLineStep(1);
    s.setPageStep(110);
    s.setMaximum(1000);
    s.slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // the arrow
    EXPECT_EQ(s.Value(), 1);
    uitest::key(window->widget(), Qt::Key_Tab, "\t");  // the bar takes the keyboard (a click would page it)
    uitest::key(s.slider(), Qt::Key_PageDown);
    // 1 from the arrow plus a page of 110.
    EXPECT_EQ(s.Value(), 111);
    s.setLiveScroll(false);
    EXPECT_FALSE(s.slider()->hasTracking());
}

}  // namespace
