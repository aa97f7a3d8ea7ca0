// Hit testing of points against shapes, in the coordinates the shapes are drawn in.

#include "framework/shapes/Shapes.h"

#include <gtest/gtest.h>

namespace {

using namespace fw;

TEST(Contains, FollowsPlacementRotationAndGroups)
{
    auto bar = std::make_shared<RectShape>();
    bar->Width = 40;
    bar->Height = 4;
    bar->X = 10;
    bar->Rotation = 6.2831853 / 4;  // stands vertical around (10, 0)
    auto oval = std::make_shared<OvalShape>();
    oval->Width = 20;
    oval->Height = 10;
    auto g = std::make_shared<Group2D>();
    g->X = 100;
    g->Y = 100;
    g->Append(bar);
    g->Append(oval);

    struct Case {
        double x, y;
        bool in;
    };
    for (const Case c : {Case{110, 118, true}, Case{110, 82, true}, Case{125, 100, false},  // the bar
                         Case{100, 100, true}, Case{109, 100, true}, Case{91, 103.5, false},  // the oval's corner
                         Case{0, 0, false}}) {
        EXPECT_EQ(Contains(g, c.x, c.y), c.in) << c.x << "," << c.y;
    }
    EXPECT_FALSE(Contains(std::shared_ptr<Object2D>(), 0, 0));
}

TEST(Contains, OutlinesCurvesFiguresAndText)
{
    auto r = std::make_shared<RectShape>();
    r->Width = r->Height = 20;
    r->Border = 100;
    r->BorderWidth = 6;
    EXPECT_TRUE(Contains(r, 12.5, 0));  // within half the border outside the edge
    EXPECT_FALSE(Contains(r, 13.5, 0));

    auto line = std::make_shared<CurveShape>(0, 0, 100, 0);
    line->Border = 100;
    EXPECT_TRUE(Contains(line, 50, 1.5));
    EXPECT_FALSE(Contains(line, 50, 5));
    EXPECT_FALSE(Contains(line, 110, 0));

    // Odd-even: the gap of a two-band figure is not part of it.
    auto f = std::make_shared<FigureShape>();
    f->AddLine(-30, 20, 30, 20);
    f->AddLine(30, 10, -30, 10);
    f->AddLine(-30, -10, 30, -10);
    f->AddLine(30, -20, -30, -20);
    EXPECT_TRUE(Contains(f, 0, 15));
    EXPECT_FALSE(Contains(f, 0, 0));

    auto s = std::make_shared<StringShape>("HHHH");
    s->TextSize = 20;
    s->X = 50;
    s->Y = 50;
    EXPECT_TRUE(Contains(s, 50, 45));
    EXPECT_FALSE(Contains(s, 50, 60));
    EXPECT_FALSE(Contains(s, 120, 45));
}

}  // namespace
