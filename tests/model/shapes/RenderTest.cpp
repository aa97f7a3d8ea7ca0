// Built groups drawn offscreen: the fill rule of lines and free drawings, rotation, picture opacity.

#include "ShapesFixture.h"

#include <cstdlib>

using namespace shapestest;

namespace {

class Render : public ShapesTest {
protected:
    static bool blanc(const fw::Color& c) { return c.Red() > 245 && c.Green() > 245 && c.Blue() > 245; }
};

TEST_F(Render, DoubleLineLeavesItsMiddleGapEmpty)
{
    // Horizontal double line 100 long, e = 16: bands from 4 to 8 on each side of the axis.
    record(5, 2, "ligne", {{6, 100}, {7, 0}, {13, 8}, {45, 2}, {44, 1}, {16, 100}});
    auto p = render(build(5), 200, 100, 100, 50);
    EXPECT_TRUE(blanc(px(p, 100, 50)));
    EXPECT_EQ(px(p, 100, 56), kVert);
    EXPECT_EQ(px(p, 100, 43), kVert);
    EXPECT_TRUE(blanc(px(p, 100, 60)));
}

TEST_F(Render, FreeDrawingShowsOnlyItsStroke)
{
    record(5, 2, "dessin", {{33, "0,0;50,50;100,0"}, {13, 4}, {16, 100}});
    auto p = render(build(5), 120, 80, 10, 10);
    EXPECT_TRUE(blanc(px(p, 60, 20)));   // inside the V: nothing filled
    EXPECT_EQ(px(p, 35, 35), kRouge);    // on the stroke
}

TEST_F(Render, QuarterTurnStandsARectangleUp)
{
    record(5, 2, "rectangle", {{6, 100}, {7, 20}, {15, 25}, {16, 100}, {13, 0}});
    auto p = render(build(5), 200, 200, 100, 100);
    EXPECT_EQ(px(p, 100, 140), kVert);
    EXPECT_TRUE(blanc(px(p, 140, 100)));
}

TEST_F(Render, PictureOpacityShowsTheBackgroundThrough)
{
    auto rouge = std::make_shared<fw::Picture>(10, 10);
    rouge->Graphics().ForeColor = kRouge;
    rouge->Graphics().FillRect(0, 0, 10, 10);
    app().image.set(1, rouge);
    record(5, 2, "image", {{27, 1}, {31, 10}, {32, 10}, {6, 40}, {7, 40}, {16, 50}});
    auto p = render(build(5), 100, 100, 50, 50);
    const fw::Color c = px(p, 50, 50);
    EXPECT_EQ(c.Red(), 255);
    EXPECT_NEAR(c.Green(), 128, 6);
    EXPECT_TRUE(blanc(px(p, 80, 80)));
}

}  // namespace
