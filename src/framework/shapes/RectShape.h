#pragma once
// Rectangles, rounded rectangles and ovals: Width x Height, centred on the reference point (X, Y).

#include "framework/shapes/Object2D.h"

class QPainterPath;

namespace fw {

class RectShape : public Object2D {
public:
    RectShape() = default;
    double Width = 0;
    double Height = 0;

    std::shared_ptr<Object2D> Clone() const override;
    void paint(ShapePaint& ctx, const QTransform& world) const override;
    bool hitLocal(const QPointF& p) const override;
    bool describe(ShapeKey& key) const override;
    QRectF paintBounds() const override;

protected:
    // The box's properties after the tag of its kind.
    void describeBox(ShapeKey& key, int tag) const;
    // The box, its outline's corners included.
    QRectF boxBounds() const;
    // The outline in the shape's own coordinates.
    virtual void addOutline(QPainterPath& path) const;
    // Draws the fill or the stroke with the painter's current pen and brush.
    virtual void drawGeometry(QPainter& p) const;
};

// CornerWidth x CornerHeight is the size of the oval that rounds each corner; 0 gives square corners.
class RoundRectShape : public RectShape {
public:
    RoundRectShape() = default;
    double CornerWidth = 0;
    double CornerHeight = 0;

    std::shared_ptr<Object2D> Clone() const override;
    bool hitLocal(const QPointF& p) const override;
    bool describe(ShapeKey& key) const override;

protected:
    void addOutline(QPainterPath& path) const override;
    void drawGeometry(QPainter& p) const override;
};

// The ellipse filling Width x Height.
class OvalShape : public RectShape {
public:
    OvalShape() = default;
    std::shared_ptr<Object2D> Clone() const override;
    bool hitLocal(const QPointF& p) const override;
    bool describe(ShapeKey& key) const override;

protected:
    void addOutline(QPainterPath& path) const override;
    void drawGeometry(QPainter& p) const override;
};

using RectShapePtr = std::shared_ptr<RectShape>;
using RoundRectShapePtr = std::shared_ptr<RoundRectShape>;
using OvalShapePtr = std::shared_ptr<OvalShape>;

}  // namespace fw
