#pragma once
// A premultiplied picture laid over another one (source-over), pixel for pixel as Qt's raster engine blends an
// unscaled image at a whole-pixel place: each pixel becomes s + d × (255 − alpha(s)) / 255 with the engine's own
// rounding, the same for every pixel whatever its neighbours. Without the painter's per-call work and with no
// branch on each group of pixels, it blends thousands of small pictures into a layer faster than drawImage.

#include <QPoint>
#include <QRect>

#include <utility>
#include <vector>

class QImage;

namespace fw {

// The part of each row of a premultiplied picture that is not fully transparent, [first, last) by row: all a
// blend over another picture needs to read of it (a shape's picture is mostly its margins and corners).
struct RowSpans {
    std::vector<std::pair<int, int>> rows;
    static RowSpans of(const QImage& picture);
};

// Lays `source` with its top-left corner at `at` over `target`, only within `within` (target coordinates), and
// only the spans of its rows when given (RowSpans::of(source)). Both are Format_ARGB32_Premultiplied; nothing is
// done otherwise.
void blendOver(QImage& target, const QImage& source, QPoint at, const QRect& within,
               const RowSpans* spans = nullptr);

// Makes `area` of `target` (Format_ARGB32_Premultiplied) fully transparent.
void makeTransparent(QImage& target, const QRect& area);

}  // namespace fw
