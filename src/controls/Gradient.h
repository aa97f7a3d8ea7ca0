#pragma once
// Two drawing helpers of the floating palettes' drawn buttons: a vertical gradient band painted one pixel line
// at a time, and the shortening of a caption to a pixel width with "..." where text was removed.

#include "framework/core/Color.h"

#include <QString>

namespace fw {
class Graphics;
}

namespace mGraphics {

// Lines top .. top + height (both included) across the whole width of g, from c1 on line top to c2 on line
// top + height. Each channel is c2 × k/height + c1 × (height − k)/height, truncated. g's ForeColor is left at the
// colour of the last line. A height of 0 draws the one line in c1; a negative height draws nothing.
void gradient(fw::Graphics& g, int top, int height, const fw::Color& c1, const fw::Color& c2);

}  // namespace mGraphics

namespace StringFunctions {

// `text` when its width in font/size (plain style) is at most `width`; else the first shortened form that is
// strictly narrower than `width`, keeping the most characters: the beginning and the end around "..." (middle)
// or the beginning then "..." (end); else "". Characters are whole code points, never halves of a pair.
QString TruncString(const QString& text, int width, bool middle, const QString& font, int size);

}  // namespace StringFunctions
