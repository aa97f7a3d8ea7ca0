/*
 * Gives shapes their placement, opacities and common description, and tests a point by mapping it
 * back through the placement to hitLocal().
 */
#include "framework/shapes/Object2D.h"

#include "framework/shapes/ShapeCache.h"

#include <algorithm>

namespace fw {

QTransform Object2D::localTransform() const
{
    // Each call works inside the one before, so a point is scaled, then turned, then moved: with X
    // = 10, a quarter turn and Scale 2, (1, 0) becomes (2, 0), (0, 2) and (10, 2).
    QTransform t = QTransform::fromTranslate(X, Y);
    if (Rotation != 0)
        t.rotateRadians(Rotation);
    if (Scale != 1)
        t.scale(Scale, Scale);
    return t;
}

double Object2D::fillAlpha(const ShapePaint& ctx) const
{
    return std::clamp(Fill, 0.0, 100.0) / 100.0 * ctx.opacity;
}

double Object2D::borderAlpha(const ShapePaint& ctx) const
{
    return std::clamp(Border, 0.0, 100.0) / 100.0 * ctx.opacity;
}

bool Object2D::describe(ShapeKey&) const
{
    return false;
}

void Object2D::describeBase(ShapeKey& key, int tag, bool frame) const
{
    key.add(double(tag));
    if (!frame) {
        key.addX(X);
        key.addY(Y);
    }
    key.add(Rotation);
    key.add(Scale);
    key.add(Fill);
    key.add(FillColor);
    key.add(Border);
    key.add(BorderColor);
    key.add(BorderWidth);
}

bool Contains(const Object2D& shape, double x, double y)
{
    bool invertible = false;
    const QTransform inv = shape.localTransform().inverted(&invertible);
    // Scale 0 has no inverse; such a shape holds no point.
    if (!invertible)
        return false;
    return shape.hitLocal(inv.map(QPointF(x, y)));
}

}  // namespace fw
