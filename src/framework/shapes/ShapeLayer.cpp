#include "framework/shapes/ShapeLayer.h"

#include "framework/graphics/BlendOver.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/PictureBudget.h"
#include "framework/shapes/Object2D.h"
#include "framework/threads/PoolThreads.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace fw {

namespace detail {

void noteKept(ShapeRecording& r, std::size_t i, const Object2D& shape, const QTransform& world, double opacity)
{
    ShapeLayer::Item& it = (*r.items)[i];
    const ShapeLayer::Item* before = r.last && i < r.last->size() ? &(*r.last)[i] : nullptr;
    // Found already where the drawing was described, or now.
    std::shared_ptr<SpriteEntry> entry =
        r.entries && i < r.entries->size() && (*r.entries)[i] ? (*r.entries)[i] : shape.spriteSlot().shared();
    ShapeKey* looked = it.looked && r.looks && i < r.looks->size() ? &(*r.looks)[i] : nullptr;
    // Held since the last frame: the same drawing, the same entry, nothing of it changed since.
    const bool held = it.same && before->held == entry.get() && before->heldStamp == stampOf(*entry);
    if (!held && r.batch && r.batch->add(shape, entry, it.key, world, opacity, it.area, it.cut, i, looked, it.lookHash,
                                         r.drawn != nullptr)) {
        it.held = entry.get();
        it.heldStamp = stampOf(*entry);
    } else if (!held) {
        it.held = nullptr;
    } else {
        it.held = before->held;
        it.heldStamp = before->heldStamp;
    }
    if (r.entries) {
        if (r.entries->size() <= i)
            r.entries->resize(i + 1);
        (*r.entries)[i] = std::move(entry);
    }
}

void record(ShapeRecording& r, const Object2D& shape, const QPaintDevice* device, const QTransform& world,
            double opacity)
{
    if (r.failed)
        return;
    if (r.measured != device) {
        r.device = DeviceSize::of(device);
        r.measured = device;
    }
    if (r.drawn) {
        // Described after the loop (describeRecorded): the shape held meanwhile, as a loop may draw one it lets
        // go of at once (a copy of it then).
        std::vector<Drawn>& drawn = *r.drawn;
        if (r.count == drawn.size())
            drawn.emplace_back();
        Drawn& d = drawn[r.count];
        std::shared_ptr<const Object2D> held = shape.weak_from_this().lock();
        d.world = world;
        d.opacity = opacity;
        // One held by nothing is described now, as it is, and a copy of it kept for its picture.
        d.described = !held;
        d.shape = held ? std::move(held) : shape.Clone();
        if (d.described) {
            if (r.items->size() <= r.count)
                r.items->resize(r.count + 1);
            if (!describeItem(r, r.count, shape, world, opacity)) {
                r.failed = true;
                return;
            }
        }
        ++r.count;
        return;
    }
    std::vector<ShapeLayer::Item>& items = *r.items;
    if (r.count == items.size())
        items.emplace_back();
    // The next drawing's storage and the last frame's next description, written and compared next; and the
    // items after them, whose places of those the next drawing's asking reads.
    if (r.count + 1 < items.size())
        items[r.count + 1].key.fetch();
    if (r.count + 2 < items.size())
        __builtin_prefetch(&items[r.count + 2]);
    if (r.last && r.count + 1 < r.last->size())
        (*r.last)[r.count + 1].key.fetch();
    if (r.last && r.count + 2 < r.last->size())
        __builtin_prefetch(&(*r.last)[r.count + 2]);
    if (!describeItem(r, r.count, shape, world, opacity)) {
        r.failed = true;
        return;
    }
    noteKept(r, r.count, shape, world, opacity);
    ++r.count;
}

bool describeItem(ShapeRecording& r, std::size_t i, const Object2D& shape, const QTransform& world, double opacity)
{
    ShapeLayer::Item& it = (*r.items)[i];
    it.noted = false;
    it.looked = false;
    if (!describeDrawing(it.key, shape, r.hints, r.device, world, opacity))
        return false;
    // The same description as the last frame's at this place covers the same pixels, and its kept picture is as
    // the last frame saw it until noteKept looks (laying it down checks its stamp again).
    const ShapeLayer::Item* before = r.last && i < r.last->size() ? &(*r.last)[i] : nullptr;
    it.same = before && before->key.sameAs(it.key);
    if (it.same) {
        it.area = before->area;
        it.cut = before->cut;
        it.held = before->held;
        it.heldStamp = before->heldStamp;
    } else {
        it.area = deviceArea(shape, r.device, world, &it.cut);
        it.held = nullptr;
        it.heldStamp = 0;
    }
    return true;
}

namespace {
// Drawings a helper describes at least, and a thread takes at a time.
constexpr std::size_t kDescribedPerHelper = 64;
constexpr std::size_t kDescribedAtATime = 32;
}  // namespace

bool describeRecorded(ShapeRecording& r, int threads)
{
    std::vector<ShapeLayer::Item>& items = *r.items;
    const std::vector<Drawn>& drawn = *r.drawn;
    if (items.size() < r.count)
        items.resize(r.count);
    // Whether the drawings new at their place have their kept pictures looked for here too, on every core: a
    // slide shown anew has thousands, each a few reads out of the processor's caches and a look up among the
    // pictures shared. Only where no shape is drawn twice (its entry would be given a picture twice).
    bool ahead = false;
    const auto describeOne = [&](std::size_t i, std::vector<SpriteEntry*>& taken) {
        const Drawn& d = drawn[i];
        // The shape's kept picture's entry made here, on the describing thread, with room for the description
        // it takes with its picture: a slide shown for the first time makes thousands of them, each some blocks
        // taken fresh (noteKept only finds it then).
        SpriteSlot& slot = d.shape->spriteSlot();
        const bool fresh = !slot.made();
        detail::SpriteEntry& entry = slot.entry();
        if (!d.described && !describeItem(r, i, *d.shape, d.world, d.opacity))
            return false;
        if (fresh)
            detail::makeRoomFor(entry, items[i].key);
        ShapeLayer::Item& it = items[i];
        if (ahead && !it.same) {
            std::shared_ptr<SpriteEntry> e = slot.shared();
            std::uint64_t stamp = 0;
            bool toList = false;
            if (takeKeptAhead(e, it.key, d.world, it.area, it.cut, stamp, toList, (*r.looks)[i], it.lookHash,
                              it.looked)) {
                it.held = e.get();
                it.heldStamp = stamp;
                it.noted = true;
                if (toList)
                    taken.push_back(e.get());
            }
            (*r.entries)[i] = std::move(e);
        }
        return true;
    };
    // Each drawing reads its own shape and writes its own item: they go to several cores, unless a shape is
    // drawn twice (what it keeps of its last layout, and its kept picture's entry, would be made on two threads at
    // once).
    int helpers = std::max(0, poolHelpers(r.count, kDescribedPerHelper) - 1);
    if (threads > 0)
        helpers = std::min(helpers, threads - 1);
    if (helpers > 0) {
        std::vector<const Object2D*> shapes(r.count);
        for (std::size_t i = 0; i < r.count; ++i)
            shapes[i] = drawn[i].shape.get();
        std::sort(shapes.begin(), shapes.end());
        if (std::adjacent_find(shapes.begin(), shapes.end()) != shapes.end())
            helpers = 0;
        else
            ahead = r.batch && r.entries && r.looks;
    }
    if (ahead && r.entries->size() < r.count)
        r.entries->resize(r.count);
    if (ahead && r.looks->size() < r.count)
        r.looks->resize(r.count);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        std::vector<SpriteEntry*> taken;
        for (std::size_t from; (from = next.fetch_add(kDescribedAtATime, std::memory_order_relaxed)) < r.count;)
            for (std::size_t i = from; i < std::min(r.count, from + kDescribedAtATime); ++i)
                if (!describeOne(i, taken))
                    failed.store(true, std::memory_order_relaxed);
        listTaken(taken);
    };
    // This thread describes too, the helpers on the other cores this process may use.
    if (helpers == 0)
        work();
    else
        runOnPool(helpers, true, work);
    // The pictures given on the helpers counted: past the budget, the least recently drawn go, now that no
    // helper reads an entry.
    if (ahead)
        keepWithinBudget();
    r.failed = r.failed || failed.load();
    return !r.failed;
}

}  // namespace detail

namespace {

// Changes past this many drawings are drawn again whole rather than rectangle by rectangle.
constexpr std::size_t kMostRectangles = 64;
// Rows of the layer laid down at a time.
constexpr int kBand = 64;
// Rows of a stretched layer drawn by one painter: fewer spans than Qt's raster engine hands to its pool (96),
// even with an antialiased edge on each side of a row.
constexpr int kStretchBand = 16;

bool layerUsable(QPainter& p)
{
    const QPaintDevice* device = p.device();
    const QPaintEngine* engine = p.paintEngine();
    return p.isActive() && engine && engine->type() == QPaintEngine::Raster && device &&
           device->devicePixelRatio() == 1 && device->width() > 0 && device->height() > 0 &&
           !p.viewTransformEnabled() && p.worldTransform().isIdentity() &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The layers' frames (the one shown and those drawn ahead), counted in the run's picture budget; each goes with
// its layer, not by the budget.
struct FramesHeld {
    std::mutex lock;
    std::unordered_map<const void*, std::size_t> bytes;
    PictureBudget::Account account{"frames"};
};

void noteFrame(const void* layer, const QImage& picture)
{
    static auto* f = new FramesHeld;  // never destroyed: layers of statics go after it
    const std::size_t now = std::size_t(picture.sizeInBytes());
    std::lock_guard<std::mutex> hold(f->lock);
    std::size_t& had = f->bytes[layer];
    if (now > had)
        f->account.charge(now - had);
    else
        f->account.release(had - now);
    had = now;
    if (!now) f->bytes.erase(layer);
}

}  // namespace

ShapeLayer::ShapeLayer() = default;
ShapeLayer::~ShapeLayer()
{
    noteFrame(this, QImage());
    noteFrame(&stretched_, QImage());
}

void ShapeLayer::drop()
{
    items_.clear();
    looks_.clear();
    lastEntries_.clear();
    picture_ = QImage();
    noteFrame(this, picture_);
    stretched_ = QImage();
    noteFrame(&stretched_, stretched_);
}

void ShapeLayer::paintScaled(Graphics& g, double scale)
{
    if (picture_.isNull() || !(scale > 0))
        return;
    QPainter& p = g.painter();
    p.save();
    p.setOpacity(1.0);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setWorldTransform(QTransform::fromScale(scale, scale), true);
    // Stretched in bands of rows into a picture of its own, then laid down unscaled: a stretched fill of more rows
    // would be handed by Qt's raster engine to its pool, and wait for as long as the pool's threads are taken.
    if (!stretch(p))
        p.drawImage(QPoint(0, 0), picture_);
    p.restore();
    g.stateChanged();
}

bool ShapeLayer::stretch(QPainter& p)
{
    const QPaintDevice* device = p.device();
    const QPaintEngine* engine = p.paintEngine();
    const QTransform world = p.worldTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || !device || device->devicePixelRatio() != 1 ||
        p.viewTransformEnabled() || world.type() > QTransform::TxScale)
        return false;
    QRect at = world.mapRect(QRectF(picture_.rect())).toAlignedRect() & QRect(0, 0, device->width(), device->height());
    if (p.hasClipping())
        at &= world.mapRect(p.clipBoundingRect()).toAlignedRect();
    if (at.isEmpty())
        return true;
    if (stretched_.width() < at.width() || stretched_.height() < at.height()) {
        stretched_ = QImage(at.size().expandedTo(stretched_.size()), QImage::Format_ARGB32_Premultiplied);
        noteFrame(&stretched_, stretched_);
        if (stretched_.isNull())
            return false;
    }
    const Pixels pixels = Pixels::of(stretched_);
    const QTransform placed = world * QTransform::fromTranslate(-at.x(), -at.y());
    const QPainter::RenderHints hints = p.renderHints();
    std::atomic<int> next{0};
    const int bands = (at.height() + kStretchBand - 1) / kStretchBand;
    const auto work = [&] {
        for (int b; (b = next.fetch_add(1, std::memory_order_relaxed)) < bands;) {
            const int top = b * kStretchBand, rows = std::min(kStretchBand, at.height() - top);
            // The band's own rows of the picture, as a picture of their own: its painter's fills stay within them.
            QImage band(reinterpret_cast<uchar*>(pixels.bits + top * pixels.stride), at.width(), rows,
                        pixels.stride * qsizetype(sizeof(std::uint32_t)), QImage::Format_ARGB32_Premultiplied);
            band.fill(Qt::transparent);
            QPainter bp(&band);
            bp.setRenderHints(hints);
            bp.setTransform(placed * QTransform::fromTranslate(0, -top));
            bp.drawImage(QPoint(0, 0), picture_);
        }
    };
    runOnPool(std::max(0, poolHelpers(std::size_t(bands), 4) - 1), true, work);
    // Unscaled and unsmoothed, a blit of the picture's rows: smoothing would have it filled span by span.
    p.setWorldTransform(QTransform());
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(at.topLeft(), stretched_, QRect(QPoint(0, 0), at.size()));
    return true;
}

void ShapeLayer::paint(Graphics& g, const std::function<void(Graphics&)>& draw)
{
    lastRedrawn_ = QRect();
    lastTimes_ = Times();
    if (g.recording_ || g.replay_) {
        // Inside another layer's runs: recorded and drawn there, in the order that layer recorded them.
        draw(g);
        return;
    }
    QPainter& p = g.painter();
    if (!shapeKeeping() || !layerUsable(p)) {
        drop();
        last_ = Last::Straight;
        draw(g);
        return;
    }
    QPaintDevice* device = p.device();
    // The hints DrawObject draws with on this painter.
    const QPainter::RenderHints hints =
        p.renderHints() | QPainter::Antialiasing | QPainter::SmoothPixmapTransform;
    // Kept for a frame drawn ahead.
    hints_ = hints;
    if (!state_)
        state_ = std::make_unique<Graphics>(nullptr);
    state_->copyState(g);

    // First run: what would be drawn.
    detail::ShapeRecording recording;
    recording.items = &recorded_;
    recording.last = &items_;
    recording.hints = hints;
    // The pictures missing, in storage kept from one paint to the next; what they hold goes with the paint, their
    // entries between paints (prepareNext), or here when no time was given between.
    detail::SpriteBatch& batch = batch_;
    batch.letRetiredGo(std::chrono::steady_clock::time_point::max());
    struct Forget {
        detail::SpriteBatch& batch;
        ~Forget() { batch.clear(); }
    } forget{batch};
    recording.batch = &batch;
    recording.entries = &entries_;
    drawn_.clear();
    recording.drawn = &drawn_;
    recording.looks = &looks_;
    struct LetGo {
        std::vector<detail::Drawn>& drawn;
        ~LetGo() { drawn.clear(); }
    } letGo{drawn_};
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); };
    const Clock::time_point recordingStart = Clock::now();
    {
        Graphics rec(device);
        rec.copyState(g);
        rec.recording_ = &recording;
        draw(rec);
        recording.failed = recording.failed || rec.recordingFailed_;
        rec.recording_ = nullptr;
    }
    if (!recording.failed)
        detail::describeRecorded(recording, describingThreads_);
    if (recording.failed) {
        entries_.clear();
        drop();
        last_ = Last::Straight;
        draw(g);
        return;
    }
    recorded_.resize(recording.count);
    lastTimes_.recording = since(recordingStart);

    // What changed since the kept picture: the drawings between the first and the last that differ, before and
    // after, cover every pixel that may differ; the others keep their order.
    QRegion changed;
    const QSize size(device->width(), device->height());
    const Clock::time_point notingStart = Clock::now();
    const bool fresh = picture_.size() != size || picture_.dotsPerMeterX() != qRound(device->logicalDpiX() / 0.0254) ||
                       picture_.dotsPerMeterY() != qRound(device->logicalDpiY() / 0.0254);
    if (fresh) {
        picture_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        noteFrame(this, picture_);
        if (picture_.isNull()) {
            entries_.clear();
            drop();
            last_ = Last::Straight;
            draw(g);
            return;
        }
        picture_.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
        picture_.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
        changed = QRegion(QRect(QPoint(0, 0), size));
    } else {
        // Recording compared each drawing with the last frame's at the same place (Item::same).
        const std::size_t n = items_.size(), m = recorded_.size();
        std::size_t head = 0;
        while (head < n && head < m && recorded_[head].same)
            ++head;
        std::size_t tail = 0;
        while (tail < n - head && tail < m - head &&
               (n == m ? recorded_[m - 1 - tail].same : items_[n - 1 - tail].key.sameAs(recorded_[m - 1 - tail].key)))
            ++tail;
        if ((n - head - tail) + (m - head - tail) > kMostRectangles) {
            changed = QRegion(QRect(QPoint(0, 0), size));
        } else {
            for (std::size_t i = head; i < n - tail; ++i)
                changed += items_[i].area;
            for (std::size_t i = head; i < m - tail; ++i)
                changed += recorded_[i].area;
        }
    }

    // The kept pictures of the drawings that reach the changed pixels looked for, those missing noted to be
    // drawn; the others stay as the last frame saw them.
    const QRect bounds = changed.boundingRect();
    if (!changed.isEmpty())
        for (std::size_t i = 0; i < recording.count; ++i)
            if (!recorded_[i].noted && recorded_[i].area.intersects(bounds))
                detail::noteKept(recording, i, *drawn_[i].shape, drawn_[i].world, drawn_[i].opacity);
    entries_.resize(recording.count);
    lastTimes_.noting = since(notingStart);

    if (!changed.isEmpty()) {
        const Clock::time_point picturesStart = Clock::now();
        drawnHeld_.clear();
        batch.draw(device, hints, changed.boundingRect(), &drawnHeld_);
        // Those drawn hold their pictures as those recording saw holding them: laid down without comparing.
        for (const auto& [i, stamp] : drawnHeld_)
            if (i < recorded_.size() && entries_[i]) {
                recorded_[i].held = entries_[i].get();
                recorded_[i].heldStamp = stamp;
            }
        lastTimes_.pictures = since(picturesStart);
        lastRedrawn_ = changed.boundingRect();
        last_ = Last::Redrawn;
    } else {
        last_ = Last::Kept;
    }
    const Clock::time_point layingStart = Clock::now();
    const bool laid = !changed.isEmpty() && layDown(changed);
    if (!changed.isEmpty())
        lastTimes_.layingDown = since(layingStart);
    if (!changed.isEmpty() && !laid) {
        // Second run: the changed pixels made clear and drawn again by the drawings that reach them.
        QPainter lp(&picture_);
        lp.setClipRegion(changed);
        lp.setCompositionMode(QPainter::CompositionMode_Source);
        lp.fillRect(changed.boundingRect(), Qt::transparent);
        lp.setCompositionMode(QPainter::CompositionMode_SourceOver);
        lp.setRenderHints(p.renderHints(), true);
        lp.setRenderHints(~p.renderHints(), false);
        Graphics lg(lp);
        lg.copyState(g);
        if (!fresh)
            lg.cull_ = changed.boundingRect();
        detail::ShapeReplay replay{&recorded_};
        lg.replay_ = &replay;
        draw(lg);
        lg.replay_ = nullptr;
    }
    // Held until the program is idle, where they are made the most recently used (prepareNext).
    std::swap(lastEntries_, entries_);
    entries_.clear();
    std::swap(items_, recorded_);
    // The next paint records into what this one's last frame held: fewer drawings than this one's (the layer's
    // first frame had none), their storage is made between paints (prepareNext).
    preparing_ = recorded_.size() < items_.size() || batch.notesHeld() < items_.size() ? items_.size() : 0;
    preparedItems_ = preparedNotes_ = 0;

    paintKept(g);
}

void ShapeLayer::paintKept(Graphics& g)
{
    if (picture_.isNull())
        return;
    // The layer laid down whole, unscaled.
    QPainter& p = g.painter();
    p.save();
    p.setOpacity(1.0);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QPoint(0, 0), picture_);
    p.restore();
    g.stateChanged();
}

bool ShapeLayer::prepareNext(std::chrono::steady_clock::time_point deadline, bool room)
{
    if (nextPrepared(room))
        return true;
    if (!batch_.letRetiredGo(deadline))
        return false;
    // Before the sweep below, which then lets the shared pictures of those gone go.
    if (room && !detail::makeRoomForNextFrame(lastEntries_, deadline))
        return false;
    if (!detail::letSweptLooksGo(deadline))
        return false;
    if (preparedItems_ == 0) {
        detail::sweepLooks();
        room_ = {};
        for (const Item& it : items_)
            room_.include(it.key);
        if (recorded_.size() < preparing_)
            recorded_.resize(preparing_);
    }
    for (; preparedItems_ < preparing_; ++preparedItems_) {
        recorded_[preparedItems_].key.reserve(room_);
        if ((preparedItems_ & 63) == 63 && std::chrono::steady_clock::now() >= deadline) {
            ++preparedItems_;
            return false;
        }
    }
    preparedNotes_ = batch_.makeRoom(preparedNotes_, preparing_, room_, deadline);
    if (preparedNotes_ < preparing_)
        return false;
    return detail::preparePictureMemory(deadline);
}

bool ShapeLayer::layDown(const QRegion& changed)
{
    // The drawings that reach the changed pixels, each with its kept picture: all of them, or the layer's second
    // run draws instead.
    const QRect bounds = changed.boundingRect();
    reach_.clear();
    laid_.clear();
    for (std::size_t i = 0; i < recorded_.size(); ++i) {
        const Item& it = recorded_[i];
        if (!it.area.intersects(bounds))
            continue;
        detail::SpriteEntry& e = *entries_[i];
        // Seen holding the drawing's picture while recording: a thousand descriptions not compared again.
        if (it.held == &e ? !detail::keptAsSeen(e, it.heldStamp, it.key) : !detail::keptFor(e, it.key))
            return false;
        laid_.push_back(&e);
        Reach r;
        const QImage& picture = detail::keptPicture(e, r.at, r.spans);
        if (picture.isNull())
            continue;
        r.pixels = Pixels::of(picture);
        if (!r.pixels.bits)
            return false;
        r.bottom = r.at.y() + r.pixels.height - 1;
        reach_.push_back(r);
    }
    // Each rectangle of the region on its own, and each band of rows of it: they do not overlap, so every pixel
    // takes the pictures in order. A band stays in the processor's cache while the pictures that reach it are
    // laid down, and bands go to as many threads as are free: each writes its own rows of the layer, and the
    // pictures are only read.
    bands_.clear();
    for (const QRect& rect : changed)
        for (int top = rect.top(); top <= rect.bottom(); top += kBand)
            bands_.emplace_back(rect.left(), top, rect.width(), std::min(kBand, rect.bottom() + 1 - top));
    const Pixels layer = Pixels::of(picture_);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t b; (b = next.fetch_add(1, std::memory_order_relaxed)) < bands_.size();) {
            const QRect& band = bands_[b];
            makeTransparent(layer, band);
            for (const Reach& r : reach_)
                if (r.at.y() <= band.bottom() && r.bottom >= band.top())
                    blendOver(layer, r.pixels, r.at, band, r.spans);
        }
    };
    // This thread lays down bands too, helpers only on the other cores this process may use.
    runOnPool(std::max(0, poolHelpers(bands_.size(), 2) - 1), true, work);
    detail::noteLaid(laid_);
    return true;
}

bool ShapeLayer::take(ShapeLayerAhead& ahead)
{
    if (!ahead.ready_)
        return false;
    ahead.items_.resize(ahead.count_);
    // The last frame's items go to the frame drawn ahead, which frees or reuses them when the program is idle.
    std::swap(items_, ahead.items_);
    picture_ = std::move(ahead.picture_);
    noteFrame(this, picture_);
    ahead.clear(false);
    return true;
}

ShapeLayerAhead::ShapeLayerAhead() = default;
ShapeLayerAhead::~ShapeLayerAhead() { noteFrame(this, QImage()); }

void ShapeLayerAhead::clear(bool all)
{
    if (all)
        items_.clear();
    entries_.clear();
    count_ = laid_ = 0;
    batch_.reset();
    picture_ = QImage();
    noteFrame(this, picture_);
    state_.reset();
    started_ = drawn_ = ready_ = failed_ = false;
}

bool ShapeLayerAhead::start(const ShapeLayer& layer)
{
    clear(false);
    if (layer.picture_.isNull() || !layer.state_)
        return false;
    // A picture of the device's size and resolution stands for the device: the drawings' descriptions and areas
    // are those the layer's paint on the device will find.
    picture_ = QImage(layer.picture_.size(), QImage::Format_ARGB32_Premultiplied);
    noteFrame(this, picture_);
    if (picture_.isNull())
        return false;
    picture_.setDotsPerMeterX(layer.picture_.dotsPerMeterX());
    picture_.setDotsPerMeterY(layer.picture_.dotsPerMeterY());
    hints_ = layer.hints_;
    state_ = std::make_unique<Graphics>(nullptr);
    state_->copyState(*layer.state_);
    batch_ = std::make_unique<detail::SpriteBatch>();
    started_ = true;
    return true;
}

void ShapeLayerAhead::record(const std::function<void(Graphics&)>& draw)
{
    if (!started_ || drawn_ || failed_)
        return;
    detail::ShapeRecording recording;
    recording.items = &items_;
    recording.count = count_;
    recording.hints = hints_;
    recording.batch = batch_.get();
    recording.entries = &entries_;
    Graphics g(&picture_);
    g.copyState(*state_);
    g.recording_ = &recording;
    draw(g);
    g.recording_ = nullptr;
    failed_ = recording.failed || g.recordingFailed_;
    count_ = recording.count;
}

bool ShapeLayerAhead::step(std::chrono::microseconds budget)
{
    if (!started_ || failed_ || ready_)
        return ready_;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    if (!drawn_) {
        // The pictures missing first, as the layer's paint draws them before laying them down.
        if (!batch_->drawUntil(&picture_, hints_, deadline))
            return false;
        drawn_ = true;
        items_.resize(count_);
        entries_.resize(count_);
        makeTransparent(picture_, picture_.rect());
    }
    // Laid down as the layer lays its kept pictures down (layDown): each drawing's kept picture, in order.
    const QRect whole = picture_.rect();
    while (laid_ < count_) {
        const ShapeLayer::Item& it = items_[laid_];
        if (!it.area.isEmpty()) {
            const detail::SpriteEntry& e = *entries_[laid_];
            // The shape drawn otherwise since, or its picture dropped: the layer's paint would draw it anew.
            if (it.held == &e ? !detail::keptAsSeen(e, it.heldStamp, it.key) : !detail::keptFor(e, it.key)) {
                failed_ = true;
                return false;
            }
            QPoint at;
            const RowSpans* spans = nullptr;
            const QImage& kept = detail::keptPicture(e, at, spans);
            if (!kept.isNull()) {
                if (kept.format() != QImage::Format_ARGB32_Premultiplied) {
                    failed_ = true;
                    return false;
                }
                blendOver(picture_, kept, at, whole, spans);
            }
        }
        ++laid_;
        if ((laid_ & 15) == 0 && std::chrono::steady_clock::now() >= deadline)
            break;
    }
    ready_ = laid_ >= count_;
    if (ready_) {
        detail::keepLast(entries_);
        entries_.clear();
    }
    return ready_;
}

}  // namespace fw
