#include "framework/graphics/TextLayout.h"

#include "framework/graphics/Fonts.h"

namespace fw {

namespace {

// Appends the lines of one paragraph wrapped to `width`.
void wrapParagraph(const QString& para, const QFontMetricsF& fm, double width, QStringList& out)
{
    if (para.isEmpty() || fm.horizontalAdvance(para) <= width) {
        out.append(para);
        return;
    }
    QString line;
    int i = 0;
    const int n = int(para.size());
    while (i < n) {
        // Next word with the blanks before it.
        int j = i;
        while (j < n && para[j] == QLatin1Char(' '))
            ++j;
        while (j < n && para[j] != QLatin1Char(' '))
            ++j;
        const QString piece = para.mid(i, j - i);
        if (fm.horizontalAdvance(line + piece) <= width) {
            line += piece;
            i = j;
            continue;
        }
        if (!line.isEmpty()) {
            out.append(line);
            line.clear();
            // Blanks at a break are dropped.
            while (i < n && para[i] == QLatin1Char(' '))
                ++i;
            continue;
        }
        // A word wider than the whole line: as many characters as fit, at least one.
        const QString word = piece.trimmed();
        int k = 1;
        while (k < word.size() && fm.horizontalAdvance(word.left(k + 1)) <= width)
            ++k;
        out.append(word.left(k));
        i += int(piece.size() - word.size()) + k;
    }
    if (!line.isEmpty())
        out.append(line);
}

}  // namespace

QStringList layoutLines(const QString& text, const QFontMetricsF& fm, double wrapWidth)
{
    const QStringList paras = splitLines(text);
    if (wrapWidth <= 0)
        return paras;
    QStringList out;
    for (const QString& p : paras)
        wrapParagraph(p, fm, wrapWidth, out);
    return out;
}

}  // namespace fw
