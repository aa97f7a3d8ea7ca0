// Vector shapes drawn into pictures: placement by the reference point, clockwise rotation, opacities, the
// odd-even fill, text by the centre of its baseline, stretched picture regions with masks, group order.

#include "framework/core/Exceptions.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/shapes/Shapes.h"
#include "framework/threads/PoolThreads.h"

#include "ShapeTestTools.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace fw;

constexpr double kQuarter = 6.2831853 / 4;  // the program's quarter turn

struct Canvas {
    Canvas(int w = 100, int h = 100) : pic(w, h) {}
    Picture pic;
    Graphics& g() { return pic.Graphics(); }
    Color at(int x, int y) { return pic.Graphics().Pixel(x, y); }
    bool inked(int x, int y) { return at(x, y) != Color(255, 255, 255); }
    QRect ink()
    {
        QRect r;
        for (int y = 0; y < pic.Height(); ++y)
            for (int x = 0; x < pic.Width(); ++x)
                if (inked(x, y))
                    r |= QRect(x, y, 1, 1);
        return r;
    }
};

using shapetest::box;

TEST(ShapePlacement, BoxShapesAreCentredOnTheirReferencePoint)
{
    const std::shared_ptr<RectShape> shapes[] = {box<RectShape>(20, 10, 5, 3), box<RoundRectShape>(20, 10, 5, 3),
                                                 box<OvalShape>(20, 10, 5, 3)};
    for (const auto& s : shapes) {
        Canvas c;
        c.g().DrawObject(s, 40, 40);  // centre at (45, 43): spans x 35..55, y 38..48
        EXPECT_EQ(c.ink(), QRect(QPoint(35, 38), QPoint(54, 47))) << typeid(*s).name();
        EXPECT_EQ(c.at(45, 43), Color(0, 0, 0));
    }
}

TEST(ShapeRotation, PositiveAnglesTurnClockwiseAboutTheReferencePoint)
{
    // A 40 x 4 bar whose reference point is its centre, turned a quarter: it stands vertical.
    Canvas c;
    auto bar = box<RectShape>(40, 4);
    bar->Rotation = kQuarter;
    c.g().DrawObject(bar, 50, 50);
    const QRect r = c.ink();
    EXPECT_NEAR(r.width(), 4, 1);
    EXPECT_NEAR(r.height(), 40, 1);
    EXPECT_NEAR(r.center().x(), 50, 1);

    // A marker right of a group's origin: a quarter turn clockwise brings it below the origin (+x toward +y).
    struct Case {
        double angle;
        int x, y;  // where the marker's centre lands
    };
    for (const Case k : {Case{0, 70, 50}, Case{kQuarter, 50, 70}, Case{-kQuarter, 50, 30},
                         Case{2 * kQuarter, 30, 50}}) {
        Canvas d;
        auto g = std::make_shared<Group2D>();
        g->Append(box<RectShape>(6, 6, 20, 0));
        g->Rotation = k.angle;
        d.g().DrawObject(g, 50, 50);
        EXPECT_EQ(d.at(k.x, k.y), Color(0, 0, 0)) << k.angle;
        EXPECT_NEAR(d.ink().center().x(), k.x, 1) << k.angle;
        EXPECT_NEAR(d.ink().center().y(), k.y, 1) << k.angle;
    }
}

TEST(ShapeRotation, ScaleEnlargesAboutTheReferencePoint)
{
    Canvas c;
    auto g = std::make_shared<Group2D>();
    g->Append(box<RectShape>(10, 10, 10, 0));
    g->Scale = 2;
    c.g().DrawObject(g, 30, 50);  // child centre at 30 + 2*10, size 20
    EXPECT_EQ(c.ink(), QRect(QPoint(40, 40), QPoint(59, 59)));
}

TEST(ShapeOpacity, FillAndBorderOpacitiesBlendOnTheirOwn)
{
    struct Case {
        double fill, border;
        int insideGrey;    // expected grey inside (black fill on white)
        int edgeRed;       // expected green/blue level on the red border (0 = solid red)
    };
    for (const Case k : {Case{100, 100, 0, 0}, Case{50, 50, 127, 127}, Case{0, 100, 255, 0},
                         Case{100, 0, 0, -1}, Case{0, 0, 255, -1}}) {
        Canvas c;
        auto r = box<RectShape>(40, 40);
        r->Fill = k.fill;
        r->Border = k.border;
        r->BorderWidth = 4;
        r->BorderColor = Color(255, 0, 0);
        c.g().DrawObject(r, 50, 50);
        EXPECT_NEAR(c.at(50, 50).Red(), k.insideGrey, 2) << k.fill;
        EXPECT_NEAR(c.at(50, 50).Green(), k.insideGrey, 2) << k.fill;
        // Outer half of the border: outside the fill.
        const Color edge = c.at(50, 29);
        if (k.edgeRed < 0) {
            EXPECT_EQ(edge, Color(255, 255, 255)) << k.border;
        } else {
            EXPECT_EQ(edge.Red(), 255) << k.border;
            EXPECT_NEAR(edge.Green(), k.edgeRed, 2) << k.border;
        }
    }
}

TEST(FigureFill, ABandCrossedTwiceInOppositeDirectionsStaysEmpty)
{
    // Two bands of a double line: outline out along y = +e/2, back along +e/4, out along -e/4, back along -e/2.
    const float L = 60, e = 16;
    auto f = std::make_shared<FigureShape>();
    f->Border = 0;
    f->AddLine(-L / 2, e / 2, L / 2, e / 2);
    f->AddLine(L / 2, e / 4, -L / 2, e / 4);
    f->AddLine(-L / 2, -e / 4, L / 2, -e / 4);
    f->AddLine(L / 2, -e / 2, -L / 2, -e / 2);
    Canvas c;
    c.g().DrawObject(f, 50, 50);
    EXPECT_EQ(c.at(50, 50 + 6), Color(0, 0, 0));      // lower band (4..8)
    EXPECT_EQ(c.at(50, 50 - 6), Color(0, 0, 0));      // upper band
    EXPECT_EQ(c.at(50, 50), Color(255, 255, 255));    // the gap between
    EXPECT_EQ(c.at(50, 50 + 10), Color(255, 255, 255));

    // A shape traced twice around in the same direction is filled once under odd-even: it is empty.
    auto twice = std::make_shared<FigureShape>();
    for (int k = 0; k < 2; ++k) {
        twice->AddLine(-20, -20, 20, -20);
        twice->AddLine(20, -20, 20, 20);
        twice->AddLine(20, 20, -20, 20);
        twice->AddLine(-20, 20, -20, -20);
    }
    Canvas d;
    d.g().DrawObject(twice, 50, 50);
    EXPECT_EQ(d.at(50, 50), Color(255, 255, 255));
}

TEST(FigureFill, OutlineClosesItselfAndARetracedPathEnclosesNothing)
{
    auto tri = std::make_shared<FigureShape>();
    tri->AddLine(0, 0, 40, 0);
    tri->AddLine(40, 0, 0, 40);  // no closing segment: the figure closes
    Canvas c;
    c.g().DrawObject(tri, 10, 10);
    EXPECT_EQ(c.at(18, 18), Color(0, 0, 0));
    EXPECT_EQ(c.at(40, 40), Color(255, 255, 255));

    // A free drawing: there and back through the same points, drawn with a border only.
    auto path = std::make_shared<FigureShape>();
    const float pts[][2] = {{0, 0}, {40, 10}, {60, 50}, {10, 60}};
    for (int i = 1; i < 4; ++i)
        path->AddLine(pts[i - 1][0], pts[i - 1][1], pts[i][0], pts[i][1]);
    for (int i = 2; i >= 0; --i)
        path->AddLine(pts[i + 1][0], pts[i + 1][1], pts[i][0], pts[i][1]);
    path->Border = 100;
    path->BorderWidth = 2;
    path->BorderColor = Color(0, 0, 255);
    Canvas d;
    d.g().DrawObject(path, 20, 20);
    EXPECT_EQ(d.at(20 + 35, 20 + 30), Color(255, 255, 255));  // inside the hull: not filled
    EXPECT_EQ(d.at(20 + 50, 20 + 30).Blue(), 255);            // on the stroke (40,10)-(60,50)
    EXPECT_LT(d.at(20 + 50, 20 + 30).Red(), 60);
}

TEST(CurveShape, OrdersAndControlPointsShapeTheStroke)
{
    // Curved link side: quadratic from (-40, 20) to (40, 20) with control (0, -60); its middle is at (0, -20).
    auto c = std::make_shared<CurveShape>(-40, 20, 40, 20);
    c->ControlX(0) = 0;
    c->ControlY(0) = -60;
    c->Order = 1;  // control point set before the order
    c->Border = 100;
    c->BorderWidth = 3;
    Canvas k;
    k.g().DrawObject(c, 50, 50);
    EXPECT_EQ(k.at(50, 30), Color(0, 0, 0));
    EXPECT_EQ(k.at(50, 70), Color(255, 255, 255));  // not the straight chord
    EXPECT_THROW(c->ControlX(2), OutOfBoundsException);

    // Straight strokes end flat at their ends: a frame from four strokes has square corners and no gaps.
    Canvas f;
    auto top = std::make_shared<CurveShape>(-22, -20, 22, -20);
    auto left = std::make_shared<CurveShape>(-20, -18, -20, 18);
    for (const auto& s : {top, left}) {
        s->Border = 100;
        s->BorderWidth = 4;
        f.g().DrawObject(s, 50, 50);
    }
    EXPECT_EQ(f.at(28, 28), Color(0, 0, 0));        // the corner is covered
    EXPECT_EQ(f.at(29, 50), Color(0, 0, 0));        // the left stroke
    EXPECT_EQ(f.at(27, 50), Color(255, 255, 255));
    EXPECT_EQ(f.at(73, 30), Color(255, 255, 255));  // the top stroke stops at 72
    EXPECT_EQ(f.ink().left(), 28);
    EXPECT_EQ(f.ink().right(), 71);
}

TEST(StringShape, XIsTheHorizontalCentreAndYTheBaseline)
{
    for (const double x : {60.0, 100.0}) {
        Canvas c(200, 100);
        auto s = std::make_shared<StringShape>("HHHH");
        s->TextSize = 24;
        s->TextFont = "Arial";
        s->X = x;
        s->Y = 10;
        s->FillColor = Color(0, 0, 0);
        c.g().DrawObject(s, 0, 40);  // baseline at 50
        const QRect r = c.ink();
        EXPECT_NEAR((r.left() + r.right() + 1) / 2.0, x, 1.5);
        EXPECT_EQ(r.bottom(), 49);
    }
    // Lines of a multi-line text are each centred; the second one stands a line lower.
    Canvas c(200, 120);
    auto s = std::make_shared<StringShape>("HH\rHHHHHH");
    s->TextSize = 20;
    s->X = 100;
    s->Y = 30;
    c.g().DrawObject(s, 0, 0);
    const QRect all = c.ink();
    EXPECT_NEAR((all.left() + all.right() + 1) / 2.0, 100, 1.5);
    EXPECT_GT(all.bottom(), 40);
    EXPECT_FALSE(c.inked(all.left() + 1, 25));  // first line is narrower
    EXPECT_EQ(s->TextSize, 20);
}

TEST(StringShape, FillIsTheTextOpacityAndRotationTurnsAboutTheBaselineCentre)
{
    Canvas c(200, 200);
    auto s = std::make_shared<StringShape>("HHHHHHHH");
    s->TextSize = 20;
    s->Rotation = kQuarter;
    c.g().DrawObject(s, 100, 100);
    const QRect r = c.ink();
    EXPECT_GT(r.height(), r.width());  // now vertical
    EXPECT_NEAR(r.center().y(), 100, 2);
    EXPECT_GE(r.left(), 99);  // the glyphs stood above the baseline; turned clockwise they lie right of it

    Canvas h(200, 100);
    auto t = std::make_shared<StringShape>("I");
    t->TextSize = 60;
    t->Fill = 50;
    h.g().DrawObject(t, 100, 80);
    const QRect ir = h.ink();
    EXPECT_NEAR(h.at(ir.center().x(), ir.center().y()).Red(), 127, 3);
}

// A text draws from the shaping its layout kept the pixels drawText drew from each line shaped anew: lines of
// every kind (empty ones, CR, LF, CR LF), styles, rotation, scale, opacity, a zoomed and offset slide.
TEST(StringShape, DrawsWhatEachLineDrawnByDrawTextDraws)
{
    struct Case {
        const char* text;
        const char* font;
        double size;
        bool bold, italic, underline;
        double rotation, scale, fill;
    };
    const Case cases[] = {
        {"Motif A", "Arial", 12, false, false, false, 0, 1, 100},
        {"d\xc3\xa9" "but\r\rreprise 2", "Times", 17.5, true, false, true, 0, 1, 60},
        {"ligne 1\r\nligne 2\nligne 3", "", 9, false, true, false, 0.4, 1, 100},
        {"\xc3\xa0 la fin  ", "Courier", 24, true, true, true, -kQuarter, 1.7, 35},
        {"\r12\r", "no such font", 7.25, false, false, true, 0, 0.6, 100},
    };
    const QTransform slides[] = {QTransform(), QTransform::fromScale(1.37, 1.37) * QTransform::fromTranslate(0.3, 0.55),
                                 QTransform::fromScale(0.5, 0.5) * QTransform::fromTranslate(0.71, 0.2)};
    for (const Case& c : cases)
        for (const QTransform& slide : slides) {
            auto s = std::make_shared<StringShape>(QString::fromUtf8(c.text));
            s->TextFont = c.font;
            s->TextSize = c.size;
            s->Bold = c.bold;
            s->Italic = c.italic;
            s->Underline = c.underline;
            s->Rotation = c.rotation;
            s->Scale = c.scale;
            s->Fill = c.fill;
            s->FillColor = Color(30, 60, 160);
            s->X = 150;
            s->Y = 100;
            // The reference takes the opacity as the shape does (in the pen's colour), or through the painter.
            auto draw = [&](bool shape, bool painterOpacity = false) {
                QImage im(300, 200, QImage::Format_ARGB32_Premultiplied);
                im.fill(Qt::transparent);
                QPainter p(&im);
                p.setRenderHint(QPainter::Antialiasing);
                if (shape) {
                    ShapePaint ctx{p, &im, 0.8};
                    s->paint(ctx, slide);
                    return im;
                }
                // What the text drew before its layout kept its shaping.
                const QFont font = makeFont(s->TextFont, s->TextSize, s->Bold, s->Italic, s->Underline, &im);
                const QFontMetricsF fm(font, &im);
                p.setWorldTransform(s->localTransform() * slide);
                QColor pen(30, 60, 160);
                if (painterOpacity)
                    p.setOpacity(s->Fill / 100 * 0.8);
                else
                    pen.setAlphaF(s->Fill / 100 * 0.8);
                p.setFont(font);
                p.setPen(pen);
                double baseline = 0;
                for (const QString& line : splitLines(s->Text)) {
                    if (!line.isEmpty())
                        p.drawText(QPointF(-fm.horizontalAdvance(line) / 2, baseline), line);
                    baseline += fm.lineSpacing();
                }
                return im;
            };
            const QImage expected = draw(false);
            EXPECT_TRUE(draw(true) == expected) << c.text << " " << slide.m11();
            // The same pixels as through the painter's opacity, but for the rounding: two levels at most.
            EXPECT_LE(shapetest::largestDifference(draw(false, true), expected, true), 2) << c.text;
            QImage blank(expected.size(), expected.format());
            blank.fill(Qt::transparent);
            EXPECT_GT(shapetest::largestDifference(expected, blank), 0) << c.text;  // the text lies on the picture
        }
}

// Each thread keeps its own fonts of the text styles: texts laid out on a thread of the pool (with its own font
// engines) are drawn and measured here as the ones laid out here.
TEST(StringShape, TextsLaidOutOnAnotherThreadDrawAsTextsLaidOutHere)
{
    struct Style {
        const char* font;
        double size;
        bool bold, italic, underline;
    };
    const Style styles[] = {{"Arial", 12, false, false, false}, {"Times", 17.5, true, false, true},
                            {"", 9, false, true, false}, {"Courier", 24, true, true, true}, {"no such font", 7.25, false, false, false}};
    const auto make = [&](int i) {
        const Style& st = styles[i % 5];
        auto t = std::make_shared<StringShape>(QStringLiteral("note %1\rd\u00e9but %2").arg(i).arg(i * 7));
        t->TextFont = QString::fromLatin1(st.font);
        t->TextSize = st.size + i % 3;
        t->Bold = st.bold;
        t->Italic = st.italic;
        t->Underline = st.underline;
        t->X = 150;
        t->Y = 100;
        t->Rotation = i % 4 == 0 ? 0.3 : 0;
        return t;
    };
    QImage device(300, 200, QImage::Format_ARGB32_Premultiplied);
    std::vector<std::shared_ptr<StringShape>> there, here;
    for (int i = 0; i < 15; ++i) {
        there.push_back(make(i));
        here.push_back(make(i));
    }
    // Here first, so that the styles' fonts of this thread are made before the other thread's.
    for (const auto& t : here) t->layout(&device);
    ASSERT_EQ(runOnPool(1, false, [&] {
                  QImage own(device.size(), device.format());
                  for (const auto& t : there) t->layout(&own);
              }),
              1);
    const auto draw = [&](const StringShape& s) {
        QImage im(device.size(), device.format());
        im.fill(Qt::transparent);
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        ShapePaint ctx{p, &im, 0.8};
        s.paint(ctx, QTransform());
        return im;
    };
    for (std::size_t i = 0; i < there.size(); ++i) {
        const StringShape::Layout& a = there[i]->layout(&device);
        const StringShape::Layout& h = here[i]->layout(&device);
        EXPECT_EQ(a.font, h.font) << i;
        EXPECT_EQ(a.ascent, h.ascent) << i;
        EXPECT_EQ(a.descent, h.descent) << i;
        EXPECT_EQ(a.lineSpacing, h.lineSpacing) << i;
        EXPECT_EQ(a.ink, h.ink) << i;
        ASSERT_EQ(a.shaped.size(), h.shaped.size()) << i;
        for (std::size_t k = 0; k < a.shaped.size(); ++k) EXPECT_EQ(a.shaped[k].advance(), h.shaped[k].advance()) << i;
        EXPECT_TRUE(draw(*there[i]) == draw(*here[i])) << i;
    }
}

TEST(PixmapShape, SourceRegionIsStretchedToTheSizeWithItsMask)
{
    // Quadrants red, green / blue, black; mask: the green quadrant's right half is transparent.
    auto pic = std::make_shared<Picture>(20, 20);
    const Color q[4] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255), Color(0, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        pic->Graphics().ForeColor = q[i];
        pic->Graphics().FillRect((i % 2) * 10, (i / 2) * 10, 10, 10);
    }
    pic->Mask().Graphics().ForeColor = Color(255, 255, 255);
    pic->Mask().Graphics().FillRect(15, 0, 5, 10);

    auto px = std::make_shared<PixmapShape>();
    px->Image = pic;
    px->SourceLeft = 10;
    px->SourceTop = 0;
    px->SourceWidth = 10;
    px->SourceHeight = 10;
    px->Width = 60;
    px->Height = 20;
    Canvas c;
    c.g().DrawObject(px, 50, 50);  // spans x 20..80, y 40..60
    EXPECT_EQ(c.at(30, 50), Color(0, 255, 0));        // left half of the region: opaque green
    EXPECT_EQ(c.at(21, 41), Color(0, 255, 0));
    EXPECT_EQ(c.at(70, 50), Color(255, 255, 255));    // masked half shows what is under it
    EXPECT_EQ(c.at(50, 38), Color(255, 255, 255));    // nothing outside the box
    EXPECT_EQ(c.at(18, 50), Color(255, 255, 255));

    // The whole picture by default, at its own size.
    auto whole = std::make_shared<PixmapShape>(pic);
    EXPECT_EQ(whole->Width, 20);
    Canvas d;
    d.g().DrawObject(whole, 50, 50);
    EXPECT_EQ(d.at(42, 42), Color(255, 0, 0));
    EXPECT_EQ(d.at(57, 57), Color(0, 0, 0));

    // White transparency of the picture shows too.
    auto white = std::make_shared<Picture>(10, 10);
    white->Transparent(1);
    auto wp = std::make_shared<PixmapShape>(white);
    Canvas e;
    e.g().ForeColor = Color(0, 0, 255);
    e.g().FillRect(0, 0, 100, 100);
    e.g().DrawObject(wp, 50, 50);
    EXPECT_EQ(e.at(50, 50), Color(0, 0, 255));
}

// A picture of 400 x 200 with a smooth ramp (red across, green down) given at the scale asked, noting the scales.
class RampSource : public PictureSource {
public:
    RampSource()
    {
        QImage im(400, 200, QImage::Format_RGB32);
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) im.setPixel(x, y, qRgb(x * 255 / 399, y * 255 / 199, 128));
        whole = std::make_shared<Picture>(im);
    }
    QSize size() const override { return QSize(400, 200); }
    std::shared_ptr<Picture> at(double scale) const override
    {
        asked.push_back(scale);
        if (scale >= 1) return whole;
        const QSize s(int(std::ceil(400 * scale)), int(std::ceil(200 * scale)));
        return std::make_shared<Picture>(whole->image().scaled(s, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    void describe(ShapeKey& key) const override { key.add(version); }
    std::shared_ptr<Picture> whole;
    mutable std::vector<double> asked;
    double version = 1;
};

TEST(PixmapShape, ASourcesPictureComesAtTheStepOfTheSizeDrawn)
{
    struct Step {
        double devicePixels, step;
    } steps[] = {{2, 1}, {1, 1}, {0.6, 1}, {0.5, 0.5}, {0.3, 0.5}, {0.25, 0.25}, {0.126, 0.25}, {0.125, 0.125}};
    for (const Step& s : steps) EXPECT_DOUBLE_EQ(PixmapShape::Step(s.devicePixels), s.step) << s.devicePixels;

    // The region 200 x 100 at (100, 50) of the ramp in a box of `w` x `h` units, drawn on a picture of
    // `ratio` device pixels a unit, from the source and from the whole picture held.
    auto source = std::make_shared<RampSource>();
    struct Case {
        double w, h, ratio, asked;
        int tolerance;  // levels a channel may differ from the drawing of the whole picture
    } cases[] = {
        {200, 100, 1, 1, 0},  // at its own size: the whole picture, the same pixels
        {300, 40, 1, 1, 0},   // stretched one way, shrunk the other: the larger scale rules
        {100, 50, 1, 0.5, 3}, {40, 20, 1, 0.25, 3},
        {50, 25, 2, 0.5, 3},  // a device of two pixels a unit asks for twice as many
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        std::array<QImage, 2> drawn;
        for (int held = 0; held < 2; ++held) {
            auto px = std::make_shared<PixmapShape>();
            if (!held) px->Source = source;
            px->Image = held ? source->whole : nullptr;
            px->SourceLeft = 100;
            px->SourceTop = 50;
            px->SourceWidth = 200;
            px->SourceHeight = 100;
            px->Width = c.w;
            px->Height = c.h;
            QImage im(int(320 * c.ratio), int(120 * c.ratio), QImage::Format_RGB32);
            im.fill(Qt::white);
            im.setDevicePixelRatio(c.ratio);
            Picture pic(im);
            pic.Graphics().DrawObject(px, 160, 60);
            drawn[held] = pic.image().convertToFormat(QImage::Format_RGB32);
        }
        ASSERT_FALSE(source->asked.empty());
        EXPECT_DOUBLE_EQ(source->asked.back(), c.asked);
        source->asked.clear();
        int worst = 0;
        for (int y = 0; y < drawn[0].height(); ++y)
            for (int x = 0; x < drawn[0].width(); ++x) {
                const QRgb a = drawn[0].pixel(x, y), b = drawn[1].pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, c.tolerance) << "levels off the drawing of the whole picture";
    }

    // The shape holds no picture; what names it is the source's, so that a kept drawing follows its changes.
    auto px = std::make_shared<PixmapShape>();
    px->Source = source;
    px->Width = 40;
    px->Height = 20;
    ShapeKey before, after;
    ASSERT_TRUE(px->describe(before));
    source->version = 2;
    ASSERT_TRUE(px->describe(after));
    EXPECT_FALSE(before.sameAs(after));
    EXPECT_TRUE(px->paintsShared());
    EXPECT_FALSE(px->paintBounds().isEmpty());
}

TEST(Group2D, ChildrenDrawInAppendOrderAndShareOneOrigin)
{
    auto g = std::make_shared<Group2D>();
    auto under = box<RectShape>(40, 40);
    under->FillColor = Color(255, 0, 0);
    auto over = box<OvalShape>(20, 20, 10, 0);
    over->FillColor = Color(0, 0, 255);
    g->Append(under);
    g->Append(over);
    g->Append(nullptr);
    g->Append(g);  // a group never contains itself
    ASSERT_EQ(g->Count(), 2);
    EXPECT_EQ(g->Item(1), over);
    EXPECT_THROW(g->Item(2), OutOfBoundsException);
    Canvas c;
    c.g().DrawObject(g, 50, 50);
    EXPECT_EQ(c.at(60, 50), Color(0, 0, 255));
    EXPECT_EQ(c.at(35, 50), Color(255, 0, 0));

    // A shape shared by two groups draws in both; removing it from one leaves the other.
    auto other = std::make_shared<Group2D>();
    other->Append(over);
    g->Remove(over);
    EXPECT_EQ(g->Count(), 1);
    Canvas d;
    d.g().DrawObject(g, 50, 50);
    d.g().DrawObject(other, 20, 20);
    EXPECT_EQ(d.at(60, 50), Color(255, 0, 0));
    EXPECT_EQ(d.at(30, 20), Color(0, 0, 255));

    // Nested cycles are refused as well.
    auto inner = std::make_shared<Group2D>();
    g->Append(inner);
    inner->Append(g);
    EXPECT_EQ(inner->Count(), 0);
}

TEST(ShapeCaches, ChangesAfterAFirstDrawAreDrawn)
{
    auto r = box<RoundRectShape>(10, 10);
    auto f = std::make_shared<FigureShape>();
    f->AddLine(0, 0, 10, 0);
    f->AddLine(10, 0, 10, 10);
    auto s = std::make_shared<StringShape>("i");
    {
        Canvas c;
        c.g().DrawObject(r, 50, 50);
        c.g().DrawObject(f, 0, 0);
        c.g().DrawObject(s, 50, 90);
    }
    r->Width = 60;
    f->Item(1)->X2 = 80;  // segment changed after it was appended
    f->Item(1)->Y2 = 80;
    s->Text = "WWWW";
    Canvas c;
    c.g().DrawObject(r, 50, 50);
    EXPECT_EQ(c.at(25, 50), Color(0, 0, 0));
    Canvas d;
    d.g().DrawObject(f, 0, 0);
    EXPECT_EQ(d.at(40, 37), Color(0, 0, 0));
    Canvas e;
    e.g().DrawObject(s, 50, 90);
    EXPECT_GT(e.ink().width(), 20);
}

TEST(ShapeClone, GroupsCopyTheirChildren)
{
    auto g = std::make_shared<Group2D>();
    g->Append(box<RectShape>(10, 10));
    g->X = 3;
    auto copy = std::static_pointer_cast<Group2D>(g->Clone());
    EXPECT_EQ(copy->X, 3);
    ASSERT_EQ(copy->Count(), 1);
    EXPECT_NE(copy->Item(0), g->Item(0));
    std::static_pointer_cast<RectShape>(copy->Item(0))->Width = 99;
    EXPECT_EQ(std::static_pointer_cast<RectShape>(g->Item(0))->Width, 10);
}

TEST(ShapeDrawing, LeavesTheGraphicsStateForTheNextLayer)
{
    Canvas c;
    c.g().ForeColor = Color(0, 255, 0);
    auto r = box<RectShape>(10, 10);
    r->Fill = 30;
    r->Rotation = 0.3;
    c.g().DrawObject(r, 20, 20);
    c.g().FillRect(60, 60, 10, 10);  // no transform, opacity or antialiasing left behind
    EXPECT_EQ(c.at(60, 60), Color(0, 255, 0));
    EXPECT_EQ(c.at(69, 69), Color(0, 255, 0));
    EXPECT_EQ(c.at(70, 70), Color(255, 255, 255));
    // The Graphics' transparency applies to shapes too.
    Canvas d;
    d.g().Transparency = 50;
    d.g().DrawObject(box<RectShape>(10, 10), 50, 50);
    EXPECT_NEAR(d.at(50, 50).Red(), 127, 2);
}

}  // namespace
