#include "controls/Gradient.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QList>

#include <memory>
#include <string>

namespace mGraphics {

void gradient(fw::Graphics& g, int top, int height, const fw::Color& c1, const fw::Color& c2)
{
    const int w = g.Width();
    for (int y = top; y <= top + height; ++y) {
        const int k = y - top;
        // Both weights divided on their own (not 1 − w2) and the sum truncated: the reference colours depend on it.
        const double w1 = height == 0 ? 1.0 : double(height - k) / double(height);
        const double w2 = height == 0 ? 0.0 : double(k) / double(height);
        const int r = int(double(c2.Red()) * w2 + double(c1.Red()) * w1);
        const int gr = int(double(c2.Green()) * w2 + double(c1.Green()) * w1);
        const int b = int(double(c2.Blue()) * w2 + double(c1.Blue()) * w1);
        g.ForeColor = fw::Color(r, gr, b);
        g.DrawLine(-1, y, w, y);
    }
}

}  // namespace mGraphics

namespace StringFunctions {

namespace {

// One measuring context for the whole run: text widths only, nothing is drawn.
fw::Graphics& scratch()
{
    static const std::shared_ptr<fw::Picture> pic = std::make_shared<fw::Picture>(1, 1);
    return pic->Graphics();
}

}  // namespace

QString TruncString(const QString& text, int width, bool middle, const QString& font, int size)
{
    fw::Graphics& g = scratch();
    g.TextFont = font;
    g.TextSize = size;
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;

    if (g.StringWidth(text) <= width)
        return text;

    const QList<uint> codes = text.toUcs4();
    const std::u32string chars(codes.begin(), codes.end());
    const int n = int(chars.size());
    const auto part = [&](int from, int count) { return QString::fromUcs4(chars.data() + from, count); };
    const QString dots = QStringLiteral("...");

    if (middle) {
        int lastK = -1;
        for (int i = 2; i <= n; ++i) {
            const int k = (n - i) / 2;
            if (k == lastK)  // the same candidate again: its width is already known not to fit
                continue;
            lastK = k;
            const QString candidate = part(0, k) + dots + part(n - k, k);
            if (g.StringWidth(candidate) < width)
                return candidate;
        }
    } else {
        for (int i = 2; i <= n; ++i) {
            const QString candidate = part(0, n - i) + dots;
            if (g.StringWidth(candidate) < width)
                return candidate;
        }
    }
    return QString();
}

}  // namespace StringFunctions
