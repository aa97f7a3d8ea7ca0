// Graphics::DrawObject lives with the shapes: the graphics library knows shapes only by name.

#include "framework/graphics/Graphics.h"
#include "framework/shapes/Object2D.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/shapes/ShapeLayer.h"

#include <QPainter>

#include <algorithm>

namespace fw {

void Graphics::DrawObject(const Object2D& shape, double x, double y)
{
    if (recording_) {
        detail::record(*recording_, shape, device_, QTransform::fromTranslate(x, y),
                       1.0 - std::clamp(Transparency, 0, 100) / 100.0);
        return;
    }
    begin();
    if (!painter_)
        return;
    QPainter& p = *painter_;
    applyOpacity();  // the Graphics' Transparency applies to shapes as to everything else
    // Only what the shapes change is put back, so no painter state is pushed per call.
    const QTransform saved = p.worldTransform();
    const QTransform world = QTransform::fromTranslate(x, y) * saved;
    // A layer's second run: this drawing as its first run described it.
    const ShapeLayer::Item* known = nullptr;
    if (replay_ && replay_->next < replay_->items->size())
        known = &(*replay_->items)[replay_->next++];
    // Drawing a layer again where it changed: a shape wholly outside would draw nothing there.
    if (!cull_.isEmpty() && !(known ? known->area : detail::deviceArea(shape, device_, world)).intersects(cull_))
        return;
    const double opacity = p.opacity();
    const QPainter::RenderHints hints = p.renderHints();
    const QFont font = p.font();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!detail::drawKept(shape, p, device_, world, opacity, known ? &known->key : nullptr)) {
        ShapePaint ctx{p, device_, opacity};
        shape.paint(ctx, world);
    }
    p.setWorldTransform(saved);
    p.setOpacity(opacity);
    p.setRenderHints(hints, true);
    p.setRenderHints(~hints, false);
    p.setFont(font);
    stateChanged();
    touch();
}

}  // namespace fw
