// Fonts and text: name mapping, sizes in pixels whatever the device resolution, baseline placement, wrapping.

#include "framework/graphics/FontConfiguration.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>

namespace {

using fw::Picture;

// The configuration read ahead is the one the toolkit then uses: asked again, reading starts nothing and
// every wait returns.
TEST(Fonts, TheConfigurationReadAheadServesTheToolkit)
{
    fw::readFontConfigurationAhead();
    fw::readFontConfigurationAhead();
    fw::awaitFontConfiguration();
    fw::awaitFontConfiguration();
    EXPECT_EQ(fw::drawnFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
}

TEST(Fonts, OldNamesMapToInstalledMetricCompatibleFonts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Liberation Sans"},      {"helvetica", "Liberation Sans"}, {"Times", "Liberation Serif"},
        {"Times New Roman", "Liberation Serif"}, {"Courier", "Liberation Mono"}, {"Lucida Grande", "DejaVu Sans"},
        {"System", "DejaVu Sans"},         {"", "DejaVu Sans"},              {"0", "DejaVu Sans"},
        {"Zapfino", "Zapfino"},
    };
    for (const auto& [from, to] : cases)
        EXPECT_EQ(fw::mapFontName(from), QString(to)) << from;
    // The mapped families are really there (the fonts the stored text sizes depend on).
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono", "DejaVu Sans"}) {
        const QFontInfo info(fw::makeFont(family, 12, false, false, false));
        EXPECT_EQ(info.family(), QString(family));
    }
}

TEST(Fonts, MetricsDoNotDependOnTheDeviceResolution)
{
    Picture pic(10, 10);
    QImage hiDpi(10, 10, QImage::Format_RGB32);
    hiDpi.setDotsPerMeterX(5669);  // 144 dpi
    hiDpi.setDotsPerMeterY(5669);
    fw::Graphics onHiDpi(&hiDpi);
    for (fw::Graphics* g : {&pic.Graphics(), &onHiDpi}) {
        g->TextFont = "Arial";
        g->TextSize = 18;
    }
    const QString text = "Mesure 12";
    EXPECT_NEAR(pic.Graphics().StringWidth(text), onHiDpi.StringWidth(text), 0.01);
    EXPECT_EQ(pic.Graphics().TextHeight(), onHiDpi.TextHeight());
    EXPECT_EQ(pic.Graphics().TextAscent(), onHiDpi.TextAscent());
    // 18 points are 18 pixels: Liberation Sans' ascent is 0.905 em.
    EXPECT_NEAR(pic.Graphics().TextAscent(), 18 * 0.905, 1.0);
}

TEST(Fonts, TextSizeZeroIsTwelveAndWidthsScaleLinearly)
{
    Picture pic(10, 10);
    auto& g = pic.Graphics();
    g.TextFont = "Helvetica";
    const double w0 = g.StringWidth("abcdefgh");
    g.TextSize = 12;
    EXPECT_DOUBLE_EQ(g.StringWidth("abcdefgh"), w0);
    g.TextSize = 36;
    EXPECT_NEAR(g.StringWidth("abcdefgh"), 3 * w0, 0.05 * w0);
    g.Bold = true;
    EXPECT_GT(g.StringWidth("abcdefgh"), 3 * w0);
    // The widest line counts.
    g.Bold = false;
    EXPECT_DOUBLE_EQ(g.StringWidth("ab\rabcdefgh\nabc"), g.StringWidth("abcdefgh"));
}

// Bounds of the non-white pixels.
QRect ink(const Picture& p)
{
    QRect r;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (p.image().pixel(x, y) != qRgb(255, 255, 255))
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(Text, DrawStringStandsOnTheBaselineFromTheLeft)
{
    Picture pic(80, 50);
    auto& g = pic.Graphics();
    g.TextFont = "Arial";
    g.TextSize = 20;
    g.DrawString("H", 10, 30);
    const QRect r = ink(pic);
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(r.bottom(), 29);           // sits on the baseline
    EXPECT_NEAR(r.top(), 30 - 14.3, 1);  // cap height of 20 px Liberation Sans
    EXPECT_GE(r.left(), 10);
    EXPECT_LE(r.left(), 13);
}

TEST(Text, WrapsAtWordsAndMeasuresWhatItDraws)
{
    Picture pic(200, 120);
    auto& g = pic.Graphics();
    g.TextSize = 14;
    const double wrap = g.StringWidth("aaaa bbbb") + 1;
    const int lh = g.TextHeight();
    EXPECT_DOUBLE_EQ(g.StringHeight("aaaa bbbb cccc", wrap), 2.0 * lh);
    EXPECT_DOUBLE_EQ(g.StringHeight("aaaa bbbb cccc", 0), 1.0 * lh);
    EXPECT_DOUBLE_EQ(g.StringHeight("aaaa\rbbbb\r\ncccc\ndd", 0), 4.0 * lh);
    // A word wider than the width is broken instead of overflowing.
    EXPECT_GE(g.StringHeight("wwwwwwwwwwwwwwwwwwww", 30), 3.0 * lh);

    g.DrawString("aaaa bbbb cccc", 5, 20, wrap);
    const QRect r = ink(pic);
    EXPECT_LE(r.right(), 5 + wrap);
    EXPECT_GT(r.bottom(), 20 + lh - 4);  // second line drawn one line lower
    EXPECT_LT(r.bottom(), 20 + 2 * lh);
}

TEST(Text, CondenseKeepsOneLineWithinTheWidth)
{
    Picture pic(300, 60);
    auto& g = pic.Graphics();
    g.TextSize = 14;
    g.DrawString("a rather long title that cannot fit", 10, 30, 80, true);
    const QRect r = ink(pic);
    EXPECT_LE(r.right(), 90);
    EXPECT_GT(r.right(), 60);
    EXPECT_GT(r.top(), 10);
    EXPECT_LE(r.bottom(), 34);
}

}  // namespace
