#include "framework/shapes/ShapeCache.h"

#include "framework/shapes/Object2D.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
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
constexpr qint64 kLargestSprite = qint64(4) << 20;  // pixels

// Every entry holding a picture, the most recently drawn first, and the bytes they hold.
struct Registry {
    std::mutex lock;
    std::list<SpriteEntry*> recent;
    std::size_t bytes = 0;
    std::size_t budget = kDefaultBudget;
    std::atomic<bool> on{true};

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
        while (bytes > budget && recent.size() > keep)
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

bool usable(QPainter& p, const QPaintDevice* device, const QTransform& world)
{
    const QPaintEngine* engine = p.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && device && device->devicePixelRatio() == 1 &&
           !p.viewTransformEnabled() && p.compositionMode() == QPainter::CompositionMode_SourceOver &&
           world.type() != QTransform::TxProject;
}

// The shape drawn onto a transparent picture covering what it touches of the device, at the same place within
// the pixel grid.
bool render(SpriteEntry& e, const Object2D& shape, QPainter& p, const QPaintDevice* device, const QTransform& world,
            double opacity)
{
    e.sprite = QImage();
    const QRectF local = shape.paintBounds();
    if (local.isNull() || !std::isfinite(local.width()) || !std::isfinite(local.height()))
        return true;  // nothing drawn
    const QRectF onDevice = (shape.localTransform() * world).mapRect(local).adjusted(-2, -2, 2, 2);
    const double l = std::floor(onDevice.left()), t = std::floor(onDevice.top());
    const double r = std::ceil(onDevice.right()), b = std::ceil(onDevice.bottom());
    const QRect deviceRect(0, 0, device->width(), device->height());
    if (!(l < deviceRect.right() + 1 && t < deviceRect.bottom() + 1 && r > 0 && b > 0))
        return true;  // all outside the device
    const QRect area = QRect(QPoint(int(std::max(l, 0.0)), int(std::max(t, 0.0))),
                             QPoint(int(std::min(r, double(deviceRect.right() + 1))) - 1,
                                    int(std::min(b, double(deviceRect.bottom() + 1))) - 1));
    if (area.isEmpty())
        return true;
    if (qint64(area.width()) * area.height() > kLargestSprite)
        return false;

    QImage sprite(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (sprite.isNull())
        return false;
    // The device's resolution, so that fonts come out at the same pixel sizes.
    sprite.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
    sprite.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
    sprite.fill(Qt::transparent);
    {
        QPainter sp(&sprite);
        sp.setRenderHints(p.renderHints(), true);
        sp.setRenderHints(~p.renderHints(), false);
        ShapePaint ctx{sp, device, opacity};
        shape.paint(ctx, world * QTransform::fromTranslate(-area.left(), -area.top()));
    }
    e.sprite = std::move(sprite);
    e.at = area.topLeft();
    return true;
}

}  // namespace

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
    now.clear();
    now.add(world);
    now.add(opacity);
    now.add(double(int(p.renderHints())));
    now.add(double(device->logicalDpiX()));
    now.add(double(device->logicalDpiY()));
    now.add(double(device->width()));
    now.add(double(device->height()));
    if (!shape.describe(now))
        return false;

    SpriteEntry& e = shape.spriteSlot().entry();
    if (!e.key.sameAs(now)) {
        // First drawing of this description: drawn directly, remembered.
        e.drop();
        e.key.assign(now);
        return false;
    }
    if (e.direct)
        return false;
    if (!e.ready) {
        if (!render(e, shape, p, device, world, opacity)) {
            e.direct = true;
            return false;
        }
        e.ready = true;
        if (!e.sprite.isNull()) {
            std::lock_guard<std::mutex> hold(reg.lock);
            reg.list(e);
        }
    } else {
        std::lock_guard<std::mutex> hold(reg.lock);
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
