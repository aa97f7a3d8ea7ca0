#pragma once
// One line of text kept whole in a control laid out for another font: the design's sizes were measured in the
// Mac's fonts, and the fonts here are often wider. The control keeps its place; it first takes the room it
// may grow into on its right, then draws its text smaller, and elides what still does not fit.

#include <QFont>
#include <QString>

#include <functional>

namespace fw {

struct OneLineFit {
    int width;      // of the control: its own at least, `widest` at most
    double size;    // text size in pixels
    QString shown;  // the text, or its elided form
};

// `fontAt(size)` is the control's font at a text size; `chrome` the pixels the control draws beside its text
// (a radio button's mark). The size goes down by half pixels to 85% of its own, never below 9, before the text
// is elided.
OneLineFit fitOneLine(const QString& text, double size, const std::function<QFont(double)>& fontAt, int chrome,
                      int width, int widest);

}  // namespace fw
