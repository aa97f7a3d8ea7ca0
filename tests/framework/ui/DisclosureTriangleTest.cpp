/*
 * Clicks and sends keys to the Qt widgets inside two small controls, then checks arrow direction,
 * handler calls, button layout and Tab focus.
 */
#include "framework/ui/DisclosureTriangle.h"
#include "framework/ui/UpDownArrows.h"

#include "ControlTestKit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace {

using uitest::UiControls;

TEST_F(UiControls, DisclosureTriangleFlipsAndPointsDownWhenOpen)
{
    fw::DisclosureTriangle t(*window, "t");
    t.setBounds(10, 10, 16, 16);
    std::vector<bool> seen;
    t.Action = [&] { seen.push_back(t.Value()); };
    EXPECT_EQ(t.button()->arrowType(), Qt::RightArrow);
    uitest::clickCentre(t.button());
    EXPECT_EQ(t.button()->arrowType(), Qt::DownArrow);
    // The click left the triangle open, so the first call is a change and runs Action with false.
    // The second changes nothing and must stay silent, as must setFacing, so seen ends as {true,
    // false}.
    t.setValue(false);
    t.setValue(false);
    t.setFacing(1);
    EXPECT_EQ(t.button()->arrowType(), Qt::LeftArrow);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(UiControls, UpDownArrowsFireUpAndDown)
{
    fw::UpDownArrows a(*window, "UpDownArrows1");
    a.setBounds(290, 190, 13, 23);
    int ups = 0, downs = 0;
    a.Up = [&] { ++ups; };
    a.Down = [&] { ++downs; };
    uitest::clickCentre(a.upButton());
    uitest::clickCentre(a.downButton());
    uitest::clickCentre(a.downButton());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 2);
    EXPECT_LT(a.upButton()->geometry().bottom(), a.downButton()->geometry().top());

    // A stop of Tab whose arrow keys are its arrows; Shift with them is not its.
    EXPECT_EQ(a.widget()->focusPolicy(), Qt::TabFocus);
    // Sends the key straight to the widget, so the result doesn't depend on which control has the
    // focus, and tells whether it was taken.
    const auto touche = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(a.widget(), &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(touche(Qt::Key_Up));
    EXPECT_TRUE(touche(Qt::Key_Down));
    // Only the counters judge this key: one click and one plain Up make 2, so Shift+Up added
    // nothing.
    touche(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 3);
}

}  // namespace
