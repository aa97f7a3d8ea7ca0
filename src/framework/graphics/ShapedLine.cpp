// The toolkit's text engine (the one QFontMetricsF and QPainter::drawText run) shaping a line once: the advance
// and the ink bounds are read from it as QFontMetricsF reads them, and its glyphs are kept and handed to
// QPainter::drawTextItem as drawText hands them after its own shaping. Figures and pixels are the toolkit's own,
// to the bit (the tests compare them); the public glyph runs draw underlines and place glyphs by other rules.
#include "framework/graphics/Fonts.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QVarLengthArray>
#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qtextengine_p.h>

#include <cstring>
#include <utility>
#include <vector>

namespace fw {

struct ShapedLine::Glyphs {
    QString text;
    QFont font;  // as shaped: the painter's font must be this one
    int dpi = 0;
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    struct Run {
        QScriptItem item;
        int length = 0;
        int firstGlyph = 0;
        bool drawn = false;  // tabs and objects only advance
    };
    std::vector<Run> runs;  // in visual order
    int glyphCount = 0;
    std::vector<void*> glyphData;  // a QGlyphLayout's arrays for glyphCount glyphs
    std::vector<unsigned short> logClusters;
};

namespace {

void copyGlyphs(const QGlyphLayout& from, QGlyphLayout& to, int at)
{
    const int n = from.numGlyphs;
    std::memcpy(static_cast<void*>(to.offsets + at), from.offsets, sizeof(QFixedPoint) * size_t(n));
    std::memcpy(to.glyphs + at, from.glyphs, sizeof(glyph_t) * size_t(n));
    std::memcpy(static_cast<void*>(to.advances + at), from.advances, sizeof(QFixed) * size_t(n));
    std::memcpy(static_cast<void*>(to.justifications + at), from.justifications,
                sizeof(QGlyphJustification) * size_t(n));
    std::memcpy(to.attributes + at, from.attributes, sizeof(QGlyphAttributes) * size_t(n));
}

size_t glyphWords(int glyphs)
{
    return size_t(glyphs) * QGlyphLayout::SpaceNeeded / sizeof(void*) + 1;
}

// QFontMetricsF's advance (up to the first length-variant separator) and bounds, from an itemized engine.
void measure(const QTextEngine& engine, const QString& text, double& advance, QRectF& ink)
{
    qsizetype advanced = text.indexOf(QChar(0x9c));
    if (advanced < 0)
        advanced = text.size();
    advance = advanced > 0 ? engine.width(0, int(advanced)).toReal() : 0;
    const glyph_metrics_t gm = engine.boundingBox(0, int(text.size()));
    ink = QRectF(gm.x.toReal(), gm.y.toReal(), gm.width.toReal(), gm.height.toReal());
}

// A text item for a script item of a text without formats, as QTextItemInt's constructor makes it (the toolkit
// does not export that one).
void setUp(QTextItemInt& item, const QScriptItem& si, const QFont* font)
{
    item.f = font;
    item.fontEngine = QFontPrivate::get(*font)->engineForScript(si.analysis.script);
    item.flags = {};
    if (si.analysis.bidiLevel % 2)
        item.flags |= QTextItem::RightToLeft;
    item.ascent = si.ascent;
    item.descent = si.descent;
    if (font->underline()) {
        item.underlineStyle = QTextCharFormat::SingleUnderline;
        item.flags |= QTextItem::Underline;
    }
    if (font->overline())
        item.flags |= QTextItem::Overline;
    if (font->strikeOut())
        item.flags |= QTextItem::StrikeOut;
}

// The fonts the lines drawn on this thread take their engines from while a FontReuse lives here: a copy of
// each, the thread's own, made at its first drawing and dropped with the last FontReuse, on this thread.
struct ThreadFonts {
    int reuses = 0;
    std::vector<std::pair<QFont, QFont>> copies;  // the line's font, the thread's copy

    // The thread's copy of `font`, equal to it: resolved against the default font, as a painter's setFont
    // resolves it (a font that sets nothing would resolve to the default font itself, shared by every thread).
    const QFont& own(const QFont& font)
    {
        for (const auto& [f, copy] : copies)
            if (f == font)
                return copy;
        copies.emplace_back(font, font.resolveMask() ? font.resolve(QFont()) : font);
        return copies.back().second;
    }
};
thread_local ThreadFonts threadFonts;

}  // namespace

ShapedLine::ShapedLine(const QFont& font, const QPaintDevice* device, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!device)
        device = metricsDevice();
    auto g = std::make_shared<Glyphs>();
    g->text = text;
    g->font = QFont(font, device);
    g->dpi = device->logicalDpiY();
    // As drawText shapes the line, in a painter's own direction (found from the text, as QFontMetricsF finds it).
    QStackTextEngine engine(text, g->font);
    engine.option.setTextDirection(g->direction);
    engine.itemize();
    QScriptLine line;
    line.length = int(text.size());
    engine.shapeLine(line);
    measure(engine, text, advance_, ink_);

    const auto& items = engine.layoutData->items;
    const int itemCount = int(items.size());
    QVarLengthArray<int> visualOrder(itemCount);
    QVarLengthArray<uchar> levels(itemCount);
    for (int i = 0; i < itemCount; ++i)
        levels[i] = items[i].analysis.bidiLevel;
    QTextEngine::bidiReorder(itemCount, levels.data(), visualOrder.data());
    g->runs.reserve(size_t(itemCount));
    for (int i = 0; i < itemCount; ++i) {
        const QScriptItem& si = items[visualOrder[i]];
        Glyphs::Run run{si, engine.length(visualOrder[i]), g->glyphCount,
                        si.analysis.flags < QScriptAnalysis::TabOrObject};
        if (run.drawn)
            g->glyphCount += si.num_glyphs;
        g->runs.push_back(run);
    }
    g->glyphData.assign(glyphWords(g->glyphCount), nullptr);
    QGlyphLayout glyphs(reinterpret_cast<char*>(g->glyphData.data()), g->glyphCount);
    for (const Glyphs::Run& run : g->runs)
        if (run.drawn)
            copyGlyphs(engine.shapedGlyphs(&run.item), glyphs, run.firstGlyph);
    g->logClusters.assign(engine.layoutData->logClustersPtr, engine.layoutData->logClustersPtr + text.size());
    glyphs_ = std::move(g);
}

FontReuse::FontReuse() { ++threadFonts.reuses; }

FontReuse::~FontReuse()
{
    if (--threadFonts.reuses == 0)
        threadFonts.copies.clear();
}

void findFontEngine(const QFont& font, int dpiX, int dpiY)
{
    QImage on(1, 1, QImage::Format_ARGB32_Premultiplied);
    on.setDotsPerMeterX(qRound(dpiX / 0.0254));
    on.setDotsPerMeterY(qRound(dpiY / 0.0254));
    QPainter p(&on);
    p.setFont(font);
    // The script draw() asks for a line of Latin or common letters.
    QFontPrivate::get(p.font())->engineForScript(QChar::Script_Common);
}

bool ShapedLine::drawsItsGlyphs(const QPainter& painter) const
{
    return glyphs_ && painter.isActive() && painter.layoutDirection() == glyphs_->direction &&
           painter.device()->logicalDpiY() == glyphs_->dpi && painter.font() == glyphs_->font;
}

void ShapedLine::draw(QPainter& painter, const QPointF& origin) const
{
    if (!glyphs_ || !painter.isActive() || painter.pen().style() == Qt::NoPen)
        return;
    const Glyphs& g = *glyphs_;
    if (!drawsItsGlyphs(painter)) {
        painter.drawText(origin, g.text);
        return;
    }
    // A copy: drawing marks the glyphs in place while it hands them to their fonts, and lines are shared.
    QVarLengthArray<void*, 128> data(qsizetype(g.glyphData.size()));
    std::memcpy(data.data(), g.glyphData.data(), g.glyphData.size() * sizeof(void*));
    const QGlyphLayout glyphs(reinterpret_cast<char*>(data.data()), g.glyphCount);
    // What drawText does once it has shaped the line.
    QFixed x = QFixed::fromReal(origin.x());
    for (const Glyphs::Run& run : g.runs) {
        if (run.drawn) {
            // The painter's font, or within a FontReuse the thread's copy of the shaping's font, equal to it.
            const QFont f = threadFonts.reuses > 0 ? threadFonts.own(g.font) : painter.font();
            QTextItemInt item;
            setUp(item, run.item, &f);
            item.glyphs = glyphs.mid(run.firstGlyph, run.item.num_glyphs);
            item.chars = g.text.unicode() + run.item.position;
            item.num_chars = run.length;
            item.width = run.item.width;
            item.logClusters = g.logClusters.data() + run.item.position;
            painter.drawTextItem(QPointF(x.toReal(), origin.y()), item);
        }
        x += run.item.width;
    }
}

}  // namespace fw
