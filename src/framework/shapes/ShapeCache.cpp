#include "framework/shapes/ShapeCache.h"

#include "framework/core/Heap.h"
#include "framework/graphics/BlendOver.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/PictureBudget.h"
#include "framework/shapes/Object2D.h"
#include "framework/threads/PoolThreads.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>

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
    places.assign(o.places.begin(), o.places.end());
    texts_ = texts.size();
}

ShapeKey::Frame ShapeKey::enter(double x, double y, double rotation, double scale)
{
    const Frame outer{dx_, dy_, placing_};
    if (placing_ && rotation == 0 && scale == 1) {
        // Only shifted: what lies inside is placed in the outer frame.
        places.push_back({std::uint32_t(numbers.size()), kShift, 0});
        numbers.push_back(x);
        places.push_back({std::uint32_t(numbers.size()), kShift, 0});
        numbers.push_back(y);
        dx_ += x;
        dy_ += y;
    } else {
        addX(x);
        addY(y);
        placing_ = false;
    }
    return outer;
}

namespace detail {

// What one shape keeps: the description of its last drawing and, from the second drawing on, its picture.
class SpriteEntry {
public:
    SpriteEntry() { restamp(); }
    ~SpriteEntry();
    ShapeKey key;
    bool ready = false;     // the picture below stands for the key (a null picture: nothing visible)
    bool direct = false;    // the key's picture would be too large: drawn directly
    QImage sprite;
    std::shared_ptr<const RowSpans> spans;  // the shown part of its rows, shared with the drawings that look alike
    QPoint at;              // its top-left corner on the device
    // Its neighbours in the registry's list, while it holds a picture: kept in the entry, so that listing one
    // takes no memory.
    SpriteEntry* newer = nullptr;
    SpriteEntry* older = nullptr;
    // Changed under the registry's lock; an entry not listed is reached by no other thread.
    std::atomic<bool> listed{false};
    std::uint64_t stamp = 0;  // stampOf
    std::uint64_t used = 0;   // the picture budget's stamp of its last laying down

    void drop();
    // Called before anything it holds changes (its key, its picture, ready, direct). Each thread takes its stamps
    // from a block of its own: a new slide's entries are restamped on every core at once.
    void restamp()
    {
        constexpr std::uint64_t kBlock = 256;
        static std::atomic<std::uint64_t> next{0};
        thread_local std::uint64_t at = 0, end = 0;
        if (at == end) {
            at = next.fetch_add(kBlock, std::memory_order_relaxed) + 1;
            end = at + kBlock;
        }
        stamp = at++;
    }
};

namespace {

constexpr std::size_t kDefaultBudget = std::size_t(64) << 20;
// With the other kept pictures of a run (the stretched copies, the backgrounds, the frames drawn ahead), within
// what a 4 GB machine holds beside the project.
constexpr std::size_t kCeiling = std::size_t(512) << 20;
constexpr qint64 kLargestSprite = qint64(4) << 20;  // pixels
// A batch of this many pictures first lets the pictures nothing holds go (a zoom, a new slide).
constexpr std::size_t kManyPictures = 32;
// The pictures a helper thread takes at least: about a millisecond of drawing.
constexpr std::size_t kPicturesPerHelper = 16;
// The drawings taking the picture of the first of their look a helper takes at least.
constexpr std::size_t kLeadersPerHelper = 128;
// Pictures up to this size a side are drawn on a picture of the drawing thread's own, kept with its engine.
constexpr int kScratchSide = 256;
// The most memory of pictures gone that is kept for the next ones.
constexpr std::size_t kMostFreeMemory = std::size_t(16) << 20;
// The most memory made ready in the heap for the next frame's pictures (beside its other new blocks), the
// blocks it is made in and the longest step.
constexpr std::size_t kMostWarm = std::size_t(12) << 20;
constexpr std::size_t kWarmBlock = std::size_t(64) << 10;
constexpr auto kWarmStep = std::chrono::microseconds(800);

// Every entry holding a picture, the most recently drawn first, and the bytes they hold. The budget follows
// what is on screen: never less than twice the pictures the largest of the last paintings laid down (a slide
// of 5,000 annotations keeps them all instead of dropping, frame after frame, the ones the next frame needs),
// never less than the budget set, never more than the ceiling.
struct Registry {
    std::mutex lock;
    // The list of entries holding a picture, from the most recently drawn (newest) to the least (oldest).
    SpriteEntry* newest = nullptr;
    SpriteEntry* oldest = nullptr;
    std::size_t count = 0;
    std::size_t bytes = 0;
    std::size_t budget = kDefaultBudget;
    std::atomic<bool> on{true};
    std::atomic<std::uint64_t> letGo{0};  // pictures let go so far (keptShapesLetGo)
    // Bytes laid down by the painting in progress (Graphics::paintingsEnded tells them apart) and by the last
    // paintings that laid any down.
    std::uint64_t painting = 0;
    std::size_t paintingBytes = 0;
    std::array<std::size_t, 8> lastPaintings{};
    std::size_t nextPainting = 0;

    // The shapes' share of the run's picture budget: what is over the screen's needs goes when the run's pictures
    // together pass the budget's bound, the least recently used of all first.
    std::uint64_t paintUse = 0;  // the budget's stamp of the painting in progress
    PictureBudget::Account account{"shapes",
                                   [this] {
                                       std::lock_guard<std::mutex> hold(lock);
                                       return oldest && bytes > floor() ? oldest->used : 0;
                                   },
                                   [this] {
                                       std::lock_guard<std::mutex> hold(lock);
                                       if (!oldest || bytes <= floor()) return false;
                                       forgetOldest();
                                       return true;
                                   }};
    // The largest of what the last paintings laid down.
    std::size_t screen() const
    {
        std::size_t most = paintingBytes;
        for (const std::size_t b : lastPaintings)
            most = std::max(most, b);
        return most;
    }
    // What the last paintings need kept: twice the largest of what they laid down.
    std::size_t floor() const { return std::min(kCeiling, 2 * screen()); }

    std::size_t allowed() const { return std::min(kCeiling, std::max(budget, 2 * screen())); }

    // Whether a frame of new pictures as large as the last paintings' largest fits without one going.
    bool roomForFrame() const { return count == 0 || bytes + screen() <= allowed(); }

    // Counts a picture laid down, starting a new painting's count when the last one ended.
    void laid(const SpriteEntry& e);

    // Never destroyed: shapes held by static stores go after it at the end of the run.
    static Registry& get()
    {
        static Registry* r = new Registry;
        return *r;
    }

    void unlink(SpriteEntry& e)
    {
        (e.newer ? e.newer->older : newest) = e.older;
        (e.older ? e.older->newer : oldest) = e.newer;
        e.newer = e.older = nullptr;
    }
    void linkOldest(SpriteEntry& e)
    {
        e.older = nullptr;
        e.newer = oldest;
        (oldest ? oldest->older : newest) = &e;
        oldest = &e;
    }
    void linkNewest(SpriteEntry& e)
    {
        e.newer = nullptr;
        e.older = newest;
        (newest ? newest->newer : oldest) = &e;
        newest = &e;
    }

    void unlist(SpriteEntry& e)
    {
        if (!e.listed)
            return;
        unlink(e);
        --count;
        e.listed = false;
        bytes -= std::size_t(e.sprite.sizeInBytes());
        account.release(std::size_t(e.sprite.sizeInBytes()));
    }

    // The least recently drawn picture goes; its shape starts over (drawn directly once before it is kept).
    void forgetOldest()
    {
        letGo.fetch_add(1, std::memory_order_relaxed);
        SpriteEntry* old = oldest;
        old->restamp();
        unlist(*old);
        old->sprite = QImage();
        old->spans.reset();
        old->ready = false;
        old->key.clear();
    }

    void keepWithin(std::size_t keep)
    {
        const std::size_t most = allowed();
        while (bytes > most && count > keep)
            forgetOldest();
    }

    // Lists a fresh picture and drops the least recently drawn ones until the budget holds again.
    void list(SpriteEntry& e)
    {
        linkNewest(e);
        ++count;
        e.listed = true;
        e.used = paintUse ? paintUse : PictureBudget::use();
        bytes += std::size_t(e.sprite.sizeInBytes());
        account.charge(std::size_t(e.sprite.sizeInBytes()));
        keepWithin(1);
    }

    void touch(SpriteEntry& e)
    {
        e.used = paintUse ? paintUse : PictureBudget::use();
        if (e.listed && newest != &e) {
            unlink(e);
            linkNewest(e);
        }
    }

    void dropAll()
    {
        while (oldest)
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

std::atomic<std::uint64_t> drawnCount{0};

// Where describeDrawing puts the drawing's shift and the device's size.
constexpr std::size_t kShiftX = 6, kShiftY = 7, kDeviceWidth = 13, kDeviceHeight = 14;

// The description of a drawing as seen from `origin` (the whole-pixel corner of its picture): the same for two
// drawings that differ by a shift of whole pixels, which draw the same picture there (the raster engine places
// everything on the pixel grid by the fraction of its place). False when the painter turns or scales.
bool lookOf(const ShapeKey& key, const QTransform& world, const QPoint& origin, ShapeKey& look)
{
    if (world.type() > QTransform::TxTranslate || key.numbers.size() <= kDeviceHeight)
        return false;
    look.numbers.assign(key.numbers.begin(), key.numbers.end());
    look.texts.assign(key.texts.begin(), key.texts.end());
    look.numbers[kShiftX] = look.numbers[kShiftY] = 0;
    // Only where the picture would be cut does the device's size matter, and such pictures are not shared.
    look.numbers[kDeviceWidth] = look.numbers[kDeviceHeight] = 0;
    // Seen from the corner, a place keeps the rounding of its sum: two drawings a whole number of pixels apart
    // may differ in the last bits. Places within 2^-16 of a pixel draw alike (the engine works in 64ths).
    for (const ShapeKey::Place& p : key.places) {
        if (p.axis == ShapeKey::kShift) {
            look.numbers[p.index] = 0;
            continue;
        }
        const double v = p.axis ? p.at + world.dy() - origin.y() : p.at + world.dx() - origin.x();
        look.numbers[p.index] = std::round(v * 65536.0) / 65536.0;
    }
    return true;
}

std::size_t hashOf(const ShapeKey& k)
{
    // Eight bytes at a time, in four independent lanes mixed at the end: a description holds a hundred numbers or
    // so, every drawing of a new slide looks its picture up, and one chain of multiplications waits on each
    // step before it.
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    std::uint64_t lanes[4] = {1469598103934665603ull, 0x243F6A8885A308D3ull, 0x13198A2E03707344ull,
                              0xA4093822299F31D0ull};
    const auto step = [](std::uint64_t& h, double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * kMix;
        h ^= h >> 29;
    };
    const std::size_t n = k.numbers.size();
    const double* v = k.numbers.data();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        step(lanes[0], v[i]);
        step(lanes[1], v[i + 1]);
        step(lanes[2], v[i + 2]);
        step(lanes[3], v[i + 3]);
    }
    for (; i < n; ++i)
        step(lanes[i & 3], v[i]);
    std::uint64_t h = lanes[0] ^ std::uint64_t(n);
    for (int l = 1; l < 4; ++l) {
        h = (h ^ lanes[l]) * kMix;
        h ^= h >> 29;
    }
    for (const QString& t : k.texts)
        h = (h ^ qHash(t)) * kMix;
    return std::size_t(h);
}

// Pictures shared by drawings that look the same up to a shift of whole pixels: shapes of one style and size
// at different places draw once. A picture is held here while some shape holds it (swept as the table grows).
// The table is split by hash into parts of their own lock, as a new slide's thousands of drawings look their
// pictures up on every core at once.
class Looks {
public:
    static Looks& get()
    {
        static Looks* l = new Looks;
        return *l;
    }

    bool find(const ShapeKey& look, std::size_t hash, QImage& sprite, std::shared_ptr<const RowSpans>& spans)
    {
        Part& part = partOf(hash);
        std::lock_guard<std::mutex> hold(part.lock);
        const auto [from, to] = part.table.equal_range(hash);
        for (auto it = from; it != to; ++it)
            if (it->second.key.sameAs(look)) {
                sprite = it->second.sprite;
                spans = it->second.spans;
                return true;
            }
        return false;
    }
    bool find(const ShapeKey& look, std::size_t hash, SpriteEntry& out)
    {
        return find(look, hash, out.sprite, out.spans);
    }

    void add(const ShapeKey& look, std::size_t hash, const SpriteEntry& drawn)
    {
        // Those gone wait with the others, up to a bound: pictures drawn away from the paints (an export's) have
        // no time between paints to let them go.
        Gone gone, swept;
        if (size_.load(std::memory_order_relaxed) > 2 * swept_.load(std::memory_order_relaxed) + 256) {
            const std::size_t bytes = sweepParts(swept);
            std::lock_guard<std::mutex> holdGone(goneLock_);
            std::move(swept.begin(), swept.end(), std::back_inserter(gone_));
            goneBytes_ += bytes;
            if (goneBytes_ > kMostGoneBytes)
                takeGone(gone);
        }
        Part& part = partOf(hash);
        std::lock_guard<std::mutex> hold(part.lock);
        Look& l = part.table.emplace(hash, Look())->second;
        size_.fetch_add(1, std::memory_order_relaxed);
        l.key.assign(look);
        l.sprite = drawn.sprite;
        l.spans = drawn.spans;
    }

    void clear()
    {
        Gone gone;
        std::vector<std::unordered_multimap<std::size_t, Look>> tables(kParts);
        for (std::size_t i = 0; i < kParts; ++i) {
            std::lock_guard<std::mutex> hold(parts_[i].lock);
            size_.fetch_sub(parts_[i].table.size(), std::memory_order_relaxed);
            tables[i].swap(parts_[i].table);
        }
        swept_.store(0, std::memory_order_relaxed);
        std::lock_guard<std::mutex> hold(goneLock_);
        takeGone(gone);
    }

    // Lets the pictures no shape holds any more go, so that their memory serves the pictures about to be drawn.
    // `later`: they are only taken out of the table, and go between paints (letGoneGo), with any taken out
    // before and not gone yet: a slide left holds thousands of them, each some frees in a heap out of the
    // processor's caches (2 µs a picture), milliseconds of the frame that shows the next slide, whose pictures
    // then take memory made ready for them.
    void sweep(bool later = false)
    {
        Gone gone, swept;
        const std::size_t bytes = sweepParts(swept);
        std::lock_guard<std::mutex> hold(goneLock_);
        takeGone(gone);
        if (later) {
            gone_.swap(swept);
            goneBytes_ = bytes;
        }
    }

    // The pictures taken out of the table let go, until `deadline`; true when none is left.
    bool letGoneGo(std::chrono::steady_clock::time_point deadline)
    {
        constexpr std::size_t kStep = 64;
        do {
            Gone step;
            std::lock_guard<std::mutex> hold(goneLock_);
            const std::size_t n = std::min(kStep, gone_.size());
            for (std::size_t i = gone_.size() - n; i < gone_.size(); ++i) {
                goneBytes_ -= std::min(goneBytes_, bytesOf(gone_[i]));
                step.push_back(std::move(gone_[i]));
            }
            gone_.resize(gone_.size() - n);
            // `step` goes here, after the lock.
        } while (!noneGone() && std::chrono::steady_clock::now() < deadline);
        return noneGone();
    }
    bool noneGone()
    {
        std::lock_guard<std::mutex> hold(goneLock_);
        return gone_.empty();
    }

private:
    struct Look;
    using Gone = std::vector<std::unordered_multimap<std::size_t, Look>::node_type>;
    static constexpr std::size_t kParts = 32;
    struct Part {
        std::mutex lock;
        std::unordered_multimap<std::size_t, Look> table;
    };

    // Pictures that wait to go beyond this many bytes go at once.
    static constexpr std::size_t kMostGoneBytes = std::size_t(32) << 20;

    static std::size_t bytesOf(const Gone::value_type& node) { return std::size_t(node.mapped().sprite.sizeInBytes()); }

    // The table's own buckets take the hash's low bits; the parts take high ones.
    Part& partOf(std::size_t hash) { return parts_[(std::uint64_t(hash) >> 58) % kParts]; }

    // Every part swept in turn, each under its own lock; the bytes taken out.
    std::size_t sweepParts(Gone& into)
    {
        std::size_t bytes = 0;
        for (Part& part : parts_) {
            std::lock_guard<std::mutex> hold(part.lock);
            bytes += sweepHeld(part, into);
        }
        swept_.store(size_.load(std::memory_order_relaxed), std::memory_order_relaxed);
        return bytes;
    }

    // The pictures no shape holds taken out of a part's table into `into` (a node keeps its memory until it goes);
    // their bytes.
    std::size_t sweepHeld(Part& part, Gone& into)
    {
        std::size_t bytes = 0;
        for (auto it = part.table.begin(); it != part.table.end();) {
            const auto at = it++;
            if (at->second.sprite.isDetached()) {
                into.push_back(part.table.extract(at));
                bytes += bytesOf(into.back());
                size_.fetch_sub(1, std::memory_order_relaxed);
            }
        }
        return bytes;
    }
    // What waits to go, handed to `into`, which lets it go after the lock.
    void takeGone(Gone& into)
    {
        into.swap(gone_);
        goneBytes_ = 0;
    }

    struct Look {
        ShapeKey key;
        QImage sprite;
        std::shared_ptr<const RowSpans> spans;
    };
    std::array<Part, kParts> parts_;
    // The looks held in all parts, and how many there were after the last sweep.
    std::atomic<std::size_t> size_{0}, swept_{0};
    std::mutex goneLock_;  // after a part's lock when both are held
    Gone gone_;
    std::size_t goneBytes_ = 0;  // the pictures' of gone_
};

// The memory of the pictures, kept for the next ones when a picture goes: a zoom frees the last level's pictures
// and draws as many new ones, and memory the system takes back faults in again, page by page, as it is cleared.
// Blocks come in sizes a fourth of an octave apart, so that a picture a little larger than the one it follows
// (the next zoom level) mostly finds a block of its size; up to a bound of free bytes stays here.
class SpriteMemory {
public:
    static SpriteMemory& get()
    {
        static SpriteMemory* m = new SpriteMemory;
        return *m;
    }

    // A picture of `size` whose memory comes back here when its last copy goes, cleared to transparent when
    // `clear` (otherwise its pixels are to be written whole); a null image when there is no memory.
    // `fromHeap`, when given, tells whether its memory came from the heap rather than from pictures gone.
    QImage make(const QSize& size, QImage::Format format, bool clear = true, bool* fromHeap = nullptr)
    {
        const qsizetype line = qsizetype(size.width()) * 4;
        const std::size_t bytes = std::size_t(line) * std::size_t(size.height());
        unsigned char* block = take(bytes, fromHeap);
        if (!block)
            return QImage();
        if (clear)
            std::memset(block + kHeader, 0, bytes);
        return QImage(block + kHeader, size.width(), size.height(), line, format, &SpriteMemory::release, block);
    }

    void setBound(std::size_t bytes) { bound_.store(bytes, std::memory_order_relaxed); }

    // The heap the next frame of many new pictures (a slide reached from far, a zoom) takes their memory from,
    // made ready between paints on the thread that paints (the frame then takes it there, before its helpers
    // draw): as much memory as the last such frames took and a quarter more (the frame's other new blocks),
    // written once so that its pages are in, held until the whole is made, then let go. A heap's new pages
    // fault in one by one, some microseconds each (about 1,500 of them for the pictures of a slide of 5,000
    // annotations, all taken fresh after an opening); the heap keeps a free top of up to 16 MiB (Heap.h), where
    // the pictures then find their pages in. Some of it until `deadline`, a millisecond at most, a block at
    // least; true when all of it is ready.
    bool prepare(std::chrono::steady_clock::time_point deadline)
    {
        std::size_t lacking = 0;
        {
            std::lock_guard<std::mutex> hold(lock_);
            endTaking();
            if (warm_ >= wanted_)
                return true;
            lacking = std::min(kMostFreeMemory, wanted_ + wanted_ / 4);
        }
        const auto until = std::min(deadline, std::chrono::steady_clock::now() + kWarmStep);
        do {
            if (warmed_ >= lacking) {
                // Let go together, where they join the heap's free top.
                for (void* block : warming_)
                    std::free(block);
                warming_.clear();
                warmed_ = 0;
                std::lock_guard<std::mutex> hold(lock_);
                warm_ = wanted_;
                return true;
            }
            void* block = std::malloc(kWarmBlock);
            if (!block)
                return true;
            std::memset(block, 0, kWarmBlock);
            warming_.push_back(block);
            warmed_ += kWarmBlock;
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }
    // Whether the heap of the thread that paints holds memory made ready for most of the pictures of `bytes`: a
    // frame then takes their memory there.
    bool warmFor(std::size_t bytes)
    {
        std::lock_guard<std::mutex> hold(lock_);
        return warm_ > 0 && warm_ >= bytes / 2;
    }
    // Memory taken from the heap by the thread that paints for a frame's pictures, from what was made ready.
    void tookWarm(std::size_t bytes)
    {
        std::lock_guard<std::mutex> hold(lock_);
        warm_ -= std::min(warm_, bytes);
    }
    bool prepared()
    {
        std::lock_guard<std::mutex> hold(lock_);
        endTaking();
        return warm_ >= wanted_;
    }
    // A frame of pictures starts: what the last one took is known.
    void startFrame()
    {
        std::lock_guard<std::mutex> hold(lock_);
        endTaking();
    }
    // Pictures given memory fresh from the heaps, not left by pictures gone, since the start of the run.
    std::uint64_t fresh()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return fresh_;
    }

private:
    // Each block starts with its size class; the picture's pixels follow, aligned as malloc's own.
    static constexpr std::size_t kHeader = 64;
    static constexpr int kClasses = 128;
    static constexpr int kLarger = 2;  // a picture may take a block up to this many sizes larger

    static int classOf(std::size_t bytes)
    {
        int c = std::max(0, int(std::ceil(std::log2(double(std::max<std::size_t>(bytes, 1))) * 4)));
        while (capacityOf(c) < bytes)
            ++c;
        return c;
    }
    static std::size_t capacityOf(int c) { return (std::size_t(std::ceil(std::exp2(c / 4.0))) + 63) & ~std::size_t(63); }

    unsigned char* take(std::size_t bytes, bool* fromHeap)
    {
        const int c = classOf(bytes);
        if (fromHeap)
            *fromHeap = false;
        if (c >= kClasses)
            return nullptr;
        {
            std::lock_guard<std::mutex> hold(lock_);
            ++takingCount_;
            for (int k = c; k < std::min(c + kLarger + 1, kClasses); ++k) {
                std::vector<unsigned char*>& list = free_[std::size_t(k)];
                if (!list.empty()) {
                    unsigned char* block = list.back();
                    list.pop_back();
                    freeBytes_ -= capacityOf(k);
                    freeTaken_ += capacityOf(k);
                    return block;
                }
            }
            ++fresh_;
            takingFresh_ += capacityOf(c);
        }
        if (fromHeap)
            *fromHeap = true;
        auto* block = static_cast<unsigned char*>(std::malloc(kHeader + capacityOf(c)));
        if (block)
            std::memcpy(block, &c, sizeof c);
        return block;
    }

    static void release(void* info)
    {
        auto* block = static_cast<unsigned char*>(info);
        int c = 0;
        std::memcpy(&c, block, sizeof c);
        const std::size_t capacity = capacityOf(c);
        SpriteMemory& m = get();
        {
            std::lock_guard<std::mutex> hold(m.lock_);
            if (m.freeBytes_ + capacity <= m.bound_.load(std::memory_order_relaxed)) {
                m.free_[std::size_t(c)].push_back(block);
                m.freeBytes_ += capacity;
                return;
            }
        }
        std::free(block);
    }

    // The frame of pictures before ends: one of many new pictures took what the next such frame will take.
    void endTaking()
    {
        if (takingCount_ >= kManyPictures) {
            lastTaken_[nextTaken_] = takingFresh_ + freeTaken_;
            nextTaken_ = (nextTaken_ + 1) % lastTaken_.size();
            wanted_ = std::min(*std::max_element(lastTaken_.begin(), lastTaken_.end()), kMostWarm);
        }
        takingCount_ = 0;
        takingFresh_ = 0;
        freeTaken_ = 0;
    }

    std::mutex lock_;
    std::array<std::vector<unsigned char*>, kClasses> free_;
    std::size_t freeBytes_ = 0;
    // The frame of pictures under way: the pictures it took, the bytes it took from the heaps and from the
    // memory kept.
    std::size_t takingCount_ = 0, takingFresh_ = 0, freeTaken_ = 0;
    // What the last frames of many took, and the most of them.
    std::array<std::size_t, 4> lastTaken_{};
    std::size_t nextTaken_ = 0;
    std::size_t wanted_ = 0;
    std::size_t warm_ = 0;  // made ready in the heap of the thread that paints and not taken since
    // Made ready so far, in the blocks of warming_ (by the thread that paints alone).
    std::size_t warmed_ = 0;
    std::vector<void*> warming_;
    std::uint64_t fresh_ = 0;
    std::atomic<std::size_t> bound_{kMostFreeMemory};
};

// A picture of the drawing thread's own for the small shapes' drawings, which keeps its raster engine from one
// drawing to the next. While a batch draws on the thread (ScratchBatch), a painter stays open on it: opening
// one costs about what a small shape's drawing does.
class Scratch {
public:
    static Scratch& mine()
    {
        thread_local Scratch s;
        return s;
    }

    // Made, at the device's resolution. Its pixels are taken with no painter open on it.
    bool ready(int dpmX, int dpmY)
    {
        if (image.isNull()) {
            image = QImage(kScratchSide, kScratchSide, QImage::Format_ARGB32_Premultiplied);
            pixels = Pixels::of(image);
        }
        if (image.dotsPerMeterX() != dpmX || image.dotsPerMeterY() != dpmY) {
            // Fonts take the resolution when a painter opens.
            painter.reset();
            image.setDotsPerMeterX(dpmX);
            image.setDotsPerMeterY(dpmY);
            pixels = Pixels::of(image);
        }
        return pixels.bits != nullptr;
    }

    // The painter kept open within a batch; null outside one.
    QPainter* openPainter()
    {
        if (batches == 0)
            return nullptr;
        if (!painter) {
            painter.emplace();
            if (!painter->begin(&image)) {
                painter.reset();
                return nullptr;
            }
        }
        return &*painter;
    }

    QImage image;
    Pixels pixels;
    bool busy = false;  // a drawing on it under way
    int batches = 0;

private:
    friend class ScratchBatch;
    std::optional<QPainter> painter;  // after the picture, so that it ends first
};

// The drawings of a batch on this thread, between its construction and its end: on the scratch's painter kept
// open, their texts with the thread's own copies of their fonts.
class ScratchBatch {
public:
    ScratchBatch() { ++Scratch::mine().batches; }
    ~ScratchBatch()
    {
        Scratch& s = Scratch::mine();
        if (--s.batches == 0)
            s.painter.reset();
    }
    ScratchBatch(const ScratchBatch&) = delete;
    ScratchBatch& operator=(const ScratchBatch&) = delete;

private:
    FontReuse fonts_;
};

// What a batch already worked out of a drawing when it noted it: its area on the device, whether the device's
// edges cut it, and its look (null when its picture is not shared) with the look's hash.
struct Noted {
    QRect area;
    bool cut = false;
    const ShapeKey* look = nullptr;
    std::size_t hash = 0;
    bool lookedUp = false;  // Looks held no picture of the look when it was noted, within this painting
};

// The whole pixels a drawing may touch (its paint bounds, antialiasing included), wherever they lie.
struct Bounds {
    double l = 0, t = 0, r = 0, b = 0;
};

// False when the drawing draws nothing.
bool boundsOnDevice(const Object2D& shape, const QTransform& world, Bounds& out)
{
    const QRectF local = shape.paintBounds();
    if (local.isNull() || !std::isfinite(local.width()) || !std::isfinite(local.height()))
        return false;
    const QRectF onDevice = (shape.localTransform() * world).mapRect(local).adjusted(-2, -2, 2, 2);
    out = {std::floor(onDevice.left()), std::floor(onDevice.top()), std::ceil(onDevice.right()),
           std::ceil(onDevice.bottom())};
    return true;
}

// What of the bounds lies on the device (empty: nothing), and whether the device's edges cut them.
QRect shownPart(const Bounds& d, const DeviceSize& device, bool* cut)
{
    if (cut)
        *cut = false;
    const QRect deviceRect(0, 0, device.width, device.height);
    if (!(d.l < deviceRect.right() + 1 && d.t < deviceRect.bottom() + 1 && d.r > 0 && d.b > 0))
        return QRect();
    if (cut)
        *cut = d.l < 0 || d.t < 0 || d.r > deviceRect.right() + 1 || d.b > deviceRect.bottom() + 1;
    return QRect(QPoint(int(std::max(d.l, 0.0)), int(std::max(d.t, 0.0))),
                 QPoint(int(std::min(d.r, double(deviceRect.right() + 1))) - 1,
                        int(std::min(d.b, double(deviceRect.bottom() + 1))) - 1));
}

// Where the picture of a drawing lies: what it touches of the device (`shown`); for a drawing the device's edges
// cut, everything it touches when that is no more than a small shape's or twice what shows, and `cut` becomes
// false. A shape across the edge of a zoomed or scrolled view is then drawn whole, once, and its picture is that
// of the drawings that look the same, instead of one cut anew at every place it takes.
QRect pictureArea(const Bounds& d, const QRect& shown, bool& cut)
{
    constexpr double kReach = 1 << 29;  // places whose differences an int holds
    if (!cut || shown.isEmpty() ||
        !(std::abs(d.l) < kReach && std::abs(d.t) < kReach && std::abs(d.r) < kReach && std::abs(d.b) < kReach))
        return shown;
    const QRect whole(QPoint(int(d.l), int(d.t)), QPoint(int(d.r) - 1, int(d.b) - 1));
    const qint64 pixels = qint64(whole.width()) * whole.height();
    const qint64 most =
        std::max(qint64(kScratchSide) * kScratchSide, 2 * qint64(shown.width()) * qint64(shown.height()));
    if (whole.isEmpty() || pixels > kLargestSprite || pixels > most)
        return shown;
    cut = false;
    return whole;
}

// The shape drawn onto a transparent picture covering what it touches of the device (pictureArea), at the same
// place within the pixel grid; the picture of a drawing that looks the same elsewhere when there is one (e.key
// describes the drawing).
// `memory`: a picture of the drawing's size made beforehand, not cleared, or null.
bool render(SpriteEntry& e, const Object2D& shape, QPainter::RenderHints hints, const QPaintDevice* device,
            const QTransform& world, double opacity, QImage* memory = nullptr, const Noted* noted = nullptr)
{
    e.sprite = QImage();
    e.spans.reset();
    bool cut = false;
    QRect area;
    if (noted) {
        area = noted->area;
        cut = noted->cut;
    } else if (Bounds d; boundsOnDevice(shape, world, d)) {
        area = pictureArea(d, shownPart(d, DeviceSize::of(device), &cut), cut);
    }
    if (area.isEmpty())
        return true;  // nothing drawn, or all outside the device
    if (qint64(area.width()) * area.height() > kLargestSprite)
        return false;

    thread_local ShapeKey ownLook;
    const ShapeKey* look = nullptr;
    std::size_t hash = 0;
    if (noted) {
        look = noted->look;
        hash = noted->hash;
    } else if (!cut && lookOf(e.key, world, area.topLeft(), ownLook)) {
        look = &ownLook;
        hash = hashOf(ownLook);
    }
    const bool shared = look != nullptr;
    if (shared && !(noted && noted->lookedUp) && Looks::get().find(*look, hash, e)) {
        e.at = area.topLeft();
        return true;
    }

    // The thread's own picture, unless a drawing on it is under way (a shape drawing another through here).
    Scratch& scratch = Scratch::mine();
    const bool small = area.width() <= kScratchSide && area.height() <= kScratchSide && !scratch.busy;
    QImage sprite;
    if (memory && memory->size() == area.size()) {
        sprite = std::move(*memory);
        if (!small)
            std::memset(sprite.bits(), 0, std::size_t(sprite.sizeInBytes()));
    } else {
        sprite = SpriteMemory::get().make(area.size(), QImage::Format_ARGB32_Premultiplied, !small);
    }
    if (sprite.isNull())
        return false;
    drawnCount.fetch_add(1, std::memory_order_relaxed);
    // The device's resolution, so that fonts come out at the same pixel sizes.
    const int dpmX = qRound(device->logicalDpiX() / 0.0254), dpmY = qRound(device->logicalDpiY() / 0.0254);
    sprite.setDotsPerMeterX(dpmX);
    sprite.setDotsPerMeterY(dpmY);
    const auto draw = [&](QImage& on) {
        withoutFillHandOff([&] {
            QPainter sp(&on);
            sp.setRenderHints(hints, true);
            sp.setRenderHints(~hints, false);
            ShapePaint ctx{sp, device, opacity};
            shape.paint(ctx, world * QTransform::fromTranslate(-area.left(), -area.top()));
        });
    };
    if (small) {
        // Drawn in the corner of a picture of this thread's that keeps its raster engine from one drawing to
        // the next (making one costs about what a small shape's drawing does), then copied.
        if (!scratch.ready(dpmX, dpmY))
            return false;
        makeTransparent(scratch.pixels, QRect(QPoint(0, 0), area.size()));
        scratch.busy = true;
        if (QPainter* open = scratch.openPainter()) {
            // Within a batch, on the painter kept open on it: its state as it was before each drawing.
            open->save();
            open->setRenderHints(hints, true);
            open->setRenderHints(~hints, false);
            ShapePaint ctx{*open, device, opacity};
            shape.paint(ctx, world * QTransform::fromTranslate(-area.left(), -area.top()));
            open->restore();
        } else {
            draw(scratch.image);
        }
        scratch.busy = false;
        const std::size_t bytes = std::size_t(area.width()) * 4;
        uchar* to = sprite.bits();
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(to + qsizetype(y) * sprite.bytesPerLine(), scratch.pixels.bits + y * scratch.pixels.stride,
                        bytes);
        // Read where it was drawn, still in the processor's cache.
        e.spans = std::make_shared<const RowSpans>(
            RowSpans::of(Pixels{scratch.pixels.bits, scratch.pixels.stride, area.width(), area.height()}));
    } else {
        // Drawn through a second image on the same pixels: the raster engine a painter makes for an image
        // lives as long as the image, and the kept picture needs none of it.
        QImage canvas(sprite.bits(), sprite.width(), sprite.height(), sprite.bytesPerLine(), sprite.format());
        canvas.setDotsPerMeterX(dpmX);
        canvas.setDotsPerMeterY(dpmY);
        draw(canvas);
    }
    if (!small)
        e.spans = std::make_shared<const RowSpans>(RowSpans::of(sprite));
    e.sprite = std::move(sprite);
    e.at = area.topLeft();
    if (shared)
        Looks::get().add(*look, hash, e);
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
        paintUse = PictureBudget::use();
    }
    paintingBytes += std::size_t(e.sprite.sizeInBytes());
    SpriteMemory::get().setBound(std::min(allowed() / 2, kMostFreeMemory));
}

namespace {
std::atomic<bool> handOffAvoided{true};
}

void withoutFillHandOff(const std::function<void()>& work)
{
    // Qt 6.4's raster engine splits a fill of more than 96 spans over the global thread pool and waits for it,
    // unless it runs on a thread of that pool: there the fills stay on the thread. For a shape's picture the
    // hand-offs cost more than the fills (on one core, twice the fills). With every thread of the pool taken, a
    // hand-off would wait for as long as they are: the pool is then given a thread for the drawing.
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!handOffAvoided.load(std::memory_order_relaxed) || !pool || pool->contains(QThread::currentThread()))
        work();
    else
        runOnPoolThread(work);
}

DeviceSize DeviceSize::of(const QPaintDevice* device)
{
    return {device->logicalDpiX(), device->logicalDpiY(), device->width(), device->height()};
}

QRect deviceArea(const Object2D& shape, const QPaintDevice* device, const QTransform& world, bool* cut)
{
    return deviceArea(shape, DeviceSize::of(device), world, cut);
}

QRect deviceArea(const Object2D& shape, const DeviceSize& device, const QTransform& world, bool* cut)
{
    if (cut)
        *cut = false;
    Bounds d;
    return boundsOnDevice(shape, world, d) ? shownPart(d, device, cut) : QRect();
}

bool describeDrawing(ShapeKey& key, const Object2D& shape, QPainter::RenderHints hints, const QPaintDevice* device,
                     const QTransform& world, double opacity)
{
    return describeDrawing(key, shape, hints, DeviceSize::of(device), world, opacity);
}

bool describeDrawing(ShapeKey& key, const Object2D& shape, QPainter::RenderHints hints, const DeviceSize& device,
                     const QTransform& world, double opacity)
{
    key.restart();
    key.add(world);
    key.add(opacity);
    key.add(double(int(hints)));
    key.add(double(device.dpiX));
    key.add(double(device.dpiY));
    key.add(double(device.width));
    key.add(double(device.height));
    const bool described = shape.describe(key);
    key.finish();
    return described;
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
    // Under the lock: while it is listed, a picture listed on another thread may let it go past the budget
    // (forgetOldest), which restamps it too.
    restamp();
    reg.unlist(*this);
    sprite = QImage();
    spans.reset();
    ready = false;
    direct = false;
}

bool drawKept(const Object2D& shape, QPainter& p, const QPaintDevice* device, const QTransform& world,
              double opacity, const ShapeKey* known)
{
    Registry& reg = Registry::get();
    if (!reg.on.load(std::memory_order_relaxed) || !usable(p, device, world))
        return false;

    // The description of this drawing, in storage kept from one call to the next.
    thread_local ShapeKey described;
    if (!known && !describeDrawing(described, shape, p.renderHints(), device, world, opacity))
        return false;
    const ShapeKey& now = known ? *known : described;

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
    layKept(e, p);
    return true;
}

void makeRoomFor(SpriteEntry& e, const ShapeKey& key)
{
    ShapeKey::Room room;
    room.include(key);
    e.key.reserve(room);
}

bool keptFor(const SpriteEntry& e, const ShapeKey& key) { return e.ready && !e.direct && e.key.sameAs(key); }

bool keptAsSeen(const SpriteEntry& e, std::uint64_t stamp, const ShapeKey& key)
{
    // Nothing the entry holds changed since it was seen holding the description.
    return e.stamp == stamp ? e.ready && !e.direct : keptFor(e, key);
}

std::uint64_t stampOf(const SpriteEntry& e) { return e.stamp; }

void layKept(const SpriteEntry& e, QPainter& p)
{
    if (e.sprite.isNull())
        return;
    p.setWorldTransform(QTransform());
    p.setOpacity(1.0);
    // Without smooth scaling the raster engine blends the picture in one call; with it, row spans go through
    // the same thread pool as the fills. Nothing is scaled here, so the pixels are the same.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(e.at, e.sprite);
}

const QImage& keptPicture(const SpriteEntry& e, QPoint& at, const RowSpans*& spans)
{
    at = e.at;
    spans = e.spans.get();
    return e.sprite;
}

void noteLaid(const std::vector<SpriteEntry*>& laid)
{
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    for (SpriteEntry* e : laid)
        if (!e->sprite.isNull()) {
            reg.laid(*e);
            reg.touch(*e);
        }
}

namespace {

// Gives the entry the picture of a drawing that looks the same, as the drawing `key` describes at `at`: dropped
// and listed again under one hold of the lock. A description handed over (an rvalue) is swapped in, not copied:
// a note's is not needed once its entry holds it.
// Returns the entry's stamp then, read under the lock (another thread's picture may let this one go at once).
template <class Key>
std::uint64_t takeLook(SpriteEntry& e, Key&& key, QImage sprite, std::shared_ptr<const RowSpans> spans, QPoint at)
{
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    e.restamp();
    reg.unlist(e);
    e.direct = false;
    if constexpr (std::is_rvalue_reference_v<Key&&>)
        std::swap(e.key, key);
    else
        e.key.assign(key);
    e.sprite = std::move(sprite);
    e.spans = std::move(spans);
    e.at = at;
    e.ready = true;
    if (!e.sprite.isNull())
        reg.list(e);
    return e.stamp;
}

}  // namespace

bool takeKeptAhead(const std::shared_ptr<SpriteEntry>& e, const ShapeKey& key, const QTransform& world,
                   const QRect& shown, bool cut, std::uint64_t& stamp, bool& toList, ShapeKey& look,
                   std::size_t& hash, bool& looked)
{
    toList = false;
    looked = false;
    Registry& reg = Registry::get();
    if (shown.isEmpty() || !reg.on.load(std::memory_order_relaxed))
        return false;
    if ((e->ready || e->direct) && e->key.sameAs(key)) {
        stamp = e->stamp;
        return true;
    }
    // Only an entry no list holds is changed here, where no other thread reaches it; a drawing the device's edges
    // cut, and one whose picture is not found, are noted by the painting thread.
    if (cut || e->listed.load() || qint64(shown.width()) * shown.height() > kLargestSprite)
        return false;
    if (!lookOf(key, world, shown.topLeft(), look))
        return false;
    hash = hashOf(look);
    QImage sprite;
    std::shared_ptr<const RowSpans> spans;
    if (!Looks::get().find(look, hash, sprite, spans)) {
        looked = true;
        return false;
    }
    e->restamp();
    e->direct = false;
    e->key.assign(key);
    e->sprite = std::move(sprite);
    e->spans = std::move(spans);
    e->at = shown.topLeft();
    e->ready = true;
    stamp = e->stamp;
    toList = !e->sprite.isNull();
    return true;
}

void listTaken(const std::vector<SpriteEntry*>& taken)
{
    if (taken.empty())
        return;
    // Linked among themselves first, in their order (the last the most recently drawn), then put at the newest
    // end of the list at once.
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < taken.size(); ++k) {
        SpriteEntry& e = *taken[k];
        e.older = k > 0 ? taken[k - 1] : nullptr;
        e.newer = k + 1 < taken.size() ? taken[k + 1] : nullptr;
        bytes += std::size_t(e.sprite.sizeInBytes());
    }
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    const std::uint64_t used = reg.paintUse ? reg.paintUse : PictureBudget::use();
    for (SpriteEntry* e : taken) {
        e->used = used;
        e->listed = true;
    }
    SpriteEntry* first = taken.front();
    first->older = reg.newest;
    (reg.newest ? reg.newest->newer : reg.oldest) = first;
    reg.newest = taken.back();
    reg.count += taken.size();
    reg.bytes += bytes;
    reg.account.charge(bytes);
}

void keepWithinBudget()
{
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    reg.keepWithin(1);
}

bool SpriteBatch::add(const Object2D& shape, const std::shared_ptr<SpriteEntry>& e, const ShapeKey& key,
                      const QTransform& world, double opacity, const QRect& shown, bool cut, std::size_t item,
                      ShapeKey* looked, std::size_t lookedHash, bool keyStays)
{
    Registry& reg = Registry::get();
    if (shown.isEmpty() || !reg.on.load(std::memory_order_relaxed))
        return false;
    if ((e->ready || e->direct) && e->key.sameAs(key))
        return true;
    // Recording measured what shows; the whole is measured only for a drawing the device's edges cut.
    QRect area = shown;
    if (Bounds d; cut && boundsOnDevice(shape, world, d))
        area = pictureArea(d, shown, cut);
    thread_local ShapeKey own;
    ShapeKey& look = looked ? *looked : own;
    bool hasLook = looked != nullptr;
    std::size_t hash = lookedHash, leader = Job::kNone;
    if (!hasLook && !cut && qint64(area.width()) * area.height() <= kLargestSprite &&
        lookOf(key, world, area.topLeft(), own)) {
        hasLook = true;
        hash = hashOf(own);
        // Drawn before elsewhere: nothing to draw, nor to copy the shape for.
        QImage sprite;
        std::shared_ptr<const RowSpans> spans;
        if (Looks::get().find(own, hash, sprite, spans)) {
            takeLook(*e, key, std::move(sprite), std::move(spans), area.topLeft());
            return true;
        }
    }
    if (hasLook) {
        // Noted before in this batch: drawn once, for both.
        const auto [from, to] = leaders_.equal_range(hash);
        for (auto it = from; it != to && leader == Job::kNone; ++it)
            if (jobs_[it->second].look.sameAs(look))
                leader = it->second;
    }
    if (count_ == jobs_.size())
        jobs_.emplace_back();
    Job& job = jobs_[count_];
    job.entry = e;
    job.stays = keyStays ? &key : nullptr;
    if (!keyStays)
        job.key.assign(key);
    job.world = world;
    job.opacity = opacity;
    job.area = area;
    job.cut = cut;
    job.leader = leader;
    job.hasLook = false;
    job.held = false;
    job.item = item;
    job.heldStamp = 0;
    if (leader == Job::kNone) {
        job.shape = shape.weak_from_this().lock();
        job.held = job.shape != nullptr;
        if (!job.held)
            job.shape = shape.Clone();
        if (hasLook) {
            job.hasLook = true;
            // A look made by the caller is taken over, its storage left in exchange.
            if (looked)
                std::swap(job.look, *looked);
            else
                job.look.assign(own);
            job.lookHash = hash;
            leaders_.emplace(hash, count_);
        }
    }
    ++count_;
    return false;
}

// The memory of the pictures the jobs draw (not those that take the picture of the first of their look).
std::size_t SpriteBatch::pictureBytes(const std::vector<Job*>& todo)
{
    std::size_t bytes = 0;
    for (const Job* job : todo)
        if (job->leader == Job::kNone)
            bytes += std::size_t(job->area.width()) * std::size_t(job->area.height()) * 4;
    return bytes;
}

void SpriteBatch::draw(const QPaintDevice* device, QPainter::RenderHints hints, const QRect& within,
                       std::vector<std::pair<std::size_t, std::uint64_t>>* held)
{
    // A shape gone since (only the batch holds its entry) is not drawn again; the first of a look is drawn for
    // the ones that take its picture.
    std::vector<char> needed(count_, 0);
    for (std::size_t i = 0; i < count_; ++i) {
        const Job& job = jobs_[i];
        if (job.entry.use_count() > 1 && job.area.intersects(within) && (job.shape || job.leader != Job::kNone)) {
            needed[i] = 1;
            if (job.leader != Job::kNone)
                needed[job.leader] = 1;
        }
    }
    std::vector<Job*> todo;
    for (std::size_t i = 0; i < count_; ++i)
        if (needed[i])
            todo.push_back(&jobs_[i]);
    if (!todo.empty() && Registry::get().on.load(std::memory_order_relaxed)) {
        SpriteMemory& memory = SpriteMemory::get();
        memory.startFrame();
        // Where memory is made ready for most of the new pictures, they take it, and those gone wait until after
        // the frame.
        const bool ready = memory.warmFor(pictureBytes(todo));
        if (todo.size() >= kManyPictures)
            Looks::get().sweep(ready);
        settled_.assign(count_, 0);
        drawJobs(todo, device, hints, ready, held);
        if (held)
            for (const Job* job : todo)
                if (!settled_[std::size_t(job - jobs_.data())] && job->item != kNoItem && job->heldStamp != 0)
                    held->emplace_back(job->item, job->heldStamp);
    }
    forget(true);
}

bool SpriteBatch::letRetiredGo(std::chrono::steady_clock::time_point deadline)
{
    constexpr std::size_t kStep = 256;
    while (!retired_.empty()) {
        retired_.resize(retired_.size() - std::min(kStep, retired_.size()));
        if (std::chrono::steady_clock::now() >= deadline)
            break;
    }
    return retired_.empty();
}

void SpriteBatch::drawJobs(const std::vector<Job*>& todo, const QPaintDevice* device, QPainter::RenderHints hints,
                           bool memoryReady, std::vector<std::pair<std::size_t, std::uint64_t>>* held)
{
    // A new slide or zoom draws hundreds of pictures, each on its own picture from its own shape: they go to
    // several cores. A shape that reads what other shapes share (a picture's composite, made when first read)
    // is drawn by one run alone, beside the others' shares, as is any shape noted twice; the ones taking the
    // picture of the first of their look come once it is drawn.
    std::vector<Job*> alone, together, after;
    alone.reserve(todo.size());
    together.reserve(todo.size());
    for (Job* job : todo) {
        if (job->leader != Job::kNone)
            after.push_back(job);
        else if (job->shape->paintsShared())
            alone.push_back(job);
        else
            together.push_back(job);
    }
    std::vector<const SpriteEntry*> entries(together.size());
    for (std::size_t i = 0; i < together.size(); ++i)
        entries[i] = together[i]->entry.get();
    std::sort(entries.begin(), entries.end());
    int helpers = poolHelpers(together.size(), kPicturesPerHelper);
    if (std::adjacent_find(entries.begin(), entries.end()) != entries.end())
        helpers = 0;
    if (helpers == 0) {
        alone.insert(alone.end(), together.begin(), together.end());
        together.clear();
    }
    // Where heaps grow in small steps, their pictures' memory is taken here first: taken on the helpers, it would
    // grow each one's heap step by step, each a change of the process's memory map that the others' page faults
    // wait for. Where they grow in large steps, each helper takes its own from its heap: pictures taken here lie
    // side by side in one heap, and the helpers filling them fault their pages in one after the other, under the
    // lock of the page table they share.
    // Where this thread's heap was made ready between paints for most of them, every picture takes its memory
    // here, its pages in: none faults in on the helpers.
    SpriteMemory& memory = SpriteMemory::get();
    if (memoryReady) {
        std::size_t taken = 0;
        for (const std::vector<Job*>* jobs : {&alone, &together})
            for (Job* job : *jobs) {
                bool fromHeap = false;
                job->memory = memory.make(job->area.size(), QImage::Format_ARGB32_Premultiplied, false, &fromHeap);
                if (fromHeap)
                    taken += std::size_t(job->memory.sizeInBytes());
            }
        memory.tookWarm(taken);
    } else if (!heapsGrowInLargeSteps()) {
        for (Job* job : together)
            job->memory = memory.make(job->area.size(), QImage::Format_ARGB32_Premultiplied, false);
    }
    std::atomic<std::size_t> next{0};
    // The shapes drawn alone go to the first run beside the others: a cut-out of a score page makes the page
    // smaller first, milliseconds the helpers would otherwise wait through before their share began.
    std::atomic<bool> aloneTaken{alone.empty()};
    const auto share = [&] {
        const ScratchBatch batch;
        if (!aloneTaken.exchange(true, std::memory_order_relaxed))
            for (Job* job : alone)
                drawJob(*job, device, hints, true);
        for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < together.size();)
            drawJob(*together[i], device, hints, true);
    };
    // The helpers are threads of Qt's pool, where the fills stay (drawn on this thread, a fill of more than 96
    // spans would be handed to that pool and waited for); a pool with no thread free draws it all on one.
    if (together.empty() || runOnPool(helpers + (alone.empty() ? 0 : 1), false, share) == 0)
        withoutFillHandOff(share);
    takeFromFirsts(after, device, hints, held);
}

void SpriteBatch::takeFromFirsts(const std::vector<Job*>& after, const QPaintDevice* device,
                                 QPainter::RenderHints hints,
                                 std::vector<std::pair<std::size_t, std::uint64_t>>* held)
{
    // Those taking the picture of the first of their look are most of a new slide's (its annotations share a few
    // looks), each a description copied into its entry: on several cores, where no entry is noted twice. An
    // entry no list holds is reached by no other thread meanwhile; the others are given theirs here after.
    int helpers = poolHelpers(after.size(), kLeadersPerHelper);
    if (helpers > 0) {
        // Nor where an entry taking a picture is also the one it is taken from (a shape drawn twice).
        std::vector<const SpriteEntry*> entries(after.size()), firsts(after.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            entries[i] = after[i]->entry.get();
            firsts[i] = jobs_[after[i]->leader].entry.get();
        }
        std::sort(entries.begin(), entries.end());
        std::sort(firsts.begin(), firsts.end());
        firsts.erase(std::unique(firsts.begin(), firsts.end()), firsts.end());
        std::vector<const SpriteEntry*> both;
        std::set_intersection(entries.begin(), entries.end(), firsts.begin(), firsts.end(), std::back_inserter(both));
        if (!both.empty() || std::adjacent_find(entries.begin(), entries.end()) != entries.end())
            helpers = 0;
    }
    std::vector<char> left(after.size(), 1);
    if (helpers > 0) {
        std::atomic<std::size_t> next{0};
        std::mutex telling;
        const auto work = [&] {
            std::vector<SpriteEntry*> taken;
            std::vector<Job*> mine;
            constexpr std::size_t kAtATime = 32;
            for (std::size_t from; (from = next.fetch_add(kAtATime, std::memory_order_relaxed)) < after.size();)
                for (std::size_t i = from; i < std::min(after.size(), from + kAtATime); ++i) {
                    Job& job = *after[i];
                    SpriteEntry& e = *job.entry;
                    if (e.listed.load())
                        continue;
                    left[i] = 0;
                    job.heldStamp = 0;
                    mine.push_back(&job);
                    const Job& first = jobs_[job.leader];
                    const SpriteEntry& f = *first.entry;
                    if (!keptFor(f, first.keyOf()) || f.at != first.area.topLeft())
                        continue;
                    e.restamp();
                    e.direct = false;
                    e.key.assign(job.keyOf());
                    e.sprite = f.sprite;
                    e.spans = f.spans;
                    e.at = job.area.topLeft();
                    e.ready = true;
                    job.heldStamp = e.stamp;
                    if (!e.sprite.isNull())
                        taken.push_back(&e);
                }
            listTaken(taken);
            // The notes given here let go of here too, where they and their entries were just written: on the
            // painting thread, after the frame, each would be read back from this core's cache.
            std::vector<std::pair<std::size_t, std::uint64_t>> told;
            for (Job* job : mine) {
                if (held && job->item != kNoItem && job->heldStamp != 0)
                    told.emplace_back(job->item, job->heldStamp);
                job->entry.reset();
                settled_[std::size_t(job - jobs_.data())] = 1;
            }
            if (!told.empty()) {
                std::lock_guard<std::mutex> hold(telling);
                held->insert(held->end(), told.begin(), told.end());
            }
        };
        runOnPool(helpers - 1, true, work);
        keepWithinBudget();
    }
    for (std::size_t i = 0; i < after.size(); ++i)
        if (left[i])
            drawJob(*after[i], device, hints, true);
}

bool SpriteBatch::drawUntil(const QPaintDevice* device, QPainter::RenderHints hints,
                            std::chrono::steady_clock::time_point deadline)
{
    if (next_ < count_ && Registry::get().on.load(std::memory_order_relaxed)) {
        if (next_ == 0)
            SpriteMemory::get().startFrame();
        withoutFillHandOff([&] {
            const ScratchBatch batch;
            do {
                Job& job = jobs_[next_++];
                drawJob(job, device, hints, false);
                // The first of a look keeps its entry and description for the ones after it that take its picture.
                if (job.hasLook)
                    job.shape.reset();
                else
                    job = Job();
            } while (next_ < count_ && std::chrono::steady_clock::now() < deadline);
        });
    }
    return next_ >= count_;
}

void sweepLooks() { Looks::get().sweep(); }

bool makeRoomForNextFrame(std::vector<std::shared_ptr<SpriteEntry>>& keep,
                          std::chrono::steady_clock::time_point deadline)
{
    constexpr std::size_t kStep = 256;
    Registry& reg = Registry::get();
    bool letGo = false;
    do {
        if (!keep.empty()) {
            // The last frame's pictures the most recently used, from its end: the others go before them.
            const std::size_t from = keep.size() - std::min(kStep, keep.size());
            {
                std::lock_guard<std::mutex> hold(reg.lock);
                for (std::size_t i = from; i < keep.size(); ++i)
                    if (keep[i])
                        reg.touch(*keep[i]);
            }
            // Let go after the lock: an entry held only here goes, and takes the lock.
            keep.resize(from);
            continue;
        }
        {
            std::lock_guard<std::mutex> hold(reg.lock);
            for (std::size_t i = 0; i < kStep / 4 && !reg.roomForFrame(); ++i) {
                reg.forgetOldest();
                letGo = true;
            }
            if (!reg.roomForFrame())
                continue;
        }
        // The shared pictures no shape holds any more taken out, to go in steps (letSweptLooksGo).
        if (letGo)
            Looks::get().sweep(true);
        return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

void keepLast(const std::vector<std::shared_ptr<SpriteEntry>>& entries)
{
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    for (const std::shared_ptr<SpriteEntry>& e : entries)
        if (e && e->listed && reg.oldest != e.get()) {
            reg.unlink(*e);
            reg.linkOldest(*e);
        }
}

bool roomForNextFrame()
{
    Registry& reg = Registry::get();
    std::lock_guard<std::mutex> hold(reg.lock);
    return reg.roomForFrame();
}

bool letSweptLooksGo(std::chrono::steady_clock::time_point deadline) { return Looks::get().letGoneGo(deadline); }

bool sweptLooksGone() { return Looks::get().noneGone(); }

bool preparePictureMemory(std::chrono::steady_clock::time_point deadline)
{
    return !Registry::get().on.load(std::memory_order_relaxed) || SpriteMemory::get().prepare(deadline);
}

bool pictureMemoryPrepared()
{
    return !Registry::get().on.load(std::memory_order_relaxed) || SpriteMemory::get().prepared();
}

std::uint64_t picturesOnFreshMemory() { return SpriteMemory::get().fresh(); }

std::size_t SpriteBatch::makeRoom(std::size_t from, std::size_t count, const ShapeKey::Room& room,
                                  std::chrono::steady_clock::time_point deadline)
{
    if (count_ > 0)
        return count;  // notes being taken: not between paints
    if (jobs_.size() < count)
        jobs_.resize(count);
    std::size_t i = from;
    for (; i < count; ++i) {
        jobs_[i].key.reserve(room);
        jobs_[i].look.reserve(room);
        if ((i & 63) == 63 && std::chrono::steady_clock::now() >= deadline)
            return i + 1;
    }
    return i;
}

void SpriteBatch::drawJob(Job& job, const QPaintDevice* device, QPainter::RenderHints hints, bool sameFrame)
{
    SpriteEntry& e = *job.entry;
    job.heldStamp = 0;
    if (job.leader != Job::kNone) {
        // The picture of the first of its look, when that one holds it as noted.
        const Job& first = jobs_[job.leader];
        const SpriteEntry& f = *first.entry;
        if (keptFor(f, first.keyOf()) && f.at == first.area.topLeft()) {
            job.heldStamp = job.stays ? takeLook(e, *job.stays, f.sprite, f.spans, job.area.topLeft())
                                      : takeLook(e, std::move(job.key), f.sprite, f.spans, job.area.topLeft());
        }
        return;
    }
    if (job.held) {
        // A shape changed since it was noted is not drawn as noted: its entry stays without the picture, and the
        // layer draws it as it is.
        thread_local ShapeKey now;
        if (!describeDrawing(now, *job.shape, hints, device, job.world, job.opacity) || !now.sameAs(job.keyOf()))
            return;
    }
    e.drop();
    e.key.assign(job.keyOf());
    const Noted noted{job.area, job.cut, job.hasLook ? &job.look : nullptr, job.lookHash, sameFrame};
    if (!render(e, *job.shape, hints, device, job.world, job.opacity, &job.memory, &noted)) {
        e.direct = true;
        return;
    }
    e.ready = true;
    if (!e.sprite.isNull()) {
        Registry& reg = Registry::get();
        std::lock_guard<std::mutex> hold(reg.lock);
        reg.list(e);  // counted as laid when drawKept lays it down
        job.heldStamp = e.stamp;
    } else {
        job.heldStamp = e.stamp;
    }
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
        entry_ = std::make_shared<detail::SpriteEntry>();
    return *entry_;
}

std::shared_ptr<detail::SpriteEntry> SpriteSlot::shared()
{
    if (!entry_)
        entry_ = std::make_shared<detail::SpriteEntry>();
    return entry_;
}

void setShapeKeeping(bool on)
{
    detail::Registry& reg = detail::Registry::get();
    reg.on.store(on);
    if (!on) {
        std::lock_guard<std::mutex> hold(reg.lock);
        reg.dropAll();
        detail::Looks::get().clear();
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

std::uint64_t keptShapesDrawn() { return detail::drawnCount.load(std::memory_order_relaxed); }

std::uint64_t keptShapesLetGo() { return detail::Registry::get().letGo.load(std::memory_order_relaxed); }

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
