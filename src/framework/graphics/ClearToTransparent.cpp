#include "framework/graphics/ClearToTransparent.h"

#include "framework/graphics/Graphics.h"

#include <QPainter>

namespace fw {

void ClearToTransparent(Graphics& g, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) return;
    QPainter& painter = g.painter();
    const QPainter::CompositionMode avant = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(x, y, w, h, Qt::transparent);
    painter.setCompositionMode(avant);
    g.stateChanged();
}

}  // namespace fw
