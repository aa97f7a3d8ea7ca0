// The Bézier readjustment as text to text, and the keyframe interpolation of numbers and colours.

#include "model/shapes/BezierReadjust.h"
#include "model/shapes/Interpolation.h"

#include <gtest/gtest.h>

namespace {

TEST(BezierReadjust, StraightensConsecutiveSegments)
{
    struct Cas {
        const char* entree;
        const char* sortie;
    } cas[] = {
        {"0,0@1,2@3,4;30,60@5,6@7,8;90,60@9,10@11,12", "0,0@1,2@10,20;30,60@-10,-20@20,0;90,60@-20,0@11,12"},
        {"0,0@-40,40@40,40;10,0@-40,40@40,40",
         "0,0@-40,40@3.3333333333333335,0;10,0@-3.3333333333333335,0@40,40"},
        {"5.25,7@a,b@c,d;5.25,7@1,1@2,2", "5.25,7@a,b@0,0;5.25,7@0,0@2,2"},  // kept texts stay as they were
        {"1,1@0,0@0,0", ""},
        {"", ""},
        // Malformed items are left out; the rest is readjusted.
        {"0,0@0,0@0,0;;3@4;30,0@0,0@0,0", "0,0@0,0@10,0;30,0@-10,0@0,0"},
    };
    for (const Cas& c : cas) EXPECT_EQ(dict::ReajustementPointsBezier(c.entree), c.sortie) << c.entree;
    // Same x written as 0, never -0; a second pass changes nothing.
    const QString une = dict::ReajustementPointsBezier("7,0@0,0@0,0;7,30@0,0@0,0;7,31.5@0,0@0,0");
    EXPECT_FALSE(une.contains("-0,")) << une.toStdString();
    EXPECT_EQ(dict::ReajustementPointsBezier(une), une);
}

TEST(Interpolation, Numbers)
{
    struct Cas {
        double t1, t2;
        int y1, y2, base;
        bool decroissant;
        double t;
        int attendu;
    } cas[] = {
        {10, 20, 100, 200, 100, false, 15, 150}, {10, 20, 100, 200, 100, false, 10, 100},
        {10, 20, 100, 200, 100, false, 20, 200}, {10, 20, 100, 200, 100, false, 25, 250},
        {10, 20, 100, 200, 100, false, 5, 50},   {10, 20, 200, 100, 200, true, 15, 150},
        {10, 20, 200, 100, 200, false, 15, 200}, {10, 20, 200, 100, 200, false, 25, 200},
        {10, 20, 70, 70, 30, true, 17, 70},      {10, 20, 100, 200, 0, false, 15, 50},
        // Equal key times: the first value before them, the second from them on; never a division by zero.
        {10, 10, 100, 200, 100, false, 10, 200}, {10, 10, 100, 200, 100, false, 9, 100},
        {10, 10, 200, 100, 200, true, 12, 100},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(dict::interpoNombre(c.t1, c.t2, c.y1, c.y2, c.base, c.decroissant, c.t), c.attendu)
            << c.t1 << " " << c.t2 << " " << c.y1 << " " << c.y2 << " " << c.t;
}

TEST(Interpolation, Colours)
{
    struct Cas {
        const char *c1, *c2;
        fw::Color base;
        double t1, t2, t;
        fw::Color attendu;
    } cas[] = {
        {"&h0064C8", "&hC86400", fw::Color::RGB(0, 100, 200), 0, 4, 1, fw::Color::RGB(50, 100, 150)},
        {"&h0064C8", "&hC86400", fw::Color::RGB(0, 100, 200), 0, 4, 2, fw::Color::RGB(100, 100, 100)},
        {"&h0064C8", "&hC86400", fw::Color::RGB(0, 100, 200), 0, 4, 0, fw::Color::RGB(0, 100, 200)},
        {"&h0064C8", "&hC86400", fw::Color::RGB(0, 100, 200), 0, 4, 4, fw::Color::RGB(200, 100, 0)},
        {"&hFF0000", "&h0000FF", fw::Color::RGB(255, 0, 0), 0, 5, 3, fw::Color::RGB(102, 0, 153)},
        // Outside the interval, or from another base, components are held to 0-255.
        {"&hFF0000", "&h0000FF", fw::Color::RGB(255, 0, 0), 0, 5, 10, fw::Color::RGB(0, 0, 255)},
        {"&h000000", "&hFFFFFF", fw::Color::RGB(200, 200, 200), 0, 1, 1, fw::Color::RGB(255, 255, 255)},
        // Equal key times: the second colour at and after them.
        {"&h0064C8", "&hC86400", fw::Color::RGB(0, 100, 200), 3, 3, 3, fw::Color::RGB(200, 100, 0)},
    };
    for (const Cas& c : cas) {
        const fw::Variant v = dict::interpoCouleur(c.t1, c.t2, c.c1, c.c2, c.base, c.t);
        EXPECT_EQ(v.ColorValue(), c.attendu) << c.c1 << " " << c.t;
    }
}

}  // namespace
