// Polygons, free drawings and Bézier curves from their point lists, malformed lists included.

#include "ShapesFixture.h"

#include <vector>

using namespace shapestest;

namespace {

class CurveShapes : public ShapesTest {
protected:
    struct Seg {
        double x, y, x2, y2;
        bool operator==(const Seg&) const = default;
    };
    static std::vector<Seg> segments(const fw::FigureShape& f)
    {
        std::vector<Seg> v;
        for (int i = 0; i < f.Count(); ++i) {
            auto c = f.Item(i);
            v.push_back({c->X, c->Y, c->X2, c->Y2});
        }
        return v;
    }
    fw::Group2DPtr courbe(const QString& type, const QString& texte, int transparence = 80, bool fondTransp = false,
                          int largeur = -1)
    {
        record(5, 2, type, {{33, texte}, {16, transparence}, {22, fondTransp}, {13, 2}});
        return build(5, 2, 50, false, false, largeur, largeur < 0 ? -1 : largeur * 3 / 4);
    }
};

TEST_F(CurveShapes, PolygonVerticesAndStyle)
{
    struct Cas {
        QString texte;
        int largeur;  // target width: 1024 factor 1, 512 factor 0.5
        std::vector<Seg> segs;
    } cas[] = {
        {"10,10;110,10;110,110", -1, {{10, 10, 110, 10}, {110, 10, 110, 110}}},
        {"15,15;31,15", 512, {{7, 7, 15, 7}}},  // whole numbers of the scaled points
        {"10,10", -1, {}},
        {"", -1, {}},
        // Malformed entries are skipped: a missing number, a stray separator, an empty field.
        {"10,10;;110;110,10;,5;110,110;", -1, {{10, 10, 110, 10}, {110, 10, 110, 110}}},
        {"10,10;20,x;30,30", -1, {{10, 10, 20, 0}, {20, 0, 30, 30}}},  // no number reads 0
    };
    for (const Cas& c : cas) {
        auto g = courbe("polygone", c.texte, 80, false, c.largeur);
        ASSERT_EQ(g->Count(), 1) << c.texte.toStdString();
        auto f = item<fw::FigureShape>(g, 0);
        EXPECT_EQ(segments(*f), c.segs) << c.texte.toStdString();
        EXPECT_EQ(f->FillColor, kVert);
        EXPECT_EQ(f->BorderColor, kRouge);
    }
    struct Op {
        int t;
        bool transp;
        double fill, border;
    } ops[] = {{5, false, 10, 10}, {10, false, 10, 10}, {60, false, 60, 60}, {60, true, 0, 60}};
    for (const Op& o : ops) {
        auto f = item<fw::FigureShape>(courbe("polygone", "1,1;5,5", o.t, o.transp), 0);
        EXPECT_EQ(f->Fill, o.fill);
        EXPECT_EQ(f->Border, o.border);
    }
    record(5, 2, "polygone", {{33, "1,1;5,5"}, {13, 0.8}});
    EXPECT_DOUBLE_EQ(item<fw::FigureShape>(build(5, 2, 50, false, false, 512, 384), 0)->BorderWidth, 0.4);
}

TEST_F(CurveShapes, FreeDrawingRetracesItsPath)
{
    auto f = item<fw::FigureShape>(courbe("dessin", "0,0;100,0"), 0);
    EXPECT_EQ(segments(*f), (std::vector<Seg>{{0, 0, 100, 0}, {100, 0, 0, 0}}));
    EXPECT_EQ(item<fw::FigureShape>(courbe("dessin", "0,0"), 0)->Count(), 0);
    // Reals are kept at factor 0.5; a thin stroke is raised to 1; opacity floor on the border.
    record(5, 2, "dessin", {{33, "15,15;0,0;bad;3,"}, {13, 0.8}, {16, 3}});
    auto d = item<fw::FigureShape>(build(5, 2, 50, false, false, 512, 384), 0);
    EXPECT_EQ(segments(*d), (std::vector<Seg>{{7.5, 7.5, 0, 0}, {0, 0, 7.5, 7.5}}));
    EXPECT_DOUBLE_EQ(d->BorderWidth, 1.0);
    EXPECT_EQ(d->Border, 10);
}

TEST_F(CurveShapes, BezierCurves)
{
    const QString deux = "100,100@-40,40@40,40;200,100@-40,40@40,40";
    auto g = courbe("bezier", deux);
    ASSERT_EQ(g->Count(), 1);
    auto c = item<fw::CurveShape>(g, 0);  // two vertices: one open curve styled itself
    EXPECT_EQ(c->Order, 2);
    EXPECT_EQ((Seg{c->X, c->Y, c->X2, c->Y2}), (Seg{100, 100, 200, 100}));
    EXPECT_EQ(c->ControlX(0), 140);
    EXPECT_EQ(c->ControlY(0), 140);
    EXPECT_EQ(c->ControlX(1), 160);
    EXPECT_EQ(c->ControlY(1), 140);
    EXPECT_EQ(c->Fill, 80);
    EXPECT_EQ(c->BorderColor, kRouge);

    // Three vertices close into one figure; the closing curve uses C's outgoing and A's incoming offsets.
    auto f = item<fw::FigureShape>(courbe("bezier", "0,0@1,2@3,4;100,0@5,6@7,8;50,80@9,10@11,12", 3, true), 0);
    ASSERT_EQ(f->Count(), 3);
    auto ferme = f->Item(2);
    EXPECT_EQ((Seg{ferme->X, ferme->Y, ferme->X2, ferme->Y2}), (Seg{50, 80, 0, 0}));
    EXPECT_EQ(ferme->ControlX(0), 61);
    EXPECT_EQ(ferme->ControlY(0), 92);
    EXPECT_EQ(ferme->ControlX(1), 1);
    EXPECT_EQ(ferme->ControlY(1), 2);
    EXPECT_EQ(f->Border, 10);
    EXPECT_EQ(f->Fill, 0);

    // Factor 0.5: position and offset are made whole separately, then added.
    auto demi = item<fw::CurveShape>(courbe("bezier", "15,15@15,15@15,15;31,31@15,15@15,15", 80, false, 512), 0);
    EXPECT_EQ(demi->ControlX(0), 14);
    EXPECT_EQ(demi->ControlX(1), 22);

    // One vertex, none, or only malformed ones: nothing from the branch.
    for (const QString& t : {QString("5,5@-40,40@40,40"), QString(), QString("1,1@2,2;3,3@4@5,5")})
        EXPECT_EQ(courbe("bezier", t)->Count(), 0) << t.toStdString();
    // A malformed vertex between good ones is skipped.
    auto saute = item<fw::CurveShape>(courbe("bezier", "100,100@-40,40@40,40;;x@1;200,100@-40,40@40,40"), 0);
    EXPECT_EQ(saute->X2, 200);
}

}  // namespace
