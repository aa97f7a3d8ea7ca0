// Fonts and text: name mapping, sizes in pixels whatever the device resolution, baseline placement, wrapping.

#include "framework/graphics/FontConfiguration.h"
#include "framework/graphics/Fonts.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <thread>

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

// A copy of an installed font whose OS/2 table names another maker: the font database then lists the family
// twice, each with its foundry ("DejaVu Sans [PfEd]", "DejaVu Sans [Orvt]").
QByteArray fontOfAnotherFoundry(const QString& path, const char vendor[4])
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray data = f.readAll();
    auto u16 = [&data](int at) { return (quint8(data[at]) << 8) | quint8(data[at + 1]); };
    auto u32 = [&u16](int at) { return (quint32(u16(at)) << 16) | quint32(u16(at + 2)); };
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const int entry = 12 + 16 * i;
        if (data.mid(entry, 4) == "OS/2") {
            data.replace(int(u32(entry + 8)) + 58, 4, QByteArray(vendor, 4));
            return data;
        }
    }
    return {};
}

TEST(Fonts, TheFamilyListNamesEachFamilyOnceWithoutItsFoundry)
{
    const QByteArray autre = fontOfAnotherFoundry(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), "Orvt");
    ASSERT_FALSE(autre.isEmpty());
    ASSERT_GE(QFontDatabase::addApplicationFontFromData(autre), 0);
    const QStringList brut = QFontDatabase::families();
    ASSERT_TRUE(std::any_of(brut.begin(), brut.end(), [](const QString& f) { return f.startsWith("DejaVu Sans ["); }))
        << brut.join(", ").toStdString() << ": the fixture shows no foundry";

    const QStringList familles = fw::installedFamilies();
    EXPECT_EQ(familles.count(QStringLiteral("DejaVu Sans")), 1);
    for (qsizetype i = 0; i < familles.size(); ++i) {
        EXPECT_FALSE(familles[i].contains(QLatin1Char('['))) << familles[i].toStdString();
        if (i > 0) {
            EXPECT_LT(familles[i - 1].compare(familles[i], Qt::CaseInsensitive), 0) << familles[i].toStdString();
        }
    }
    for (const char* f : {"Liberation Sans", "Liberation Serif", "DejaVu Sans Mono"})
        EXPECT_TRUE(familles.contains(QString(f))) << f;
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

// Lines a slide's annotations hold: accents, digits, spaces at the ends and in runs, kerning pairs and ligatures,
// right-to-left and mixed scripts, a script the font lacks (a fallback font draws it), a tab, the length-variant
// separator, a lone space.
const QString shapedTexts[] = {
    QStringLiteral("note 12"),
    QStringLiteral("AVAWAY To fi ffl"),
    QString::fromUtf8(" \xc3\x86r\xc3\xb8 \xc3\xb1  "),
    QString::fromUtf8("D\xc3\xa9j\xc3\xa0 \xc3\xa9t\xc3\xa9, \xc3\xa7\xc3\xa0 et l\xc3\xa0"),
    QStringLiteral("0123456789 3/4 1:25.50"),
    QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d abc"),
    QString::fromUtf8("abc \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 12"),
    QString::fromUtf8("\xe9\x9f\xb3\xe6\xa5\xbd f\xc3\xbcr"),
    QStringLiteral("a\tb"),
    QStringLiteral("court") + QChar(0x9c) + QStringLiteral("long"),
    QStringLiteral("j"),
    QStringLiteral(" "),
};

QImage at(int dotsPerMeter)
{
    QImage im(1, 1, QImage::Format_RGB32);
    im.setDotsPerMeterX(dotsPerMeter);
    im.setDotsPerMeterY(dotsPerMeter);
    return im;
}

// A line shaped once measures as the toolkit's metrics measure it, to the bit: every font installed here and
// the names the old files use (mapped, unknown), sizes from 6 to 72 with zoomed fractional ones, every style,
// three resolutions.
TEST(ShapedLine, MeasuresAsTheToolkitsMetrics)
{
    const QImage at96 = at(3780), at144 = at(5669);
    QStringList names = QFontDatabase::families();
    names << "Arial" << "Times" << "Courier" << "" << "no such font";
    int compared = 0;
    auto compare = [&](const QString& name, double size, int style, const QPaintDevice* device) {
        const QFont font = fw::makeFont(name, size, style & 1, style & 2, style & 4, device);
        const QFontMetricsF fm(font, device);
        for (const QString& text : shapedTexts) {
            const fw::ShapedLine line(font, device, text);
            const QRectF ink = fm.boundingRect(text);
            ASSERT_EQ(line.advance(), fm.horizontalAdvance(text)) << name.toStdString() << " " << size << " " << style << " " << text.toStdString();
            ASSERT_EQ(line.ink().x(), ink.x()) << name.toStdString() << " " << size << " " << style << " " << text.toStdString();
            ASSERT_EQ(line.ink().y(), ink.y()) << name.toStdString() << " " << size << " " << style << " " << text.toStdString();
            ASSERT_EQ(line.ink().width(), ink.width()) << name.toStdString() << " " << size << " " << style << " " << text.toStdString();
            ASSERT_EQ(line.ink().height(), ink.height()) << name.toStdString() << " " << size << " " << style << " " << text.toStdString();
            ++compared;
        }
    };
    for (const QString& name : names)
        for (int style = 0; style < 8; style += 1 + (style & 1) * 2)  // plain, bold, italic, bold italic
            compare(name, 13.37, style, fw::metricsDevice());
    for (const char* name : {"Arial", "Times", "Courier", "", "no such font", "DejaVu Serif", "Droid Sans Fallback"})
        for (const double size : {6.0, 9.0, 12.0, 17.5, 40.25, 72.0})
            for (int style = 0; style < 8; ++style)
                compare(QString::fromLatin1(name), size, style, fw::metricsDevice());
    for (const QPaintDevice* device : {static_cast<const QPaintDevice*>(&at96), static_cast<const QPaintDevice*>(&at144)})
        for (const char* name : {"Arial", "Times", "", "no such font"})
            for (const double size : {7.5, 12.0, 33.3})
                for (int style = 0; style < 8; ++style)
                    compare(QString::fromLatin1(name), size, style, device);
    EXPECT_GE(compared, 5000);
    EXPECT_EQ(fw::ShapedLine(fw::makeFont("Arial", 12, false, false, false), nullptr, QString()).ink(), QRectF());
}

// A line shaped once draws the pixels drawText draws, to the bit, under the transforms a slide puts on its texts
// (zoomed sizes, sub-pixel places, rotation), at any opacity, with and without antialiasing, underlined or not,
// from a thread other than the one that shaped it.
TEST(ShapedLine, DrawsWhatDrawTextDraws)
{
    struct Placing {
        const char* what;
        QTransform world;
        double opacity = 1;
        bool antialias = true;
    };
    const Placing placings[] = {
        {"identity", QTransform()},
        {"sub-pixel offset", QTransform::fromTranslate(0.3, 0.71)},
        {"zoom 1.37", QTransform::fromScale(1.37, 1.37) * QTransform::fromTranslate(0.13, 0.4)},
        {"zoom 0.42", QTransform::fromScale(0.42, 0.42) * QTransform::fromTranslate(0.61, 0.27)},
        {"zoom 3.1", QTransform::fromScale(3.1, 3.1) * QTransform::fromTranslate(0.5, 0.5)},
        {"rotated", QTransform().rotate(30) * QTransform::fromTranslate(0.2, 0.9)},
        {"half opaque", QTransform::fromTranslate(0.45, 0.05), 0.5},
        {"aliased zoom 1.5", QTransform::fromScale(1.5, 1.5), 1, false},
    };
    const char* names[] = {"Arial", "Times", "Courier", "", "no such font"};
    int compared = 0;
    for (const char* name : names)
        for (const double size : {6.0, 9.5, 17.25, 33.0, 72.0})
            for (const int style : {0, 4, 7}) {  // plain, underlined, bold italic underlined
                const QFont font = fw::makeFont(name, size, style & 1, style & 2, style & 4, fw::metricsDevice());
                for (const QString& text : shapedTexts) {
                    const fw::ShapedLine line(font, fw::metricsDevice(), text);
                    // Centred on the origin as a slide's texts are.
                    const QPointF origin(-line.advance() / 2, 0);
                    const QRectF local = line.ink().united(QRectF(0, -size, line.advance(), 1.5 * size)).translated(origin);
                    for (const Placing& placing : placings) {
                        // Glyphs this large are filled as outlines, as at 33 zoomed 3.1 times.
                        if (size * placing.world.m11() > 105 || (size > 40 && placing.world.m11() != 1))
                            continue;
                        const QRect area = placing.world.mapRect(local).toAlignedRect().adjusted(-3, -3, 3, 3);
                        const QTransform world = placing.world * QTransform::fromTranslate(-area.x(), -area.y());
                        auto draw = [&](bool shaped, bool* drawsGlyphs) {
                            QImage im(area.size(), QImage::Format_ARGB32_Premultiplied);
                            im.fill(Qt::transparent);
                            im.setDotsPerMeterX(2835);
                            im.setDotsPerMeterY(2835);
                            QPainter p(&im);
                            p.setRenderHint(QPainter::Antialiasing, placing.antialias);
                            p.setWorldTransform(world);
                            p.setOpacity(placing.opacity);
                            p.setFont(font);
                            p.setPen(QColor(20, 90, 200));
                            if (shaped) {
                                *drawsGlyphs = line.drawsItsGlyphs(p);
                                line.draw(p, origin);
                            } else {
                                p.drawText(origin, text);
                            }
                            return im;
                        };
                        bool drawsGlyphs = false;
                        // Some lines are drawn on another thread, as pictures are rasterised on the pool.
                        QImage expected, got;
                        if (compared % 61 == 0) {
                            std::thread([&] {
                                expected = draw(false, nullptr);
                                got = draw(true, &drawsGlyphs);
                            }).join();
                        } else {
                            expected = draw(false, nullptr);
                            got = draw(true, &drawsGlyphs);
                        }
                        ASSERT_TRUE(drawsGlyphs) << name;
                        ASSERT_TRUE(got == expected)
                            << name << " " << size << " " << style << " " << placing.what << " " << text.toStdString() << (compared % 61 == 0 ? " (on a thread)" : "");
                        ++compared;
                    }
                }
            }
    EXPECT_GT(compared, 4000);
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
