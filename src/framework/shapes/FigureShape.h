#pragma once
// A closed outline made of segments (straight lines or curves) in the order added: each segment's end is joined
// to the next one's start, and the last end to the first start. The inside is filled with the odd-even rule, so
// a band that the outline crosses twice in opposite directions stays empty and a retraced path (there and back)
// encloses nothing. Segments are in the figure's own coordinates: (X, Y) is their origin, about which Rotation
// and Scale act.

#include "framework/shapes/CurveShape.h"

#include <QPainterPath>

#include <vector>

namespace fw {

class FigureShape : public Object2D {
public:
    FigureShape() = default;

    // A straight segment from (x1, y1) to (x2, y2).
    void AddLine(float x1, float y1, float x2, float y2);
    // A segment given as a curve (its own colours and rotation are not used). Null is ignored.
    void Append(const std::shared_ptr<CurveShape>& segment);
    int Count() const { return int(segments_.size()); }
    // 0-based; outside 0..Count-1 raises OutOfBoundsException.
    std::shared_ptr<CurveShape> Item(int index) const;
    void Remove(int index);

    std::shared_ptr<Object2D> Clone() const override;
    void paint(ShapePaint& ctx, const QTransform& world) const override;
    bool hitLocal(const QPointF& p) const override;
    bool describe(ShapeKey& key) const override;
    QRectF paintBounds() const override;

    // The closed outline in the figure's own coordinates (odd-even fill rule).
    const QPainterPath& outline() const;

private:
    std::vector<std::shared_ptr<CurveShape>> segments_;

    // Cache of the outline with the segment geometry it was made from (segments may be changed after Append).
    mutable QPainterPath path_;
    mutable std::vector<double> pathKey_;
    mutable bool pathValid_ = false;
};

using FigureShapePtr = std::shared_ptr<FigureShape>;

}  // namespace fw
