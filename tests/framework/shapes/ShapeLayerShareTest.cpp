// A frame's new pictures shared between the painting thread and helpers of Qt's pool: the painting thread draws
// its share instead of waiting for helpers that a busy machine may leave without a core.

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/shapes/ShapeLayer.h"
#include "framework/shapes/Shapes.h"
#include "framework/threads/PoolThreads.h"

#include "ShapeTestTools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace fw;
using shapetest::box;

// Who drew the pictures: a helper's drawing holds it until the painting thread has drawn one, as a helper woken on
// a busy machine stays without a core while the painting thread runs; past a bound, once, the helpers go on.
struct Dessins {
    std::mutex verrou;
    std::condition_variable change;
    std::thread::id peintre = std::this_thread::get_id();  // the painting thread: the one that made this
    int parLePeintre = 0;
    int parLesAides = 0;
    bool aideTenue = false;  // a helper waited for the bound in vain
};

class OvaleNote : public OvalShape {
public:
    explicit OvaleNote(std::shared_ptr<Dessins> d) : dessins_(std::move(d)) {}
    void paint(ShapePaint& ctx, const QTransform& world) const override
    {
        OvalShape::paint(ctx, world);
        std::unique_lock l(dessins_->verrou);
        if (std::this_thread::get_id() == dessins_->peintre) {
            ++dessins_->parLePeintre;
            dessins_->change.notify_all();
            return;
        }
        ++dessins_->parLesAides;
        if (!dessins_->aideTenue &&
            !dessins_->change.wait_for(l, std::chrono::seconds(10), [&] { return dessins_->parLePeintre > 0; }))
            dessins_->aideTenue = true;
    }

private:
    std::shared_ptr<Dessins> dessins_;
};

}  // namespace

TEST(ShapeLayerShare, ThePaintingThreadDrawsItsShareOfTheNewPicturesWhileTheHelpersWaitForACore)
{
    constexpr int kOvales = 96;
    if (poolHelpers(kOvales, 16) < 2) GTEST_SKIP() << "one core: the frame is drawn on one thread";
    auto dessins = std::make_shared<Dessins>();
    std::vector<std::shared_ptr<OvaleNote>> ovales;
    for (int i = 0; i < kOvales; ++i) {
        // Each of its own size: a picture of its own.
        auto o = std::make_shared<OvaleNote>(dessins);
        o->Width = 10 + i % 12;
        o->Height = 8 + i / 12;
        ovales.push_back(o);
    }
    setShapeKeeping(false);
    setShapeKeeping(true);
    const std::uint64_t avant = keptShapesDrawn();
    ShapeLayer layer;
    Picture page(400, 300);
    Graphics& g = page.Graphics();
    g.ForeColor = Color(255, 255, 255);
    g.FillRect(0, 0, 400, 300);
    const auto debut = std::chrono::steady_clock::now();
    layer.paint(g, [&](Graphics& gg) {
        for (int i = 0; i < kOvales; ++i) gg.DrawObject(ovales[std::size_t(i)], 10 + (i % 12) * 30, 10 + (i / 12) * 30);
    });
    g.end();
    const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    EXPECT_GE(keptShapesDrawn() - avant, std::uint64_t(kOvales)) << "the pictures were drawn, not taken from elsewhere";
    std::lock_guard l(dessins->verrou);
    EXPECT_GT(dessins->parLePeintre, 0) << "the painting thread left every picture to its helpers";
    EXPECT_FALSE(dessins->aideTenue) << "a helper waited for the painting thread in vain (" << secondes << " s)";
    EXPECT_EQ(dessins->parLePeintre + dessins->parLesAides, kOvales);
    setShapeKeeping(true);
}
