// The symbol font: every character the symbols and the palette draw in it comes from our font file, drawn by
// the same text shapes the symbols use, never from a fallback font.

#include "functions/Symboles.h"

#include "support/TestEnv.h"

#include "framework/graphics/Fonts.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/StringShape.h"

#include <QFontInfo>
#include <QImage>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// Chord figures and signs, degrees, links and arrows, accidentals, melodic degrees 1-12, interval sizes and
// qualities.
const QString kCodes = QStringLiteral("@ABCDEFGHWV━↗↘0123456789+-♯♭♮deÅÇÉÑÖÜáàâäãåIJKLMNOPQRSTU");

QImage dessin(const QString& police, QChar c)
{
    auto pic = std::make_shared<fw::Picture>(80, 80);
    fw::StringShape s{QString(c)};
    s.TextFont = police;
    s.TextSize = 48;
    s.Bold = true;
    s.FillColor = fw::Color(0, 0, 0);
    pic->Graphics().DrawObject(s, 40, 56);
    return pic->toQImage().convertToFormat(QImage::Format_RGB32);
}

int encre(const QImage& im)
{
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) n += qGray(im.pixel(x, y)) < 128;
    return n;
}

TEST(PoliceSymboles, EveryCodeIsDrawnFromOurFont)
{
    const QString famille = fonctions::policeSymboles();
    ASSERT_EQ(famille, "Orvalune");
    const QFont f = fw::makeFont(famille, 48, true, false, false);
    EXPECT_EQ(QFontInfo(f).family(), "Orvalune");
    const QRawFont brut = QRawFont::fromFont(f);
    ASSERT_TRUE(brut.isValid());
    EXPECT_EQ(brut.familyName(), "Orvalune");
    for (const QChar c : kCodes) {
        EXPECT_TRUE(brut.supportsCharacter(c)) << QString(c).toStdString();
        // Painted, it has ink and is not the system font's glyph.
        const QImage notre = dessin(famille, c);
        EXPECT_GT(encre(notre), 20) << QString(c).toStdString();
        EXPECT_NE(notre, dessin(QStringLiteral("DejaVu Sans"), c)) << QString(c).toStdString();
    }
    // The blank of " de " is a blank.
    EXPECT_EQ(encre(dessin(famille, QLatin1Char(' '))), 0);
}

// The double flat and double sharp of the text page's buttons, which no installed font carries.
TEST(PoliceSymboles, CarriesTheDoubleSigns)
{
    const QRawFont brut = QRawFont::fromFont(fw::makeFont(fonctions::policeSymboles(), 48, true, false, false));
    ASSERT_TRUE(brut.isValid());
    for (const uint c : {0x1D12Bu, 0x1D12Au}) EXPECT_TRUE(brut.supportsCharacter(c)) << std::hex << c;
}

}  // namespace
