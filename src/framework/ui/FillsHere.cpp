#include "framework/ui/FillsHere.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>

#include <algorithm>

namespace fw {

namespace {

class FillsHereStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control != CC_ScrollBar || !option || !painter || !inBands(option, painter, widget, control))
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // Draws the control in bands across its length, each through a painter of its own on the page's pixels whose
    // system clip is the band: the style sets clips of its own, which replace a painter's clip but stay within
    // the system's. The lines still run their whole length, only their pixels outside the band left out, so each
    // is drawn as before. False, nothing drawn, where the page is not one whose pixels can be taken so (a picture
    // of the raster engine, its pixels unshared, no turn, scale or opacity), or the control is short.
    bool inBands(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget,
                 ComplexControl control) const
    {
        QPaintEngine* engine = painter->paintEngine();
        if (!engine || engine->type() != QPaintEngine::Raster) return false;
        auto* page = dynamic_cast<QImage*>(engine->paintDevice());
        const QTransform t = painter->deviceTransform();
        if (!page || page->isNull() || !page->isDetached() || page->devicePixelRatio() != 1.0 ||
            t.type() > QTransform::TxTranslate || painter->opacity() != 1.0 ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver)
            return false;
        const QRect area = t.mapRect(option->rect) & page->rect();
        const bool lying = area.width() > area.height();
        if ((lying ? area.width() : area.height()) <= kStyleBandRows) return false;
        // Where the paint may draw on the page: the system's clip (a widget's region); the painter's own clip is
        // the band painter's, which the style's own clips replace as before.
        const QRegion allowed = engine->systemClip().isEmpty() ? QRegion(page->rect()) : engine->systemClip();
        const bool clipped = painter->hasClipping();
        const QRegion clip = clipped ? painter->clipRegion() : QRegion();
        QImage same(page->bits(), page->width(), page->height(), page->bytesPerLine(), page->format());
        // The first and the last band reach to the page's edges: what the style draws past the control is drawn
        // as before.
        const int first = lying ? area.left() : area.top(), last = lying ? area.right() : area.bottom();
        constexpr int kFar = 1 << 24;
        for (int at = first; at <= last; at += kStyleBandRows) {
            const int from = at == first ? -kFar : at;
            const int to = at + kStyleBandRows > last ? kFar : at + kStyleBandRows;
            const QRect band = lying ? QRect(from, -kFar, to - from, 2 * kFar) : QRect(-kFar, from, 2 * kFar, to - from);
            const QRegion inBand = allowed & band;
            if (inBand.isEmpty()) continue;
            same.paintEngine()->setSystemClip(inBand);
            QPainter p(&same);
            p.setRenderHints(painter->renderHints());
            p.setLayoutDirection(painter->layoutDirection());
            p.setFont(painter->font());
            p.setPen(painter->pen());
            p.setBrush(painter->brush());
            p.setBrushOrigin(painter->brushOrigin());
            p.setBackground(painter->background());
            p.setBackgroundMode(painter->backgroundMode());
            p.setTransform(t);
            if (clipped) p.setClipRegion(clip);
            QProxyStyle::drawComplexControl(control, option, &p, widget);
        }
        return true;
        return true;
    }
};

}  // namespace

QStyle* makeFillsHereStyle(QStyle* base)
{
    if (base) return new FillsHereStyle(base);
    return new FillsHereStyle(QApplication::style()->name());
}

void paintInBands(QImage& image, int rows, const std::function<void(QPainter&)>& draw)
{
    rows = std::max(1, rows);
    for (int top = 0; top < image.height(); top += rows) {
        image.paintEngine()->setSystemClip(QRegion(0, top, image.width(), std::min(rows, image.height() - top)));
        QPainter p(&image);
        draw(p);
    }
    image.paintEngine()->setSystemClip(QRegion());
}

void keepStyleFillsHere()
{
    if (dynamic_cast<FillsHereStyle*>(QApplication::style())) return;
    QApplication::setStyle(makeFillsHereStyle());
}

}  // namespace fw
