#pragma once
// Base of the old framework's vector shapes. Coordinates: x right, y down. A shape has a reference point (X, Y)
// in its parent's coordinates; Rotation (radians) turns it clockwise on screen (+x toward +y) about that point and
// Scale enlarges it about that point. Fill and Border are the opacities (0 invisible ... 100 opaque) of the
// inside and of the outline; the outline is stroked BorderWidth wide, centred on the shape's edge.
//
// Defaults of a new shape: Fill 100 in black, Border 0 (no outline) in black, BorderWidth 1, Scale 1.
// Shapes are held by std::shared_ptr; groups share their children. Drawing (Graphics::DrawObject) is
// antialiased. Properties are plain members; drawing caches derived geometry and notices changes itself.

#include "framework/core/Color.h"
#include "framework/core/Object.h"

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <memory>

class QPainter;
class QPaintDevice;

namespace fw {

class Graphics;
struct ShapeKey;

namespace detail {
class SpriteEntry;
}

// The kept picture of a drawn shape (ShapeCache.h). A copy of a shape starts without one.
class SpriteSlot {
public:
    SpriteSlot();
    SpriteSlot(const SpriteSlot&);
    SpriteSlot& operator=(const SpriteSlot&);
    ~SpriteSlot();
    void reset();
    // Whether the shape has kept anything yet (its entry made).
    bool made() const { return entry_ != nullptr; }
    detail::SpriteEntry& entry();
    // The same, held by a batch drawing it (SpriteBatch) even if the shape goes meanwhile.
    std::shared_ptr<detail::SpriteEntry> shared();
    // Takes the kept picture of another shape drawn the same way (a twin built aside to draw a frame ahead): the
    // picture is checked against each drawing's description before it is laid down, as any kept one.
    void share(const SpriteSlot& twin) { if (twin.entry_) entry_ = twin.entry_; }

private:
    std::shared_ptr<detail::SpriteEntry> entry_;
};

// What a shape needs while it is drawn.
struct ShapePaint {
    QPainter& painter;
    const QPaintDevice* device;
    double opacity;  // of the whole drawing (the painter's opacity when DrawObject began)
};

// A shape held by a std::shared_ptr knows it (weak_from_this), so that a batch drawing its kept picture later
// can hold it rather than copy it.
class Object2D : public Object, public std::enable_shared_from_this<Object2D> {
public:
    ~Object2D() override = default;

    double X = 0;
    double Y = 0;
    double Rotation = 0;
    double Scale = 1;
    double Fill = 100;
    Color FillColor;
    double Border = 0;
    Color BorderColor;
    double BorderWidth = 1;

    // A copy; groups and figures copy their children, pictures are shared.
    virtual std::shared_ptr<Object2D> Clone() const = 0;

    // ---- framework internals
    // Maps the shape's own coordinates (reference point at the origin) into its parent's.
    virtual QTransform localTransform() const;
    // Draws with `world` mapping the parent's coordinates to the device.
    virtual void paint(ShapePaint& ctx, const QTransform& world) const = 0;
    // Whether a point given in the shape's own coordinates lies on the shape (its area or its outline).
    virtual bool hitLocal(const QPointF& p) const = 0;
    // Appends every value that paint depends on to `key` (ShapeCache.h); false when the shape cannot say, and is
    // then always drawn directly. Shapes of the framework all can.
    virtual bool describe(ShapeKey& key) const;
    // A rectangle in the shape's own coordinates holding everything paint draws (outlines, their corners and
    // glyph overhangs included, before antialiasing); empty when it draws nothing.
    virtual QRectF paintBounds() const { return QRectF(); }
    SpriteSlot& spriteSlot() const { return sprite_; }
    // Whether drawing it reads something other shapes may read at the same time and that is made when first
    // read (a picture's composite): such shapes are not drawn on several threads at once.
    virtual bool paintsShared() const { return false; }

protected:
    Object2D() = default;
    Object2D(const Object2D&) = default;
    Object2D& operator=(const Object2D&) = default;

    // Opacity 0..1 of Fill / Border within the drawing.
    double fillAlpha(const ShapePaint& ctx) const;
    double borderAlpha(const ShapePaint& ctx) const;
    bool hasBorder() const { return Border > 0 && BorderWidth > 0; }
    // The properties every shape has, after a tag that tells the kinds of shape apart; a frame (a group, a
    // figure) leaves its origin out and enters it itself (ShapeKey::enter).
    void describeBase(ShapeKey& key, int tag, bool frame = false) const;

private:
    mutable SpriteSlot sprite_;
};

using Object2DPtr = std::shared_ptr<Object2D>;

// Whether the point (x, y) lies on the shape, in the coordinates the shape is drawn in: for a shape drawn with
// DrawObject(shape, ox, oy), pass the point minus (ox, oy). A group holds the point when a child does. The test
// is geometric (a shape with Fill 0 still holds its inside); outlines count with half their width, curves with at
// least 2 pixels either side.
bool Contains(const Object2D& shape, double x, double y);
inline bool Contains(const std::shared_ptr<Object2D>& shape, double x, double y)
{
    return shape && Contains(*shape, x, y);
}

}  // namespace fw
