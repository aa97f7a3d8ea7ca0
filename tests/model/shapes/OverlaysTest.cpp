// Selection frame and handles, polygon and Bézier handles, the free-drawing frame, the bubble's tip handle and
// the rubber-band dimming.

#include "ShapesFixture.h"

#include "model/shapes/BezierOverlay.h"
#include "model/shapes/SelectionOverlays.h"

#include <vector>

using namespace shapestest;

namespace {

// Builds the groups drawn over a selected annotation and checks where their handles sit and which
// of them are lit. Handles are ovals edged in the selection colour; a lit one is also filled with
// it, and the others have a resting fill. The poignees helper reduces a group to its handles in
// group order, so expected lists depend on that order as well as on positions. Polygon and curve
// overlays read the stored point list themselves, so they must scale and round points as the shape
// builder does, or the handles drift off the shape.
class Overlays : public ShapesTest {
protected:
    void SetUp() override
    {
        ShapesTest::SetUp();
        // Preference 0 supplies the selection colour as red, green and blue in hexadecimal, the
        // same value as sel below.
        app().preferences.set(0, QStringLiteral("&h112233"));
    }
    const fw::Color sel = fw::Color::RGB(0x11, 0x22, 0x33);

    struct Poignee {
        double x, y;
        bool allumee;
        bool operator==(const Poignee&) const = default;
    };
    // The ovals of a group with whether each is filled with the selection colour.
    std::vector<Poignee> poignees(const fw::Group2DPtr& g) const
    {
        std::vector<Poignee> v;
        for (int i = 0; i < g->Count(); ++i)
            if (auto o = std::dynamic_pointer_cast<fw::OvalShape>(g->Item(i))) {
                EXPECT_EQ(o->BorderColor, sel);
                // Only these two fills are accepted, so a handle that is not lit is known to be at
                // rest.
                EXPECT_TRUE(o->FillColor == sel || o->FillColor == dict::kPoigneeRepos);
                v.push_back({o->X, o->Y, o->FillColor == sel});
            }
        return v;
    }
};

TEST_F(Overlays, FrameAndCornerHandles)
{
    record(5, 2, "rectangle");
    // The arguments are width, height, annotation number and the handle to light. Corners are
    // numbered from 1, clockwise from the top left, so 3 is the bottom right.
    auto g = dict::dessinAnnoSelection(100, 60, 5, 3);
    auto frame = item<fw::RoundRectShape>(g, 0);
    EXPECT_EQ(frame->Width, 100);
    EXPECT_EQ(frame->Height, 60);
    EXPECT_EQ(frame->Fill, 0);
    EXPECT_EQ(frame->BorderWidth, 3);
    EXPECT_EQ(frame->CornerWidth, 4);
    EXPECT_EQ(frame->BorderColor, sel);
    // Handles lie 2 inside the frame: 100 / 2 - 2 = 48 and 60 / 2 - 2 = 28.
    EXPECT_EQ(poignees(g),
              (std::vector<Poignee>{{-48, -28, false}, {48, -28, false}, {48, 28, true}, {-48, 28, false}}));
    EXPECT_EQ(item<fw::OvalShape>(g, 1)->Width, 8);

    // An odd size is halved to a whole number and the remainder goes to the right and bottom: 101
    // splits into 50 and 51, giving -48 and 49. Number 5 matches no corner, so nothing is lit.
    EXPECT_EQ(poignees(dict::dessinAnnoSelection(101, 61, 5, 5)),
              (std::vector<Poignee>{{-48, -28, false}, {49, -28, false}, {49, 29, false}, {-48, 29, false}}));
    // In a box this small the inset of 2 is more than half the side, so the handles change places:
    // the top left one lands at -1 + 2 = 1. The numbering still follows the corners.
    EXPECT_EQ(poignees(dict::dessinAnnoSelection(2, 2, 5, 1)),
              (std::vector<Poignee>{{1, 1, true}, {-1, 1, false}, {-1, -1, false}, {1, -1, false}}));

    // The count includes the frame: texts get no handle, lines and video frames only the bottom
    // right one, and the other kinds here all four.
    struct Cas {
        const char* type;
        int count;
    } cas[] = {{"texte", 1}, {"ligne", 2}, {"imagePlus", 2}, {"oval", 5}, {"note", 5}};
    for (const Cas& c : cas) {
        record(6, 2, c.type);
        auto k = dict::dessinAnnoSelection(100, 60, 6, 3);
        EXPECT_EQ(k->Count(), c.count) << c.type;
        if (c.count == 2) {
            // The single handle keeps number 3, as if the other corners were there.
            EXPECT_EQ(poignees(k), (std::vector<Poignee>{{48, 28, true}}));
        }
    }
}

TEST_F(Overlays, PolygonHandlesSitOnTheBuiltVertices)
{
    record(5, 2, "polygone", {{33, "10,10;110,10;bad;110,110"}});
    // Vertices are numbered from 0, unlike the corners, so 1 lights the second. Points are
    // multiplied by the factor: (110, 10) becomes (220, 20).
    auto g = dict::dessinAnnoPolySelection(5, 2.0, 1);
    EXPECT_EQ(poignees(g), (std::vector<Poignee>{{20, 20, false}, {220, 20, true}, {220, 220, false}}));
    EXPECT_EQ(item<fw::OvalShape>(g, 0)->Width, 6);
    // The handle after the malformed entry keeps its place number (3).
    EXPECT_EQ(poignees(dict::dessinAnnoPolySelection(5, 2.0, 3)).back().allumee, true);
    // At factor 0.75 the handles are where the figure put its whole-number vertices.
    record(7, 2, "polygone", {{33, "15,15;31,17"}});
    auto fig = item<fw::FigureShape>(build(7, 2, 50, false, false, 768, 576), 0);
    auto h = poignees(dict::dessinAnnoPolySelection(7, 0.75, -1));
    ASSERT_EQ(h.size(), 2u);
    // The vertex (31, 17) scales to (23.25, 12.75) and is cut to (23, 12). Handles placed at the
    // uncut values would miss the vertex.
    EXPECT_EQ(h[1].x, fig->Item(0)->X2);
    EXPECT_EQ(h[1].y, fig->Item(0)->Y2);
    record(8, 2, "polygone", {{33, ""}});
    EXPECT_EQ(dict::dessinAnnoPolySelection(8, 1.0, -1)->Count(), 0);
}

TEST_F(Overlays, FreeDrawingFrameBubbleHandleAndRubberBand)
{
    // The second argument, 3, is added to both sides of the 100 x 50 box.
    auto d = item<fw::RoundRectShape>(dict::dessinAnnoDessinSelection(5, 3, 100, 50), 0);
    EXPECT_EQ(d->Width, 103);
    EXPECT_EQ(d->Height, 53);

    auto b = dict::dessinAnnoSelectionBulle(5);
    // Number 5, the one after the four corners, lights the tip handle; 3 leaves it at rest.
    EXPECT_EQ(poignees(b), (std::vector<Poignee>{{0, 0, true}}));
    EXPECT_EQ(item<fw::OvalShape>(b, 0)->Width, 8);
    EXPECT_EQ(poignees(dict::dessinAnnoSelectionBulle(3)), (std::vector<Poignee>{{0, 0, false}}));

    // The braces hold two opposite corners, (300, 200) and (100, 50), here given from the far one
    // to the near one. The call further down gives them the other way round.
    auto g = dict::dessinSelectionPlan(1.0, {300, 200, 100, 50}, 1024, 692);
    ASSERT_EQ(g->Count(), 4);
    // The four bands surround the opening from x 100 to 300 and y 50 to 200, and X and Y are their
    // centres. The right band is 1024 - 300 = 724 wide, centred at 300 + 362 = 662. The side bands
    // cover only the height of the opening, so the bands do not overlap and darken twice.
    const double attendu[4][4] = {{1024, 50, 512, 25}, {1024, 492, 512, 446}, {100, 150, 50, 125},
                                  {724, 150, 662, 125}};
    for (int i = 0; i < 4; ++i) {
        auto r = item<fw::RectShape>(g, i);
        EXPECT_EQ(r->Width, attendu[i][0]) << i;
        EXPECT_EQ(r->Height, attendu[i][1]) << i;
        EXPECT_EQ(r->X, attendu[i][2]) << i;
        EXPECT_EQ(r->Y, attendu[i][3]) << i;
        EXPECT_EQ(r->Fill, 70);
        EXPECT_EQ(r->FillColor, fw::Color::RGB(0, 0, 0));
    }
    auto bord = dict::dessinSelectionPlan(2.0, {0, 10, 50, 20}, 1024, 692);
    EXPECT_EQ(item<fw::RectShape>(bord, 2)->Width, 0);  // a left band of width 0 is still there
    // The factor applies to the corners: a top edge at 10 gives a band of 20.
    EXPECT_EQ(item<fw::RectShape>(bord, 0)->Height, 20);
}

TEST_F(Overlays, BezierHandlesAndGuides)
{
    // A vertex is written as its position, then the offsets of its incoming and outgoing control
    // points, C1 and C2, both relative to the vertex.
    const QString v = "100,50@-40,40@40,40";
    struct Cas {
        QString texte;
        // Two vertices give 4 handles and 2 guides. Three close the curve, so each vertex has both
        // controls: 9 handles and 6 guides make 15.
        int count;
    } cas[] = {{v, 3}, {v + ";" + v, 6}, {v + ";" + v + ";" + v, 15}, {QString(), 0}};
    for (const Cas& c : cas) {
        record(5, 2, "bezier", {{33, c.texte}});
        EXPECT_EQ(dict::dessinAnnoBezierSelection(5, 1.0, -1, 0)->Count(), c.count);
    }
    // Three vertices at factor 2: vertex handle (200, 100), C1 (120, 180), C2 (280, 180), guides first.
    record(5, 2, "bezier", {{33, v + ";" + v + ";" + v}});
    // The last two arguments choose what is lit: vertex 1, counted from 0, and its control point
    // 2.
    auto g = dict::dessinAnnoBezierSelection(5, 2.0, 1, 2);
    auto ligne = item<fw::FigureShape>(g, 0);
    EXPECT_EQ(ligne->Item(0)->X, 200);
    EXPECT_EQ(ligne->Item(0)->X2, 120);
    EXPECT_EQ(ligne->Item(0)->Y2, 180);
    EXPECT_EQ(ligne->BorderWidth, 1);
    EXPECT_EQ(ligne->Border, 100);
    // Guides are not ovals and drop out here, which leaves three handles per vertex: the vertex,
    // C1 and C2. Vertex 1 therefore starts at index 3.
    auto h = poignees(g);
    ASSERT_EQ(h.size(), 9u);
    EXPECT_EQ(h[0], (Poignee{200, 100, false}));
    EXPECT_EQ(h[1], (Poignee{120, 180, false}));
    EXPECT_EQ(h[2], (Poignee{280, 180, false}));
    EXPECT_EQ(h[3], (Poignee{200, 100, true}));   // vertex 1
    EXPECT_EQ(h[4], (Poignee{120, 180, false}));  // its C1
    EXPECT_EQ(h[5], (Poignee{280, 180, true}));   // its C2
    for (int i = 6; i < 9; ++i) EXPECT_FALSE(h[std::size_t(i)].allumee);
    // Beyond the last vertex nothing is highlighted.
    for (const auto& p : poignees(dict::dessinAnnoBezierSelection(5, 1.0, 3, 0))) EXPECT_FALSE(p.allumee);
    // Two vertices: vertex 0 shows C2, vertex 1 shows C1.
    record(5, 2, "bezier", {{33, "0,0@-1,1@5,5;50,0@-5,5@9,9"}});
    auto deux = poignees(dict::dessinAnnoBezierSelection(5, 1.0, -1, 0));
    // An open curve uses only the controls facing its single segment. Vertex 1 has C1 at 50 - 5 =
    // 45, and its outgoing offset (9, 9) gets no handle.
    EXPECT_EQ(deux, (std::vector<Poignee>{{0, 0, false}, {5, 5, false}, {50, 0, false}, {45, 5, false}}));
    // A malformed item gets no handles and the next vertex keeps its number.
    record(5, 2, "bezier", {{33, v + ";1,1@2;" + v + ";" + v}});
    auto trou = dict::dessinAnnoBezierSelection(5, 1.0, 2, 0);
    EXPECT_EQ(trou->Count(), 15);  // three good vertices of a closed curve
    // Vertex number 2 is the second good one because the malformed item counts as number 1, so its
    // handles start at index 3.
    EXPECT_TRUE(poignees(trou)[3].allumee);
    // The handles sit on the built curve (factor 0.75, whole numbers made the same way).
    record(6, 2, "bezier", {{33, "15,15@15,15@15,15;31,31@15,15@15,15"}});
    auto c = item<fw::CurveShape>(build(6, 2, 50, false, false, 768, 576), 0);
    auto hc = poignees(dict::dessinAnnoBezierSelection(6, 0.75, -1, 0));
    // With two vertices there are two handles each: index 1 is C2 of the first vertex, 2 the
    // second vertex and 3 its C1.
    EXPECT_EQ(hc[1].x, c->ControlX(0));
    EXPECT_EQ(hc[3].x, c->ControlX(1));
    EXPECT_EQ(hc[2].x, c->X2);
}

}  // namespace
