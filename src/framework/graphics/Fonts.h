#pragma once
// Font names and sizes as the old program states them, turned into the fonts installed here. Sizes are in points
// at 72 dpi, as on the old Mac: a size of 12 is 12 pixels on every device, whatever its resolution, so that the
// stored text-box sizes come out the same on screen, in pictures and in print.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

class QPaintDevice;
class QPainter;

namespace fw {

// "Arial"/"Helvetica" -> Liberation Sans, "Times"/"Times New Roman" -> Liberation Serif, "Courier"/"Courier New"
// -> Liberation Mono, "Lucida Grande", "System", "SmallSystem", "" and "0" -> DejaVu Sans (names compared
// without case). Other names pass through and fontconfig substitutes.
QString mapFontName(const QString& name);

// The family the text of a font name is drawn in: the name mapped as above, then fontconfig's match for it
// ("Arial" gives "Liberation Sans", a name nothing here has gives fontconfig's fallback).
QString drawnFamily(const QString& name);
// A family as the font database lists it, without the foundry it adds where two foundries share a name
// ("C059 [UKWN]" is "C059").
QString familyWithoutFoundry(const QString& listed);
// The installed families as a font chooser lists them: each once, by its name without foundry, sorted without
// case.
QStringList installedFamilies();

// The size used when a text size is 0 or less.
constexpr double kDefaultTextSize = 12.0;

// A font of `pixels` pixels (fractional allowed) for drawing on `device` (nullptr: a 72 dpi picture). Hinting is
// off so that advances scale linearly and do not depend on the device.
QFont makeFont(const QString& name, double pixels, bool bold, bool italic, bool underline,
               const QPaintDevice* device = nullptr);

// A 72 dpi device to measure text on when no painter is at hand.
const QPaintDevice* metricsDevice();

// Has the toolkit find, on the calling thread, the font engine that a painter on a picture of this resolution
// draws `font` with. Each thread keeps the engines it found; the first finding on a thread loads the font under a
// lock all threads share, and costs far more than a drawing.
void findFontEngine(const QFont& font, int dpiX, int dpiY);

// While one lives on a thread, the lines drawn there (ShapedLine::draw) take their font engine from a copy of
// their font that is the thread's own, kept until the last one ends. A painter's setFont makes a copy of the font
// afresh, and the toolkit, which keeps font engines per thread, looks the engine of each new copy up again through
// the font database: for a batch of hundreds of small texts in a few fonts, about a fourth of their drawing.
class FontReuse {
public:
    FontReuse();
    ~FontReuse();
    FontReuse(const FontReuse&) = delete;
    FontReuse& operator=(const FontReuse&) = delete;
};

// One line of text shaped once with `font` on `device`, for its advance, its ink bounds and its drawing: the
// advance and the bounds (relative to the start of the baseline) are what QFontMetricsF::horizontalAdvance and
// QFontMetricsF::boundingRect give, and draw() puts down the pixels QPainter::drawText would, without shaping the
// line again. Shaped lines are immutable and may be drawn from several threads at once.
class ShapedLine {
public:
    ShapedLine() = default;
    ShapedLine(const QFont& font, const QPaintDevice* device, const QString& text);

    double advance() const { return advance_; }
    QRectF ink() const { return ink_; }

    // The line with its baseline starting at `origin`, in the painter's pen, opacity and transform, as
    // painter.drawText(origin, text) draws it. The painter's font is the one the line was shaped with (otherwise
    // the line is drawn by drawText, which shapes it again).
    void draw(QPainter& painter, const QPointF& origin) const;
    // Whether draw() puts down the kept glyphs on this painter (its font, resolution and direction are the
    // shaping's) rather than handing the line to drawText.
    bool drawsItsGlyphs(const QPainter& painter) const;

    struct Glyphs;

private:
    double advance_ = 0;
    QRectF ink_;
    std::shared_ptr<const Glyphs> glyphs_;
};

// Splits a text into lines at CR LF, CR or LF (the old Mac ended lines with CR).
QStringList splitLines(const QString& text);

}  // namespace fw
