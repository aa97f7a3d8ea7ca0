// Rectangles, ovals, texts and speech bubbles from their records.

#include "ShapesFixture.h"

using namespace shapestest;

namespace {

// Turns records of the box-like kinds into shapes and compares size, stroke, opacity and rotation
// with tables of worked values. The zoom or the target width sets a drawing factor that multiplies
// lengths, while opacity and rotation do not depend on it. Shapes sit at the origin of their
// group, so a bubble's tip is measured from the centre of its body. Rectangles, ovals and bubble
// bodies have an opacity floor of 10; texts and the bubble's pointer do not.
class BoxShapes : public ShapesTest {};

TEST_F(BoxShapes, RectangleAndOvalGeometryAndOpacityFloor)
{
    // Zoom 50 means factor 1 and zoom 60 means factor 2, so the first row doubles the 200 x 100
    // box to 400 x 200 and the border from 3 to 6.
    struct Cas {
        const char* type;
        int zoom, transparence, arrondi, rotation;
        bool fondTransp;
        double w, h, bord, coin, radians, fill, border;
    } cas[] = {
        {"rectangle", 60, 55, 0, 0, false, 400, 200, 6, 0, 0, 55, 55},
        {"rectangle", 50, 5, 12, 25, false, 200, 100, 3, 12, 1.570796325, 10, 10},
        {"rectangle", 50, 0, 0, 100, true, 200, 100, 3, 0, 6.2831853, 0, 10},
        {"oval", 50, 9, 30, 0, false, 200, 100, 3, 0, 0, 10, 10},
        {"oval", 50, 10, 0, 0, true, 200, 100, 3, 0, 0, 0, 10},
    };
    for (const Cas& c : cas) {
        record(5, 2, c.type,
               {{13, 3}, {16, c.transparence}, {14, c.arrondi}, {15, c.rotation}, {22, c.fondTransp}});
        auto g = build(5, 2, c.zoom);
        ASSERT_EQ(g->Count(), 1);
        // Rounded rectangles and ovals both derive from RectShape, so the shared fields can be
        // read here before the exact type is tested further down.
        auto s = item<fw::RectShape>(g, 0);
        EXPECT_DOUBLE_EQ(s->Width, c.w);
        EXPECT_DOUBLE_EQ(s->Height, c.h);
        EXPECT_DOUBLE_EQ(s->BorderWidth, c.bord);
        // Rotation is stored in hundredths of a full turn: 25 gives a quarter turn and 100 gives
        // 6.2831853. The comparison allows only a few units in the last place, so the builder must
        // use 3.14159265 for pi; M_PI would fail.
        EXPECT_DOUBLE_EQ(s->Rotation, c.radians);
        // Opacity 5 is raised to 10, but a transparent background gives 0 and is not raised. The
        // border keeps the floor in both cases, so record opacity 0 with a transparent background
        // gives fill 0 and border 10.
        EXPECT_EQ(s->Fill, c.fill) << c.type << c.transparence;
        EXPECT_EQ(s->Border, c.border);
        EXPECT_EQ(s->X, 0);
        EXPECT_EQ(s->Y, 0);
        if (auto rr = std::dynamic_pointer_cast<fw::RoundRectShape>(s)) {
            EXPECT_STREQ(c.type, "rectangle");
            EXPECT_DOUBLE_EQ(rr->CornerWidth, c.coin);
            EXPECT_DOUBLE_EQ(rr->CornerHeight, c.coin);
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<fw::OvalShape>(s));
        }
    }
    // Corners follow the drawing factor: 12 at 0.5 gives 6.
    record(5, 2, "rectangle", {{14, 12}});
    auto rr = item<fw::RoundRectShape>(build(5, 2, 50, false, false, 512, 384), 0);
    EXPECT_DOUBLE_EQ(rr->CornerWidth, 6);
}

TEST_F(BoxShapes, TextSizesStylesAndPosition)
{
    // Indexes 0 to 17 select a size from a table. Anything outside that range gives 0 instead of
    // reading past an end.
    EXPECT_EQ(dict::texteSize(0), 9);
    EXPECT_EQ(dict::texteSize(8), 24);
    EXPECT_EQ(dict::texteSize(17), 80);
    EXPECT_EQ(dict::texteSize(18), 0);
    EXPECT_EQ(dict::texteSize(-1), 0);
    // Points are the table size times 1.7 times width / 1024. Index 0 gives 9 * 1.7 = 15.3 and
    // index 17 gives 80 * 1.7 = 136. Index 3 gives 20.4 at full width and 10.2 at half. An index
    // outside the table gives text of size 0, but the shape is still built.
    struct Cas {
        int taille, largeur;  // target width (768 * width / 1024 high)
        double points;
    } cas[] = {{3, 1024, 20.4}, {3, 512, 10.2}, {0, 1024, 15.3}, {17, 1024, 136}, {18, 1024, 0}, {-1, 1024, 0}};
    for (const Cas& c : cas) {
        record(5, 2, "texte",
               {{18, c.taille}, {16, 5}, {17, "Times"}, {19, true}, {21, true}, {15, -25}, {33, "a\nb"},
                {6, 999}});
        auto g = build(5, 2, 50, false, false, c.largeur, c.largeur * 3 / 4);
        ASSERT_EQ(g->Count(), 1);
        auto s = item<fw::StringShape>(g, 0);
        EXPECT_NEAR(s->TextSize, c.points, 1e-9) << c.taille << " " << c.largeur;
        // This offset is the same at width 512 as at 1024: it is not scaled. The box width of 999
        // does not move the text sideways either.
        EXPECT_DOUBLE_EQ(s->Y, 5.0);
        EXPECT_EQ(s->X, 0);
        EXPECT_EQ(s->Fill, 5);  // no floor for texts
        EXPECT_EQ(s->FillColor, kVert);
        EXPECT_EQ(s->Text, "a\nb");
        EXPECT_EQ(s->TextFont, "Times");
        EXPECT_TRUE(s->Bold);
        EXPECT_FALSE(s->Italic);
        EXPECT_TRUE(s->Underline);
        EXPECT_DOUBLE_EQ(s->Rotation, -1.570796325);
    }
    // Flash mask variant: black text at the record's opacity.
    record(5, 2, "texte", {{16, 20}});
    auto s = item<fw::StringShape>(build(5, 2, 50, false, false, 984, 738, 1), 0);
    EXPECT_EQ(s->FillColor, fw::Color());
    EXPECT_EQ(s->Fill, 20);
}

TEST_F(BoxShapes, SpeechBubble)
{
    // The body is centred at (100 + 150 / 2, 50 + 50 / 2) = (175, 75). The tip at (250, 200) is
    // therefore (75, 125) from it, and (150, 250) at factor 2.
    struct Cas {
        int zoom, bord, transparence;
        double trait, corps, pointeX, pointeY, fillCorps, borderPointeur;
    } cas[] = {
        {50, 1, 80, 2, 150, 75, 125, 80, 80},   // a new bubble: the stroke is raised to 2
        {60, 3, 80, 6, 300, 150, 250, 80, 80},  // drawing factor 2
        {50, 4, 5, 4, 150, 75, 125, 10, 5},     // the body's opacity floor only
    };
    for (const Cas& c : cas) {
        record(5, 2, "bulle",
               {{4, 100}, {5, 50}, {6, 150}, {7, 50}, {31, 250}, {32, 200}, {13, c.bord}, {14, 8}, {16, c.transparence},
                {15, 25}});
        auto g = build(5, 2, c.zoom);
        ASSERT_EQ(g->Count(), 3);
        // The order in the group is fixed: pointer, disc at the tip, then body. Code that picks a
        // part by index relies on it.
        auto pointeur = item<fw::CurveShape>(g, 0);
        auto point = item<fw::OvalShape>(g, 1);
        auto corps = item<fw::RoundRectShape>(g, 2);
        EXPECT_EQ(pointeur->X, 0);
        EXPECT_EQ(pointeur->Y, 0);
        EXPECT_DOUBLE_EQ(pointeur->X2, c.pointeX);
        EXPECT_DOUBLE_EQ(pointeur->Y2, c.pointeY);
        // Order 0 is a curve without control points, that is, a straight line.
        EXPECT_EQ(pointeur->Order, 0);
        EXPECT_DOUBLE_EQ(pointeur->BorderWidth, c.trait);
        EXPECT_EQ(pointeur->Border, c.borderPointeur);
        EXPECT_EQ(pointeur->BorderColor, kRouge);
        EXPECT_DOUBLE_EQ(point->X, c.pointeX);
        // The disc is as wide as the stroke, so it ends the pointer with a round tip. It follows
        // the raised width too: border 1 gives 2 for both.
        EXPECT_DOUBLE_EQ(point->Width, c.trait);
        // The disc stays fully opaque, even in the last case where the record's opacity is 5.
        EXPECT_EQ(point->Fill, 100);
        EXPECT_EQ(point->FillColor, kRouge);
        EXPECT_DOUBLE_EQ(corps->Width, c.corps);
        EXPECT_DOUBLE_EQ(corps->Height, c.corps / 3);
        EXPECT_DOUBLE_EQ(corps->CornerWidth, 8 * (c.zoom == 60 ? 2 : 1));
        EXPECT_EQ(corps->Fill, c.fillCorps);
        EXPECT_EQ(corps->FillColor, kVert);
        EXPECT_DOUBLE_EQ(corps->Rotation, 1.570796325);
        EXPECT_EQ(pointeur->Rotation, 0);  // only the body turns
    }
}

}  // namespace
