#include "framework/shapes/ShapeCache.h"

#include "framework/graphics/Graphics.h"
#include "framework/shapes/Object2D.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <list>
#include <mutex>

namespace fw {

void ShapeKey::add(const QTransform& t)
{
    for (double v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
        numbers.push_back(v);
}

bool ShapeKey::sameAs(const ShapeKey& o) const
{
    // Bit for bit: -0 and 0 draw alike but need not be told apart, and a NaN must never match itself away.
    return numbers.size() == o.numbers.size() && texts.size() == o.texts.size() &&
           std::memcmp(numbers.data(), o.numbers.data(), numbers.size() * sizeof(double)) == 0 &&
           std::equal(texts.begin(), texts.end(), o.texts.begin(),
                      [](const QString& a, const QString& b) { return a.size() == b.size() && a == b; });
}

void ShapeKey::assign(const ShapeKey& o)
{
    numbers.assign(o.numbers.begin(), o.numbers.end());
    texts.assign(o.texts.begin(), o.texts.end());
}

namespace detail {

// What one shape keeps: the description of its last drawing and, from the second drawing on, its picture.
class SpriteEntry {
public:
    ~SpriteEntry();
    ShapeKey key;
    bool ready = false;     // the picture below stands for the key (a null picture: nothing visible)
    bool direct = false;    // the key's picture would be too large: drawn directly
    QImage sprite;
    QPoint at;              // its top-left corner on the device
    std::list<SpriteEntry*>::iterator place;  // in the registry, while it holds a picture
    bool listed = false;

    void drop();
};

namespace {

constexpr std::size_t kDefaultBudget = std::size_t(64) << 20;
constexpr std::size_t kCeiling = std::size_t(1) << 30;
constexpr qint64 kLargestSprite = qint64(4) << 20;  // pixels

// Every entry holding a picture, the most recently drawn first, and the bytes they hold. The budget follows
// what is on screen: never less than twice the pictures the largest of the last paintings laid down (a slide
// of 5,000 annotations keeps them all instead of dropping, frame after frame, the ones the next frame needs),
// never less than the budget set, never more than the ceiling.
struct Registry {
    std::mutex lock;
    std::list<SpriteEntry*> recent;
    std::size_t bytes = 0;
    std::size_t budget = kDefaultBudget;
    std::atomic<bool> on{true};
    // Bytes laid down by the painting in progress (Graphics::paintingsEnded tells them apart) and by the last
    // paintings that laid any down.
    std::uint64_t painting = 0;
    std::size_t paintingBytes = 0;
    std::array<std::size_t, 8> lastPaintings{};
    std::size_t nextPainting = 0;

    std::size_t allowed() const
    {
        std::size_t screen = paintingBytes;
        for (const std::size_t b : lastPaintings)
            screen = std::max(screen, b);
        return std::min(kCeiling, std::max(budget, 2 * screen));
    }

    // Counts a picture laid down, starting a new painting's count when the last one ended.
    void laid(const SpriteEntry& e);

    // Never destroyed: shapes held by static stores go after it at the end of the run.
    static Registry& get()
    {
        static Registry* r = new Registry;
        return *r;
    }

    void unlist(SpriteEntry& e)
    {
        if (!e.listed)
            return;
        recent.erase(e.place);
        e.listed = false;
        bytes -= std::size_t(e.sprite.sizeInBytes());
    }

    // The least recently drawn picture goes; its shape starts over (drawn directly once before it is kept).
    void forgetOldest()
    {
        SpriteEntry* old = recent.back();
        unlist(*old);
        old->sprite = QImage();
        old->ready = false;
        old->key.clear();
    }

    void keepWithin(std::size_t keep)
    {
        const std::size_t most = allowed();
        while (bytes > most && recent.size() > keep)
            forgetOldest();
    }

    // Lists a fresh picture and drops the least recently drawn ones until the budget holds again.
    void list(SpriteEntry& e)
    {
        recent.push_front(&e);
        e.place = recent.begin();
        e.listed = true;
        bytes += std::size_t(e.sprite.sizeInBytes());
        keepWithin(1);
    }

    void touch(SpriteEntry& e)
    {
        if (e.listed && e.place != recent.begin())
            recent.splice(recent.begin(), recent, e.place);
    }

    void dropAll()
    {
        while (!recent.empty())
            forgetOldest();
    }
};

bool usableDevice(const QPaintEngine* engine, const QPaintDevice* device)
{
    return engine && engine->type() == QPaintEngine::Raster && device && device->devicePixelRatio() == 1;
}

bool usable(QPainter& p, const QPaintDevice* device, const QTransform& world)
{
    return usableDevice(p.paintEngine(), device) && !p.viewTransformEnabled() &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver && world.type() != QTransform::TxProject;
}

// The shape drawn onto a transparent picture covering what it touches of the device, at the same place within
// the pixel grid.
bool render(SpriteEntry& e, const Object2D& shape, QPainter::RenderHints hints, const QPaintDevice* device,
            const QTransform& world, double opacity)
{
    e.sprite = QImage();
    const QRect area = deviceArea(shape, device, world);
    if (area.isEmpty())
        return true;  // nothing drawn, or all outside the device
    if (qint64(area.width()) * area.height() > kLargestSprite)
        return false;

    QImage sprite(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (sprite.isNull())
        return false;
    // The device's resolution, so that fonts come out at the same pixel sizes.
    sprite.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
    sprite.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
    sprite.fill(Qt::transparent);
    withoutFillHandOff([&] {
        QPainter sp(&sprite);
        sp.setRenderHints(hints, true);
        sp.setRenderHints(~hints, false);
        ShapePaint ctx{sp, device, opacity};
        shape.paint(ctx, world * QTransform::fromTranslate(-area.left(), -area.top()));
    });
    e.sprite = std::move(sprite);
    e.at = area.topLeft();
    return true;
}

}  // namespace

void Registry::laid(const SpriteEntry& e)
{
    const std::uint64_t now = Graphics::paintingsEnded();
    if (now != painting) {
        if (paintingBytes > 0) {
            lastPaintings[nextPainting] = paintingBytes;
            nextPainting = (nextPainting + 1) % lastPaintings.size();
        }
        painting = now;
        paintingBytes = 0;
    }
    paintingBytes += std::size_t(e.sprite.sizeInBytes());
}

namespace {
std::atomic<bool> handOffAvoided{true};
}

void withoutFillHandOff(const std::function<void()>& work)
{
    // Qt 6.4's raster engine splits a fill of more than 96 spans over the global thread pool and waits for it,
    // unless it runs on a thread of that pool: there the fills stay on the thread. For a shape's picture the
    // hand-offs cost more than the fills (on one core, twice the fills). A pool with no thread free draws here.
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!handOffAvoided.load(std::memory_order_relaxed) || !pool || pool->contains(QThread::currentThread())) {
        work();
        return;
    }
    QSemaphore done;
    if (!pool->tryStart([&] {
            work();
            done.release();
        })) {
        work();
        return;
    }
    done.acquire();
}

QRect deviceArea(const Object2D& shape, const QPaintDevice* device, const QTransform& world)
{
    const QRectF local = shape.paintBounds();
    if (local.isNull() || !std::isfinite(local.width()) || !std::isfinite(local.height()))
        return QRect();
    const QRectF onDevice = (shape.localTransform() * world).mapRect(local).adjusted(-2, -2, 2, 2);
    const double l = std::floor(onDevice.left()), t = std::floor(onDevice.top());
    const double r = std::ceil(onDevice.right()), b = std::ceil(onDevice.bottom());
    const QRect deviceRect(0, 0, device->width(), device->height());
    if (!(l < deviceRect.right() + 1 && t < deviceRect.bottom() + 1 && r > 0 && b > 0))
        return QRect();
    return QRect(QPoint(int(std::max(l, 0.0)), int(std::max(t, 0.0))),
                 QPoint(int(std::min(r, double(deviceRect.right() + 1))) - 1,
                        int(std::min(b, double(deviceRect.bottom() + 1))) - 1));
}

bool describeDrawing(ShapeKey& key, const Object2D& shape, QPainter::RenderHints hints, const QPaintDevice* device,
                     const QTransform& world, double opacity)
{
    key.clear();
    key.add(world);
    key.add(opacity);
    key.add(double(int(hints)));
    key.add(double(device->logicalDpiX()));
    key.add(double(device->logicalDpiY()));
    key.add(double(device->width()));
    key.add(double(device->height()));
    return shape.describe(key);
}

SpriteEntry::~SpriteEntry()
{
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    reg.unlist(*this);
}

void SpriteEntry::drop()
{
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    reg.unlist(*this);
    sprite = QImage();
    ready = false;
    direct = false;
}

bool drawKept(const Object2D& shape, QPainter& p, const QPaintDevice* device, const QTransform& world,
              double opacity)
{
    Registry& reg = Registry::get();
    if (!reg.on.load(std::memory_order_relaxed) || !usable(p, device, world))
        return false;

    // The description of this drawing, in storage kept from one call to the next.
    thread_local ShapeKey now;
    if (!describeDrawing(now, shape, p.renderHints(), device, world, opacity))
        return false;

    SpriteEntry& e = shape.spriteSlot().entry();
    if (!e.key.sameAs(now)) {
        // A new description: its picture is made now, from this first drawing.
        e.drop();
        e.key.assign(now);
    }
    if (e.direct)
        return false;
    if (!e.ready) {
        if (!render(e, shape, p.renderHints(), device, world, opacity)) {
            e.direct = true;
            return false;
        }
        e.ready = true;
        if (!e.sprite.isNull()) {
            std::lock_guard<std::mutex> hold(reg.lock);
            reg.laid(e);
            reg.list(e);
        }
    } else if (!e.sprite.isNull()) {
        std::lock_guard<std::mutex> hold(reg.lock);
        reg.laid(e);
        reg.touch(e);
    }
    if (!e.sprite.isNull()) {
        p.setWorldTransform(QTransform());
        p.setOpacity(1.0);
        // Without smooth scaling the raster engine blends the picture in one call; with it, row spans go through
        // the same thread pool as the fills. Nothing is scaled here, so the pixels are the same.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(e.at, e.sprite);
    }
    return true;
}

}  // namespace detail

SpriteSlot::SpriteSlot() = default;
SpriteSlot::SpriteSlot(const SpriteSlot&) {}
SpriteSlot::~SpriteSlot() = default;

SpriteSlot& SpriteSlot::operator=(const SpriteSlot&)
{
    reset();
    return *this;
}

void SpriteSlot::reset() { entry_.reset(); }

detail::SpriteEntry& SpriteSlot::entry()
{
    if (!entry_)
        entry_ = std::make_unique<detail::SpriteEntry>();
    return *entry_;
}

void setShapeKeeping(bool on)
{
    detail::Registry& reg = detail::Registry::get();
    reg.on.store(on);
    if (!on) {
        std::lock_guard<std::mutex> hold(reg.lock);
        reg.dropAll();
    }
}

bool shapeKeeping() { return detail::Registry::get().on.load(); }

void setFillHandOffAvoided(bool on) { detail::handOffAvoided.store(on); }

std::size_t keptShapeBytes()
{
    detail::Registry& reg = detail::Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    return reg.bytes;
}

std::size_t keptShapeBudget()
{
    detail::Registry& reg = detail::Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    return reg.budget;
}

void setKeptShapeBudget(std::size_t bytes)
{
    detail::Registry& reg = detail::Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    reg.budget = bytes;
    reg.keepWithin(0);
}

}  // namespace fw
