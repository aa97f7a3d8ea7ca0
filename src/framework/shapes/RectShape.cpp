/*
 * Paints, measures, describes and hit-tests boxes, rounded boxes and ovals centred on their local
 * origin. RectShape::paint sets the transform, opacity, pen and brush, then calls the virtual
 * drawGeometry, so the derived kinds swap the geometry and inherit the painting and its bounds.
 * Whatever alters the drawing has to reach the key in describe, because a kept picture is reused
 * while its key stays the same.
 */
#include "framework/shapes/RectShape.h"

#include "framework/core/ColorQt.h"
#include "framework/shapes/ShapeCache.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

QRectF box(double w, double h)
{
    return QRectF(-w / 2, -h / 2, w, h);
}

}  // namespace

std::shared_ptr<Object2D> RectShape::Clone() const
{
    return std::make_shared<RectShape>(*this);
}

void RectShape::addOutline(QPainterPath& path) const
{
    path.addRect(box(Width, Height));
}

void RectShape::drawGeometry(QPainter& p) const
{
    p.drawRect(box(Width, Height));
}

void RectShape::paint(ShapePaint& ctx, const QTransform& world) const
{
    QPainter& p = ctx.painter;
    p.setWorldTransform(localTransform() * world);
    if (Fill > 0) {
        p.setOpacity(fillAlpha(ctx));
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(FillColor));
        drawGeometry(p);
    }
    // The stroke straddles the edge, so it comes after the fill and its inner half covers the
    // fill's rim.
    if (hasBorder()) {
        p.setOpacity(borderAlpha(ctx));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(toQColor(BorderColor), BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        drawGeometry(p);
    }
}

void RectShape::describeBox(ShapeKey& key, int tag) const
{
    describeBase(key, tag);
    key.add(Width);
    key.add(Height);
}

bool RectShape::describe(ShapeKey& key) const
{
    // The tag keeps the kinds apart: a rectangle and an oval of equal size and style would
    // otherwise share one key, and so one picture.
    describeBox(key, 2);
    return true;
}

QRectF RectShape::boxBounds() const
{
    // A negative size gives an inverted box: Width -10 spans 5 to -5, which normalized() turns
    // into -5 to 5.
    const QRectF r = box(Width, Height).normalized();
    // A mitred corner reaches less than a whole pen width beyond the box.
    return hasBorder() ? r.adjusted(-BorderWidth, -BorderWidth, BorderWidth, BorderWidth) : r;
}

QRectF RectShape::paintBounds() const
{
    if (!(Fill > 0) && !hasBorder())
        return QRectF();
    return boxBounds();
}

bool RectShape::hitLocal(const QPointF& pt) const
{
    // Half the pen lies outside the edge: Width 10 with BorderWidth 4 hits up to x = 7. Fill is
    // not consulted, so an unfilled interior hits too.
    const double m = hasBorder() ? BorderWidth / 2 : 0;
    return std::abs(pt.x()) <= std::abs(Width) / 2 + m && std::abs(pt.y()) <= std::abs(Height) / 2 + m;
}

// ---- rounded rectangle

std::shared_ptr<Object2D> RoundRectShape::Clone() const
{
    return std::make_shared<RoundRectShape>(*this);
}

bool RoundRectShape::describe(ShapeKey& key) const
{
    describeBox(key, 3);
    key.add(CornerWidth);
    key.add(CornerHeight);
    return true;
}

bool RoundRectShape::hitLocal(const QPointF& pt) const
{
    if (!RectShape::hitLocal(pt))
        return false;
    QPainterPath path;
    addOutline(path);
    if (path.contains(pt))
        return true;
    if (!hasBorder())
        return false;
    // Outside the outline, a point can still lie on the outer half of the border.
    QPainterPathStroker s;
    s.setWidth(BorderWidth);
    return s.createStroke(path).contains(pt);
}

void RoundRectShape::addOutline(QPainterPath& path) const
{
    // Qt takes radii, while the corner sizes are full widths and heights, hence the halves.
    path.addRoundedRect(box(Width, Height), std::max(CornerWidth, 0.0) / 2, std::max(CornerHeight, 0.0) / 2);
}

void RoundRectShape::drawGeometry(QPainter& p) const
{
    if (CornerWidth <= 0 || CornerHeight <= 0)
        p.drawRect(box(Width, Height));
    else
        p.drawRoundedRect(box(Width, Height), CornerWidth / 2, CornerHeight / 2);
}

// ---- oval

std::shared_ptr<Object2D> OvalShape::Clone() const
{
    return std::make_shared<OvalShape>(*this);
}

void OvalShape::addOutline(QPainterPath& path) const
{
    path.addEllipse(box(Width, Height));
}

void OvalShape::drawGeometry(QPainter& p) const
{
    p.drawEllipse(box(Width, Height));
}

bool OvalShape::describe(ShapeKey& key) const
{
    describeBox(key, 4);
    return true;
}

bool OvalShape::hitLocal(const QPointF& pt) const
{
    const double m = hasBorder() ? BorderWidth / 2 : 0;
    const double a = std::abs(Width) / 2 + m, b = std::abs(Height) / 2 + m;
    // A flat oval without a border would divide by zero below.
    if (a <= 0 || b <= 0)
        return false;
    const double u = pt.x() / a, v = pt.y() / b;
    return u * u + v * v <= 1.0;
}

}  // namespace fw
