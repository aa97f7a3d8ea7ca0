#include "framework/shapes/CurveShape.h"

#include "framework/core/ColorQt.h"
#include "framework/core/Exceptions.h"
#include "framework/shapes/ShapeCache.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace fw {

namespace {

[[noreturn]] void badIndex(int index)
{
    throw OutOfBoundsException(QStringLiteral("CurveShape control point %1 outside 0..1").arg(index));
}

}  // namespace

double& CurveShape::ControlX(int index)
{
    if (index < 0 || index > 1)
        badIndex(index);
    return cx_[size_t(index)];
}

double& CurveShape::ControlY(int index)
{
    if (index < 0 || index > 1)
        badIndex(index);
    return cy_[size_t(index)];
}

double CurveShape::ControlX(int index) const
{
    if (index < 0 || index > 1)
        badIndex(index);
    return cx_[size_t(index)];
}

double CurveShape::ControlY(int index) const
{
    if (index < 0 || index > 1)
        badIndex(index);
    return cy_[size_t(index)];
}

std::shared_ptr<Object2D> CurveShape::Clone() const
{
    auto c = std::make_shared<CurveShape>(*this);
    // Its own path, made when first needed: a path shared with the original would be the toolkit's to convert
    // for drawing, from two threads at once when a batch draws both.
    c->path_ = QPainterPath();
    c->pathValid_ = false;
    return c;
}

void CurveShape::addTo(QPainterPath& path, double dx, double dy) const
{
    const QPointF end(X2 - dx, Y2 - dy);
    const QPointF c0(cx_[0] - dx, cy_[0] - dy), c1(cx_[1] - dx, cy_[1] - dy);
    switch (Order) {
    case 1:
        path.quadTo(c0, end);
        break;
    case 2:
        path.cubicTo(c0, c1, end);
        break;
    default:
        path.lineTo(end);
        break;
    }
}

const QPainterPath& CurveShape::localPath() const
{
    const std::array<double, 9> key{X, Y, X2, Y2, double(Order), cx_[0], cy_[0], cx_[1], cy_[1]};
    if (!pathValid_ || key != pathKey_) {
        path_.clear();
        path_.moveTo(0, 0);
        addTo(path_, X, Y);
        pathKey_ = key;
        pathValid_ = true;
    }
    return path_;
}

void CurveShape::paint(ShapePaint& ctx, const QTransform& world) const
{
    if (!hasBorder())
        return;
    QPainter& p = ctx.painter;
    p.setWorldTransform(localTransform() * world);
    p.setOpacity(borderAlpha(ctx));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(toQColor(BorderColor), BorderWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    if (Order != 1 && Order != 2)
        p.drawLine(QPointF(0, 0), QPointF(X2 - X, Y2 - Y));
    else
        p.drawPath(localPath());
}

bool CurveShape::hitLocal(const QPointF& pt) const
{
    QPainterPathStroker s;
    s.setWidth(std::max(hasBorder() ? BorderWidth : 0.0, 4.0));
    s.setCapStyle(Qt::RoundCap);
    return s.createStroke(localPath()).contains(pt);
}

void CurveShape::describeGeometry(ShapeKey& key) const
{
    key.addX(X);
    key.addY(Y);
    key.addX(X2);
    key.addY(Y2);
    key.add(double(Order));
    // Control points a straight or quadratic segment does not use are left out: they are no places.
    const int controls = Order == 1 ? 1 : Order == 2 ? 2 : 0;
    for (int i = 0; i < 2; ++i) {
        if (i < controls) {
            key.addX(cx_[size_t(i)]);
            key.addY(cy_[size_t(i)]);
        } else {
            key.add(0.0);
            key.add(0.0);
        }
    }
}

bool CurveShape::describe(ShapeKey& key) const
{
    describeBase(key, 7);
    describeGeometry(key);
    return true;
}

QRectF CurveShape::paintBounds() const
{
    if (!hasBorder())
        return QRectF();
    // A curve lies within the polygon of its ends and control points.
    // Corner by corner: QRectF::united drops a control point's empty rectangle, and the picture kept of the
    // curve would lose its bulge.
    double l = std::min(0.0, X2 - X), t = std::min(0.0, Y2 - Y);
    double r = std::max(0.0, X2 - X), b = std::max(0.0, Y2 - Y);
    const int controls = Order == 1 ? 1 : Order == 2 ? 2 : 0;
    for (int i = 0; i < controls; ++i) {
        const double x = cx_[size_t(i)] - X, y = cy_[size_t(i)] - Y;
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
    }
    return QRectF(QPointF(l, t), QPointF(r, b)).adjusted(-BorderWidth, -BorderWidth, BorderWidth, BorderWidth);
}

}  // namespace fw
