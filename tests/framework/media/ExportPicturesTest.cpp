// Picture sequences: numbered names, formats, quality and failures.

#include "ConversionTestTools.h"
#include "support/TestEnv.h"

#include "framework/media/PictureSequence.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <fstream>
#include <random>

using namespace mconvtest;
namespace fs = std::filesystem;

namespace {

using Seq = fw::PictureSequence;

// Writes numbered pictures through fw::PictureSequence into the scratch folder, then checks their
// names, reads them back and lists the folder. A sequence joins folder, prefix, padded number and
// extension into a name, and moves on to the next number after a successful write.
class ExportPicturesTest : public orvtest::TempHomeTest {
protected:
    // The generator's seed is fixed, so the same size gives the same picture. The random red
    // channel compresses badly, which makes the JPEG quality show clearly in the file size.
    static QImage noisy(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        std::mt19937 rng(7);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y, qRgb(rng() % 256, (x * 3) % 256, (y * 5) % 256));
        return img;
    }
};

TEST_F(ExportPicturesTest, NamesAreZeroPaddedAndNumbersGrowPastTheWidth)
{
    struct Case {
        QString prefix;
        int digits, number;
        Seq::Format format;
        QString expected;
    };
    // The digit count is a minimum width: with 3 digits, 7 becomes 007, but 1000 is kept whole.
    // Zero digits means no padding.
    for (const Case& c : {Case{"Sonate-", 3, 7, Seq::Format::Jpeg, "Sonate-007.jpg"},
                          Case{"Sonate-", 3, 123, Seq::Format::Jpeg, "Sonate-123.jpg"},
                          Case{"Sonate-", 3, 1000, Seq::Format::Jpeg, "Sonate-1000.jpg"},
                          Case{"Mon-", 3, 10, Seq::Format::Png, "Mon-010.png"},
                          Case{"frame", 5, 42, Seq::Format::Png, "frame00042.png"},
                          Case{"x", 0, 3, Seq::Format::Png, "x3.png"}}) {
        Seq s(q(scratch()), c.prefix, c.format, c.digits);
        EXPECT_EQ(s.fileName(c.number), c.expected);
    }
    Seq pict(q(scratch()), "base-", Seq::Format::Png);
    pict.setExtension("pct");
    EXPECT_EQ(pict.fileName(5), "base-005.pct");
}

TEST_F(ExportPicturesTest, WritesTheSequenceInOrder)
{
    Seq s(q(scratch()), "Sonate-", Seq::Format::Png);
    const QImage img = noisy(80, 60);
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(s.write(img).ok());
    ASSERT_TRUE(s.writeNamed(img, "01-05-25").ok());
    EXPECT_EQ(s.written(), 13);
    QStringList expected;
    for (int i = 1; i <= 12; ++i)
        expected << QString("Sonate-%1.png").arg(i, 3, 10, QChar('0'));
    // The named picture counts as written too. Sorting puts it between 009 and 010, because '-'
    // comes before '0'.
    expected << "Sonate-01-05-25.png";
    expected.sort();
    EXPECT_EQ(entries(scratch()), expected);
    const QImage back(q(scratch() / "Sonate-012.png"));
    // QImage equality also compares the format, and a PNG may load in another one, hence the
    // conversion.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), img);
    // The same name again replaces the picture.
    ASSERT_TRUE(s.write(noisy(40, 30), 12).ok());
    EXPECT_EQ(QImage(q(scratch() / "Sonate-012.png")).width(), 40);
    EXPECT_EQ(entries(scratch()).size(), 13);
}

TEST_F(ExportPicturesTest, JpegQualityChangesTheFileAndTransparencyBecomesWhite)
{
    const QImage img = noisy(200, 150);
    Seq low(q(scratch()), "low-"), high(q(scratch()), "high-");
    low.setQuality(10);
    high.setQuality(95);
    ASSERT_TRUE(low.write(img).ok());
    ASSERT_TRUE(high.write(img).ok());
    EXPECT_LT(QFileInfo(q(scratch() / "low-001.jpg")).size() * 2, QFileInfo(q(scratch() / "high-001.jpg")).size());
    EXPECT_EQ(QImageReader(q(scratch() / "high-001.jpg")).format(), "jpeg");

    QImage clear(20, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    ASSERT_TRUE(high.write(clear).ok());
    const QImage back(q(scratch() / "high-002.jpg"));
    // Transparent pixels are stored as black with zero alpha, so merely dropping the alpha would
    // give black. The limit stays below 255 because JPEG is lossy.
    EXPECT_GT(qGray(back.pixel(10, 10)), 245);
}

TEST_F(ExportPicturesTest, FailuresLeaveNoPartialFile)
{
    // A plain file stands where the sequence expects its folder, so nothing can be created under
    // it.
    std::ofstream(scratch() / "plain") << "x";
    Seq inFile(q(scratch() / "plain"), "a-", Seq::Format::Png);
    EXPECT_EQ(inFile.write(noisy(10, 10)).error, fw::MediaError::WriteFailed);
    Seq s(q(scratch()), "a-", Seq::Format::Png);
    EXPECT_EQ(s.write(QImage()).error, fw::MediaError::InvalidArgument);
    EXPECT_EQ(s.writeNamed(noisy(10, 10), "../escape").error, fw::MediaError::InvalidArgument);
    Seq bad(q(scratch()), "sub/a-", Seq::Format::Png);
    EXPECT_EQ(bad.write(noisy(10, 10)).error, fw::MediaError::InvalidArgument);
    // Refused writes use up no number.
    EXPECT_EQ(s.nextNumber(), 1);
    EXPECT_EQ(entries(scratch()), QStringList({"plain"}));
}

}  // namespace
