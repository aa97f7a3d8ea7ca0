/*
 * Turns an ordered list of curve segments into one closed path, which serves the fill, the stroke,
 * the hit test and the bounds. outline() builds that path when asked and keeps it with the numbers
 * it came from, so a segment changed through a shared pointer is noticed at the next call.
 * describe() reads the segments directly and leaves the path alone.
 */
#include "framework/shapes/FigureShape.h"

#include "framework/core/ColorQt.h"
#include "framework/core/Exceptions.h"
#include "framework/shapes/ShapeCache.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace fw {

namespace {

constexpr size_t kKeyPerSegment = 9;

// Writes the kKeyPerSegment numbers that decide a segment's part of the outline. Geometry added to
// CurveShape must be added here too, or outline() would go on returning a path made from the old
// values.
void segmentKey(const CurveShape& c, double* out)
{
    out[0] = c.X;
    out[1] = c.Y;
    out[2] = c.X2;
    out[3] = c.Y2;
    out[4] = c.Order;
    out[5] = c.ControlX(0);
    out[6] = c.ControlY(0);
    out[7] = c.ControlX(1);
    out[8] = c.ControlY(1);
}

}  // namespace

void FigureShape::AddLine(float x1, float y1, float x2, float y2)
{
    segments_.push_back(std::make_shared<CurveShape>(x1, y1, x2, y2));
}

void FigureShape::Append(const std::shared_ptr<CurveShape>& segment)
{
    if (segment)
        segments_.push_back(segment);
}

std::shared_ptr<CurveShape> FigureShape::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(
            QStringLiteral("FigureShape.Item(%1) outside 0..%2").arg(index).arg(Count() - 1));
    return segments_[size_t(index)];
}

void FigureShape::Remove(int index)
{
    if (index >= 0 && index < Count())
        segments_.erase(segments_.begin() + index);
}

std::shared_ptr<Object2D> FigureShape::Clone() const
{
    auto f = std::make_shared<FigureShape>(*this);
    // Copying the figure copied only the pointers, so until this loop has run both figures hold
    // the same segments.
    for (auto& s : f->segments_)
        s = std::static_pointer_cast<CurveShape>(s->Clone());
    // Its own outline, as a curve's copy has its own path.
    f->path_ = QPainterPath();
    f->pathValid_ = false;
    return f;
}

const QPainterPath& FigureShape::outline() const
{
    // Compare the segments with what the cached path was made from; no allocation when nothing changed.
    bool same = pathValid_ && pathKey_.size() == segments_.size() * kKeyPerSegment;
    // The size test above also keeps the comparison within pathKey_: after removing one of three
    // segments, 18 numbers are expected against 27 kept, and the path is rebuilt.
    double k[kKeyPerSegment];
    for (size_t i = 0; same && i < segments_.size(); ++i) {
        segmentKey(*segments_[i], k);
        same = std::equal(k, k + kKeyPerSegment, pathKey_.begin() + ptrdiff_t(i * kKeyPerSegment));
    }
    if (same)
        return path_;

    path_.clear();
    path_.setFillRule(Qt::OddEvenFill);
    pathKey_.resize(segments_.size() * kKeyPerSegment);
    for (size_t i = 0; i < segments_.size(); ++i) {
        const CurveShape& c = *segments_[i];
        segmentKey(c, pathKey_.data() + i * kKeyPerSegment);
        const QPointF start(c.X, c.Y);
        // Only the first segment moves; a gap before a later one is bridged by a line. A second
        // moveTo would start a new subpath, and closeSubpath would then join the last end to that
        // start instead of the first.
        if (i == 0)
            path_.moveTo(start);
        else if (path_.currentPosition() != start)
            path_.lineTo(start);
        c.addTo(path_);
    }
    if (!segments_.empty())
        path_.closeSubpath();
    pathValid_ = true;
    return path_;
}

void FigureShape::paint(ShapePaint& ctx, const QTransform& world) const
{
    if (segments_.empty())
        return;
    const QPainterPath& path = outline();
    QPainter& p = ctx.painter;
    p.setWorldTransform(localTransform() * world);
    // The fill goes first, so that the inner half of the border lies over it.
    if (Fill > 0) {
        p.setOpacity(fillAlpha(ctx));
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(FillColor));
        p.drawPath(path);
    }
    if (hasBorder()) {
        p.setOpacity(borderAlpha(ctx));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(toQColor(BorderColor), BorderWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.drawPath(path);
    }
}

bool FigureShape::hitLocal(const QPointF& pt) const
{
    if (segments_.empty())
        return false;
    const QPainterPath& path = outline();
    if (path.contains(pt))
        return true;
    QPainterPathStroker s;
    // Widths are in the figure's own units: a border of 1 is tested as 4, 2 to either side of the
    // edge, and a border of 10 as 10.
    s.setWidth(std::max(hasBorder() ? BorderWidth : 0.0, 4.0));
    return s.createStroke(path).contains(pt);
}

bool FigureShape::describe(ShapeKey& key) const
{
    describeBase(key, 8, true);
    const ShapeKey::Frame outer = key.enter(X, Y, Rotation, Scale);
    // Segments carry no tag of their own, so their number goes ahead of them.
    key.add(double(segments_.size()));
    for (const auto& s : segments_)
        s->describeGeometry(key);
    key.leave(outer);
    return true;
}

QRectF FigureShape::paintBounds() const
{
    if (segments_.empty() || (!(Fill > 0) && !hasBorder()))
        return QRectF();
    // Bézier curves stay within the hull of their control points, so this rectangle holds them,
    // perhaps with room to spare.
    const QRectF r = outline().controlPointRect();
    // A mitre may reach out twice the pen's width at a sharp corner before Qt cuts it.
    const double m = hasBorder() ? 2 * BorderWidth : 0;
    return r.adjusted(-m, -m, m, m);
}

}  // namespace fw
