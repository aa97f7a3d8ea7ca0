#pragma once
// A line or curve from its start (X, Y) to its end (X2, Y2), stroked with the border properties (flat ends, so
// strokes meet exactly where their ends say). Order 0 (default): straight; 1: quadratic through control point
// 0; 2: cubic with control point 0 after the start and 1 before the end. Control points are in the coordinates
// of the ends and may be set before Order. Rotation and Scale act about the start. A curve is never filled.

#include "framework/shapes/Object2D.h"

#include <QPainterPath>

#include <array>

namespace fw {

class CurveShape : public Object2D {
public:
    CurveShape() = default;
    CurveShape(double x1, double y1, double x2, double y2)
    {
        X = x1;
        Y = y1;
        X2 = x2;
        Y2 = y2;
    }

    double X2 = 0;
    double Y2 = 0;
    int Order = 0;
    // Index 0 or 1; another index raises OutOfBoundsException.
    double& ControlX(int index);
    double& ControlY(int index);
    double ControlX(int index) const;
    double ControlY(int index) const;

    std::shared_ptr<Object2D> Clone() const override;
    void paint(ShapePaint& ctx, const QTransform& world) const override;
    bool hitLocal(const QPointF& p) const override;
    bool describe(ShapeKey& key) const override;
    QRectF paintBounds() const override;
    // The segment's geometry (ends, order, control points) as a key, as FigureShape also describes its segments.
    void describeGeometry(ShapeKey& key) const;

    // Adds this segment to a path whose current point is its start, in the coordinates of the ends shifted by
    // (-dx, -dy).
    void addTo(QPainterPath& path, double dx = 0, double dy = 0) const;

private:
    const QPainterPath& localPath() const;
    std::array<double, 2> cx_{0, 0}, cy_{0, 0};

    // Cache of the path in the curve's own coordinates, with the geometry it was made from.
    mutable QPainterPath path_;
    mutable std::array<double, 9> pathKey_{};
    mutable bool pathValid_ = false;
};

using CurveShapePtr = std::shared_ptr<CurveShape>;

}  // namespace fw
