/*
 * Tries the full size first, then half-pixel steps down, and elides at the smallest size only when
 * each step is still too wide.
 */
#include "framework/ui/TextFit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace fw {

OneLineFit fitOneLine(const QString& text, double size, const std::function<QFont(double)>& fontAt, int chrome,
                      int width, int widest)
{
    widest = std::max(widest, width);
    // A pixel of slack: anti-aliased glyphs reach past their advance.
    const auto needed = [&](double s) { return int(std::ceil(QFontMetricsF(fontAt(s)).horizontalAdvance(text))) + chrome + 1; };
    const int atSize = needed(size);
    if (atSize <= widest) return {std::max(width, atSize), size, text};
    // Rounded down to a half pixel: 13 gives 11.05, hence 11.0, while 10 gives 8.5 and is raised
    // to 9.
    const double smallest = std::max(9.0, std::floor(size * 0.85 * 2.0) / 2.0);
    for (double s = size - 0.5; s >= smallest; s -= 0.5)
        if (needed(s) <= widest) return {std::max(width, needed(s)), s, text};
    const QFontMetricsF fm(fontAt(smallest));
    return {widest, smallest, fm.elidedText(text, Qt::ElideRight, widest - chrome - 1)};
}

}  // namespace fw
