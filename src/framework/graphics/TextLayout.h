#pragma once
// Line layout shared by drawing and measuring, so that what is measured is what is drawn.

#include <QFontMetricsF>
#include <QStringList>

namespace fw {

// The lines of `text`: broken at CR, LF and CR LF, and with wrapWidth > 0 wrapped at spaces so that each line fits
// (a word wider than the width is broken between characters; a line always holds at least one character).
QStringList layoutLines(const QString& text, const QFontMetricsF& fm, double wrapWidth);

}  // namespace fw
