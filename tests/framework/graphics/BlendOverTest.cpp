// A premultiplied picture laid over another (BlendOver.h): the pixels Qt's raster engine gives for the same
// unscaled image at the same place, clipped the same way, to the bit; with the rows narrowed to their shown spans
// the same again. Rectangles of one colour at the painter's opacity, laid down in their order, likewise.

#include "framework/graphics/BlendOver.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// A premultiplied pixel: any alpha, channels within it; fully transparent and opaque ones often.
QRgb randomPixel(std::mt19937& rng)
{
    const int kind = int(rng() % 6);
    const int a = kind == 0 ? 0 : kind == 1 ? 255 : int(rng() % 256);
    const auto channel = [&] { return a == 0 ? 0 : int(rng() % unsigned(a + 1)); };
    return qRgba(channel(), channel(), channel(), a);
}

// A picture with transparent margins of its own on each row, rows wholly transparent, and shown pixels between.
QImage randomPicture(std::mt19937& rng, int w, int h)
{
    QImage p(w, h, QImage::Format_ARGB32_Premultiplied);
    p.fill(Qt::transparent);
    for (int y = 0; y < h; ++y) {
        if (rng() % 5 == 0) continue;
        const int from = int(rng() % unsigned(w)), to = from + int(rng() % unsigned(w - from + 1));
        auto* row = reinterpret_cast<QRgb*>(p.scanLine(y));
        for (int x = from; x < to; ++x) row[x] = randomPixel(rng);
    }
    return p;
}

// A picture of runs: transparent, opaque and translucent stretches of up to 20 pixels, as a text's or a box's
// picture has them (the blend takes whole groups of pixels of one kind its own way).
QImage runsPicture(std::mt19937& rng, int w, int h)
{
    QImage p(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(p.scanLine(y));
        for (int x = 0; x < w;) {
            const int kind = int(rng() % 3), n = std::min(w - x, 1 + int(rng() % 20));
            for (int i = 0; i < n; ++i, ++x) {
                const QRgb any = randomPixel(rng);
                row[x] = kind == 0 ? 0u : kind == 1 ? (any | 0xff000000u) : any;
            }
        }
    }
    return p;
}

TEST(BlendOver, LaysAPictureDownAsTheRasterEngineDoes)
{
    std::mt19937 rng(7);
    QImage start(97, 61, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x) start.setPixel(x, y, randomPixel(rng));
    for (int c = 0; c < 300; ++c) {
        // Widths from one pixel past the vector widths, places partly outside, clips of every kind.
        const int w = 1 + int(rng() % 45), h = 1 + int(rng() % 30);
        const QImage source = c % 2 ? runsPicture(rng, w, h) : randomPicture(rng, w, h);
        const QPoint at(int(rng() % 120) - 30, int(rng() % 80) - 20);
        const QRect within = c % 3 == 0 ? start.rect()
                                        : QRect(int(rng() % 90), int(rng() % 55), int(rng() % 60), int(rng() % 40));
        QImage expected = start.copy();
        {
            QPainter p(&expected);
            p.setClipRect(within);
            p.drawImage(at, source);
        }
        QImage plain = start.copy(), spanned = start.copy();
        fw::blendOver(plain, source, at, within);
        const fw::RowSpans spans = fw::RowSpans::of(source);
        fw::blendOver(spanned, source, at, within, &spans);
        ASSERT_TRUE(plain == expected) << "case " << c;
        ASSERT_TRUE(spanned == expected) << "case " << c << " with the row spans";
    }
}

TEST(BlendOver, RowSpansHoldEveryShownPixelAndMakeTransparentClears)
{
    std::mt19937 rng(11);
    const QImage p = randomPicture(rng, 33, 20);
    const fw::RowSpans spans = fw::RowSpans::of(p);
    ASSERT_EQ(spans.rows.size(), std::size_t(p.height()));
    for (int y = 0; y < p.height(); ++y) {
        const auto [first, last] = spans.rows[std::size_t(y)];
        for (int x = 0; x < p.width(); ++x)
            if (x < first || x >= last) {
                EXPECT_EQ(p.pixel(x, y), 0u) << x << "," << y;
            }
        if (first < last) {
            EXPECT_NE(p.pixel(first, y), 0u);
            EXPECT_NE(p.pixel(last - 1, y), 0u);
        }
    }

    QImage q = p.copy();
    fw::makeTransparent(q, QRect(5, 3, 100, 4));
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x)
            EXPECT_EQ(q.pixel(x, y), x >= 5 && y >= 3 && y < 7 ? 0u : p.pixel(x, y));
}

// Rectangles of one colour as the chart painters give them: narrow tall bars with their outlines' bands right
// after them, wide ones, overlapping ones, some partly or wholly outside, empty ones.
std::vector<std::pair<QRect, QRgb>> randomFills(std::mt19937& rng, int w, int h, int count)
{
    std::vector<std::pair<QRect, QRgb>> fills;
    const auto colour = [&] {
        const int kind = int(rng() % 5);
        return qRgba(int(rng() % 256), int(rng() % 256), int(rng() % 256),
                     kind == 0 ? 0 : kind == 1 ? 255 : int(rng() % 256));
    };
    for (int i = 0; i < count; ++i) {
        const bool wide = rng() % 4 == 0;
        const int x = int(rng() % unsigned(w + 20)) - 10, y = int(rng() % unsigned(h + 20)) - 10;
        const int fw = wide ? int(rng() % 60) : int(rng() % 15) - 1, fh = 1 + int(rng() % unsigned(h));
        fills.emplace_back(QRect(x, y, fw, fh), colour());
        if (rng() % 2 == 0) {
            // An outline two pixels wide, centred on the bar's edge: four bands in one colour.
            const QRgb edge = colour();
            const QRect o(x - 1, y - 1, fw + 2, fh + 2);
            fills.emplace_back(QRect(o.x(), o.y(), o.width(), 2), edge);
            fills.emplace_back(QRect(o.x(), o.bottom() - 1, o.width(), 2), edge);
            fills.emplace_back(QRect(o.x(), o.y() + 2, 2, o.height() - 4), edge);
            fills.emplace_back(QRect(o.right() - 1, o.y() + 2, 2, o.height() - 4), edge);
        }
    }
    return fills;
}

TEST(BlendOver, FillsRectanglesAsThePainterDoesAtItsOpacity)
{
    std::mt19937 rng(5);
    // Widths below and between the vector widths; both formats the pictures use; rows taller than a band; more
    // colours than the engine is asked at once.
    struct Cas {
        int w, h;
        QImage::Format format;
        int bars = 150;
    };
    for (const Cas c : {Cas{1, 9, QImage::Format_RGB32}, Cas{3, 40, QImage::Format_ARGB32_Premultiplied},
                        Cas{7, 30, QImage::Format_RGB32}, Cas{13, 50, QImage::Format_ARGB32_Premultiplied},
                        Cas{101, 70, QImage::Format_RGB32}, Cas{1024, 120, QImage::Format_RGB32, 1000},
                        Cas{250, 200, QImage::Format_ARGB32_Premultiplied}}) {
        QImage start(c.w, c.h, c.format);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                start.setPixel(x, y, c.format == QImage::Format_RGB32 ? qRgb(int(rng() % 256), int(rng() % 256),
                                                                             int(rng() % 256))
                                                                      : randomPixel(rng));
        const auto fills = randomFills(rng, c.w, c.h, c.bars);
        for (const double opacity : {1.0, 0.7, 0.33, 0.0}) {
            QImage expected = start.copy();
            {
                QPainter p(&expected);
                p.setOpacity(opacity);
                for (const auto& [r, colour] : fills)
                    if (r.width() > 0 && r.height() > 0) p.fillRect(r, QColor::fromRgba(colour));
            }
            std::vector<fw::Fill> ours;
            for (const auto& [r, colour] : fills) ours.push_back({r, colour});
            fw::fillColours(ours, opacity);
            QImage laid = start.copy();
            fw::fillOver(laid, ours);
            ASSERT_TRUE(laid == expected) << c.w << " x " << c.h << " at opacity " << opacity;
        }
    }

    // Any other format is left alone.
    QImage other(8, 8, QImage::Format_ARGB32);
    other.fill(Qt::white);
    fw::fillOver(other, {{QRect(0, 0, 8, 8), qRgba(0, 0, 0, 255)}});
    EXPECT_EQ(other.pixel(3, 3), qRgb(255, 255, 255));
}

}  // namespace
