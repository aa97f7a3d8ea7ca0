/*
 * Paints the strip of shapes into an off-screen picture and reads single pixels back, to pin which
 * shape turns blue, where the strip ends and how a point maps to a shape number. The painting
 * tests set choix, call painted() and compare the result; the cell test calls celluleA directly
 * and needs no window. The canvas is built on the window, so the fixture creates the window first
 * and releases it last.
 */
#include "controls/forme.h"

#include "support/TestEnv.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const fw::Color kBlue(79, 128, 255), kGrey(150, 150, 150), kWhite(255, 255, 255);

// A point well inside each shape, 1 to 18.
const QPoint kInside[19] = {{},         {9, 9},    {30, 10},  {50, 9},   {69, 9},   {90, 10},
                            {110, 4},   {125, 10}, {154, 10}, {170, 14}, {4, 24},   {35, 24},
                            {44, 36},   {75, 36},  {84, 24},  {114, 24}, {135, 24}, {144, 24}, {160, 30}};

class Forme : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = std::make_unique<fw::Window>();
        win->setSize(400, 200);
        canvas = std::make_unique<forme>(*win, "Canvas11");
        canvas->setBounds(20, 20, 194, 40);
        win->Show();
    }
    void TearDown() override
    {
        canvas.reset();
        win.reset();
    }
    std::unique_ptr<fw::Picture> painted()
    {
        auto pic = std::make_unique<fw::Picture>(194, 40);
        canvas->DrawInto(pic->Graphics(), 0, 0);
        pic->Graphics().end();
        return pic;
    }

    std::unique_ptr<fw::Window> win;
    std::unique_ptr<forme> canvas;
};

TEST_F(Forme, OnlyTheChosenShapeIsBlue)
{
    // 0, 19 and -3 lie outside 1 to 18 and must leave all the sampled points grey.
    const int choices[] = {0, 1, 7, 9, 13, 18, 19, -3};
    for (int choix : choices) {
        canvas->choix = choix;
        auto pic = painted();
        for (int n = 1; n <= 18; ++n)
            EXPECT_EQ(pic->Graphics().Pixel(kInside[n].x(), kInside[n].y()), choix == n ? kBlue : kGrey)
                << "choix " << choix << ", shape " << n;
    }
}

TEST_F(Forme, TheChosenTriangleStaysApartFromItsNeighbourAndTheStripEndsAt180)
{
    canvas->choix = 7;
    auto pic = painted();
    fw::Graphics& g = pic->Graphics();
    EXPECT_EQ(g.Pixel(118, 2), kGrey) << "the down-pointing triangle beside it";
    EXPECT_EQ(g.Pixel(122, 10), kBlue);
    for (int x = 182; x < 194; ++x)
        for (int y = 0; y < 40; y += 3) ASSERT_EQ(g.Pixel(x, y), kWhite) << x << "," << y;
    // Shape 18 is an outline two pixels wide: its edges drawn, its middle empty.
    EXPECT_EQ(g.Pixel(160, 30), kGrey);
    EXPECT_EQ(g.Pixel(161, 30), kGrey);
    EXPECT_EQ(g.Pixel(170, 30), kWhite);
    EXPECT_EQ(g.Pixel(170, 21), kGrey);
    // Filled shapes are filled to their middle.
    EXPECT_EQ(g.Pixel(69, 9), kGrey);
    EXPECT_EQ(g.Pixel(170, 14), kGrey);
}

TEST_F(Forme, ADisabledCanvasPaintsTheSame)
{
    canvas->choix = 4;
    const QImage on = painted()->toQImage();
    canvas->setEnabled(false);
    EXPECT_EQ(painted()->toQImage(), on);
}

TEST(FormeCells, APointFallsInTheCellOfItsNumber)
{
    // Cells are 20 pixels square, nine to a row, so n = floor(x / 20) + 1 + 9 * floor(y / 20):
    // (25, 39) gives 1 + 1 + 9 = 11. Nothing clamps x: 185 is past the strip and gives 10, the
    // number of the second row's first cell, and -1 rounds down to column -1 and gives 0.
    const struct {
        int x, y, n;
    } cases[] = {{0, 0, 1}, {19, 19, 1}, {20, 0, 2}, {179, 19, 9}, {0, 20, 10}, {25, 39, 11}, {179, 39, 18},
                 {185, 5, 10}, {-1, 5, 0}};
    for (const auto& c : cases) EXPECT_EQ(forme::celluleA(c.x, c.y), c.n) << c.x << "," << c.y;
}

}  // namespace
