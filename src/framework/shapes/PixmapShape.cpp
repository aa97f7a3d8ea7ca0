/*
 * Draws a rectangle of a picture into a box centred on the shape's reference point, with an
 * optional border over it. The picture is either a ready Image, which takes precedence, or a
 * Source asked for it at a step chosen from the size it will have on the device. picturesAhead()
 * walks shapes as painting would and makes the same requests beforehand, so both paths must arrive
 * at the same step through sourceStep().
 */
#include "framework/shapes/PixmapShape.h"

#include "framework/core/ColorQt.h"
#include "framework/shapes/Group2D.h"
#include "framework/shapes/ShapeCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>
#include <typeindex>

#include <QPainter>

namespace fw {

PixmapShape::PixmapShape(const std::shared_ptr<Picture>& image) : Image(image)
{
    if (Image) {
        Width = SourceWidth = Image->Width();
        Height = SourceHeight = Image->Height();
    }
}

namespace {

struct PictureAsked {
    std::shared_ptr<const PictureSource> source;
    double step;
};

// Follows the tests and transforms of paint(). There the step comes from the painter's device
// transform, so `world` must already include the device's own scale for the two to agree.
void collectAsked(const Object2D& shape, const QTransform& world, std::vector<PictureAsked>& asked,
                  std::set<std::tuple<std::type_index, std::vector<double>, std::vector<QString>, double>>& seen)
{
    if (const auto* g = dynamic_cast<const Group2D*>(&shape)) {
        const QTransform inner = g->localTransform() * world;
        for (int i = 0; i < g->Count(); ++i)
            if (const std::shared_ptr<Object2D> child = g->Item(i))
                collectAsked(*child, inner, asked, seen);
        return;
    }
    const auto* px = dynamic_cast<const PixmapShape*>(&shape);
    if (!px || px->Image || !px->Source || px->Width == 0 || px->Height == 0)
        return;
    const double step = px->sourceStep(px->localTransform() * world);
    if (step <= 0)
        return;
    // Sources of one picture (one for each shape that shows it) say so by their description.
    ShapeKey key;
    px->Source->describe(key);
    key.finish();
    const PictureSource& source = *px->Source;
    // Two shapes showing one picture at the same step make one entry; at different steps they make
    // two.
    if (seen.emplace(std::type_index(typeid(source)), key.numbers, key.texts, step).second)
        asked.push_back({px->Source, step});
}

}  // namespace

// Returns an empty function when there is nothing to ask, so test it before calling.
std::function<void()> picturesAhead(const std::vector<const Object2D*>& shapes, const QTransform& world)
{
    auto asked = std::make_shared<std::vector<PictureAsked>>();
    std::set<std::tuple<std::type_index, std::vector<double>, std::vector<QString>, double>> seen;
    for (const Object2D* s : shapes)
        if (s)
            collectAsked(*s, world, *asked, seen);
    if (asked->empty())
        return {};
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    // May run on several threads at once: each call takes the next index until the list is used
    // up, and copies share the counter, so a later run does nothing. The list is complete before
    // the function exists and is not changed afterwards, so relaxed order is enough. It holds the
    // sources, so the shapes may go meanwhile.
    return [asked, next] {
        for (std::size_t i; (i = next->fetch_add(1, std::memory_order_relaxed)) < asked->size();)
            (*asked)[i].source->at((*asked)[i].step);
    };
}

std::shared_ptr<Object2D> PixmapShape::Clone() const
{
    return std::make_shared<PixmapShape>(*this);
}

// Halves from 1 while the result still covers the pixels needed: 0.3 gives 0.5, 0.25 gives 0.25,
// and 3 stays at 1 because a picture is not asked for above its own size.
double PixmapShape::Step(double devicePixels)
{
    double step = 1;
    // Down to a pixel in 4096: below that a picture is a dot whatever its size.
    while (step / 2 >= devicePixels && step > 1.0 / 4096) step /= 2;
    return step;
}

// Returns 0 when there is no source or its size is empty. A picture 800 wide shown at Width 200 on
// a device scale of 2 needs 2 * 200 / 800 = 0.5 along that axis. The lengths of the mapped axes
// are used, so rotation does not change the step.
double PixmapShape::sourceStep(const QTransform& d) const
{
    const QSize own = Source ? Source->size() : QSize();
    if (own.isEmpty())
        return 0;
    const double sw = SourceWidth > 0 ? SourceWidth : own.width();
    const double sh = SourceHeight > 0 ? SourceHeight : own.height();
    // Device pixels for a pixel of the picture along each of its axes, the device's own scale (its pixel ratio, a
    // printer's resolution) included: the picture is asked at the larger.
    const double across = std::hypot(d.m11(), d.m12()) * std::abs(Width) / sw;
    const double down = std::hypot(d.m21(), d.m22()) * std::abs(Height) / sh;
    return Step(std::max(across, down));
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
    } else if (Source && Width != 0 && Height != 0) {
        const QSize own = Source->size();
        if (!own.isEmpty()) {
            const double sw = SourceWidth > 0 ? SourceWidth : own.width();
            const double sh = SourceHeight > 0 ? SourceHeight : own.height();
            p.setWorldTransform(localTransform() * world);
            // The world transform must be set before this, as deviceTransform() includes it.
            const std::shared_ptr<Picture> pic = Source->at(sourceStep(p.deviceTransform()));
            if (pic && pic->Width() > 0 && pic->Height() > 0) {
                // The source rectangle is given in full-size pixels and has to be scaled to the
                // picture received: if that is 400 wide for a full 800, SourceLeft 100 becomes 50.
                const double rx = double(pic->Width()) / own.width(), ry = double(pic->Height()) / own.height();
                p.setOpacity(ctx.opacity * std::clamp(Opacity, 0.0, 1.0));
                p.drawImage(dest, pic->composite(), QRectF(SourceLeft * rx, SourceTop * ry, sw * rx, sh * ry));
            }
        }
    }
    if (hasBorder()) {
        // Set again because either picture branch may have been skipped.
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
    if (!Image && Source) {
        // The source names its picture; the size it is asked at follows from the placement described already.
        key.add(1.0);
        Source->describe(key);
    }
    if (Image) {
        key.add(double(Image->version()));
        key.add(double(Image->Transparent()));
        // -1 marks a picture without a mask.
        key.add(Image->HasMask() ? double(Image->Mask().version()) : -1.0);
    }
    return true;
}

QRectF PixmapShape::paintBounds() const
{
    // May count more than is drawn: a Source with an empty size still gets the box.
    const bool picture = (Image || Source) && Width != 0 && Height != 0;
    if (!picture && !hasBorder())
        return QRectF();
    return boxBounds();
}

}  // namespace fw
