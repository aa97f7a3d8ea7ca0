#include "framework/ui/DisclosureTriangle.h"
#include "framework/ui/UpDownArrows.h"

#include "ControlTestKit.h"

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
}

}  // namespace
