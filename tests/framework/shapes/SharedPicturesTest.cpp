// The shapes of a frame that read pictures other shapes share (a cut-out of a page, a masked picture) are drawn
// by one thread, one after the other; the others' shares go on beside them, so that a frame waits for the longer
// of the two, not for both in turn. Their sources may be asked ahead for the pictures the drawing will ask.

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/shapes/ShapeLayer.h"
#include "framework/shapes/Shapes.h"

#include "ShapeTestTools.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QImage>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace {

using namespace fw;
using shapetest::box;

// What the drawings of one frame tell one another.
struct Frame {
    std::mutex lock;
    std::condition_variable drawn;
    bool ovalDrawn = false;
    // Set: the picture's source waits, up to a bound, for an oval drawn by another thread before it answers.
    bool waitForOval = false;
    bool ovalBeforePicture = false;
};

// An oval that says it was drawn.
class TellingOval : public OvalShape {
public:
    explicit TellingOval(Frame& f) : frame_(f) {}
    void paint(ShapePaint& ctx, const QTransform& world) const override
    {
        OvalShape::paint(ctx, world);
        const std::lock_guard<std::mutex> hold(frame_.lock);
        frame_.ovalDrawn = true;
        frame_.drawn.notify_all();
    }

private:
    Frame& frame_;
};

// A page whose picture at a smaller scale takes long to make, as a score page's does.
class SlowPage : public PictureSource {
public:
    explicit SlowPage(Frame& f) : frame_(f)
    {
        page_ = std::make_shared<Picture>(120, 80);
        page_->Graphics().ForeColor = Color(20, 90, 160);
        page_->Graphics().FillRect(10, 10, 100, 60);
    }
    QSize size() const override { return QSize(120, 80); }
    std::shared_ptr<Picture> at(double) const override
    {
        std::unique_lock<std::mutex> hold(frame_.lock);
        if (frame_.waitForOval)
            frame_.ovalBeforePicture =
                frame_.drawn.wait_for(hold, std::chrono::seconds(20), [this] { return frame_.ovalDrawn; });
        return page_;
    }
    void describe(ShapeKey& key) const override { key.add(7.0); }

private:
    Frame& frame_;
    std::shared_ptr<Picture> page_;
};

QImage drawFrame(Frame& frame)
{
    // Nothing kept from another frame: every picture is drawn here.
    setShapeKeeping(false);
    setShapeKeeping(true);
    std::vector<std::pair<Object2DPtr, QPointF>> shapes;
    auto cutOut = std::make_shared<PixmapShape>();
    cutOut->Source = std::make_shared<SlowPage>(frame);
    cutOut->SourceWidth = 120;
    cutOut->SourceHeight = 80;
    cutOut->Width = 60;
    cutOut->Height = 40;
    shapes.push_back({cutOut, QPointF(40, 30)});
    // Enough pictures of their own (no two alike) to be shared out among helpers.
    for (int i = 0; i < 400; ++i) {
        auto o = std::make_shared<TellingOval>(frame);
        o->Width = 20 + i % 9;
        o->Height = 12 + i % 5;
        o->Fill = 60;
        o->FillColor = Color(i % 250, 40 + i % 200, 250 - i % 250);
        shapes.push_back({o, QPointF(30.5 + (i * 37) % 300, 25.25 + (i * 23) % 200)});
    }
    Picture page(360, 240);
    page.Graphics().ForeColor = Color(255, 255, 255);
    page.Graphics().FillRect(0, 0, 360, 240);
    ShapeLayer layer;
    layer.paint(page.Graphics(), [&](Graphics& g) {
        for (const auto& [s, at] : shapes) g.DrawObject(s, at.x(), at.y());
    });
    page.Graphics().end();
    return page.toQImage();
}

TEST(SharedPictures, AShapeDrawnAloneIsDrawnBesideTheOthersShares)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (QThread::idealThreadCount() < 2 || pool->maxThreadCount() < 2)
        GTEST_SKIP() << "one core: the frame is drawn on one thread";
    Frame beside;
    beside.waitForOval = true;
    const QImage several = drawFrame(beside);
    EXPECT_TRUE(beside.ovalBeforePicture) << "the others' pictures waited for the slow one";

    // One thread: the same frame, to the bit.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    Frame alone;
    const QImage one = drawFrame(alone);
    pool->setMaxThreadCount(threads);
    EXPECT_TRUE(several == one);
    setShapeKeeping(true);
}

// A page that notes the scales it is asked at; two pages of one number are one picture.
class NotingPage : public PictureSource {
public:
    NotingPage(int number, std::mutex& lock, std::multiset<std::pair<int, double>>& asked)
        : number_(number), lock_(lock), asked_(asked)
    {
    }
    QSize size() const override { return QSize(800, 600); }
    std::shared_ptr<Picture> at(double scale) const override
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            asked_.emplace(number_, scale);
        }
        return std::make_shared<Picture>(std::max(1, int(800 * scale)), std::max(1, int(600 * scale)));
    }
    void describe(ShapeKey& key) const override { key.add(double(number_)); }

private:
    int number_;
    std::mutex& lock_;
    std::multiset<std::pair<int, double>>& asked_;
};

TEST(SharedPictures, PicturesAskedAheadAreTheOnesTheDrawingAsksEachOnce)
{
    std::mutex lock;
    std::multiset<std::pair<int, double>> ahead, drawn;
    struct Case {
        int page;
        double width, height, scale, rotation;  // a group's scale and turn around the cut-out
        double sourceWidth;
    } const cases[] = {
        {1, 80, 40, 1, 0, 600},   // a page shown small
        {1, 80, 40, 1, 0, 600},   // another cut-out of it at that size: asked once
        {1, 300, 40, 1, 0, 600},  // larger
        {2, 80, 40, 2, 0, 600},   // another page, in a group scaled
        {2, 80, 40, 1, 0.7, 150}, // turned, a smaller region
        {3, 800, 600, 1, 0, 800}, // at its own size
    };
    std::vector<Object2DPtr> shapes;
    for (const Case& c : cases) {
        auto px = std::make_shared<PixmapShape>();
        px->Source = std::make_shared<NotingPage>(c.page, lock, ahead);
        px->SourceWidth = c.sourceWidth;
        px->SourceHeight = c.sourceWidth * 0.75;
        px->Width = c.width;
        px->Height = c.height;
        auto g = std::make_shared<Group2D>();
        g->Append(px);
        g->Scale = c.scale;
        g->Rotation = c.rotation;
        shapes.push_back(g);
    }
    std::vector<const Object2D*> all;
    for (const Object2DPtr& s : shapes) all.push_back(s.get());
    // On a device of two pixels a unit, each shape at its place.
    const std::function<void()> work = picturesAhead(all, QTransform::fromScale(2, 2));
    ASSERT_TRUE(work);
    std::thread other(work);
    work();
    other.join();

    // What the drawing asks for, the pages' asks reset: the sources note into `drawn` now.
    QImage device(400, 300, QImage::Format_ARGB32_Premultiplied);
    device.setDevicePixelRatio(2);
    device.fill(Qt::white);
    Picture page(device);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        auto px = std::static_pointer_cast<PixmapShape>(std::static_pointer_cast<Group2D>(shapes[i])->Item(0));
        px->Source = std::make_shared<NotingPage>(cases[i].page, lock, drawn);
        page.Graphics().DrawObject(shapes[i], 100 + 7.5 * double(i), 80);
    }
    page.Graphics().end();
    const std::set<std::pair<int, double>> once(drawn.begin(), drawn.end());
    const std::multiset<std::pair<int, double>> eachOnce(once.begin(), once.end());
    EXPECT_EQ(ahead, eachOnce) << "each picture the drawing asks for, asked once ahead";
    EXPECT_LT(once.size(), drawn.size()) << "two cut-outs of one page at one size";

    // Nothing to ask: no work.
    EXPECT_FALSE(picturesAhead({}, QTransform()));
}

}  // namespace
