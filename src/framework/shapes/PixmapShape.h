#pragma once
// A picture region stretched to Width x Height (each axis on its own), centred on (X, Y). The region is
// SourceLeft, SourceTop, SourceWidth x SourceHeight in picture pixels from the top-left corner; a source width or
// height of 0 or less stands for the picture's whole width or height. The picture's mask and white transparency
// show, at Opacity. Stretching is smooth. Fill is not used; a border is drawn when Border > 0.

#include "framework/graphics/Picture.h"
#include "framework/shapes/RectShape.h"

namespace fw {

class PixmapShape : public RectShape {
public:
    PixmapShape() = default;
    // The whole picture at its own size.
    explicit PixmapShape(const std::shared_ptr<Picture>& image);

    std::shared_ptr<Picture> Image;
    double SourceLeft = 0;
    double SourceTop = 0;
    double SourceWidth = 0;
    double SourceHeight = 0;
    // The picture's own opacity, 0 (clear) to 1, over the drawing's: a picture shown translucent draws the shared
    // picture so, with no copy of its own.
    double Opacity = 1;

    std::shared_ptr<Object2D> Clone() const override;
    void paint(ShapePaint& ctx, const QTransform& world) const override;
    bool describe(ShapeKey& key) const override;
    QRectF paintBounds() const override;
    bool paintsShared() const override { return Image != nullptr; }
};

using PixmapShapePtr = std::shared_ptr<PixmapShape>;

}  // namespace fw
