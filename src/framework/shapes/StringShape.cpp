#include "framework/shapes/StringShape.h"

#include "framework/core/ColorQt.h"
#include "framework/graphics/Fonts.h"
#include "framework/shapes/Group2D.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/threads/PoolThreads.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <QImage>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace fw {

namespace {

// The resolution texts were last drawn at. A text measured before its first drawing is laid out for it, so that
// the drawing finds its layout made (metrics in pixels are the same on every device) instead of laying it out
// a second time.
std::atomic<int> drawnDpi{0};

const QPaintDevice* measuringDevice()
{
    const int dpi = drawnDpi.load(std::memory_order_relaxed);
    if (dpi <= 0 || dpi == metricsDevice()->logicalDpiY())
        return metricsDevice();
    thread_local QImage device;
    if (device.isNull() || device.logicalDpiY() != dpi || device.logicalDpiX() != dpi) {
        device = QImage(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    return device.logicalDpiY() == dpi ? &device : metricsDevice();
}

// The font of a style of text on a device, with its metrics there. Texts of one style share them, and with them
// the toolkit's finding of the font's engine: a font made afresh looks its engine up again, and each metric asks
// for it, under a lock all threads share. Kept for each thread, as the toolkit throws a font's engine away
// whenever another thread than the one that found it asks for it.
struct StyleFont {
    QFont font;
    double ascent = 0, descent = 0, lineSpacing = 0;
};

StyleFont styleFont(const QString& name, double pixels, bool bold, bool italic, bool underline,
                    const QPaintDevice* device)
{
    struct Style {
        QString name;
        double pixels;
        int flags, dpi;
        StyleFont style;
    };
    thread_local std::vector<Style> styles;
    const int flags = int(bold) + 2 * int(italic) + 4 * int(underline), dpi = device->logicalDpiY();
    for (const Style& st : styles)
        if (st.pixels == pixels && st.flags == flags && st.dpi == dpi && st.name == name)
            return st.style;
    constexpr std::size_t kStyles = 64;
    if (styles.size() >= kStyles)
        styles.erase(styles.begin());
    StyleFont f{makeFont(name, pixels, bold, italic, underline, device)};
    const QFontMetricsF fm(f.font, device);
    f.ascent = fm.ascent();
    f.descent = fm.descent();
    f.lineSpacing = fm.lineSpacing();
    styles.push_back({name, pixels, flags, dpi, f});
    return f;
}

// The style fonts of the texts in `shape` not yet in `fonts`.
void collectFonts(const Object2D& shape, const QPaintDevice* device, std::vector<QFont>& fonts)
{
    if (const auto* g = dynamic_cast<const Group2D*>(&shape)) {
        for (int i = 0; i < g->Count(); ++i)
            if (const std::shared_ptr<Object2D> child = g->Item(i))
                collectFonts(*child, device, fonts);
        return;
    }
    const auto* t = dynamic_cast<const StringShape*>(&shape);
    if (!t || t->Text.isEmpty())
        return;
    const QFont f = styleFont(t->TextFont, t->TextSize > 0 ? t->TextSize : kDefaultTextSize, t->Bold, t->Italic,
                              t->Underline, device)
                        .font;
    if (std::find(fonts.begin(), fonts.end(), f) == fonts.end())
        fonts.push_back(f);
}

}  // namespace

void findTextEnginesAhead(const std::vector<const Object2D*>& shapes, const QPaintDevice* device,
                          const std::function<void()>& first)
{
    const int threads = poolHelpers(kAnyShares, 1);
    if (threads == 0 || !device)
        return;
    std::vector<QFont> fonts;
    for (const Object2D* s : shapes)
        if (s)
            collectFonts(*s, device, fonts);
    if (fonts.empty() && !first)
        return;
    const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    // One finding at a time among these threads: each holds the toolkit's font lock for as long as it loads the
    // font, and a dozen of them queued there would keep the painting thread, which needs that lock for any text
    // it measures, waiting for all of them. One by one, it waits at most for the finding under way.
    static std::mutex oneAtATime;
    startOnPoolThreads(threads, [fonts = std::move(fonts), dpiX, dpiY, first] {
        if (first)
            first();
        for (const QFont& f : fonts) {
            const std::lock_guard<std::mutex> hold(oneAtATime);
            findFontEngine(f, dpiX, dpiY);
        }
    });
}

std::shared_ptr<Object2D> StringShape::Clone() const
{
    return std::make_shared<StringShape>(*this);
}

const StringShape::Layout& StringShape::layout(const QPaintDevice* device) const
{
    const bool anyDevice = device == nullptr;
    if (!device)
        device = measuringDevice();
    Key key{Text, TextFont, TextSize, Bold, Italic, Underline, device->logicalDpiY()};
    // Metrics in pixels are the same on every device: measuring reuses a layout made for drawing.
    if (anyDevice && layoutValid_)
        key.dpi = key_.dpi;
    if (layoutValid_ && key == key_)
        return layout_;
    const StyleFont style =
        styleFont(TextFont, TextSize > 0 ? TextSize : kDefaultTextSize, Bold, Italic, Underline, device);
    layout_.font = style.font;
    layout_.lines = splitLines(Text);
    layout_.shaped.clear();
    layout_.ascent = style.ascent;
    layout_.descent = style.descent;
    layout_.lineSpacing = style.lineSpacing;
    layout_.ink = QRectF();
    double baseline = 0;
    for (const QString& text : layout_.lines) {
        const ShapedLine& shaped = layout_.shaped.emplace_back(layout_.font, device, text);
        const double w = shaped.advance();
        // The advance box and the glyphs' own bounds, which overhang it in italics and some letters.
        QRectF line(-w / 2, baseline - layout_.ascent, w, layout_.ascent + layout_.descent);
        if (!text.isEmpty())
            line = line.united(shaped.ink().translated(-w / 2, baseline));
        layout_.ink = layout_.ink.united(line);
        baseline += layout_.lineSpacing;
    }
    key_ = key;
    layoutValid_ = true;
    return layout_;
}

void StringShape::paint(ShapePaint& ctx, const QTransform& world) const
{
    if (Text.isEmpty() || Fill <= 0)
        return;
    if (ctx.device)
        drawnDpi.store(ctx.device->logicalDpiY(), std::memory_order_relaxed);
    const Layout& l = layout(ctx.device);
    QPainter& p = ctx.painter;
    p.setWorldTransform(localTransform() * world);
    // The opacity goes into the pen's colour: the raster engine blends glyphs by its fast path only at full
    // opacity (a text at 80 % costs four times as much through the painter's opacity); the pixels are the same up
    // to two levels of rounding.
    QColor colour = toQColor(FillColor);
    colour.setAlphaF(std::clamp(colour.alphaF() * fillAlpha(ctx), 0.0, 1.0));
    p.setOpacity(1.0);
    p.setFont(l.font);
    p.setPen(colour);
    p.setBrush(Qt::NoBrush);
    double baseline = 0;
    for (qsizetype i = 0; i < l.lines.size(); ++i) {
        if (!l.lines[i].isEmpty())
            l.shaped[size_t(i)].draw(p, QPointF(-l.shaped[size_t(i)].advance() / 2, baseline));
        baseline += l.lineSpacing;
    }
}

bool StringShape::hitLocal(const QPointF& pt) const
{
    if (Text.isEmpty())
        return false;
    const Layout& l = layout(nullptr);
    const double top = -l.ascent;
    const double bottom = l.descent + l.lineSpacing * double(l.lines.size() - 1);
    if (pt.y() < top || pt.y() > bottom)
        return false;
    const auto line = std::clamp<qsizetype>(qsizetype((pt.y() - top) / l.lineSpacing), 0, l.lines.size() - 1);
    return std::abs(pt.x()) <= l.shaped[size_t(line)].advance() / 2;
}

bool StringShape::describe(ShapeKey& key) const
{
    describeBase(key, 6);
    key.add(Text);
    key.add(TextFont);
    key.add(TextSize);
    key.add(double(Bold) + 2 * double(Italic) + 4 * double(Underline));
    return true;
}

QRectF StringShape::paintBounds() const
{
    if (Text.isEmpty() || Fill <= 0)
        return QRectF();
    const Layout& l = layout(nullptr);
    const double margin = std::max(2.0, 0.1 * (TextSize > 0 ? TextSize : kDefaultTextSize));
    return l.ink.adjusted(-margin, -margin, margin, margin);
}

}  // namespace fw
