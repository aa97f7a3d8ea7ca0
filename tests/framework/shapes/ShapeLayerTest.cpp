// A layer of shapes kept between frames (ShapeLayer.h): frame after frame, and after any change of a shape, of
// their order or of their number, the pixels are those of the direct drawing up to the rounding of the blends;
// an unchanged frame lays the layer down as kept, a change draws again only where it shows, and whatever the
// layer cannot stand for is drawn straight.

#include "framework/core/Heap.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/shapes/ShapeLayer.h"
#include "framework/shapes/Shapes.h"

#include "ShapeTestTools.h"
#include "support/OuvriersTenus.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <QThreadPool>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using namespace fw;
using shapetest::box;
using shapetest::largestDifference;

// Translucent shapes blended onto a clear layer, then the layer onto the page: a level or so per blend.
constexpr int kRounding = 3;


// Overlapping translucent shapes of several kinds, each at its place.
struct Scene {
    std::vector<std::pair<Object2DPtr, QPointF>> shapes;

    Scene()
    {
        for (int i = 0; i < 12; ++i) {
            Object2DPtr s;
            switch (i % 3) {
            case 0: {
                auto r = box<RoundRectShape>(50, 30);
                r->CornerWidth = r->CornerHeight = 10;
                r->Border = 100;
                r->BorderWidth = 2;
                s = r;
                break;
            }
            case 1: s = box<OvalShape>(40, 26); break;
            default: {
                auto t = std::make_shared<StringShape>(QStringLiteral("note %1").arg(i));
                t->TextSize = 14;
                s = t;
                break;
            }
            }
            s->Fill = 60;
            s->FillColor = Color(40 + i * 15, 180 - i * 10, 90);
            shapes.push_back({s, QPointF(30.5 + (i * 37) % 140, 25.25 + (i * 23) % 110)});
        }
    }
    void draw(Graphics& g) const
    {
        for (const auto& [s, at] : shapes) g.DrawObject(s, at.x(), at.y());
    }
};

// One frame onto a page with a band of colour under the layer, through `layer` or straight.
QImage frame(Picture& page, const Scene& scene, ShapeLayer* layer)
{
    Graphics& g = page.Graphics();
    g.ForeColor = Color(255, 255, 255);
    g.FillRect(0, 0, page.Width(), page.Height());
    g.ForeColor = Color(250, 220, 40);
    g.FillRect(0, 60, page.Width(), 40);
    if (layer) layer->paint(g, [&](Graphics& on) { scene.draw(on); });
    else scene.draw(g);
    g.end();
    return page.toQImage();
}

// `count` rectangles of about `size`, each of its own colour (no two share a picture), spread from `from` over
// `span`; a border of `border` where it is given.
std::unique_ptr<Scene> boxes(int colour, int count, QSize size, QPoint from, QSize span, int border = -1)
{
    auto s = std::make_unique<Scene>();
    s->shapes.clear();
    for (int i = 0; i < count; ++i) {
        auto o = box<RectShape>(size.width() + i % 7, size.height() + i % 5);
        o->Fill = 60;
        o->FillColor = Color(colour, i % 250, 250 - i % 250);
        if (border >= 0) o->Border = border;
        s->shapes.push_back({o, QPointF(from.x() + (i * 37) % span.width(), from.y() + (i * 23) % span.height())});
    }
    return s;
}

class ShapeLayers : public ::testing::Test {
protected:
    void TearDown() override { setShapeKeeping(true); }
};

TEST_F(ShapeLayers, FramesAndChangesMatchTheDirectDrawingAndRedrawOnlyWhatChanged)
{
    Scene scene;
    Picture page(200, 160), reference(200, 160);
    ShapeLayer layer;
    EXPECT_LE(largestDifference(frame(page, scene, &layer), frame(reference, scene, nullptr)), kRounding);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Redrawn);
    EXPECT_LE(largestDifference(frame(page, scene, &layer), frame(reference, scene, nullptr)), kRounding);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Kept);

    using Change = std::function<QRect(Scene&)>;  // the change, and the pixels it may touch at most
    const std::pair<const char*, Change> changes[] = {
        {"a shape moved",
         [](Scene& s) {
             s.shapes[4].second += QPointF(6, 3);
             return QRect(0, 0, 200, 160);
         }},
        {"a colour changed",
         [](Scene& s) {
             s.shapes[7].first->FillColor = Color(200, 20, 20);
             return QRect(0, 0, 200, 160);
         }},
        {"a shape added",
         [](Scene& s) {
             auto o = box<OvalShape>(20, 20);
             o->FillColor = Color(0, 0, 200);
             o->Fill = 50;
             s.shapes.insert(s.shapes.begin() + 5, {o, QPointF(100, 80)});
             return QRect(88, 68, 24, 24);
         }},
        {"a shape removed", [](Scene& s) {
             s.shapes.erase(s.shapes.begin() + 2);
             return QRect(0, 0, 200, 160);
         }},
        {"two shapes swapped", [](Scene& s) {
             std::swap(s.shapes[0], s.shapes[1]);
             return QRect(0, 0, 200, 160);
         }},
    };
    for (const auto& [name, change] : changes) {
        const QRect most = change(scene);
        EXPECT_LE(largestDifference(frame(page, scene, &layer), frame(reference, scene, nullptr)), kRounding)
            << name;
        EXPECT_EQ(layer.last(), ShapeLayer::Last::Redrawn) << name;
        EXPECT_TRUE(most.contains(layer.lastRedrawn())) << name;
        EXPECT_LT(layer.lastRedrawn().width() * layer.lastRedrawn().height(), 200 * 160 / 2) << name;
        frame(page, scene, &layer);
        EXPECT_EQ(layer.last(), ShapeLayer::Last::Kept) << name;
    }
}

// The storage of the next frame made between paints, in steps (a deadline already passed each time), after the
// layer's first frame: the next frames, of other drawings (another slide, more of them) and then the same again,
// are those of a layer that made none, to the bit; once made, nothing is left to make until a paint leaves some.
TEST_F(ShapeLayers, StorageMadeBetweenPaintsLeavesTheFramesAsTheyWere)
{
    Scene first, second;
    for (int i = 0; i < 150; ++i) {
        auto o = box<OvalShape>(14 + i % 5, 10 + i % 3);
        o->Fill = 50;
        o->FillColor = Color(20 + i, 200 - i, 60);
        o->Border = 100;
        (i < 80 ? first : second).shapes.push_back({o, QPointF(6 + (i * 31) % 180, 5 + (i * 19) % 150)});
    }
    Picture page(200, 160), plain(200, 160), reference(200, 160);
    ShapeLayer prepared, layer;
    const QImage firstFrame = frame(page, first, &prepared);
    EXPECT_EQ(largestDifference(firstFrame, frame(plain, first, &layer)), 0);
    EXPECT_FALSE(prepared.nextPrepared());
    int steps = 0;
    while (!prepared.prepareNext(std::chrono::steady_clock::now() - std::chrono::seconds(1))) ASSERT_LT(++steps, 1000);
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(prepared.nextPrepared());
    for (const Scene* scene : {&second, &second, &first}) {
        const QImage drawn = frame(page, *scene, &prepared);
        EXPECT_EQ(largestDifference(drawn, frame(plain, *scene, &layer)), 0);
        EXPECT_LE(largestDifference(drawn, frame(reference, *scene, nullptr)), kRounding);
        EXPECT_EQ(prepared.last(), layer.last());
        while (!prepared.prepareNext(std::chrono::steady_clock::now() + std::chrono::seconds(1))) {}
    }
    EXPECT_TRUE(prepared.nextPrepared());
}

// The heaps made ready between paints after a frame of many new pictures: the next frame of as many new
// pictures (another slide's) finds its memory's pages in (a few page faults where, taken fresh, it faulted in a
// page each 4 KiB), and its pixels are those of a layer whose heaps were not made ready, to the bit, and of the
// direct drawing up to the rounding.
TEST_F(ShapeLayers, HeapsMadeReadyBetweenPaintsGiveTheNextNewPicturesTheirPagesAndTheSamePixels)
{
    growHeapsInLargeSteps();
    const auto scene = [](int colour) { return boxes(colour, 300, {60, 40}, {40, 30}, {560, 420}, 100); };
    const auto firstScene = scene(10), secondScene = scene(200);
    const Scene &first = *firstScene, &second = *secondScene;
    Picture page(640, 480), plain(640, 480), reference(640, 480);
    ShapeLayer layer;
    frame(page, first, &layer);
    while (!layer.prepareNext(std::chrono::steady_clock::now() + std::chrono::seconds(1))) {}
    EXPECT_TRUE(layer.nextPrepared());
    const auto faults = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt;
    };
    const std::uint64_t fresh = detail::picturesOnFreshMemory();
    const long before = faults();
    const QImage drawn = frame(page, second, &layer);
    const long faulted = faults() - before;
    EXPECT_GE(detail::picturesOnFreshMemory() - fresh, 250u) << "the pictures took memory from the heaps";
    // Some 300 pictures of 10 KB: 750 pages taken fresh. The count is the process's: on a busy machine the
    // pictures are drawn on other workers than the last frame's, whose heaps fault their first pages too (up to
    // some 300 measured beside stress-ng).
#if !defined(__SANITIZE_ADDRESS__)
    if (heapsGrowInLargeSteps()) {
        EXPECT_LT(faulted, 400) << "page faults while the new pictures were drawn";
    }
#endif
    EXPECT_FALSE(layer.nextPrepared()) << "the memory made ready was taken";
    // The kept pictures of the frames before gone, then a layer that made nothing ready.
    setShapeKeeping(false);
    const QImage direct = frame(reference, second, nullptr);
    setShapeKeeping(true);
    ShapeLayer unprepared;
    EXPECT_EQ(largestDifference(drawn, frame(plain, second, &unprepared)), 0);
    EXPECT_LE(largestDifference(drawn, direct), kRounding);
}

// A new slide after one of many shapes: the pictures of the shapes gone leave the shared table in the new frame
// but are let go between paints (prepareNext), where their frees take no time of the frame; what shows is the
// same as with nothing kept.
TEST_F(ShapeLayers, PicturesOfTheShapesGoneGoBetweenPaintsNotInTheNextFrame)
{
    growHeapsInLargeSteps();
    const auto scene = [](int colour) { return boxes(colour, 300, {30, 20}, {20, 15}, {560, 420}); };
    Picture page(640, 480), reference(640, 480);
    ShapeLayer layer;
    auto first = scene(10);
    frame(page, *first, &layer);
    while (!layer.prepareNext(std::chrono::steady_clock::now() + std::chrono::seconds(1))) {}
    ASSERT_TRUE(detail::pictureMemoryPrepared());
    // The slide left: its shapes go as the next one is chosen.
    first.reset();
    const auto second = scene(200);
    const QImage drawn = frame(page, *second, &layer);
    EXPECT_FALSE(detail::sweptLooksGone()) << "the pictures of the shapes gone wait until after the frame";
    EXPECT_FALSE(layer.nextPrepared());
    int steps = 0;
    while (!layer.prepareNext(std::chrono::steady_clock::now() - std::chrono::seconds(1))) ASSERT_LT(++steps, 1000);
    EXPECT_GT(steps, 1) << "let go in steps";
    EXPECT_TRUE(detail::sweptLooksGone());
    // A sweep of its own (a project closed) lets go at once whatever waits.
    auto third = scene(120);
    frame(page, *third, &layer);
    third.reset();
    frame(page, *second, &layer);
    detail::sweepLooks();
    EXPECT_TRUE(detail::sweptLooksGone());
    setShapeKeeping(false);
    const QImage direct = frame(reference, *second, nullptr);
    setShapeKeeping(true);
    EXPECT_LE(largestDifference(drawn, direct), kRounding);
}

// Frames drawn ahead (the neighbours of the slide shown) fill the kept pictures' budget, each made one's pictures
// going before the slide shown's; between paints room is made for a frame of new pictures as large as the last
// ones, the slide shown's pictures kept first: the next slide's frame lets none of them go on its way (the slide
// shown again draws no picture), and the pixels are those of the direct drawing.
TEST_F(ShapeLayers, RoomMadeBetweenPaintsKeepsTheShownPicturesThroughTheNextNewFrame)
{
    const auto scene = [](int colour) { return boxes(colour, 200, {90, 70}, {20, 15}, {520, 380}); };
    const std::size_t budget = keptShapeBudget();
    setKeptShapeBudget(0);  // what the screen needs, twice
    const auto shown = scene(10), next = scene(160);
    const std::unique_ptr<Scene> ahead[] = {scene(60), scene(110)};
    Picture page(640, 480), reference(640, 480);
    // The last paintings' largest is this slide's (the frames of the tests before forgotten).
    for (int i = 0; i < 8; ++i) {
        ShapeLayer fresh;
        frame(page, *shown, &fresh);
    }
    ShapeLayer layer;
    frame(page, *shown, &layer);
    while (!layer.prepareNext(std::chrono::steady_clock::now() + std::chrono::seconds(1), false)) {}
    // Two neighbours drawn ahead, each of as many bytes of pictures as the shown ones: the budget full.
    ShapeLayerAhead neighbours[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(neighbours[i].start(layer));
        neighbours[i].record([&](Graphics& g) { ahead[i]->draw(g); });
        while (!neighbours[i].step(std::chrono::seconds(1))) ASSERT_FALSE(neighbours[i].failed());
    }
    EXPECT_TRUE(layer.nextPrepared(false));
    EXPECT_FALSE(layer.nextPrepared()) << "no room for a frame of new pictures";
    const std::size_t full = keptShapeBytes();
    while (!layer.prepareNext(std::chrono::steady_clock::now() + std::chrono::seconds(1))) {}
    EXPECT_TRUE(layer.nextPrepared());
    EXPECT_LE(keptShapeBytes(), full / 2 + full / 8) << "the neighbours' pictures went";

    const QImage drawn = frame(page, *next, &layer);
    // The shared pictures of those that went let go too: what the shown slide's shapes keep is theirs.
    detail::sweepLooks();
    const std::uint64_t drawnBefore = keptShapesDrawn();
    ShapeLayer again;
    frame(reference, *shown, &again);
    EXPECT_EQ(keptShapesDrawn(), drawnBefore) << "the shown slide's pictures went while the next one was drawn";
    setShapeKeeping(false);
    const QImage direct = frame(reference, *next, nullptr);
    setShapeKeeping(true);
    EXPECT_LE(largestDifference(drawn, direct), kRounding);
    setKeptShapeBudget(budget);
}

// The layer lays its kept pictures down itself where it draws again (a new slide, a change of many drawings, of a
// few): the pixels the painter gives laying the same pictures down clipped the same way, to the bit.
TEST_F(ShapeLayers, WhatIsDrawnAgainIsThePaintersLayingDownOfThePictures)
{
    Scene scene;
    // More drawings than a change is drawn rectangle by rectangle for, sharing looks a whole pixel apart.
    for (int i = 0; i < 70; ++i) {
        auto o = box<OvalShape>(18 + i % 3, 12);
        o->Fill = 45;
        o->FillColor = Color(30 + i, 90, 200 - i);
        o->Border = 100;
        scene.shapes.push_back({o, QPointF(8 + (i * 29) % 180, 6 + (i * 17) % 150)});
    }
    Picture page(200, 160), reference(200, 160);
    // The layer as the painter would lay it down: the pictures of a clear picture of the device's size, drawn in
    // order, then laid on the page.
    const auto painters = [&] {
        QImage layer(200, 160, QImage::Format_ARGB32_Premultiplied);
        const QImage like = page.toQImage();
        layer.setDotsPerMeterX(like.dotsPerMeterX());
        layer.setDotsPerMeterY(like.dotsPerMeterY());
        layer.fill(Qt::transparent);
        {
            Graphics g(&layer);
            scene.draw(g);
        }
        Graphics& g = reference.Graphics();
        g.ForeColor = Color(255, 255, 255);
        g.FillRect(0, 0, reference.Width(), reference.Height());
        g.ForeColor = Color(250, 220, 40);
        g.FillRect(0, 60, reference.Width(), 40);
        g.painter().drawImage(QPoint(0, 0), layer);
        g.end();
        return reference.toQImage();
    };
    ShapeLayer layer;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the first frame", [] {}},
        {"every drawing moved, by whole pixels and by less",
         [&] {
             for (std::size_t i = 0; i < scene.shapes.size(); ++i)
                 scene.shapes[i].second += i % 2 ? QPointF(3, -2) : QPointF(1.5, 0.25);
         }},
        {"a few drawings changed",
         [&] {
             scene.shapes[3].second += QPointF(4, 4);
             scene.shapes[40].first->FillColor = Color(200, 30, 30);
             scene.shapes[60].second += QPointF(-30, 12);
         }},
    };
    for (const auto& [name, change] : changes) {
        change();
        const QImage drawn = frame(page, scene, &layer);
        EXPECT_EQ(layer.last(), ShapeLayer::Last::Redrawn) << name;
        EXPECT_EQ(largestDifference(drawn, painters()), 0) << name;
        EXPECT_LE(largestDifference(drawn, frame(reference, scene, nullptr)), kRounding) << name;
    }
}

// Groups changed in place in each way an edit changes one (a child's property, a child added, removed, replaced
// or moved in the order, a nested group's child, the group's own place, turn and scale, its text), frame after
// frame and several at once: the layer shows what a fresh layer draws, to the bit, and the direct drawing.
TEST_F(ShapeLayers, GroupsChangedInPlaceShowAsAFreshDrawingOfThem)
{
    struct Annotation {
        std::shared_ptr<Group2D> group, inner;
        std::shared_ptr<RectShape> frame;
        std::shared_ptr<StringShape> text;
        std::shared_ptr<OvalShape> dot;
    };
    std::vector<Annotation> annotations;
    for (int i = 0; i < 9; ++i) {
        Annotation a;
        a.group = std::make_shared<Group2D>();
        a.group->X = 25 + (i % 3) * 60;
        a.group->Y = 25 + (i / 3) * 50;
        a.frame = box<RectShape>(44, 28);
        a.frame->Fill = 55;
        a.frame->FillColor = Color(60 + 20 * i, 120, 200 - 15 * i);
        a.frame->Border = 100;
        a.frame->BorderWidth = 2;
        a.text = std::make_shared<StringShape>(QStringLiteral("n%1").arg(i));
        a.text->TextSize = 12;
        a.inner = std::make_shared<Group2D>();
        a.inner->X = 14;
        a.inner->Y = -9;
        a.dot = box<OvalShape>(10, 8);
        a.dot->Fill = 70;
        a.dot->FillColor = Color(220, 60, 40);
        a.inner->Append(a.dot);
        a.group->Append(a.frame);
        a.group->Append(a.text);
        a.group->Append(a.inner);
        annotations.push_back(a);
    }
    const auto draw = [&](Graphics& g) {
        for (const Annotation& a : annotations) g.DrawObject(*a.group, 0.5, 0.25);
    };
    const auto shown = [&](Picture& page, ShapeLayer* layer) {
        Graphics& g = page.Graphics();
        g.ForeColor = Color(255, 255, 255);
        g.FillRect(0, 0, page.Width(), page.Height());
        if (layer) layer->paint(g, draw);
        else draw(g);
        g.end();
        return page.toQImage();
    };
    Picture page(200, 160), fresh(200, 160), reference(200, 160);
    ShapeLayer layer;
    shown(page, &layer);
    shown(page, &layer);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Kept);

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a child's colour", [&] { annotations[1].frame->FillColor = Color(10, 200, 10); }},
        {"a child's size", [&] { annotations[2].frame->Width = 30; }},
        {"a child's place", [&] { annotations[3].text->X += 3; }},
        {"a child's opacity and outline",
         [&] {
             annotations[4].frame->Fill = 20;
             annotations[4].frame->BorderWidth = 3;
         }},
        {"a text", [&] { annotations[5].text->Text = QStringLiteral("changed"); }},
        {"a nested group's child", [&] { annotations[6].dot->Width = 16; }},
        {"a nested group's place", [&] { annotations[6].inner->Y += 4; }},
        {"a child added", [&] { annotations[7].group->Append(box<OvalShape>(6, 6, -10, 8)); }},
        {"a child removed", [&] { annotations[7].group->Remove(0); }},
        {"a child replaced",
         [&] {
             auto round = box<RoundRectShape>(40, 26);
             round->CornerWidth = round->CornerHeight = 8;
             round->FillColor = Color(90, 20, 160);
             round->Fill = 60;
             annotations[8].group->Remove(annotations[8].frame);
             annotations[8].group->Insert(0, round);
         }},
        {"the children's order",
         [&] {
             annotations[0].group->Remove(annotations[0].text);
             annotations[0].group->Insert(0, annotations[0].text);
         }},
        {"a group moved by a whole pixel and by less",
         [&] {
             annotations[1].group->X += 1;
             annotations[2].group->Y += 0.5;
         }},
        {"a group turned and scaled",
         [&] {
             annotations[3].group->Rotation = 0.3;
             annotations[4].group->Scale = 1.25;
         }},
        {"the same child shared by two groups, changed",
         [&] {
             annotations[5].group->Append(annotations[0].dot);
             annotations[0].dot->FillColor = Color(0, 0, 0);
         }},
        {"several groups at once",
         [&] {
             for (Annotation& a : annotations) a.frame->FillColor = Color(200, 200, 20);
             annotations[8].text->TextSize = 16;
         }},
        {"a group emptied", [&] { annotations[2].group->Clear(); }},
        {"nothing", [] {}},
    };
    for (const auto& [name, change] : changes) {
        change();
        const QImage drawn = shown(page, &layer);
        // A fresh layer, with no picture kept from before.
        setShapeKeeping(false);
        setShapeKeeping(true);
        ShapeLayer first;
        EXPECT_EQ(largestDifference(drawn, shown(fresh, &first)), 0) << name;
        EXPECT_LE(largestDifference(drawn, shown(reference, nullptr)), kRounding) << name;
        // And the frame after, nothing changed.
        EXPECT_EQ(largestDifference(shown(page, &layer), drawn), 0) << name;
        EXPECT_EQ(layer.last(), ShapeLayer::Last::Kept) << name;
    }
}

// A layer used inside another one's painter is drawn by the outer layer, in the order it recorded: the shapes
// after it keep their own pictures.
TEST_F(ShapeLayers, ALayerInsideAnotherIsDrawnInItsOrder)
{
    Scene scene;
    ShapeLayer outer, inner;
    const auto some = [&](Graphics& g, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            g.DrawObject(scene.shapes[i].first, scene.shapes[i].second.x(), scene.shapes[i].second.y());
    };
    const auto nested = [&](Graphics& g) {
        some(g, 0, 4);
        inner.paint(g, [&](Graphics& on) { some(on, 4, 8); });
        some(g, 8, scene.shapes.size());
    };
    Picture page(200, 160);
    const auto drawn = [&](bool layered) {
        Graphics& g = page.Graphics();
        g.ForeColor = Color(255, 255, 255);
        g.FillRect(0, 0, page.Width(), page.Height());
        if (layered) outer.paint(g, nested);
        else nested(g);
        g.end();
        return page.toQImage();
    };
    for (int f = 0; f < 3; ++f) {
        if (f == 2) scene.shapes[9].first->FillColor = Color(200, 0, 0);
        const QImage layered = drawn(true);
        EXPECT_NE(outer.last(), ShapeLayer::Last::Straight);
        EXPECT_LE(largestDifference(layered, drawn(false)), kRounding) << "frame " << f;
    }
}

// The next scene drawn ahead (in parts and small steps) while the layer shows another: taken, it is the frame
// the layer would have drawn then, to the bit; what changed after it was drawn ahead is drawn again; a picture
// it needs that changed meanwhile, or anything but shapes, gives it up.
TEST_F(ShapeLayers, AFrameDrawnAheadIsTheFrameTheLayerWouldDrawThen)
{
    const Scene shown;
    Scene next;
    for (auto& [s, at] : next.shapes) {
        s = s->Clone();
        s->FillColor = Color(200 - s->FillColor.Red() / 2, 60, 150);
        at += QPointF(17.5, 9.25);
    }
    const auto half = [&](Graphics& g, bool first) {
        const std::size_t n = next.shapes.size();
        for (std::size_t i = first ? 0 : n / 2; i < (first ? n / 2 : n); ++i)
            g.DrawObject(next.shapes[i].first, next.shapes[i].second.x(), next.shapes[i].second.y());
    };
    Picture page(200, 160), then(200, 160), reference(200, 160);
    const auto ahead = [&](ShapeLayer& layer, ShapeLayerAhead& a) {
        EXPECT_TRUE(a.start(layer));
        a.record([&](Graphics& g) { half(g, true); });
        a.record([&](Graphics& g) { half(g, false); });
        int steps = 0;
        while (!a.ready() && !a.failed() && steps < 1000) {
            a.step(std::chrono::microseconds(1));
            ++steps;
        }
        return steps;
    };

    // Taken as drawn: laid down as kept, the pixels of the layer drawing the scene itself.
    ShapeLayer layer, drawnThen;
    frame(page, shown, &layer);
    frame(then, shown, &drawnThen);
    ShapeLayerAhead a;
    EXPECT_GT(ahead(layer, a), 2) << "drawn in several steps";
    ASSERT_TRUE(a.ready());
    EXPECT_TRUE(layer.take(a));
    const QImage taken = frame(page, next, &layer);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Kept);
    EXPECT_EQ(largestDifference(taken, frame(then, next, &drawnThen)), 0);
    EXPECT_EQ(drawnThen.last(), ShapeLayer::Last::Redrawn);
    EXPECT_LE(largestDifference(taken, frame(reference, next, nullptr)), kRounding);

    // A change after it was drawn ahead: drawn again where it shows.
    frame(page, shown, &layer);
    ahead(layer, a);
    ASSERT_TRUE(a.ready());
    next.shapes[3].second += QPointF(5, 4);
    EXPECT_TRUE(layer.take(a));
    EXPECT_LE(largestDifference(frame(page, next, &layer), frame(reference, next, nullptr)), kRounding);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Redrawn);
    EXPECT_LT(layer.lastRedrawn().width() * layer.lastRedrawn().height(), 200 * 160 / 2);

    // A shape drawn elsewhere before its picture was laid down: given up, the layer draws the scene itself.
    frame(page, shown, &layer);
    frame(reference, next, nullptr);  // their pictures made: nothing left to draw but to lay them down
    ASSERT_TRUE(a.start(layer));
    a.record([&](Graphics& g) { next.draw(g); });
    {
        Picture elsewhere(90, 70);
        Graphics& g = elsewhere.Graphics();
        for (const auto& [s, at] : next.shapes) g.DrawObject(s, at.x() - 3.5, at.y() - 1.5);
        g.end();
    }
    while (!a.ready() && !a.failed()) a.step(std::chrono::microseconds(50));
    EXPECT_TRUE(a.failed());
    EXPECT_FALSE(layer.take(a));
    EXPECT_LE(largestDifference(frame(page, next, &layer), frame(reference, next, nullptr)), kRounding);

    // Anything but shapes.
    ASSERT_TRUE(a.start(layer));
    a.record([&](Graphics& g) { g.FillRect(0, 0, 10, 10); });
    EXPECT_TRUE(a.failed());
    EXPECT_FALSE(a.step(std::chrono::microseconds(1000)));

    // A layer that has not painted through its picture has nothing to draw ahead for.
    ShapeLayer unused;
    EXPECT_FALSE(a.start(unused));
}

// A frame drawn ahead from twins of the shapes (built aside, as the plan builds a slide's groups at the zoom
// next to its own), then taken by a layer drawing the shapes themselves, which share their twins' pictures: laid
// down as kept, the pixels of the layer drawing those shapes from nothing, to the bit. Once the twins are gone, a
// change draws again from the shared pictures; a shape unlike its twin draws its own picture.
TEST_F(ShapeLayers, AFrameDrawnAheadFromTwinsIsTheFrameOfTheShapesThemselves)
{
    const Scene shown;
    // The scene one zoom step on: every shape larger, at its place scaled.
    Scene zoomed;
    for (auto& [s, at] : zoomed.shapes) {
        s = s->Clone();
        if (auto* r = dynamic_cast<RectShape*>(s.get())) {
            r->Width *= 1.25;
            r->Height *= 1.25;
        } else if (auto* t = dynamic_cast<StringShape*>(s.get())) t->TextSize *= 1.25;
        at = at * 1.25 - QPointF(12.5, 9.5);
    }
    const auto twinsOf = [](const Scene& scene) {
        Scene twins;
        twins.shapes.clear();
        for (const auto& [s, at] : scene.shapes) twins.shapes.emplace_back(s->Clone(), at);
        return twins;
    };
    const auto share = [](const Scene& scene, const Scene& twins) {
        for (std::size_t i = 0; i < scene.shapes.size(); ++i)
            scene.shapes[i].first->spriteSlot().share(twins.shapes[i].first->spriteSlot());
    };
    Picture page(200, 160), then(200, 160), reference(200, 160);
    const auto ahead = [&](ShapeLayer& layer, ShapeLayerAhead& a, const Scene& twins) {
        ASSERT_TRUE(a.start(layer));
        a.record([&](Graphics& g) { twins.draw(g); });
        while (!a.ready() && !a.failed()) a.step(std::chrono::microseconds(1));
        ASSERT_TRUE(a.ready());
    };

    ShapeLayer layer, drawnThen;
    frame(page, shown, &layer);
    frame(then, shown, &drawnThen);
    auto twins = std::make_unique<Scene>(twinsOf(zoomed));
    ShapeLayerAhead a;
    ASSERT_NO_FATAL_FAILURE(ahead(layer, a, *twins));
    const std::uint64_t drawn = keptShapesDrawn();
    EXPECT_TRUE(layer.take(a));
    share(zoomed, *twins);
    const QImage taken = frame(page, zoomed, &layer);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Kept);
    EXPECT_EQ(keptShapesDrawn(), drawn) << "no picture drawn for the shapes themselves";
    EXPECT_EQ(largestDifference(taken, frame(then, zoomed, &drawnThen)), 0);
    EXPECT_LE(largestDifference(taken, frame(reference, zoomed, nullptr)), kRounding);

    // The twins gone, a shape moved: drawn again from the pictures shared.
    twins.reset();
    zoomed.shapes[4].second += QPointF(6.5, 3);
    const std::uint64_t before = keptShapesDrawn();
    const QImage moved = frame(page, zoomed, &layer);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Redrawn);
    EXPECT_EQ(keptShapesDrawn() - before, 1u) << "only the moved shape draws its picture";
    EXPECT_EQ(largestDifference(moved, frame(then, zoomed, &drawnThen)), 0);
    EXPECT_LE(largestDifference(moved, frame(reference, zoomed, nullptr)), kRounding);

    // A twin unlike its shape (built before an edit): the shape's drawing is found changed and drawn anew.
    frame(page, shown, &layer);
    twins = std::make_unique<Scene>(twinsOf(zoomed));
    twins->shapes[7].first->FillColor = Color(0, 0, 200);
    ASSERT_NO_FATAL_FAILURE(ahead(layer, a, *twins));
    EXPECT_TRUE(layer.take(a));
    share(zoomed, *twins);
    const QImage edited = frame(page, zoomed, &layer);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Redrawn);
    EXPECT_EQ(largestDifference(edited, frame(then, zoomed, &drawnThen)), 0);
    EXPECT_LE(largestDifference(edited, frame(reference, zoomed, nullptr)), kRounding);
}

// Drawings that look alike (one style and size, whole pixels apart) in a frame drawn ahead take one picture, drawn
// once in the steps; a shape changed after it was recorded and before its picture was drawn is not drawn as it
// was: either way the layer then shows the shapes as they are, as a layer drawing them itself.
TEST_F(ShapeLayers, AFrameDrawnAheadOfLookalikesOrOfAShapeChangedSinceShowsTheShapesAsTheyAre)
{
    setShapeKeeping(false);  // no picture of an earlier test to share
    setShapeKeeping(true);
    const Scene shown;
    Scene alike;
    alike.shapes.clear();
    for (int i = 0; i < 40; ++i) {
        auto o = box<OvalShape>(22, 14);
        o->Fill = 55;
        o->FillColor = Color(30, 90, 200);
        o->Border = 100;
        alike.shapes.push_back({o, QPointF(20 + (i * 31) % 150, 16 + (i * 19) % 120)});
    }
    Picture page(200, 160), then(200, 160), reference(200, 160);
    const auto ahead = [&](ShapeLayer& layer, ShapeLayerAhead& a, const std::function<void()>& meanwhile) {
        EXPECT_TRUE(a.start(layer));
        a.record([&](Graphics& g) { alike.draw(g); });
        meanwhile();
        while (!a.ready() && !a.failed()) a.step(std::chrono::microseconds(1));
    };

    ShapeLayer layer, drawnThen;
    frame(page, shown, &layer);
    frame(then, shown, &drawnThen);
    ShapeLayerAhead a;
    const std::uint64_t before = keptShapesDrawn();
    ahead(layer, a, [] {});
    ASSERT_TRUE(a.ready());
    EXPECT_EQ(keptShapesDrawn() - before, 1u) << "one picture for the forty drawings";
    EXPECT_TRUE(layer.take(a));
    const QImage taken = frame(page, alike, &layer);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Kept);
    EXPECT_EQ(largestDifference(taken, frame(then, alike, &drawnThen)), 0);
    EXPECT_LE(largestDifference(taken, frame(reference, alike, nullptr)), kRounding);

    // One of them recolored between its recording and its picture: the layer shows it recolored.
    setShapeKeeping(false);
    setShapeKeeping(true);
    frame(page, shown, &layer);
    ahead(layer, a, [&] { alike.shapes[0].first->FillColor = Color(220, 40, 40); });
    if (a.ready()) layer.take(a);
    const QImage recolored = frame(page, alike, &layer);
    EXPECT_EQ(largestDifference(recolored, frame(then, alike, &drawnThen)), 0);
    EXPECT_LE(largestDifference(recolored, frame(reference, alike, nullptr)), kRounding);
}

TEST_F(ShapeLayers, WhatTheLayerCannotStandForIsDrawnStraight)
{
    Scene scene;
    ShapeLayer layer;
    Picture page(200, 160), reference(200, 160);

    // A painter that also draws something else than shapes.
    const auto mixed = [&](Graphics& g) {
        scene.draw(g);
        g.ForeColor = Color(0, 0, 0);
        g.FillRect(10, 10, 20, 20);
    };
    for (int f = 0; f < 2; ++f) {
        layer.paint(page.Graphics(), mixed);
        EXPECT_EQ(layer.last(), ShapeLayer::Last::Straight);
        mixed(reference.Graphics());
    }
    page.Graphics().end();
    reference.Graphics().end();
    EXPECT_LE(largestDifference(page.toQImage(), reference.toQImage()), kRounding);

    // Kept pictures off.
    setShapeKeeping(false);
    frame(page, scene, &layer);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Straight);
    setShapeKeeping(true);

    // A painter that scales.
    QImage scaled(200, 160, QImage::Format_RGB32);
    scaled.fill(Qt::white);
    {
        QPainter p(&scaled);
        p.scale(0.5, 0.5);
        Graphics g(p);
        layer.paint(g, [&](Graphics& on) { scene.draw(on); });
        EXPECT_EQ(layer.last(), ShapeLayer::Last::Straight);
    }
    EXPECT_NE(scaled.pixel(15, 12), qRgb(255, 255, 255));

    // A device that is no raster image.
    QPicture recording;
    {
        Graphics g(&recording);
        layer.paint(g, [&](Graphics& on) { scene.draw(on); });
        EXPECT_EQ(layer.last(), ShapeLayer::Last::Straight);
    }
    QImage replay(200, 160, QImage::Format_RGB32);
    replay.fill(Qt::white);
    QPainter(&replay).drawPicture(0, 0, recording);
    EXPECT_NE(replay.pixel(30, 25), qRgb(255, 255, 255));
}

// The kept picture laid down scaled about the device's corner stands for the frame the layer draws at that
// scale, up to the smoothing of the scale; the layer keeps what it kept, and without a kept picture nothing is laid.
TEST_F(ShapeLayers, TheKeptPictureScaledStandsForTheFrameAtThatScale)
{
    const auto draw = [](Graphics& g, double scale) {
        auto r = box<RectShape>(40 * scale, 20 * scale);
        r->Fill = 100;
        r->FillColor = Color(200, 40, 40);
        g.DrawObject(r, 50 * scale, 40 * scale);
    };
    ShapeLayer layer;
    Picture page(200, 160);
    page.Graphics().ForeColor = Color(255, 255, 255);
    page.Graphics().FillRect(0, 0, 200, 160);
    layer.paintScaled(page.Graphics(), 2.0);
    page.Graphics().end();
    EXPECT_EQ(page.toQImage().pixel(100, 80), qRgb(255, 255, 255)) << "nothing kept, nothing laid";
    EXPECT_FALSE(layer.holdsPicture());

    layer.paint(page.Graphics(), [&](Graphics& g) { draw(g, 1.0); });
    ASSERT_TRUE(layer.holdsPicture());
    Picture scaled(200, 160), exact(200, 160);
    for (Picture* p : {&scaled, &exact}) {
        p->Graphics().ForeColor = Color(255, 255, 255);
        p->Graphics().FillRect(0, 0, 200, 160);
    }
    layer.paintScaled(scaled.Graphics(), 2.0);
    draw(exact.Graphics(), 2.0);
    scaled.Graphics().end();
    exact.Graphics().end();
    const QImage a = scaled.toQImage(), b = exact.toQImage();
    // The inside and the outside alike; only the edges' pixels are smoothed.
    for (const QPoint at : {QPoint(100, 80), QPoint(65, 65), QPoint(135, 95), QPoint(20, 20), QPoint(180, 140)})
        EXPECT_EQ(a.pixel(at), b.pixel(at)) << at.x() << "," << at.y();
    // The next paint compares with what the layer kept: the same drawing is laid down as kept.
    layer.paint(page.Graphics(), [&](Graphics& g) { draw(g, 1.0); });
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Kept);
}

}  // namespace

namespace {

// A white page of 400 x 300 drawn by `draw`, through `layer` (null: straight).
QImage surPage(ShapeLayer* layer, const std::function<void(Graphics&)>& draw)
{
    Picture page(400, 300);
    Graphics& g = page.Graphics();
    g.ForeColor = Color(255, 255, 255);
    g.FillRect(0, 0, 400, 300);
    if (layer) layer->paint(g, draw);
    else draw(g);
    g.end();
    return page.toQImage();
}

// Shapes of every kind (groups of a box and a text, figures, curves, pictures with a mask, ovals, and copies lying
// a fraction of a pixel off their originals) in forty sizes each, at their places on a page of 400 x 300.
std::vector<std::pair<Object2DPtr, QPointF>> melange(int count = 240)
{
    auto image = std::make_shared<Picture>(24, 16);
    image->Graphics().ForeColor = Color(30, 120, 200);
    image->Graphics().FillRect(0, 0, 24, 16);
    image->Mask().Graphics().ForeColor = Color(255, 255, 255);
    image->Mask().Graphics().FillRect(4, 4, 12, 8);
    std::vector<std::pair<Object2DPtr, QPointF>> shapes;
    for (int i = 0; i < count; ++i) {
        // A copy lies a fraction of a pixel off its original, so that it draws a picture of its own.
        const QPointF at(4.25 + (i * 29) % 380 + (i % 6 == 5 ? 0.375 : 0), 6.5 + (i * 17) % 280);
        const int n = i / 6;  // each kind in forty sizes
        Object2DPtr s;
        switch (i % 6) {
        case 0: {
            auto g = std::make_shared<Group2D>();
            auto r = box<RoundRectShape>(20 + n, 20);
            r->CornerWidth = r->CornerHeight = 6;
            r->Border = 100;
            r->FillColor = Color(200, 60 + i % 90, 40);
            g->Append(r);
            auto t = std::make_shared<StringShape>(QStringLiteral("n° %1").arg(i));
            t->TextSize = 11;
            g->Append(t);
            s = g;
            break;
        }
        case 1: {
            auto f = std::make_shared<FigureShape>();
            f->AddLine(0, 0, 10 + n, 4);
            f->AddLine(10 + n, 4, 8, 18);
            f->AddLine(8, 18, 0, 0);
            f->FillColor = Color(40, 160, 90);
            f->Border = 100;
            s = f;
            break;
        }
        case 2: {
            auto c = std::make_shared<CurveShape>(0, 0, 10 + n, 12);
            c->Order = 2;
            c->ControlX(0) = 10;
            c->ControlY(0) = -14;
            c->ControlX(1) = 22;
            c->ControlY(1) = 24;
            c->Border = 100;
            c->BorderWidth = 2;
            s = c;
            break;
        }
        case 3: {
            auto p = std::make_shared<PixmapShape>(image);
            p->Width = 10 + n;
            p->Height = 16;
            s = p;
            break;
        }
        case 4: s = box<OvalShape>(8 + n, 12); break;
        default:
            // The copy of the shape before, drawn beside it.
            s = shapes.back().first->Clone();
            break;
        }
        s->Fill = 70;
        shapes.push_back({s, at});
    }
    return shapes;
}

}  // namespace

// A new slide's hundreds of pictures are drawn on several threads at once: the frame is the one a single thread
// draws, to the bit, and the direct drawing's up to the blends. The scene holds what must not be drawn twice at
// once: pictures that share one masked image (its composite is made at the first drawing), and shapes beside
// their copies (a copy's path is its own).
TEST_F(ShapeLayers, ManyNewPicturesDrawnOnSeveralThreadsAreTheOnesOneThreadDraws)
{
    const std::vector<std::pair<Object2DPtr, QPointF>> shapes = melange();
    const auto draw = [&](Graphics& g) {
        for (const auto& [s, at] : shapes) g.DrawObject(s, at.x(), at.y());
    };
    const auto onPage = [&](ShapeLayer* layer) { return surPage(layer, draw); };

    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    std::vector<const Object2D*> all;
    for (const auto& [s, at] : shapes) all.push_back(s.get());
    const QImage device = Picture(1, 1).toQImage();
    const auto onSeveral = [&] {
        // Nothing kept from before: every look is drawn here.
        setShapeKeeping(false);
        setShapeKeeping(true);
        const std::uint64_t before = keptShapesDrawn();
        // The texts' font engines looked for ahead on the pool's threads, as before a slide's first frame, while
        // the frame is drawn there.
        findTextEnginesAhead(all, &device);
        ShapeLayer several;
        const QImage frame = onPage(&several);
        EXPECT_GE(keptShapesDrawn() - before, 200u) << "the pictures were drawn, not taken from elsewhere";
        return frame;
    };
    // The pictures' memory taken before the threads start; then, as in the program, whose heaps grow in large
    // steps, taken by each thread as it draws.
    const QImage fromSeveral = onSeveral();
    growHeapsInLargeSteps();
    // A sanitizer's allocator takes no such setting: the threads then draw into memory taken beforehand, as above.
#ifndef __SANITIZE_ADDRESS__
    ASSERT_TRUE(heapsGrowInLargeSteps());
#endif
    const QImage fromSeveralOwnMemory = heapsGrowInLargeSteps() ? onSeveral() : fromSeveral;
    setShapeKeeping(false);
    const QImage direct = onPage(nullptr);
    setShapeKeeping(true);
    pool->setMaxThreadCount(1);
    ShapeLayer one;
    const QImage fromOne = onPage(&one);
    pool->setMaxThreadCount(threads);
    EXPECT_TRUE(fromSeveral == fromOne);
    EXPECT_TRUE(fromSeveralOwnMemory == fromOne);
    // A group's children blend in its picture first: one rounding more.
    EXPECT_LE(largestDifference(fromSeveral, direct), kRounding + 1);
}

// A frame's new pictures are drawn one after the other on one painter kept open: what one drawing leaves set on
// it (a font, a turn, a clip, an opacity) must not reach the next. Each picture is the one its shape draws alone.
TEST_F(ShapeLayers, PicturesDrawnInOneFrameAreThoseEachShapeDrawsAlone)
{
    auto image = std::make_shared<Picture>(20, 14);
    image->Graphics().ForeColor = Color(30, 120, 200);
    image->Graphics().FillRect(0, 0, 20, 14);
    image->Mask().Graphics().ForeColor = Color(160, 160, 160);
    image->Mask().Graphics().FillRect(3, 3, 12, 8);
    const auto text = [](const char* s, const char* font, double size) {
        auto t = std::make_shared<StringShape>(QString::fromUtf8(s));
        t->TextFont = QString::fromLatin1(font);
        t->TextSize = size;
        return t;
    };
    std::vector<Object2DPtr> shapes;
    {
        auto t = text("Fugue en ré", "Times", 15.5);
        t->Bold = t->Italic = true;
        t->Rotation = -0.4;
        t->Fill = 75;
        t->FillColor = Color(120, 20, 160);
        shapes.push_back(t);
    }
    shapes.push_back(text("note 12", "Arial", 11));
    {
        auto g = std::make_shared<Group2D>();
        auto o = box<OvalShape>(30, 18);
        o->Fill = 45;
        o->FillColor = Color(40, 40, 220);
        g->Append(o);
        auto u = text("A12 gjpqy", "Arial", 10);
        u->Underline = true;
        g->Append(u);
        g->Scale = 1.3;
        g->Rotation = 0.6;
        shapes.push_back(g);
    }
    {
        auto p = std::make_shared<PixmapShape>(image);
        p->Width = 30;
        p->Height = 21;
        p->Rotation = 0.3;
        p->Border = 100;
        p->BorderWidth = 2;
        shapes.push_back(p);
    }
    shapes.push_back(text("note 13", "Arial", 11));
    {
        auto c = std::make_shared<CurveShape>(-20, -10, 20, 10);
        c->Order = 2;
        c->ControlX(0) = -5;
        c->ControlY(0) = 25;
        c->ControlX(1) = 10;
        c->ControlY(1) = -25;
        c->Border = 80;
        c->BorderWidth = 3.5;
        shapes.push_back(c);
    }
    shapes.push_back(text("x", "", 0));
    const auto at = [](std::size_t i) { return QPointF(35.5 + double(i % 4) * 70, 30.25 + double(i / 4) * 60); };

    Picture together(300, 130), alone(300, 130);
    for (Picture* page : {&together, &alone}) {
        page->Graphics().ForeColor = Color(255, 255, 255);
        page->Graphics().FillRect(0, 0, 300, 130);
    }
    setShapeKeeping(false);
    setShapeKeeping(true);
    const std::uint64_t before = keptShapesDrawn();
    ShapeLayer frame;
    frame.paint(together.Graphics(), [&](Graphics& g) {
        for (std::size_t i = 0; i < shapes.size(); ++i) g.DrawObject(shapes[i], at(i).x(), at(i).y());
    });
    together.Graphics().end();
    EXPECT_EQ(keptShapesDrawn() - before, shapes.size()) << "every picture drawn in the one frame";
    // Each shape in a frame of its own, nothing kept from the others.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        setShapeKeeping(false);
        setShapeKeeping(true);
        ShapeLayer own;
        own.paint(alone.Graphics(), [&](Graphics& g) { g.DrawObject(shapes[i], at(i).x(), at(i).y()); });
        alone.Graphics().end();
    }
    EXPECT_TRUE(together.toQImage() == alone.toQImage());
    EXPECT_NE(together.toQImage(), Picture(300, 130).toQImage());
}

namespace {

// An oval that cannot say what it draws: a layer draws it straight.
class OvaleSansDescription : public OvalShape {
public:
    bool describe(ShapeKey&) const override { return false; }
};

}  // namespace

// A paint describes its drawings once the loop has run, on several threads: each frame, and after any change (a
// shape moved, a new slide whose every drawing changed, the kept pictures dropped between two frames, a shape
// drawn twice, a shape the loop lets go of at once, a shape that cannot describe itself), is the frame the
// descriptions of one thread make, to the bit, and says the same of what it did.
TEST_F(ShapeLayers, DrawingsDescribedOnSeveralThreadsMakeTheFramesOfOneThread)
{
    std::vector<std::pair<Object2DPtr, QPointF>> shapes = melange(480);
    bool deuxFois = false, passagere = false, sansDescription = false;
    const auto muette = box<OvaleSansDescription>(16, 16);
    const auto draw = [&](Graphics& g) {
        for (const auto& [s, at] : shapes) g.DrawObject(s, at.x(), at.y());
        if (deuxFois) g.DrawObject(shapes[7].first, 200.5, 150.25);
        if (passagere) {
            // Held by nothing once drawn.
            OvalShape o;
            o.Width = 30;
            o.Height = 18;
            o.Fill = 50;
            o.FillColor = Color(10, 40, 220);
            g.DrawObject(o, 120.5, 90.5);
        }
        if (sansDescription) g.DrawObject(muette, 60, 60);
    };
    const auto onPage = [&](ShapeLayer* layer) { return surPage(layer, draw); };
    ShapeLayer several, one;
    one.setDescribingThreads(1);
    const auto same = [&](const char* step) {
        const QImage a = onPage(&several), b = onPage(&one);
        EXPECT_TRUE(a == b) << step;
        EXPECT_EQ(several.last(), one.last()) << step;
        EXPECT_EQ(several.lastRedrawn(), one.lastRedrawn()) << step;
        return a;
    };
    setShapeKeeping(false);
    const QImage direct = onPage(nullptr);
    setShapeKeeping(true);
    EXPECT_LE(largestDifference(same("the first frame"), direct), kRounding + 1);
    same("the same frame again");
    EXPECT_EQ(several.last(), ShapeLayer::Last::Kept);

    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a shape moved", [&] { shapes[40].second += QPointF(3, 2); }},
        {"every shape moved, as on a new slide",
         [&] {
             for (auto& [s, at] : shapes) at += QPointF(0.5, 1.25);
         }},
        {"the kept pictures dropped, a shape moved",
         [&] {
             setShapeKeeping(false);
             setShapeKeeping(true);
             shapes[100].second += QPointF(-4, 1);
         }},
        {"a shape drawn twice", [&] { deuxFois = true; }},
        {"a shape held by nothing", [&] { passagere = true; }},
    };
    for (const auto& [name, change] : steps) {
        change();
        same(name);
        EXPECT_EQ(several.last(), ShapeLayer::Last::Redrawn) << name;
        same(name);
        EXPECT_EQ(several.last(), ShapeLayer::Last::Kept) << name;
    }
    sansDescription = true;
    setShapeKeeping(false);
    const QImage straight = onPage(nullptr);
    setShapeKeeping(true);
    // Drawn straight: each shape as it draws itself, its kept picture laid down where it has one.
    EXPECT_LE(largestDifference(same("a shape that cannot describe itself"), straight), kRounding + 1);
    EXPECT_EQ(several.last(), ShapeLayer::Last::Straight);
    // The layer, drawn straight once, takes the next frame it can stand for from nothing.
    sansDescription = false;
    same("after a frame drawn straight");
    EXPECT_EQ(several.last(), ShapeLayer::Last::Redrawn);
}

namespace {

// A slide of `count` annotations in a few looks (rounded boxes and ovals of two colours, lines), each at whole
// pixels from the others of its look, and a text of its own one in five: `decalage` moves every one by whole
// pixels, `teinte` recolours one in `une` of the boxes.
std::vector<std::pair<Object2DPtr, QPointF>> sosies(int count, int decalage, int teinte = 0, int une = 1)
{
    std::vector<std::pair<Object2DPtr, QPointF>> shapes;
    for (int i = 0; i < count; ++i) {
        const QPointF at(3.25 + (i * 31 + decalage) % 360, 5.5 + (i * 19 + decalage) % 270);
        Object2DPtr s;
        switch (i % 5) {
        case 0: {
            auto r = box<RoundRectShape>(26, 14);
            r->CornerWidth = r->CornerHeight = 6;
            r->Border = 100;
            r->FillColor = i % 2 ? Color(200, 60, 40) : Color(40, 90, 200);
            s = r;
            break;
        }
        case 1: s = box<OvalShape>(18, 12); break;
        case 2: {
            auto f = std::make_shared<FigureShape>();
            f->AddLine(0, 0, 14, 6);
            f->Border = 100;
            f->BorderWidth = 2;
            s = f;
            break;
        }
        case 3: {
            auto t = std::make_shared<StringShape>(QStringLiteral("a%1").arg(i));
            t->TextSize = 10;
            s = t;
            break;
        }
        default: s = box<RectShape>(12, 12); break;
        }
        s->Fill = 60;
        if (teinte && i % une == 0) s->FillColor = Color(teinte, 200, 255 - teinte);
        shapes.push_back({s, at});
    }
    return shapes;
}

}  // namespace

// A new slide's drawings that look as drawings kept before take those pictures where they are described, on
// several threads, and those that look as one another take the picture of the first of them once it is drawn,
// on several threads too: slide after slide, a slide recoloured, one shape moved a fraction, the kept pictures
// dropped, a slide left and come back to, the frame is the one a layer describing on one thread draws, to the
// bit, and the direct drawing's up to the blends.
TEST_F(ShapeLayers, ANewSlideOfLookalikesTakesItsPicturesOnSeveralThreadsAsOneThreadDoes)
{
    std::vector<std::pair<Object2DPtr, QPointF>> shapes;
    const auto draw = [&](Graphics& g) {
        for (const auto& [s, at] : shapes) g.DrawObject(s, at.x(), at.y());
    };
    ShapeLayer several, one;
    one.setDescribingThreads(1);
    const std::vector<std::pair<Object2DPtr, QPointF>> premiere = sosies(900, 0);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the first slide", [&] { shapes = premiere; }},
        {"another slide of the same looks elsewhere", [&] { shapes = sosies(900, 7); }},
        {"its boxes recoloured, one in two", [&] { shapes = sosies(900, 7, 120, 2); }},
        {"one shape moved by a fraction", [&] { shapes[10].second += QPointF(0.375, 0.25); }},
        {"the kept pictures dropped",
         [&] {
             setShapeKeeping(false);
             setShapeKeeping(true);
         }},
        {"a slide of other looks", [&] { shapes = sosies(900, 3, 60, 1); }},
        {"back to the first slide", [&] { shapes = premiere; }},
    };
    // The direct drawings first, the steps taken once without kept pictures: the layers' steps then find the
    // pictures their last steps kept.
    std::vector<QImage> directes;
    setShapeKeeping(false);
    for (const auto& step : steps) {
        step.second();
        directes.push_back(surPage(nullptr, draw));
    }
    setShapeKeeping(true);
    std::size_t k = 0;
    for (const auto& [name, change] : steps) {
        change();
        const QImage a = surPage(&several, draw), b = surPage(&one, draw);
        EXPECT_TRUE(a == b) << name;
        EXPECT_LE(largestDifference(a, directes[k++]), kRounding + 1) << name;
        EXPECT_EQ(several.last(), one.last()) << name;
        // Drawn again, both lay their pictures down as kept.
        EXPECT_TRUE(surPage(&several, draw) == a) << name;
        EXPECT_EQ(several.last(), ShapeLayer::Last::Kept) << name;
    }
}

// The drawings a paint describes after its loop hold their shapes only while it runs: a slide left, a project
// closed, lets every shape of the last frame go, and the layer's next frame, of other shapes, is theirs.
TEST_F(ShapeLayers, AFrameHoldsItsShapesOnlyWhileItIsMade)
{
    auto shapes = std::make_unique<std::vector<std::pair<Object2DPtr, QPointF>>>(melange(300));
    std::vector<std::weak_ptr<Object2D>> held;
    for (const auto& [s, at] : *shapes) held.push_back(s);
    ShapeLayer layer;
    Picture page(400, 300);
    const auto draw = [&](Graphics& g) {
        for (const auto& [s, at] : *shapes) g.DrawObject(s, at.x(), at.y());
    };
    layer.paint(page.Graphics(), draw);
    layer.paint(page.Graphics(), draw);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Kept);
    shapes.reset();
    EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](const auto& w) { return w.expired(); }));

    // Another set: drawn as they are, not as the shapes gone were.
    shapes = std::make_unique<std::vector<std::pair<Object2DPtr, QPointF>>>(melange(300));
    for (auto& [s, at] : *shapes) {
        s->FillColor = Color(20, 20, 160);
        at += QPointF(2, 3);
    }
    Picture reference(400, 300);
    const auto fill = [](Picture& p) {
        Graphics& g = p.Graphics();
        g.ForeColor = Color(255, 255, 255);
        g.FillRect(0, 0, 400, 300);
    };
    fill(page);
    layer.paint(page.Graphics(), draw);
    EXPECT_EQ(layer.last(), ShapeLayer::Last::Redrawn);
    fill(reference);
    setShapeKeeping(false);
    draw(reference.Graphics());
    setShapeKeeping(true);
    page.Graphics().end();
    reference.Graphics().end();
    EXPECT_LE(largestDifference(page.toQImage(), reference.toQImage()), kRounding + 1);
}

// Every thread of Qt's pool and of the worker pool kept at a job of its own, as on a machine whose cores are all
// taken: a frame of many new pictures (large ones among them, whose fills the raster engine would hand to that
// pool and wait for) still ends, by the painting thread's own work, long before a held thread lets go, and it is
// the frame drawn with the threads free.
TEST_F(ShapeLayers, WithEveryPoolThreadHeldAFrameOfNewPicturesEndsOnThePaintingThreadsOwnWork)
{
    std::vector<std::pair<Object2DPtr, QPointF>> shapes = melange();
    for (int i = 0; i < 3; ++i) {
        // Hundreds of rows each: far more spans than a fill keeps on its own thread.
        auto o = box<OvalShape>(260 - 40 * i, 220 - 30 * i);
        o->Fill = 50;
        o->Border = 100;
        o->BorderWidth = 3;
        o->FillColor = Color(60 * i, 90, 200);
        shapes.push_back({o, QPointF(200.5 + 20 * i, 150.25)});
    }
    // A picture stretched over most of the page, a span a row for hundreds of rows.
    auto image = std::make_shared<Picture>(24, 16);
    image->Graphics().ForeColor = Color(30, 120, 200);
    image->Graphics().FillRect(0, 0, 24, 16);
    auto p = std::make_shared<PixmapShape>(image);
    p->Width = 330;
    p->Height = 250;
    p->Rotation = 0.05;
    shapes.push_back({p, QPointF(200.25, 150.5)});
    const auto draw = [&](Graphics& g) {
        for (const auto& [s, at] : shapes) g.DrawObject(s, at.x(), at.y());
    };
    const auto fresh = [&] {
        // Nothing kept from before: every picture is drawn in the frame.
        setShapeKeeping(false);
        setShapeKeeping(true);
        ShapeLayer layer;
        return surPage(&layer, draw);
    };
    const QImage free = fresh();
    QImage held;
    {
        // A held thread lets go after its bound: a frame that waited for one would take that long.
        const orvtest::OuvriersTenus tenus(true, std::chrono::seconds(60));
        ASSERT_TRUE(tenus.tousTenus());
        const auto start = std::chrono::steady_clock::now();
        const std::uint64_t before = keptShapesDrawn();
        held = fresh();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(keptShapesDrawn() - before, 200u);
        EXPECT_TRUE(tenus.tousTenus()) << "the frame waited for a held thread (" << seconds << " s)";
        EXPECT_LT(seconds, 30.0);
    }
    EXPECT_TRUE(held == free);
}

// The stand-in for a frame at another zoom (paintScaled), with every thread of Qt's pool and of the worker pool
// held: the stretch of the kept picture (hundreds of rows, whose fill the raster engine would hand to that pool and
// wait for) still ends by the painting thread's own work; at each scale, clipped or not, its pixels are the kept
// picture drawn scaled straight onto the page, and the same whether the threads are free or held.
TEST_F(ShapeLayers, WithEveryPoolThreadHeldTheScaledStandInEndsOnThePaintingThreadsOwnWork)
{
    const std::vector<std::pair<Object2DPtr, QPointF>> shapes = melange();
    ShapeLayer layer;
    surPage(&layer, [&](Graphics& g) {
        for (const auto& [s, at] : shapes) g.DrawObject(s, at.x(), at.y());
    });
    ASSERT_TRUE(layer.holdsPicture());
    struct Case {
        double scale;
        QRect clip;  // none when empty
    };
    const Case cases[] = {
        {2.0, {}}, {1.37, {}}, {0.5, {}}, {2.0, QRect(35, 20, 290, 230)}, {0.75, QRect(-10, 150, 500, 40)}};
    // `straight`: as a painter turned otherwise takes it, the picture scaled onto the page in one fill.
    const auto scaled = [&](const Case& c, bool straight) {
        Picture page(400, 300);
        Graphics& g = page.Graphics();
        g.ForeColor = Color(255, 255, 255);
        g.FillRect(0, 0, 400, 300);
        if (straight) g.painter().setWindow(0, 0, 400, 300);
        if (!c.clip.isEmpty()) g.painter().setClipRect(c.clip);
        layer.paintScaled(g, c.scale);
        g.end();
        return page.toQImage();
    };
    std::vector<QImage> free;
    for (const Case& c : cases) {
        free.push_back(scaled(c, false));
        EXPECT_LE(largestDifference(free.back(), scaled(c, true)), 1) << c.scale;
    }
    const orvtest::OuvriersTenus tenus(true, std::chrono::seconds(60));
    ASSERT_TRUE(tenus.tousTenus());
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(scaled(cases[i], false) == free[i]) << cases[i].scale;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(tenus.tousTenus()) << "the stand-in waited for a held thread (" << seconds << " s)";
    EXPECT_LT(seconds, 30.0);
}

// A frame of new pictures far larger than the last ones passes the budget as its pictures are drawn on several
// threads: each listed lets the least recently drawn go, among them the entries other threads are about to draw
// anew. The frame is the one a single thread draws, to the bit, and the direct drawing's up to the blends; some of
// its pictures went while it was drawn. (Under the thread sanitizer, the letting go met the entry's own drop.)
TEST_F(ShapeLayers, PicturesLetGoPastTheBudgetWhileOthersAreDrawnOnSeveralThreadsLeaveTheFrameOfOneThread)
{
    std::vector<std::pair<std::shared_ptr<RectShape>, QPointF>> shapes;
    for (int i = 0; i < 1500; ++i) {
        auto o = box<RectShape>(1, 1);
        o->Fill = 60;
        shapes.push_back({o, QPointF(3.25 + (i * 37) % 380, 2.5 + (i * 23) % 280)});
    }
    // Each its own colour (no two share a picture), `grown` times the first frame's size.
    const auto set = [&](int grown, int hue) {
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            RectShape& s = *shapes[i].first;
            s.Width = double((6 + i % 5) * grown);
            s.Height = double((5 + i % 4) * grown);
            s.FillColor = Color(int(i % 250), (int(i / 7) + hue) % 250, 250 - int(i % 250));
        }
    };
    const auto draw = [&](Graphics& g) {
        for (const auto& [s, at] : shapes) g.DrawObject(*s, at.x(), at.y());
    };
    const std::size_t budget = keptShapeBudget();
    setKeptShapeBudget(0);  // twice what the screen needs: the first frame's pictures
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    const auto twoFrames = [&](int poolThreads) {
        setShapeKeeping(false);
        setShapeKeeping(true);
        // The last paintings' largest is the small frame's (the frames of the tests before forgotten).
        for (int i = 0; i < 8; ++i) {
            ShapeLayer fresh;
            set(1, 0);
            surPage(&fresh, draw);
        }
        ShapeLayer layer;
        set(1, 0);
        surPage(&layer, draw);
        pool->setMaxThreadCount(poolThreads);
        set(4, 90);
        const std::uint64_t goneBefore = keptShapesLetGo();
        const QImage big = surPage(&layer, draw);
        pool->setMaxThreadCount(threads);
        EXPECT_GE(keptShapesLetGo() - goneBefore, shapes.size()) << "the pictures stayed within the budget";
        return big;
    };
    const QImage several = twoFrames(threads), one = twoFrames(1);
    setShapeKeeping(false);
    const QImage direct = surPage(nullptr, draw);
    setShapeKeeping(true);
    setKeptShapeBudget(budget);
    EXPECT_TRUE(several == one);
    EXPECT_LE(largestDifference(several, direct), kRounding);
}

// A new slide's frame keeps its handles on the pictures it drew until between paints: the slide left at once,
// its pictures go there (prepareNext), or at the next frame when none came between; none stays held.
TEST_F(ShapeLayers, TheHandlesAFrameTookOnItsPicturesGoBetweenPaintsOrAtTheNextFrame)
{
    setShapeKeeping(false);
    setShapeKeeping(true);
    ShapeLayer layer;
    auto shapes = std::make_unique<std::vector<std::pair<Object2DPtr, QPointF>>>(sosies(900, 0));
    const auto draw = [&](Graphics& g) {
        for (const auto& [s, at] : *shapes) g.DrawObject(s, at.x(), at.y());
    };
    const auto leave = [&](int decalage) {
        surPage(&layer, draw);
        // The slide left: nothing but the layer holds its pictures.
        shapes = std::make_unique<std::vector<std::pair<Object2DPtr, QPointF>>>(sosies(900, decalage, 90));
        EXPECT_GT(keptShapeBytes(), 0u);
    };
    leave(5);
    EXPECT_FALSE(layer.nextPrepared());
    while (!layer.prepareNext(std::chrono::steady_clock::now() + std::chrono::seconds(1))) {}
    EXPECT_EQ(keptShapeBytes(), 0u) << "a picture of the slide left stayed held between paints";
    // Frames back to back, then the last slide left too.
    leave(11);
    surPage(&layer, draw);
    shapes.reset();
    while (!layer.prepareNext(std::chrono::steady_clock::now() + std::chrono::seconds(1))) {}
    EXPECT_EQ(keptShapeBytes(), 0u) << "a picture of a slide left stayed held from one frame to the next";
}
