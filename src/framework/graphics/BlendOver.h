#pragma once
// A premultiplied picture laid over another one (source-over), pixel for pixel as Qt's raster engine blends an
// unscaled image at a whole-pixel place: each pixel becomes s + d × (255 − alpha(s)) / 255 with the engine's own
// rounding, the same for every pixel whatever its neighbours. Without the painter's per-call work and with no
// branch on each group of pixels, it blends thousands of small pictures into a layer faster than drawImage.

#include <QPoint>
#include <QRgb>
#include <QRect>

#include <cstdint>

#include <utility>
#include <vector>

class QImage;

namespace fw {

// The pixels of a premultiplied picture, taken once for many blends: laying thousands of pictures down reads
// each one's size and place in memory once, and threads blending apart parts of one target touch nothing of
// its QImage. Empty (no pixels) for a picture of another format.
struct Pixels {
    std::uint32_t* bits = nullptr;
    qsizetype stride = 0;  // in pixels
    int width = 0, height = 0;
    static Pixels of(QImage& picture);
    static Pixels of(const QImage& picture);  // to be read only
    QRect rect() const { return QRect(0, 0, width, height); }
};

// The part of each row of a premultiplied picture that is not fully transparent, [first, last) by row: all a
// blend over another picture needs to read of it (a shape's picture is mostly its margins and corners).
struct RowSpans {
    std::vector<std::pair<int, int>> rows;
    static RowSpans of(const QImage& picture);
    static RowSpans of(const Pixels& picture);
};

// Lays `source` with its top-left corner at `at` over `target`, only within `within` (target coordinates), and
// only the spans of its rows when given (RowSpans::of(source)). Both are Format_ARGB32_Premultiplied; nothing is
// done otherwise.
void blendOver(QImage& target, const QImage& source, QPoint at, const QRect& within,
               const RowSpans* spans = nullptr);

void blendOver(const Pixels& target, const Pixels& source, QPoint at, const QRect& within,
               const RowSpans* spans = nullptr);
void makeTransparent(const Pixels& target, const QRect& area);

// A rectangle of one premultiplied colour.
struct Fill {
    QRect area;
    QRgb colour;
};

// Turns the fills' colours, given as the painter is given them (ARGB), into the premultiplied ones the raster
// engine fills with at the painter's `opacity`, with its own rounding; each colour is asked of it once.
void fillColours(std::vector<Fill>& fills, double opacity);

// Lays the fills over `target` (Format_RGB32 or Format_ARGB32_Premultiplied; nothing is done otherwise) in their
// order, pixel for pixel as the raster engine fills each rectangle, without the painter's work on every row of
// each one (which costs several times the blend for narrow rectangles); consecutive fills close together (a bar
// and its outline) in one pass over their rows.
void fillOver(QImage& target, const std::vector<Fill>& fills);

// Makes `area` of `target` (Format_ARGB32_Premultiplied) fully transparent.
void makeTransparent(QImage& target, const QRect& area);

}  // namespace fw
