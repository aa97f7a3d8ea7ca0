// Shapes drawn again as before are laid down from the picture their drawing left (ShapeCache.h): the pixels must
// be those of the direct drawing up to the rounding of one blend, on opaque and transparent pictures, through
// clips and transforms and at the device's edges, and any change of a shape, of a part of it or of a picture it
// shows must be drawn.

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/shapes/Shapes.h"

#include "ShapeTestTools.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

using namespace fw;
using shapetest::box;
using shapetest::largestDifference;

// The rounding of blending a premultiplied layer instead of each primitive: a level or two per channel.
constexpr int kRounding = 2;


// A picture with some detail, a mask that fades it from left to right, and a white band.
std::shared_ptr<Picture> detailedPicture()
{
    auto p = std::make_shared<Picture>(64, 48);
    Graphics& g = p->Graphics();
    for (int y = 0; y < 48; y += 4)
        for (int x = 0; x < 64; x += 4) {
            g.ForeColor = Color(x * 4, y * 5, 255 - x * 2);
            g.FillRect(x, y, 4, 4);
        }
    g.ForeColor = Color(255, 255, 255);
    g.FillRect(0, 20, 64, 8);
    Graphics& m = p->Mask().Graphics();
    for (int x = 0; x < 64; ++x) {
        m.ForeColor = Color(x * 3, x * 3, x * 3);
        m.FillRect(x, 0, 1, 48);
    }
    return p;
}


struct Scene {
    const char* name;
    std::function<Object2DPtr()> make;
    double x, y;  // where it is drawn
};

std::vector<Scene> scenes()
{
    return {
        {"bordered rectangle",
         [] {
             auto r = box<RectShape>(37.5, 21.25);
             r->FillColor = Color(30, 160, 90);
             r->Fill = 70;
             r->Border = 80;
             r->BorderWidth = 7;
             r->BorderColor = Color(20, 20, 130);
             return r;
         },
         50.3, 40.7},
        {"turned rounded rectangle and oval",
         [] {
             auto g = std::make_shared<Group2D>();
             auto r = box<RoundRectShape>(50, 30);
             r->CornerWidth = r->CornerHeight = 12;
             r->Rotation = 0.7;
             r->Fill = 55;
             r->FillColor = Color(200, 40, 40);
             r->Border = 100;
             r->BorderWidth = 2.5;
             g->Append(r);
             auto o = box<OvalShape>(30, 18, 12, -6);
             o->FillColor = Color(40, 40, 220);
             o->Fill = 45;
             g->Append(o);
             return g;
         },
         48.5, 52.25},
        {"curves of every order",
         [] {
             auto g = std::make_shared<Group2D>();
             for (int order = 0; order < 3; ++order) {
                 auto c = std::make_shared<CurveShape>(-30, -20 + order * 15, 30, -10 + order * 15);
                 c->Order = order;
                 c->ControlX(0) = -5;
                 c->ControlY(0) = 25;
                 c->ControlX(1) = 10;
                 c->ControlY(1) = -25;
                 c->Border = 60 + order * 20;
                 c->BorderWidth = 1.5 + order;
                 c->BorderColor = Color(order * 100, 80, 200 - order * 60);
                 g->Append(c);
             }
             return g;
         },
         50.5, 50.5},
        {"odd-even figure with a thick mitred outline",
         [] {
             auto f = std::make_shared<FigureShape>();
             f->AddLine(-30, -20, 30, -20);
             f->AddLine(30, -20, -20, 25);
             f->AddLine(-20, 25, 0, -30);
             f->AddLine(0, -30, 25, 25);
             f->Fill = 65;
             f->FillColor = Color(250, 160, 20);
             f->Border = 90;
             f->BorderWidth = 4;
             f->BorderColor = Color(60, 20, 20);
             return f;
         },
         50.25, 50.75},
        {"texts, turned, bold, italic and on two lines",
         [] {
             auto g = std::make_shared<Group2D>();
             auto t = std::make_shared<StringShape>(QStringLiteral("Fugue en ré\rmineur"));
             t->TextFont = QStringLiteral("Times");
             t->TextSize = 15.5;
             t->Italic = true;
             t->Bold = true;
             t->Fill = 75;
             t->FillColor = Color(120, 20, 160);
             t->Rotation = -0.4;
             g->Append(t);
             auto l = std::make_shared<StringShape>(QStringLiteral("A12 gjpqy"));
             l->TextFont = QStringLiteral("Arial");
             l->TextSize = 10;
             l->Underline = true;
             l->Y = 30;
             g->Append(l);
             return g;
         },
         50.4, 40.6},
        {"stretched, turned, masked and white-cleared pictures",
         [] {
             auto g = std::make_shared<Group2D>();
             auto pic = detailedPicture();
             auto p = std::make_shared<PixmapShape>(pic);
             p->Width = 70;
             p->Height = 33;
             p->Rotation = 0.3;
             p->Border = 100;
             p->BorderWidth = 2;
             g->Append(p);
             auto clear = pic->Clone();
             clear->RemoveMask();
             clear->Transparent(1);
             auto q = std::make_shared<PixmapShape>(clear);
             q->SourceLeft = 8;
             q->SourceTop = 10;
             q->SourceWidth = 40;
             q->SourceHeight = 24;
             q->Width = 31;
             q->Height = 45;
             q->X = 15;
             g->Append(q);
             return g;
         },
         45.5, 50.5},
        {"nested groups turned and scaled",
         [] {
             auto outer = std::make_shared<Group2D>();
             auto inner = std::make_shared<Group2D>();
             inner->Append(box<OvalShape>(20, 10, 10, 0));
             inner->Append(std::make_shared<StringShape>(QStringLiteral("x")));
             inner->Rotation = 0.9;
             inner->Scale = 1.7;
             outer->Append(inner);
             outer->Rotation = -0.25;
             outer->Scale = 0.8;
             return outer;
         },
         50.6, 50.2},
    };
}

// The shape drawn `frames` times onto a fresh background each time, as frames are; the last frame's pixels.
QImage frames(const Object2D& shape, double x, double y, bool keeping, bool transparent, int count = 3)
{
    setShapeKeeping(keeping);
    Picture pic(QImage(100, 100, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
    const QColor background = transparent ? QColor(Qt::transparent) : QColor(Qt::white);
    pic.mutableImage().fill(background);
    for (int f = 0; f < count; ++f) {
        pic.mutableImage().fill(background);
        pic.Graphics().DrawObject(shape, x, y);
        pic.Graphics().end();
    }
    setShapeKeeping(true);
    return pic.toQImage();
}

class KeptShapes : public ::testing::Test {
protected:
    void TearDown() override { setShapeKeeping(true); }
};

TEST_F(KeptShapes, LaterDrawingsMatchTheDirectDrawingOnOpaqueAndClearPictures)
{
    for (const Scene& s : scenes()) {
        for (const bool transparent : {false, true}) {
            const Object2DPtr shape = s.make();
            const QImage direct = frames(*shape, s.x, s.y, false, transparent);
            const std::size_t before = keptShapeBytes();
            const QImage kept = frames(*shape, s.x, s.y, true, transparent);
            EXPECT_GT(keptShapeBytes(), before) << s.name << ": the drawing was not kept";
            EXPECT_LE(largestDifference(direct, kept), kRounding) << s.name << (transparent ? " (clear)" : "");
            EXPECT_NE(direct, frames(*shape, s.x, s.y, false, transparent, 0)) << s.name << ": nothing drawn";
        }
    }
}

TEST_F(KeptShapes, AChangeOfAnyPartOrOfAPictureShownIsDrawn)
{
    auto pic = detailedPicture();
    auto makeGroup = [&] {
        auto g = std::make_shared<Group2D>();
        g->Append(box<RectShape>(30, 20, -10, 0));
        auto f = std::make_shared<FigureShape>();
        f->AddLine(0, 0, 20, 0);
        f->AddLine(20, 0, 20, 20);
        g->Append(f);
        g->Append(std::make_shared<StringShape>(QStringLiteral("abc")));
        auto p = std::make_shared<PixmapShape>(pic);
        p->Width = 30;
        p->Height = 20;
        p->Y = 25;
        g->Append(p);
        return g;
    };
    using Change = std::function<void(Group2D&)>;
    const std::pair<const char*, Change> changes[] = {
        {"colour of a child", [](Group2D& g) { g.Item(0)->FillColor = Color(255, 0, 0); }},
        {"segment of a figure", [](Group2D& g) { std::static_pointer_cast<FigureShape>(g.Item(1))->Item(1)->X2 = 5; }},
        {"text", [](Group2D& g) { std::static_pointer_cast<StringShape>(g.Item(2))->Text = QStringLiteral("WWW"); }},
        {"pixels of the picture",
         [&](Group2D&) {
             pic->Graphics().ForeColor = Color(0, 0, 0);
             pic->Graphics().FillRect(0, 0, 64, 48);
         }},
        {"mask of the picture",
         [&](Group2D&) {
             pic->Mask().Graphics().ForeColor = Color(255, 255, 255);
             pic->Mask().Graphics().FillRect(0, 0, 32, 48);
         }},
        {"white made clear", [&](Group2D&) { pic->Transparent(1); }},
        {"child removed", [](Group2D& g) { g.Remove(0); }},
        {"group turned", [](Group2D& g) { g.Rotation = 0.5; }},
    };
    for (const auto& [name, change] : changes) {
        pic = detailedPicture();
        auto g = makeGroup();
        frames(*g, 50.5, 40.5, true, false);  // kept
        change(*g);
        const QImage kept = frames(*g, 50.5, 40.5, true, false, 1);
        const QImage direct = frames(*g, 50.5, 40.5, false, false, 1);
        EXPECT_LE(largestDifference(direct, kept), kRounding) << name;
    }
}

TEST_F(KeptShapes, ClipsTransformsAndDeviceEdgesAsTheDirectDrawing)
{
    auto big = box<OvalShape>(140, 60);
    big->Fill = 60;
    big->FillColor = Color(0, 120, 200);
    big->Border = 100;
    big->BorderWidth = 3;
    big->Rotation = 0.2;

    // Through a clipped part of a picture, reaching past its edges.
    auto clipped = [&](bool keeping) {
        setShapeKeeping(keeping);
        Picture pic(100, 80);
        for (int f = 0; f < 3; ++f) {
            pic.Graphics().ForeColor = Color(255, 255, 255);
            pic.Graphics().FillRect(0, 0, 100, 80);
            auto part = pic.Graphics().Clip(10, 5, 70, 60);
            part->DrawObject(big, 5.5, 70.25);
        }
        pic.Graphics().end();
        return pic.toQImage();
    };
    EXPECT_LE(largestDifference(clipped(false), clipped(true)), kRounding);

    // Through a borrowed painter that scales and turns.
    auto borrowed = [&](bool keeping) {
        setShapeKeeping(keeping);
        QImage im(100, 80, QImage::Format_RGB32);
        for (int f = 0; f < 3; ++f) {
            im.fill(Qt::white);
            QPainter p(&im);
            p.translate(50, 40);
            p.scale(0.6, 0.45);
            p.rotate(12);
            Graphics g(p);
            g.DrawObject(big, -3.3, 2.2);
        }
        return im;
    };
    EXPECT_LE(largestDifference(borrowed(false), borrowed(true)), kRounding);

    // A device that is no raster image is drawn on directly, and keeps nothing.
    setShapeKeeping(true);
    const std::size_t before = keptShapeBytes();
    QPicture recording;
    {
        Graphics g(&recording);
        for (int f = 0; f < 3; ++f) g.DrawObject(big, 50, 40);
    }
    EXPECT_EQ(keptShapeBytes(), before);
    QImage replay(100, 80, QImage::Format_RGB32);
    replay.fill(Qt::white);
    QPainter(&replay).drawPicture(0, 0, recording);
    EXPECT_NE(replay.pixel(50, 40), qRgb(255, 255, 255));
}

// The kept picture of a drawing serves every drawing that differs from it by a shift of whole pixels (on the
// device, or inside the shape: its place, a figure's points, a group's origin), with the pixels of the direct
// drawing; a shift by a fraction of a pixel, a turned frame moved about or a large drawing cut by the device's
// edge draws its own.
TEST_F(KeptShapes, DrawingsShiftedByWholePixelsShareOnePicture)
{
    const auto drawn = [](const Object2D& shape, double x, double y, bool keeping) {
        setShapeKeeping(keeping);
        Picture pic(QImage(220, 160, QImage::Format_RGB32));
        pic.mutableImage().fill(Qt::white);
        pic.Graphics().DrawObject(shape, x, y);
        pic.Graphics().end();
        setShapeKeeping(true);
        return pic.toQImage();
    };
    // Draws `other` after `first` and tells whether it needed a picture of its own; its pixels are checked.
    const auto ownPicture = [&](const Object2D& first, double x1, double y1, const Object2D& other, double x2,
                                double y2, const char* name) {
        drawn(first, x1, y1, true);
        const std::uint64_t before = keptShapesDrawn();
        const QImage kept = drawn(other, x2, y2, true);
        const bool own = keptShapesDrawn() != before;
        EXPECT_LE(largestDifference(drawn(other, x2, y2, false), kept), kRounding) << name;
        return own;
    };

    for (const Scene& s : scenes()) {
        const Object2DPtr a = s.make(), b = a->Clone(), c = a->Clone();  // copies share their pictures
        EXPECT_FALSE(ownPicture(*a, s.x, s.y, *b, s.x + 97, s.y + 41, s.name)) << s.name << ": moved on the device";
        EXPECT_TRUE(ownPicture(*a, s.x, s.y, *c, s.x + 97.5, s.y + 41, s.name)) << s.name << ": half a pixel";
    }

    // Inside the shape: a figure's points and a group's origin moved by whole pixels.
    const auto figure = [](double dx, double dy) {
        auto g = std::make_shared<Group2D>();
        g->X = 3;
        auto f = std::make_shared<FigureShape>();
        f->AddLine(float(10 + dx), float(10 + dy), float(70 + dx), float(20 + dy));
        f->AddLine(float(70 + dx), float(20 + dy), float(30 + dx), float(60 + dy));
        f->Fill = 70;
        f->Border = 100;
        f->BorderWidth = 2;
        g->Append(f);
        auto t = std::make_shared<StringShape>(QStringLiteral("abc"));
        t->X = 40 + dx;
        t->Y = 30 + dy;
        g->Append(t);
        return g;
    };
    EXPECT_FALSE(ownPicture(*figure(0, 0), 0.25, 0.5, *figure(60, 37), 0.25, 0.5, "figure's points"));
    const auto origin = figure(0, 0);
    origin->X = 45;
    origin->Y = 12;
    EXPECT_FALSE(ownPicture(*figure(0, 0), 0.25, 0.5, *origin, 0.25, 0.5, "group's origin"));
    EXPECT_TRUE(ownPicture(*figure(0, 0), 0.25, 0.5, *figure(60.5, 37), 0.25, 0.5, "figure's points by half"));

    // A turned group's origin turns what it holds about another point: a child moved against it is no shift.
    const auto turned = [](double gx, double cx) {
        auto g = std::make_shared<Group2D>();
        g->Rotation = 0.5;
        g->X = gx;
        g->Append(box<RectShape>(40, 10, cx, 0));
        return g;
    };
    EXPECT_TRUE(ownPicture(*turned(0, 30), 60, 60, *turned(30, 0), 60, 60, "turned group"));

    // A small shape the device's edges cut (right or left, as at the edge of a zoomed view) is drawn whole, and so
    // shares its picture; a large one mostly outside draws only what shows, on its own.
    const Object2DPtr whole = scenes()[0].make(), right = scenes()[0].make(), left = scenes()[0].make();
    EXPECT_FALSE(ownPicture(*whole, 50, 50, *right, 210, 50, "cut by the right edge"));
    EXPECT_FALSE(ownPicture(*whole, 50, 50, *left, 3, 50, "cut by the left edge"));
    const auto wide = [] {
        auto r = box<RectShape>(900, 90);
        r->FillColor = Color(30, 160, 90);
        r->Fill = 70;
        r->Border = 100;
        r->BorderWidth = 3;
        return r;
    };
    const Object2DPtr wideShown = wide(), wideCut = wide();
    EXPECT_TRUE(ownPicture(*wideShown, 110, 80, *wideCut, 440, 80, "large and cut"));
}

TEST_F(KeptShapes, TheBudgetFollowsWhatAPaintingLaysDownAndCopiesStartWithoutAPicture)
{
    const std::size_t budget = keptShapeBudget();
    setKeptShapeBudget(40 * 1024);
    // Three sets of 30 shapes, each more than the budget set.
    std::vector<std::vector<Object2DPtr>> sets(3);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 30; ++i) {
            auto r = box<RoundRectShape>(40, 30);
            r->CornerWidth = r->CornerHeight = 8;
            r->FillColor = Color(i * 8, 100 + k * 40, 200 - i * 5);
            sets[size_t(k)].push_back(r);
        }
    Picture direct(100, 100), kept(100, 100);
    setShapeKeeping(false);
    for (const auto& s : sets[0]) direct.Graphics().DrawObject(s, 50.5, 50.5);
    direct.Graphics().end();
    setShapeKeeping(true);
    const auto frame = [&](const std::vector<Object2DPtr>& shapes) {
        kept.Graphics().ForeColor = Color(255, 255, 255);
        kept.Graphics().FillRect(0, 0, 100, 100);
        for (const auto& s : shapes) kept.Graphics().DrawObject(s, 50.5, 50.5);
        kept.Graphics().end();
    };
    const std::size_t before = keptShapeBytes();
    frame(sets[0]);
    const std::size_t one = keptShapeBytes() - before;
    ASSERT_GT(one, std::size_t(40 * 1024));
    // A frame's pictures are all kept, not dropped one by one for the next frame to make again.
    frame(sets[0]);
    EXPECT_EQ(keptShapeBytes() - before, one);
    EXPECT_LE(largestDifference(direct.toQImage(), kept.toQImage()), kRounding);
    // Shapes no longer drawn go once the pictures pass twice what a painting lays down.
    for (int f = 0; f < 3; ++f) frame(sets[1]);
    for (int f = 0; f < 3; ++f) frame(sets[2]);
    EXPECT_LE(keptShapeBytes(), before + 2 * one);
    EXPECT_GE(keptShapeBytes(), one);
    setKeptShapeBudget(budget);

    // A copy changed after the original was kept draws itself, and the original still draws as it was.
    auto original = box<RectShape>(30, 30);
    original->FillColor = Color(0, 200, 0);
    frames(*original, 50, 50, true, false);
    auto copy = std::static_pointer_cast<RectShape>(original->Clone());
    copy->FillColor = Color(200, 0, 0);
    EXPECT_EQ(frames(*copy, 50, 50, true, false).pixel(50, 50), qRgb(200, 0, 0));
    EXPECT_EQ(frames(*original, 50, 50, true, false).pixel(50, 50), qRgb(0, 200, 0));
}

}  // namespace
