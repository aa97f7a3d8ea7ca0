/*
 * Draws the marker shapes into a picture and reads single pixels to see which shape is
 * highlighted. The field choix holds the number of the blue shape and is read at each drawing, so
 * setting it and drawing again is enough. Three points per shape are sampled, along with points
 * between the shapes, which must stay white.
 */
#include "controls/formeGraphic.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(MarkerShapes, TheChosenShapeIsBlueAndTheOthersGrey)
{
    fw::Window win;
    win.setSize(200, 100);
    formeGraphic f(win, "Canvas111");
    f.setBounds(0, 0, 128, 40);

    // A point inside each shape, by number (shape 12 has three parts: two bars and the frame).
    const std::pair<int, int> inside[13][3] = {
        {},
        {{9, 9}, {0, 0}, {18, 18}},
        {{30, 10}, {25, 5}, {34, 14}},
        {{50, 10}, {48, 8}, {52, 12}},
        {{69, 9}, {69, 1}, {61, 9}},
        {{90, 10}, {90, 6}, {86, 10}},
        {{110, 10}, {110, 10}, {110, 11}},
        {{10, 35}, {2, 39}, {10, 24}},
        {{30, 32}, {27, 34}, {33, 34}},
        {{50, 31}, {49, 31}, {50, 30}},
        {{70, 30}, {60, 28}, {78, 32}},
        {{90, 30}, {88, 20}, {92, 39}},
        {{106, 30}, {113, 30}, {100, 30}},
    };
    const fw::Color blue(0x4F, 0x80, 0xFF), grey(0x96, 0x96, 0x96), white(255, 255, 255);
    // 0 and 13 match no shape, so all twelve must come out grey.
    for (int choix : {0, 1, 4, 7, 9, 12, 13}) {
        f.choix = choix;
        // A fresh picture each round, so no blue is left from the previous choice.
        fw::Picture pic(128, 40);
        f.DrawInto(pic.Graphics(), 0, 0);
        auto s = pic.RGBSurface();
        for (int n = 1; n <= 12; ++n)
            for (const auto& [x, y] : inside[n])
                EXPECT_EQ(s.Pixel(x, y), n == choix ? blue : grey) << "choix " << choix << " shape " << n;
        // No background, no cell borders.
        for (const auto& [x, y] : {std::pair{22, 10}, {40, 30}, {57, 10}, {127, 0}, {124, 30}, {102, 22}})
            EXPECT_EQ(s.Pixel(x, y), white) << x << "," << y;
    }

    // Disabled draws the same.
    f.choix = 3;
    f.setEnabled(false);
    fw::Picture pic(128, 40);
    f.DrawInto(pic.Graphics(), 0, 0);
    EXPECT_EQ(pic.RGBSurface().Pixel(50, 10), blue);
}

}  // namespace
