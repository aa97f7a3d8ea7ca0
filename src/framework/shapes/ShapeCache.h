#pragma once
// Kept pictures of drawn shapes (framework internal). A shape drawn again exactly as before (same geometry,
// colours, texts, pictures, placement on the device, opacity and painter hints) is laid down as the picture its
// last drawing made instead of being rasterized again: one image blend instead of many antialiased fills, which
// Qt's raster engine would otherwise spread over its thread pool for every shape of every frame.
//
// The picture is the shape drawn onto a transparent layer at the same position within the pixel grid (all of the
// shape when the device's edges cut a small one, which then shares its picture as any other), then laid
// with source-over: the same pixels as the direct drawing up to the rounding of the blend. It is made at the
// first drawing of a description (drawn into its picture, then laid down, so that the first frame after a change
// costs one rasterization, not two), kept while the description holds, and dropped when the shape goes or when
// the pictures of all shapes together pass their memory budget (the least recently drawn first; the budget
// follows what the last paintings laid down). Only raster painters with an affine transform, no view transform,
// source-over composition and a device pixel ratio of 1 use it; everything else is drawn directly.

#include "framework/core/Color.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QPaintDevice;

namespace fw {

class Object2D;
struct RowSpans;

// Everything a shape's drawing depends on, as numbers and texts, compared exactly. Shapes also say which numbers
// are places (x or y in a frame the top one only shifts) and which only shift a frame, so that two drawings
// that differ by a shift of whole pixels can share one picture.
struct ShapeKey {
    std::vector<double> numbers;
    std::vector<QString> texts;
    // A place: numbers[index] is an x (axis 0) or y (axis 1) lying at `at` in the frame of the top shape's parent,
    // or a number that only shifts a frame (axis kShift: a group's or figure's origin). One list for both, so that
    // a copy of a key takes one block fewer.
    static constexpr std::uint32_t kShift = 2;
    struct Place {
        std::uint32_t index;
        std::uint32_t axis;
        double at;
    };
    std::vector<Place> places;

    void clear()
    {
        restart();
        texts.clear();
    }
    // Starts a description again over this one, reusing its storage, until finish(). Its texts are written over
    // in place: a drawing described again mostly holds the same ones, and each text put in or taken out is a
    // write to the text's own memory.
    void restart()
    {
        numbers.clear();
        places.clear();
        texts_ = 0;
        dx_ = dy_ = 0;
        placing_ = true;
    }
    void finish() { texts.resize(texts_); }
    void add(double v) { numbers.push_back(v); }
    void add(const Color& c) { numbers.push_back(double(c.ToArgb32())); }
    void add(const QString& s)
    {
        if (texts_ < texts.size())
            texts[texts_] = s;
        else
            texts.push_back(s);
        ++texts_;
    }
    void add(const QTransform& t);
    // A place in the current frame.
    void addX(double v) { addPlace(v, 0); }
    void addY(double v) { addPlace(v, 1); }
    // The frame of a group or figure at (x, y), turned and scaled as given, holds the places described until
    // leave(); places inside a turned or scaled frame are plain numbers.
    struct Frame {
        double dx, dy;
        bool placing;
    };
    Frame enter(double x, double y, double rotation, double scale);
    void leave(const Frame& f)
    {
        dx_ = f.dx;
        dy_ = f.dy;
        placing_ = f.placing;
    }
    bool sameAs(const ShapeKey& other) const;
    // Asks for the numbers from memory ahead of their reading (a frame compares thousands of descriptions kept
    // since the last one, out of the processor's caches by then).
    void fetch() const
    {
        for (std::size_t i = 0; i < numbers.size(); i += 8)
            __builtin_prefetch(numbers.data() + i);
    }
    // Copies `other` into this key, reusing its storage.
    void assign(const ShapeKey& other);
    // The storage a description takes: what the largest of several needs, made ahead of describing (between
    // frames), so that describing into it takes no memory.
    struct Room {
        std::size_t numbers = 0, texts = 0, places = 0;
        void include(const ShapeKey& k)
        {
            numbers = std::max(numbers, k.numbers.size());
            texts = std::max(texts, k.texts.size());
            places = std::max(places, k.places.size());
        }
    };
    void reserve(const Room& r)
    {
        numbers.reserve(r.numbers);
        texts.reserve(r.texts);
        places.reserve(r.places);
    }

private:
    void addPlace(double v, std::uint32_t axis)
    {
        if (placing_)
            places.push_back({std::uint32_t(numbers.size()), axis, v + (axis ? dy_ : dx_)});
        numbers.push_back(v);
    }
    double dx_ = 0, dy_ = 0;
    bool placing_ = true;
    std::size_t texts_ = 0;  // texts written since restart(); those after them are the last description's
};

namespace detail {

class SpriteEntry;

// Draws `shape` as DrawObject would (`world` maps its parent's coordinates to the device, `opacity` is the
// drawing's) from its kept picture when it can; false when the caller must draw it directly. `known`: the
// drawing's description when the caller has it (describeDrawing with the painter's hints).
bool drawKept(const Object2D& shape, QPainter& painter, const QPaintDevice* device, const QTransform& world,
              double opacity, const ShapeKey* known = nullptr);

// What a drawing's description and area take of its device: read once for a whole recording, as each read is a
// call through the device.
struct DeviceSize {
    int dpiX = 0, dpiY = 0, width = 0, height = 0;
    static DeviceSize of(const QPaintDevice* device);
};

// The description of a drawing of `shape` on `device` (its placement, opacity and painter hints, then the
// shape's own); false when the shape cannot say.
bool describeDrawing(ShapeKey& key, const Object2D& shape, QPainter::RenderHints hints, const QPaintDevice* device,
                     const QTransform& world, double opacity);
bool describeDrawing(ShapeKey& key, const Object2D& shape, QPainter::RenderHints hints, const DeviceSize& device,
                     const QTransform& world, double opacity);
// The device pixels a drawing may touch (its paint bounds, antialiasing included), within the device; empty when
// it draws nothing there; `cut` tells whether the device's edges cut it.
QRect deviceArea(const Object2D& shape, const QPaintDevice* device, const QTransform& world, bool* cut = nullptr);
QRect deviceArea(const Object2D& shape, const DeviceSize& device, const QTransform& world, bool* cut = nullptr);
// Runs `work` (drawing on a picture of its own) where Qt's raster engine does not hand its fills to other
// threads and wait for them.
void withoutFillHandOff(const std::function<void()>& work);

// The pictures a frame is missing, noted while a layer records its drawings and drawn together before it lays
// them down: one trip to the pool for all of them instead of one for each.
class SpriteBatch {
public:
    // Notes the drawing described by key unless its shape's entry (`entry`, the shape's own) already holds its
    // picture (or draws directly), or gives it the picture of a drawing that looks the same (`shown`: what it
    // touches of the device, `cut`: whether the device's edges cut it). True when the entry holds the drawing's
    // picture (or draws it directly) on return.
    // `item`: the caller's own number for the drawing, handed back by draw.
    static constexpr std::size_t kNoItem = ~std::size_t(0);
    // `looked`: the drawing's look at `shown` already made (takeKeptAhead), with its hash, and no picture of it
    // among the shared ones; the batch may take its storage. `keyStays`: `key` stays as it is, where it is, until
    // draw.
    bool add(const Object2D& shape, const std::shared_ptr<SpriteEntry>& entry, const ShapeKey& key,
             const QTransform& world, double opacity, const QRect& shown, bool cut, std::size_t item = kNoItem,
             ShapeKey* looked = nullptr, std::size_t lookedHash = 0, bool keyStays = false);
    // Draws the pictures noted that reach within, as drawKept would at the drawing; forgets every note. With
    // `held`, the items whose entry holds their drawing's picture once drawn, each with the entry's stamp then
    // (stampOf), as add's true would have told. The notes' entries are kept aside, to be let go between paints
    // (letRetiredGo): a new slide's thousands, each a count last written on another core, cost the frame half a
    // millisecond.
    void draw(const QPaintDevice* device, QPainter::RenderHints hints, const QRect& within,
              std::vector<std::pair<std::size_t, std::uint64_t>>* held = nullptr);
    // The entries draw kept aside let go, some of them until `deadline`; true when none is left.
    bool letRetiredGo(std::chrono::steady_clock::time_point deadline);
    bool retiredGone() const { return retired_.empty(); }
    // Draws the pictures noted, in their order, until `deadline` has passed (one at least); true when every one
    // is drawn. The notes stay counted until clear(); what each held goes once it is drawn, so that nothing of
    // them is left to free when the frame is taken.
    bool drawUntil(const QPaintDevice* device, QPainter::RenderHints hints,
                   std::chrono::steady_clock::time_point deadline);
    // Forgets the notes; their storage stays for the next frame's (a description's numbers and texts each take
    // a block, thousands a frame).
    void clear() { forget(false); }
    std::size_t size() const { return count_; }
    // The notes whose storage is kept.
    std::size_t notesHeld() const { return jobs_.size(); }
    // Between paints: storage for `count` notes, each description (and look) with the room given, made from
    // note `from` on until `deadline`; returns the first note not yet made (`count` once all are).
    std::size_t makeRoom(std::size_t from, std::size_t count, const ShapeKey::Room& room,
                         std::chrono::steady_clock::time_point deadline);

private:
    struct Job {
        std::shared_ptr<SpriteEntry> entry;
        // The shape itself when a shared pointer holds it, checked against `key` before it is drawn (it may have
        // changed since); a copy otherwise, as the shapes drawn may be gone once the loop has run.
        std::shared_ptr<const Object2D> shape;
        bool held = false;
        ShapeKey key;
        // The caller's description, when it stays in place until the batch is drawn: not copied into `key`.
        const ShapeKey* stays = nullptr;
        const ShapeKey& keyOf() const { return stays ? *stays : key; }
        QTransform world;
        double opacity = 1;
        QRect area;
        // A drawing that looks as one noted before it in the batch takes that one's picture once drawn (it holds
        // no shape); the first of a look keeps the look to be found by the next ones.
        static constexpr std::size_t kNone = ~std::size_t(0);
        std::size_t leader = kNone;
        bool cut = false;  // the device's edges cut its area
        bool hasLook = false;
        ShapeKey look;
        std::size_t lookHash = 0;
        // Its picture's memory when taken before the drawing (ShapeCache.cpp), not cleared.
        QImage memory;
        std::size_t item = kNoItem;
        std::uint64_t heldStamp = 0;  // the entry's stamp once it holds the picture drawn (0: it does not)
    };
    // Draws a noted picture into its entry (a shape that cannot be kept is marked to be drawn directly);
    // `sameFrame`: drawn within the painting that noted it, where no picture of its look has come since.
    void drawJob(Job& job, const QPaintDevice* device, QPainter::RenderHints hints, bool sameFrame);
    // Draws the notes given, on several cores when they are many (within the painting that noted them).
    // `memoryReady`: memory made ready between paints holds most of their pictures (SpriteMemory::warmFor).
    // `held`: as draw's, told by takeFromFirsts' helpers of the notes they settle.
    void drawJobs(const std::vector<Job*>& todo, const QPaintDevice* device, QPainter::RenderHints hints,
                  bool memoryReady, std::vector<std::pair<std::size_t, std::uint64_t>>* held);
    static std::size_t pictureBytes(const std::vector<Job*>& todo);
    // The notes that take the picture of the first of their look given it, once those are drawn.
    // The helpers that give them let their notes go there, where the notes were last written (settled_), and
    // tell `held` the items they leave holding their picture.
    void takeFromFirsts(const std::vector<Job*>& after, const QPaintDevice* device, QPainter::RenderHints hints,
                        std::vector<std::pair<std::size_t, std::uint64_t>>* held);
    // Forgets the notes, their entries let go or kept aside in retired_.
    void forget(bool retire)
    {
        for (std::size_t i = 0; i < count_; ++i) {
            if (i < settled_.size() && settled_[i])
                continue;
            if (retire && jobs_[i].entry)
                retired_.push_back(std::move(jobs_[i].entry));
            else
                jobs_[i].entry.reset();
            jobs_[i].shape.reset();
            jobs_[i].memory = QImage();
        }
        count_ = next_ = 0;
        leaders_.clear();
        settled_.clear();
    }
    std::vector<Job> jobs_;
    // By note, within draw: let go of already, and told, by the helper that gave it its picture.
    std::vector<char> settled_;
    std::vector<std::shared_ptr<SpriteEntry>> retired_;
    // The notes that are the first of their look, by the look's hash.
    std::unordered_multimap<std::size_t, std::size_t> leaders_;
    std::size_t count_ = 0;  // notes in jobs_
    std::size_t next_ = 0;   // the first note drawUntil has not drawn
};

// On a thread describing a frame's drawings, for a drawing new at its place (`shown`, `cut` as recording measured
// them): true when the shape's entry holds its picture, or was given here the kept picture of a drawing that
// looks the same, with the entry's stamp then (as SpriteBatch::add's true tells); false leaves the drawing to be
// noted on the painting thread; with `looked`, its look (as SpriteBatch::add makes it) was made into `look`, with
// its hash, and no picture of it is shared yet. An entry given a picture here is not listed among the kept pictures yet
// (`toList`): listTaken lists those of one thread together, and keepWithinBudget, on the painting thread once
// the describing has ended, lets the least recently drawn go past the budget.
bool takeKeptAhead(const std::shared_ptr<SpriteEntry>& e, const ShapeKey& key, const QTransform& world,
                   const QRect& shown, bool cut, std::uint64_t& stamp, bool& toList, ShapeKey& look,
                   std::size_t& hash, bool& looked);
void listTaken(const std::vector<SpriteEntry*>& taken);
void keepWithinBudget();
// Room in an entry no one else holds yet for a description like `key`, taken with its picture.
void makeRoomFor(SpriteEntry& e, const ShapeKey& key);
// Whether the entry holds the picture of the drawing `key` describes (its picture, or nothing to lay down).
bool keptFor(const SpriteEntry& e, const ShapeKey& key);
// keptFor for a drawing whose description the entry was seen holding (SpriteBatch::add true) with its stamp
// still `stamp`: the description need not be compared again.
bool keptAsSeen(const SpriteEntry& e, std::uint64_t stamp, const ShapeKey& key);
// A number that changes whenever what the entry holds may have changed, never the same for two entries: an entry
// seen holding a drawing's picture still holds it while its stamp stays.
std::uint64_t stampOf(const SpriteEntry& e);
// Lays the entry's picture down as drawKept does (keptFor holds).
void layKept(const SpriteEntry& e, QPainter& painter);
// The entry's picture (null when nothing shows), its top-left corner on the device and the shown part of its rows
// (null when not known), for a caller that lays it down itself (keptFor holds); then noteLaid, as drawKept counts
// what it lays down.
const QImage& keptPicture(const SpriteEntry& e, QPoint& at, const RowSpans*& spans);
void noteLaid(const std::vector<SpriteEntry*>& laid);
// Lets the shared pictures no shape holds any more go (a project closed, a zoom left), as a batch of many new
// pictures does before it draws them; between paints, so that the next one finds nothing to sweep.
void sweepLooks();
// Between paints: room made among the kept pictures for a frame of new ones as large as the largest the last
// paintings laid down, so that drawing it lets none go on its way (the first click on another slide after an
// opening, once the neighbours drawn ahead have filled the budget): the pictures of `keep` (the last frame's, let
// go of here) made the most recently used, then the least recently used pictures let go; some of it until
// `deadline`. True once done.
bool makeRoomForNextFrame(std::vector<std::shared_ptr<SpriteEntry>>& keep,
                          std::chrono::steady_clock::time_point deadline);
bool roomForNextFrame();
// The entries' pictures made the least recently used: those of a frame drawn ahead once it is made, which its own
// picture holds, go before the pictures of the frame shown when the next frames drawn ahead need room.
void keepLast(const std::vector<std::shared_ptr<SpriteEntry>>& entries);
// Between paints: the shared pictures a frame of many new ones swept out and left to go after it (their memory
// comes back to the pictures' store) let go, some of them until `deadline`; true when none is left.
bool letSweptLooksGo(std::chrono::steady_clock::time_point deadline);
bool sweptLooksGone();
// Between paints: the heaps the next frame of many new pictures (a slide reached from far, a zoom) takes their
// memory from made ready, as much as the last such frames took, its pages in, on the threads that draw them;
// some of it until `deadline` (a millisecond at most a call). True when all is ready, and at once when the
// memory taken since is within what was made. Memory only: the pictures are drawn on it as on any other.
bool preparePictureMemory(std::chrono::steady_clock::time_point deadline);
bool pictureMemoryPrepared();
// Pictures given memory from the heaps (not left by pictures gone) since the start of the run.
std::uint64_t picturesOnFreshMemory();

}  // namespace detail

// Turns the kept pictures on or off for the whole run (on by default); off drops every kept picture. For tests
// that compare the two ways of drawing.
void setShapeKeeping(bool on);
bool shapeKeeping();
// Whether the kept pictures are drawn on a thread of Qt's pool, where the raster engine keeps its fills (on by
// default); off, the engine hands each large fill to the pool and waits. For benchmarks that show the difference.
void setFillHandOffAvoided(bool on);
// Bytes held by kept pictures, and the budget they stay under: the least they may keep; twice what the last
// paintings laid down when that is more (up to 1 GiB).
std::size_t keptShapeBytes();
// How many kept pictures have been drawn so far (a drawing that looks as another one elsewhere draws none).
std::uint64_t keptShapesDrawn();
// How many kept pictures have gone so far past the budget or the run's picture budget (the least recently drawn).
std::uint64_t keptShapesLetGo();
std::size_t keptShapeBudget();
void setKeptShapeBudget(std::size_t bytes);

}  // namespace fw
