#pragma once
// A picture region stretched to Width x Height (each axis on its own), centred on (X, Y). The region is
// SourceLeft, SourceTop, SourceWidth x SourceHeight in picture pixels from the top-left corner; a source width or
// height of 0 or less stands for the picture's whole width or height. The picture's mask and white transparency
// show, at Opacity. Stretching is smooth. Fill is not used; a border is drawn when Border > 0.
//
// In place of a picture it holds, a shape may name a PictureSource (Image left null) that gives the picture when
// the shape is drawn, at the size drawn: a picture drawn at half its size or less comes at the power of two of
// its size just above the drawn one (never below it, so that the drawing is as sharp; zooming within one step
// asks for the same picture), the source region scaled to it. The shape then keeps no picture alive.

#include "framework/graphics/Picture.h"
#include "framework/shapes/RectShape.h"

#include <functional>
#include <vector>

namespace fw {

struct ShapeKey;

class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The picture's own size in pixels (what the source region counts in); empty when there is none.
    virtual QSize size() const = 0;
    // The picture at `scale` of its own size (1, or a power of two below it), or at its own size; null when there
    // is none. Called on the thread that draws (any).
    virtual std::shared_ptr<Picture> at(double scale) const = 0;
    // What names the picture's content (the same numbers while it holds, other ones once it changed).
    virtual void describe(ShapeKey& key) const = 0;
};

class PixmapShape : public RectShape {
public:
    PixmapShape() = default;
    // The whole picture at its own size.
    explicit PixmapShape(const std::shared_ptr<Picture>& image);

    std::shared_ptr<Picture> Image;
    // Asked when drawn, when Image is null.
    std::shared_ptr<const PictureSource> Source;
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
    bool paintsShared() const override { return Image != nullptr || Source != nullptr; }
    // The scale a source's picture is asked at for a drawing that gives each of its pixels `devicePixels` device
    // pixels: 1 down to half, then each power of two down to the first at or above it.
    static double Step(double devicePixels);
    // The scale at which the source is asked for its picture when drawn under the device transform `device`
    // (world and device's own scale): 0 without a source or a picture.
    double sourceStep(const QTransform& device) const;
};

using PixmapShapePtr = std::shared_ptr<PixmapShape>;

// A work that asks the sources of `shapes` (pictures, or groups holding some), each once, for the pictures they
// give when drawn at `world`; several threads may run it at once, each taking the next picture not asked yet. A
// frame draws the shapes reading a shared picture one after the other, and a source making its picture smaller
// (a score page) takes milliseconds there: asked ahead, the drawing finds it made. Empty when nothing is asked.
std::function<void()> picturesAhead(const std::vector<const Object2D*>& shapes, const QTransform& world);

}  // namespace fw
