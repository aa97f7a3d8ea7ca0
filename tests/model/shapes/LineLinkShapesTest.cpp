// Lines in their styles with heads, and links in their two forms.

#include "ShapesFixture.h"

#include <cmath>
#include <vector>

using namespace shapestest;

namespace {

// Lines and links are each built as one nested group, which carries the rotation while its pieces
// are laid out flat around the origin. For a line, the box and orientation give a length and an
// angle, and the border width gives a unit e, twice the border, from which the thickness, the
// heads and the spacing of the pieces follow. A link draws the chosen sides of its box in a fixed
// order. Both helpers write record 5 on slide 2, so a second call replaces the record that the
// first one used.
class LineShapes : public ShapesTest {
protected:
    // The line group built by the "ligne" branch for a box w x h and border width at drawing factor 1.
    fw::Group2DPtr ligne(int w, int h, int bord, int orientation, int style, int debut, int fin)
    {
        record(5, 2, "ligne", {{6, w}, {7, h}, {13, bord}, {45, orientation}, {44, style}, {29, debut}, {30, fin}});
        auto g = build(5);
        EXPECT_EQ(g->Count(), 1);
        // The line is itself a group inside the annotation's group. The cast gives null if the
        // builder put another kind of item there.
        return std::dynamic_pointer_cast<fw::Group2D>(g->Item(0));
    }
    // Collects the positions of the row pieces in group order. Bars and heads are FigureShapes, so
    // the cast leaves them out.
    static std::vector<double> xs(const fw::Group2DPtr& g)
    {
        std::vector<double> v;
        for (int i = 0; i < g->Count(); ++i)
            if (auto r = std::dynamic_pointer_cast<fw::RectShape>(g->Item(i))) v.push_back(r->X);
        return v;
    }
};

TEST_F(LineShapes, NewLineIsOneBarTurnedAlongTheDiagonal)
{
    auto g = ligne(150, 100, 4, 0, 0, 0, 0);
    // The diagonal measures about 180.28, and its angle to the horizontal is acos(150 / 180.28),
    // about 0.588 radians.
    EXPECT_NEAR(g->Rotation, std::acos(150 / std::sqrt(150.0 * 150 + 100 * 100)), 1e-12);
    EXPECT_NEAR(g->Rotation, 0.5880, 1e-4);
    ASSERT_EQ(g->Count(), 1);
    auto fig = item<fw::FigureShape>(g, 0);
    ASSERT_EQ(fig->Count(), 2);  // the two long edges, closed into the bar
    auto bas = fig->Item(0);
    // The bar is laid out with whole numbers: a length of 180 runs from -90 to 90. Border 4 gives
    // e = 8, half of it on each side of the axis, hence Y = 4 here and -4 for the other edge.
    EXPECT_EQ(bas->X, -90);
    EXPECT_EQ(bas->Y, 4);
    EXPECT_EQ(bas->X2, 90);
    EXPECT_EQ(fig->Fill, 80);
    EXPECT_EQ(fig->Border, 0);
    EXPECT_EQ(fig->FillColor, kVert);
    EXPECT_EQ(fig->outline().boundingRect(), QRectF(-90, -4, 180, 8));
}

TEST_F(LineShapes, SegmentCountsOfHeadsAndStyles)
{
    // With style 0 the heads join the bar's own figure: 2 edges plus 4 segments per head of kind 1
    // make 10, and kinds 2 and 3 add 5 each to make 12. Rows have no such figure, so each head
    // becomes one of its own. Style 7 draws the heads without a body, while style -1 draws
    // nothing, heads included.
    struct Cas {
        int style, debut, fin;
        std::vector<int> segments;  // per figure, after the row pieces
        int pieces;
    } cas[] = {
        {0, 1, 1, {10}, 0},
        {0, 2, 2, {12}, 0},
        {0, 3, 3, {12}, 0},
        {0, 4, 0, {2}, 0},   // an unknown head draws none
        {1, 0, 0, {4}, 0},   // double band
        {2, 1, 1, {4, 4}, 25},
        {7, 3, 3, {5, 5}, 0},
        {-1, 1, 1, {}, 0},
    };
    for (const Cas& c : cas) {
        auto g = ligne(100, 0, 1, 2, c.style, c.debut, c.fin);
        std::vector<int> segments;
        int pieces = 0;
        for (int i = 0; i < g->Count(); ++i) {
            if (auto f = std::dynamic_pointer_cast<fw::FigureShape>(g->Item(i))) segments.push_back(f->Count());
            else ++pieces;
        }
        EXPECT_EQ(segments, c.segments) << c.style << " " << c.debut << " " << c.fin;
        EXPECT_EQ(pieces, c.pieces) << c.style;
    }
}

TEST_F(LineShapes, RowsOfPieces)
{
    // Horizontal line of 100 with e = 2.
    std::vector<double> dots, dashes;
    // Dots start at -50 + e = -48 and advance by 2e = 4. The last is at 48, since 52 would pass
    // the end at 50, which makes 25 pieces.
    for (int x = -48; x <= 48; x += 4) dots.push_back(x);
    // Dashes start at -50 + 3e = -44 and advance by 6e = 12.
    for (int x = -44; x <= 40; x += 12) dashes.push_back(x);
    // Orientation 2 takes the box width alone as the length, so the height of 10 does not stretch
    // the row.
    EXPECT_EQ(xs(ligne(100, 10, 1, 2, 2, 0, 0)), dots);
    EXPECT_EQ(xs(ligne(100, 10, 1, 2, 3, 0, 0)), dashes);
    std::vector<double> dashDot;
    // Each step of 12 holds a dash and, 3e = 6 further on, a dot. The pairs start at -50 + 2e =
    // -46.
    for (int x = -46; x <= 38; x += 12) {
        dashDot.push_back(x);
        dashDot.push_back(x + 6);
    }
    auto g = ligne(100, 10, 1, 2, 4, 0, 0);
    EXPECT_EQ(xs(g), dashDot);
    auto dash = item<fw::RectShape>(g, 0);
    EXPECT_EQ(dash->Width, 6);
    EXPECT_EQ(dash->Height, 2);
    // A line of length 0 still gets its first piece.
    EXPECT_EQ(xs(ligne(0, 0, 1, 2, 2, 0, 0)), std::vector<double>{2});
}

TEST_F(LineShapes, OrientationsAndTheirAngles)
{
    // Orientation 0 follows one diagonal and 1 the other, with the sign reversed. A negative width
    // at orientation 0 gives -pi, not pi. An unknown orientation such as 9 leaves the line
    // unturned. The vertical angle is the shortened constant: M_PI / 2 differs by about 2e-9, more
    // than the tolerance.
    struct Cas {
        int w, h, orientation;
        double angle;
    } cas[] = {
        {100, 50, 3, 1.570796325}, {100, 0, 0, 0}, {-100, 0, 0, -M_PI}, {150, 100, 1, -0.5880026035475675},
        {100, 50, 9, 0},           {0, 0, 0, 0},   // a zero-length diagonal has no direction: angle 0, not NaN
        {0, 0, 1, 0},
    };
    for (const Cas& c : cas) {
        auto g = ligne(c.w, c.h, 1, c.orientation, 0, 0, 0);
        EXPECT_FALSE(std::isnan(g->Rotation));
        EXPECT_NEAR(g->Rotation, c.angle, 1e-12) << c.w << " " << c.h << " " << c.orientation;
    }
    // The start triangle of a vertical line points up after the turn: its tip at x = -L/2 - 4e.
    auto g = ligne(10, 100, 1, 3, 0, 1, 0);
    auto fig = item<fw::FigureShape>(g, 0);
    EXPECT_EQ(fig->outline().boundingRect().left(), -50 - 8);
    // Border 0 gives e = 1.
    auto mince = item<fw::FigureShape>(ligne(100, 0, 0, 2, 0, 0, 0), 0);
    // Twice a border of 0 would leave the bar without thickness, so e does not go below 1.
    EXPECT_EQ(mince->outline().boundingRect().height(), 1);
}

// Builds links; the four flags choose sides A to D: top, right, bottom and left.
class LinkShapes : public ShapesTest {
protected:
    fw::Group2DPtr liaison(int forme, bool a, bool b, bool c, bool d, int bord = 4, int w = 200, int h = 100)
    {
        record(5, 2, "liaison", {{6, w}, {7, h}, {13, bord}, {35, forme}, {36, a}, {37, b}, {38, c}, {39, d},
                                 {15, 25}, {16, 0}});
        auto g = build(5);
        EXPECT_EQ(g->Count(), 1);
        return std::dynamic_pointer_cast<fw::Group2D>(g->Item(0));
    }
};

TEST_F(LinkShapes, StraightAndCurvedSides)
{
    struct Seg {
        double x, y, x2, y2, cx, cy;
    };
    // The stroke is centred on the box edge. Top and bottom are lengthened by half its width at
    // both ends, from -100 to -102, and the upright sides are shortened by as much, from -50 to
    // -48, so the corners are filled without overlap.
    const Seg droit[4] = {{-102, -50, 102, -50, 0, 0}, {100, -48, 100, 48, 0, 0}, {-102, 50, 102, 50, 0, 0},
                          {-100, -48, -100, 48, 0, 0}};
    // Each curve starts and ends on the side opposite the one it stands for, and its control point
    // lies at three times the half size. For A the middle is at 50 / 4 - 150 / 2 + 50 / 4 = -50,
    // exactly the top edge.
    const Seg courbe[4] = {{-100, 50, 100, 50, 0, -150}, {-100, -50, -100, 50, 300, 0},
                           {-100, -50, 100, -50, 0, 150}, {100, -50, 100, 50, -300, 0}};
    // Only form 0 is straight; any other value tried here, -1 included, gives the curves.
    for (int forme : {0, 1, 2, -1}) {
        auto g = liaison(forme, true, true, true, true);
        ASSERT_EQ(g->Count(), 4);
        EXPECT_DOUBLE_EQ(g->Rotation, 1.570796325);
        for (int k = 0; k < 4; ++k) {
            auto s = item<fw::CurveShape>(g, k);
            const Seg& e = forme == 0 ? droit[k] : courbe[k];
            EXPECT_EQ(s->X, e.x) << forme << k;
            EXPECT_EQ(s->Y, e.y) << forme << k;
            EXPECT_EQ(s->X2, e.x2) << forme << k;
            EXPECT_EQ(s->Y2, e.y2) << forme << k;
            EXPECT_EQ(s->Order, forme == 0 ? 0 : 1);
            if (forme != 0) {
                EXPECT_EQ(s->ControlX(0), e.cx);
                EXPECT_EQ(s->ControlY(0), e.cy);
            }
            EXPECT_EQ(s->BorderColor, kVert);  // the fill colour: links ignore the border colour
            // The record's opacity is 0 and it stays 0: links have no floor of 10.
            EXPECT_EQ(s->Border, 0);
            EXPECT_EQ(s->BorderWidth, 4);
        }
    }
}

TEST_F(LinkShapes, ChosenSidesThinStrokesAndEmptyBoxes)
{
    auto crochet = liaison(0, true, true, false, true);
    ASSERT_EQ(crochet->Count(), 3);
    // A side that is not chosen leaves no gap, so D moves up to index 2.
    EXPECT_EQ(item<fw::CurveShape>(crochet, 2)->X, -100);  // A, B, then D
    auto aucun = liaison(0, false, false, false, false);
    EXPECT_EQ(aucun->Count(), 0);
    EXPECT_DOUBLE_EQ(aucun->Rotation, 1.570796325);
    auto mince = liaison(0, true, false, false, false, 0);
    EXPECT_EQ(item<fw::CurveShape>(mince, 0)->BorderWidth, 1);
    // Border 0 is drawn with a stroke of 1, so the side is lengthened by half of that: -100 - 0.5.
    EXPECT_EQ(item<fw::CurveShape>(mince, 0)->X, -100.5);
    auto vide = liaison(0, false, true, false, false, 4, 0, 0);
    auto b = item<fw::CurveShape>(vide, 0);
    // In an empty box, shortening by 2 at each end makes the ends cross: 0 + 2 and 0 - 2. The side
    // is still built.
    EXPECT_EQ(b->Y, 2);
    EXPECT_EQ(b->Y2, -2);
    auto impair = liaison(1, false, false, true, false, 4, 7, 3);
    // Half of the odd width 7 is kept as 3.5 and not cut to a whole number.
    EXPECT_EQ(item<fw::CurveShape>(impair, 0)->X, -3.5);
}

}  // namespace
