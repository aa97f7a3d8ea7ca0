#include "framework/shapes/PixmapShape.h"

#include "framework/core/ColorQt.h"
#include "framework/shapes/ShapeCache.h"

#include <algorithm>
#include <cstdint>

#include <QPainter>

namespace fw {

PixmapShape::PixmapShape(const std::shared_ptr<Picture>& image) : Image(image)
{
    if (Image) {
        Width = SourceWidth = Image->Width();
        Height = SourceHeight = Image->Height();
    }
}

std::shared_ptr<Object2D> PixmapShape::Clone() const
{
    return std::make_shared<PixmapShape>(*this);
}

void PixmapShape::paint(ShapePaint& ctx, const QTransform& world) const
{
    QPainter& p = ctx.painter;
    const QRectF dest(-Width / 2, -Height / 2, Width, Height);
    if (Image && Width != 0 && Height != 0) {
        const double sw = SourceWidth > 0 ? SourceWidth : Image->Width();
        const double sh = SourceHeight > 0 ? SourceHeight : Image->Height();
        p.setWorldTransform(localTransform() * world);
        p.setOpacity(ctx.opacity * std::clamp(Opacity, 0.0, 1.0));
        p.drawImage(dest, Image->composite(), QRectF(SourceLeft, SourceTop, sw, sh));
    }
    if (hasBorder()) {
        p.setWorldTransform(localTransform() * world);
        p.setOpacity(borderAlpha(ctx));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(toQColor(BorderColor), BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(dest);
    }
}

bool PixmapShape::describe(ShapeKey& key) const
{
    describeBox(key, 5);
    key.add(SourceLeft);
    key.add(SourceTop);
    key.add(SourceWidth);
    key.add(SourceHeight);
    key.add(Opacity);
    // A picture and its version name its content for the whole run (Picture::version).
    key.add(double(reinterpret_cast<std::uintptr_t>(Image.get())));
    if (Image) {
        key.add(double(Image->version()));
        key.add(double(Image->Transparent()));
        key.add(Image->HasMask() ? double(Image->Mask().version()) : -1.0);
    }
    return true;
}

QRectF PixmapShape::paintBounds() const
{
    const bool picture = Image && Width != 0 && Height != 0;
    if (!picture && !hasBorder())
        return QRectF();
    return boxBounds();
}

}  // namespace fw
