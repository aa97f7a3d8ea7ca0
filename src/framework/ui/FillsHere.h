#pragma once
// The style's drawing of long controls kept on the thread that paints them. Qt's raster engine hands a fill of 96
// spans or more to its thread pool and waits for it (a span a row for a fill, a span a pixel for a thin line): a
// scroll bar of a few hundred pixels made the main thread wait on that pool several times at each paint, and on a
// busy machine each wait lasted until a pool thread got a core. Drawn in bands across its length, each clipped
// to its band before its spans reach the fill, no fill reaches that size; the pixels are the same.

#include <functional>

class QImage;
class QPainter;
class QStyle;

namespace fw {

// A style drawing as `base` does (the application's own when null), scroll bars in bands. Owned by the
// caller (or by the application once set on it).
QStyle* makeFillsHereStyle(QStyle* base = nullptr);

// Sets that style, over the application's current one, as the application's style (once): before its first
// window.
void keepStyleFillsHere();

// The breadth of one band: a line through it, or a box's two sides, stay below the raster engine's hand-off.
constexpr int kStyleBandRows = 32;

// Paints `draw` onto `image` in bands of `rows` rows of its pixels, each through a painter whose system clip is
// the band: a picture drawn on the painting thread (an icon's antialiased curves, several spans a row) the same as
// one painter draws it, without a fill handed to the pool.
void paintInBands(QImage& image, int rows, const std::function<void(QPainter&)>& draw);

}  // namespace fw
