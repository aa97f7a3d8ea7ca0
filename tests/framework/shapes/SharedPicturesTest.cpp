// The shapes of a frame that read pictures other shapes share (a cut-out of a page, a masked picture) are drawn
// by one thread, one after the other; the others' shares go on beside them, so that a frame waits for the longer
// of the two, not for both in turn.

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/shapes/ShapeLayer.h"
#include "framework/shapes/Shapes.h"

#include "ShapeTestTools.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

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

}  // namespace
