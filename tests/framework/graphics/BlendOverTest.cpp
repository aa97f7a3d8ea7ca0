// A premultiplied picture laid over another (BlendOver.h): the pixels Qt's raster engine gives for the same
// unscaled image at the same place, clipped the same way, to the bit; with the rows narrowed to their shown spans
// the same again.

#include "framework/graphics/BlendOver.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <random>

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
            if (x < first || x >= last) EXPECT_EQ(p.pixel(x, y), 0u) << x << "," << y;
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

}  // namespace
