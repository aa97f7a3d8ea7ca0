#pragma once
// A layer of shapes kept between frames: what a painter draws with DrawObject, drawn once into a transparent
// picture of the device's size and laid down whole while nothing in it changes; after a change only the pixels
// the changed drawings touch (before and after) are drawn again, by the drawings that reach them. A slide of
// thousands of shapes then costs one blend a frame, and a shape moved, added or restyled a few more.
//
// Each frame the painter runs once: recording (nothing drawn, each DrawObject's description taken as the kept
// pictures take it, ShapeCache.h). When the descriptions differ from the last frame's, the layer lays the
// drawings' kept pictures down itself where they changed (fw::blendOver, the raster engine's own blend); when a
// drawing there has no kept picture, the painter runs a second time, drawing into the layer clipped to what
// changed. So the painter must draw the same on both runs and have no other effect. A painter that draws anything but shapes, a shape that cannot
// describe itself, a device that is no raster image or a painter that is turned, scaled or composed otherwise
// draws straight onto the device, as without the layer. The pixels are those of the direct drawing up to the
// rounding of the blends.

#include "framework/graphics/BlendOver.h"
#include "framework/shapes/ShapeCache.h"

#include <QImage>
#include <QRect>

class QRegion;

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fw {

class Graphics;
class ShapeLayerAhead;

namespace detail {
// A drawing recorded as it came: its shape, held while the frame is made, and its placement.
struct Drawn {
    std::shared_ptr<const Object2D> shape;
    QTransform world;
    double opacity = 1;
    bool described = false;  // already, as it came (a shape held by nothing, `shape` its copy)
};

}  // namespace detail

class ShapeLayer {
public:
    ShapeLayer();
    ~ShapeLayer();

    // Draws on `g` what `draw` draws on the Graphics it is handed, through the layer when it can.
    void paint(Graphics& g, const std::function<void(Graphics&)>& draw);
    // Forgets the kept picture: the next paint draws everything.
    void drop();
    // Whether a kept picture is there to lay down.
    bool holdsPicture() const { return !picture_.isNull(); }
    // Lays the kept picture down scaled by `scale` about the device's corner, smoothly: a stand-in, for a frame
    // that must show at once, for what the next paint draws exactly. The kept picture and what it was drawn from
    // stay as they are.
    void paintScaled(Graphics& g, double scale);
    // Lays the kept picture down as it stands, unscaled (a frame taken from one drawn ahead, say, before what it
    // was drawn from is made again to be compared).
    void paintKept(Graphics& g);
    // Takes the frame drawn ahead in place of the kept picture, when it is made (false otherwise). The next paint
    // compares its drawings with the ones drawn ahead as with any kept frame: when they are the same, it lays
    // the picture down; what changed meanwhile is drawn again.
    bool take(ShapeLayerAhead& ahead);
    // Between paints: lets the handles on the kept pictures the last frame drew go (SpriteBatch::letRetiredGo;
    // the next paint lets go of what is left of them first) and the shared pictures it swept out
    // (detail::letSweptLooksGo), then makes the storage the next paint records into, and the notes of the
    // pictures it misses, as many as the last paint's drawings, each description with room for the largest of
    // them; some of it until
    // `deadline`. True once done, at once when the last paint left nothing to make. The first frame after the
    // layer's first (a slide chosen after an opening) then takes no memory for its descriptions: at 5,000
    // drawings some 60,000 blocks, each grown step by step, and the fresh pages they fault in. Then the heaps'
    // memory of the next frame's new pictures (detail::preparePictureMemory). With `room`, first the room for
    // the next frame's new pictures made among the kept ones, the last frame's kept before the others
    // (detail::makeRoomForNextFrame): not while frames are drawn ahead, whose pictures would go before they
    // are laid down.
    bool prepareNext(std::chrono::steady_clock::time_point deadline, bool room = true);
    bool nextPrepared(bool room = true) const
    {
        return (!room || (lastEntries_.empty() && detail::roomForNextFrame())) && preparedItems_ >= preparing_ &&
               preparedNotes_ >= preparing_ && batch_.retiredGone() && detail::pictureMemoryPrepared() &&
               detail::sweptLooksGone();
    }

    // What the last paint did (for tests and benchmarks): the layer laid down as kept, drawn again in part or
    // whole, or not used.
    enum class Last { Kept, Redrawn, Straight };
    Last last() const { return last_; }
    // The pixels drawn again by the last paint (empty when kept or straight).
    QRect lastRedrawn() const { return lastRedrawn_; }
    // Where the last paint's time went, in seconds (for benchmarks): recording the drawings (their descriptions
    // made on every core), looking for the kept pictures of those that reach what changed, drawing the pictures
    // they miss (on the pool's threads, which a profile of the painting thread does not see), laying the pictures
    // down. Zero for a step it did not take.
    struct Times {
        double recording = 0, noting = 0, pictures = 0, layingDown = 0;
    };
    const Times& lastTimes() const { return lastTimes_; }
    // The threads a paint describes its drawings on at most (0, the default: as many as are free; 1: this one).
    void setDescribingThreads(int threads) { describingThreads_ = threads; }

    // ---- framework internals: one DrawObject seen while recording.
    struct Item {
        ShapeKey key;
        QRect area;
        bool cut = false;   // the device's edges cut the area
        bool same = false;  // described as the last frame's drawing at the same place (ShapeRecording::last)
        // The shape's kept picture when recording saw it holding this drawing's picture, and its stamp then
        // (detail::stampOf): while both stay, the next frame's same drawing need not look it up.
        const detail::SpriteEntry* held = nullptr;
        std::uint64_t heldStamp = 0;
        // Its kept picture already looked for where it was described (detail::takeKeptAhead): `held` and the
        // frame's entry are set.
        bool noted = false;
        // Its look made there and not found among the shared pictures (ShapeLayer::looks_ at its place).
        bool looked = false;
        std::size_t lookHash = 0;
    };

private:
    friend class ShapeLayerAhead;
    // Lays the recorded drawings' kept pictures down within `changed` (made clear first), as the drawings would;
    // false, with nothing done, when one that reaches it has no kept picture for its description.
    bool layDown(const QRegion& changed);
    // paintScaled's stretch with `p` as it stands (scaled), through stretched_; false when `p` cannot take it so.
    bool stretch(QPainter& p);
    std::vector<Item> items_, recorded_;
    // While a paint runs: the looks of the drawings made where they were described (Item::looked).
    std::vector<ShapeKey> looks_;
    // While a paint runs: each drawing's shape and placement, described once the loop has run.
    std::vector<detail::Drawn> drawn_;
    // The threads a recording is described on at most (0: as many as are free).
    int describingThreads_ = 0;
    // While a paint runs: each recorded drawing's shape's kept picture; those that reach the changed pixels, and
    // what they lay down there.
    std::vector<std::shared_ptr<detail::SpriteEntry>> entries_;
    // Those of the last frame, held until prepareNext has made them the most recently used.
    std::vector<std::shared_ptr<detail::SpriteEntry>> lastEntries_;
    struct Reach {
        Pixels pixels;
        QPoint at;
        int bottom = 0;  // its last row on the device
        const RowSpans* spans = nullptr;
    };
    std::vector<Reach> reach_;
    std::vector<QRect> bands_;
    std::vector<detail::SpriteEntry*> laid_;
    detail::SpriteBatch batch_;  // while a paint runs: the pictures it finds missing
    std::vector<std::pair<std::size_t, std::uint64_t>> drawnHeld_;  // and those of them drawn (SpriteBatch::draw)
    QImage picture_;
    QImage stretched_;  // paintScaled's, reused
    Last last_ = Last::Straight;
    QRect lastRedrawn_;
    Times lastTimes_;
    // What the last paint drew with: the recording's hints, the device painter's hints, the drawing state.
    QPainter::RenderHints hints_;
    std::unique_ptr<Graphics> state_;
    // prepareNext's work: the drawings to make storage for (0 for none), how many are made, the room each takes.
    std::size_t preparing_ = 0, preparedItems_ = 0, preparedNotes_ = 0;
    ShapeKey::Room room_;
};

// A frame of a layer drawn ahead, in steps, while the program has nothing else to do (the next slide during
// playback): what a paint of the layer would draw, on a device like the one it last painted, made into a
// picture kept aside until the layer takes it. The pixels are those the layer's own paint would draw: the
// same pictures of the same shapes, laid down in the same order the same way.
class ShapeLayerAhead {
public:
    ShapeLayerAhead();
    ~ShapeLayerAhead();
    // Starts a frame for `layer`'s device, hints and drawing state as its last paint had them; false when it
    // has not painted through its picture yet.
    bool start(const ShapeLayer& layer);
    // Records what `draw` draws, after what was recorded since start: a frame may be recorded in parts. Only
    // shapes drawn with DrawObject; anything else fails the frame.
    void record(const std::function<void(Graphics&)>& draw);
    // Draws the recorded frame for about `budget` (one picture at least); true once it is made.
    bool step(std::chrono::microseconds budget);
    bool started() const { return started_; }
    bool ready() const { return ready_; }
    // Something the frame cannot stand for was drawn, or a picture it needs changed before it was laid down.
    bool failed() const { return failed_; }
    // Forgets the frame; `all` false keeps the storage of its drawings for the next one.
    void clear(bool all = true);

private:
    friend class ShapeLayer;
    std::vector<ShapeLayer::Item> items_;
    std::vector<std::shared_ptr<detail::SpriteEntry>> entries_;  // each drawing's shape's kept picture
    std::size_t count_ = 0;  // items recorded
    std::size_t laid_ = 0;   // items laid down
    std::unique_ptr<detail::SpriteBatch> batch_;
    QImage picture_;
    QPainter::RenderHints hints_;
    std::unique_ptr<Graphics> state_;
    bool started_ = false, drawn_ = false, ready_ = false, failed_ = false;
};

namespace detail {

// What a Graphics records instead of drawing (Graphics::recording_).
struct ShapeRecording {
    std::vector<ShapeLayer::Item>* items = nullptr;
    std::size_t count = 0;  // items filled in this recording (their storage is reused)
    const std::vector<ShapeLayer::Item>* last = nullptr;  // the last frame's, whose areas serve again
    QPainter::RenderHints hints;
    bool failed = false;    // something the layer cannot stand for was drawn
    SpriteBatch* batch = nullptr;  // the pictures missing, drawn together before the layer is drawn again
    // A frame drawn ahead: each drawing's shape's kept picture.
    std::vector<std::shared_ptr<SpriteEntry>>* entries = nullptr;
    // When given, each drawing is only kept there as it comes; describeRecorded describes them after the loop, on
    // several cores, and noteKept looks for the kept pictures of those the frame lays down.
    std::vector<Drawn>* drawn = nullptr;
    // With `drawn`: storage for the looks made while describing, by drawing.
    std::vector<ShapeKey>* looks = nullptr;
    // The device's size and resolution, read at the first drawing.
    const QPaintDevice* measured = nullptr;
    DeviceSize device;
};

// The first run's items handed to the second run's DrawObjects, one after the other.
struct ShapeReplay {
    const std::vector<ShapeLayer::Item>* items = nullptr;
    std::size_t next = 0;
};

// The drawings kept in `r.drawn` described into `r.items` (as record does each one otherwise), on up to `threads`
// threads (0: as many as are free); false, with r.failed, when a shape cannot describe itself.
bool describeRecorded(ShapeRecording& r, int threads = 0);
// Recorded drawing `i` described into its item, compared with the last frame's at its place.
bool describeItem(ShapeRecording& r, std::size_t i, const Object2D& shape, const QTransform& world, double opacity);
// The kept picture of recorded drawing `i` looked for, or noted in the batch to be drawn (record does it unless the
// drawings are described later).
void noteKept(ShapeRecording& r, std::size_t i, const Object2D& shape, const QTransform& world, double opacity);
// Records one DrawObject (Graphics::DrawObject while recording).
void record(ShapeRecording& r, const Object2D& shape, const QPaintDevice* device, const QTransform& world,
            double opacity);

}  // namespace detail

}  // namespace fw
