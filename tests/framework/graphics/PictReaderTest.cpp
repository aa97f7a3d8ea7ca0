// PICT pictures: the fixtures ImageMagick wrote from a score page (tests/fixtures/pict: page.png and, made from
// it, an 8-bit PackBits picture with its colour table, a 32-bit direct one and a JPEG in the QuickTime opcode)
// read back as the page, with and without the file header; the pixel sizes and packings ImageMagick does not
// write, built here; damaged pictures refused before anything large is made.
//
// The fixtures were made once with ImageMagick 6.9 (`convert page.png -type Palette PICT:page-palette.pct`,
// `-type TrueColor PICT:page-direct.pct`, `-compress JPEG -quality 90 PICT:page-jpeg.pct`, the last one's
// QuickTime opcode followed by the blank stand-in bitmap ImageMagick writes); page.png is a small score page
// whose colours the colour table holds exactly.

#include "framework/graphics/PictReader.h"
#include "framework/graphics/Picture.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using fw::Picture;
namespace pict = fw::pict;

QByteArray fixture(const char* name)
{
    QFile f(QString::fromStdString((orvtest::fixturesDir() / "pict" / name).string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage page()
{
    return QImage(QString::fromStdString((orvtest::fixturesDir() / "pict" / "page.png").string()))
        .convertToFormat(QImage::Format_RGB32);
}

// Largest and mean difference of a channel between two pictures of one size.
struct Difference {
    int largest = 0;
    double mean = 0;
};
Difference difference(const QImage& a, const QImage& b)
{
    Difference d;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int e : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) {
                d.largest = std::max(d.largest, e);
                sum += e;
            }
        }
    d.mean = sum / (3.0 * a.width() * a.height());
    return d;
}

constexpr std::int64_t kLimit = std::int64_t(256) << 20;

struct Fixture {
    const char* name;
    int largest;  // 0: lossless
    double mean;
};
const Fixture kFixtures[] = {{"page-palette.pct", 0, 0}, {"page-direct.pct", 0, 0}, {"page-jpeg.pct", 40, 1.0}};

TEST(PictReader, TheFixturesReadAsThePageTheyWereMadeFrom)
{
    const QImage expected = page();
    ASSERT_EQ(expected.size(), QSize(320, 240));
    for (const Fixture& f : kFixtures) {
        const QByteArray file = fixture(f.name);
        ASSERT_GT(file.size(), 512) << f.name;
        // The file header is there or not.
        for (const QByteArray& data : {file, file.mid(512)}) {
            ASSERT_TRUE(pict::isPict(data.left(pict::kHeadBytes))) << f.name;
            EXPECT_EQ(pict::size(data.left(pict::kHeadBytes)), expected.size()) << f.name;
            pict::Failure why = pict::Failure::TooLarge;
            const QImage im = pict::read(data, kLimit, &why);
            ASSERT_EQ(why, pict::Failure::None) << f.name;
            ASSERT_EQ(im.size(), expected.size()) << f.name;
            const Difference d = difference(im, expected);
            EXPECT_LE(d.largest, f.largest) << f.name;
            EXPECT_LE(d.mean, f.mean) << f.name;
        }
    }
    // The JPEG's QuickTime opcode is there, and what is read is its JPEG as the toolkit decodes it.
    const QByteArray jpeg = fixture("page-jpeg.pct");
    EXPECT_TRUE(jpeg.contains(QByteArray("\x82\x00", 2) + QByteArray(2, 0)));
    const QImage inside = QImage::fromData(jpeg.mid(jpeg.indexOf("\xff\xd8\xff")), "JPEG");
    ASSERT_FALSE(inside.isNull());
    EXPECT_EQ(difference(pict::read(jpeg, kLimit), inside.convertToFormat(QImage::Format_RGB32)).largest, 0);
}

// A version 2 picture written here: `ops` after the header, with the file header before it.
class Writer {
public:
    QByteArray b;
    Writer& u8(int v) { b.append(char(v)); return *this; }
    Writer& u16(int v) { return u8(v >> 8).u8(v); }
    Writer& u32(std::uint32_t v) { return u16(int(v >> 16)).u16(int(v & 0xFFFF)); }
    Writer& rect(int t, int l, int bo, int r) { return u16(t).u16(l).u16(bo).u16(r); }
    Writer& bytes(std::initializer_list<int> v)
    {
        for (int x : v) u8(x);
        return *this;
    }
    Writer& pad()
    {
        if (b.size() & 1) u8(0);
        return *this;
    }
    // A pixel map's record after its row bytes.
    Writer& pixMap(int rowBytes, int w, int h, int packType, int pixelSize, int cmpCount)
    {
        u16(0x8000 | rowBytes).rect(0, 0, h, w).u16(0).u16(packType).u32(0).u32(72 << 16).u32(72 << 16);
        return u16(pixelSize > 8 ? 16 : 0).u16(pixelSize).u16(cmpCount).u16(pixelSize > 16 ? 8 : pixelSize > 8 ? 5 : pixelSize).u32(0).u32(0).u32(0);
    }
};

// The frame w x h at 72 dots an inch, the bitmaps at `scale` times that.
QByteArray version2(int w, int h, const QByteArray& ops, int scale = 1)
{
    Writer o;
    o.b = QByteArray(512, 0);
    o.u16(0).rect(0, 0, h, w).u16(0x0011).u16(0x02FF).u16(0x0C00).u16(0xFFFE).u16(0);
    o.u32(std::uint32_t(72 * scale) << 16).u32(std::uint32_t(72 * scale) << 16).rect(0, 0, h * scale, w * scale).u32(0);
    o.b += ops;
    return o.pad().u16(0x00FF).b;
}

QByteArray version1(int w, int h, const QByteArray& ops)
{
    Writer o;
    o.u16(0).rect(0, 0, h, w).bytes({0x11, 0x01});
    o.b += ops;
    return o.u8(0xFF).b;
}

// Opcodes that carry no pixels, to be stepped over.
QByteArray noPixels()
{
    Writer o;
    o.u16(0x001E).u16(0x0001).u16(10).rect(0, 0, 2, 4);       // default highlight, clip region
    o.u16(0x00A1).u16(100).u16(3).bytes({1, 2, 3}).pad();    // long comment
    o.u16(0x0028).u16(1).u16(1).u8(3).bytes({'a', 'b', 'c'}).pad();  // long text
    o.u16(0x0012).u16(2).b += QByteArray(8, 0);              // a dither pattern
    o.bytes({0, 0, 0, 0, 0, 0});
    o.u16(0x0031).rect(0, 0, 1, 1).u16(0x0A00).b += QByteArray(20, 0);  // a rectangle painted, a reserved opcode
    return o.b;
}

constexpr QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255),
               kBlack = qRgb(0, 0, 0);

struct Built {
    const char* what;
    QByteArray data;
    std::vector<QRgb> row0, row1;
};

std::vector<Built> built()
{
    std::vector<Built> out;
    const auto clut = [](Writer& o) {
        o.u32(0).u16(0).u16(3);
        const QRgb c[4] = {kWhite, kRed, kGreen, kBlue};
        for (int i = 0; i < 4; ++i)
            o.u16(i).u16(qRed(c[i]) * 257).u16(qGreen(c[i]) * 257).u16(qBlue(c[i]) * 257);
    };
    {  // 2 bits a pixel, rows under 8 bytes kept as they are, after opcodes without pixels
        Writer o;
        o.b = noPixels();
        o.u16(0x0098).pixMap(1, 4, 2, 0, 2, 1);
        clut(o);
        o.rect(0, 0, 2, 4).rect(0, 0, 2, 4).u16(0).bytes({0x1B, 0xE4});
        out.push_back({"2-bit", version2(4, 2, o.b), {kWhite, kRed, kGreen, kBlue}, {kBlue, kGreen, kRed, kWhite}});
    }
    {  // 4 bits, PackBits by bytes, in a region's opcode
        Writer o;
        o.u16(0x0099).pixMap(8, 4, 2, 0, 4, 1);
        clut(o);
        o.rect(0, 0, 2, 4).rect(0, 0, 2, 4).u16(0).u16(10).rect(0, 0, 2, 4);
        for (int r = 0; r < 2; ++r) o.u8(5).bytes({1, r ? 0x32 : 0x01, r ? 0x10 : 0x23, 0xFB, 0});
        out.push_back({"4-bit", version2(4, 2, o.b), {kWhite, kRed, kGreen, kBlue}, {kBlue, kGreen, kRed, kWhite}});
    }
    {  // 16 bits, PackBits by words
        Writer o;
        o.u16(0x009A).u32(0xFF).pixMap(8, 4, 2, 3, 16, 3).rect(0, 0, 2, 4).rect(0, 0, 2, 4).u16(0);
        for (int r = 0; r < 2; ++r) o.u8(8).bytes({1, 0x7C, 0x00, 0x03, 0xE0, 0xFF, r ? 0x00 : 0x7F, r ? 0x1F : 0xFF});
        out.push_back({"16-bit", version2(4, 2, o.b), {kRed, kGreen, kWhite, kWhite}, {kRed, kGreen, kBlue, kBlue}});
    }
    {  // 32 bits without their pad byte (packing 2)
        Writer o;
        o.u16(0x009A).u32(0xFF).pixMap(16, 4, 2, 2, 32, 3).rect(0, 0, 2, 4).rect(0, 0, 2, 4).u16(0);
        for (int r = 0; r < 2; ++r) o.bytes({255, 0, 0, 0, 255, 0, 0, 0, 255, r ? 0 : 255, r ? 0 : 255, r ? 0 : 255});
        out.push_back({"32-bit packing 2", version2(4, 2, o.b), {kRed, kGreen, kBlue, kWhite}, {kRed, kGreen, kBlue, kBlack}});
    }
    {  // 32 bits as they are (packing 1), in the frame's middle
        Writer o;
        o.u16(0x009A).u32(0xFF).pixMap(16, 4, 1, 1, 32, 3).rect(0, 0, 1, 4).rect(1, 0, 2, 4).u16(0);
        o.bytes({0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0});
        out.push_back({"32-bit packing 1", version2(4, 2, o.b), {kWhite, kWhite, kWhite, kWhite}, {kRed, kGreen, kBlue, kBlack}});
    }
    {  // version 1: a bitmap of one bit a pixel, after a clip region and a comment
        Writer o;
        o.u8(0x01).u16(10).rect(0, 0, 2, 16).u8(0xA0).u16(7);
        o.u8(0x90).u16(2).rect(0, 0, 2, 16).rect(0, 0, 2, 4).rect(0, 0, 2, 4).u16(0).bytes({0xA0, 0, 0x50, 0});
        out.push_back({"version 1", version1(4, 2, o.b), {kBlack, kWhite, kBlack, kWhite}, {kWhite, kBlack, kWhite, kBlack}});
    }
    return out;
}

TEST(PictReader, PixelSizesAndPackingsReadTheirPixels)
{
    for (const Built& c : built()) {
        pict::Failure why = pict::Failure::TooLarge;
        const QImage im = pict::read(c.data, kLimit, &why);
        ASSERT_EQ(why, pict::Failure::None) << c.what;
        ASSERT_EQ(im.size(), QSize(4, 2)) << c.what;
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(im.pixel(x, 0), c.row0[size_t(x)]) << c.what << " x " << x;
            EXPECT_EQ(im.pixel(x, 1), c.row1[size_t(x)]) << c.what << " x " << x;
        }
    }
}

// A picture whose header gives its bitmaps twice the frame's resolution is read at theirs, pixel for pixel.
TEST(PictReader, ABitmapOfAHigherResolutionKeepsItsPixels)
{
    Writer o;
    // 8 x 2 pixels on the frame's upper half, 4 x 1.
    o.u16(0x009A).u32(0xFF).pixMap(32, 8, 2, 1, 32, 3).rect(0, 0, 2, 8).rect(0, 0, 1, 4).u16(0);
    for (int r = 0; r < 2; ++r)
        for (int x = 0; x < 8; ++x) o.bytes({0, x * 30, r * 200, 255 - x * 30});
    const QByteArray data = version2(4, 2, o.b, 2);
    EXPECT_EQ(pict::size(data.left(pict::kHeadBytes)), QSize(8, 4));
    const QImage im = pict::read(data, kLimit);
    ASSERT_EQ(im.size(), QSize(8, 4));
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(im.pixel(x, 0), qRgb(x * 30, 0, 255 - x * 30)) << x;
        EXPECT_EQ(im.pixel(x, 1), qRgb(x * 30, 200, 255 - x * 30)) << x;
        EXPECT_EQ(im.pixel(x, 2), kWhite) << "below the bitmap, the frame's white";
    }
}

QByteArray with16(QByteArray b, int at, int value)
{
    b[at] = char(value >> 8);
    b[at + 1] = char(value);
    return b;
}

TEST(PictReader, DamagedPicturesAreRefusedBeforeAnythingLargeIsMade)
{
    const QByteArray palette = fixture("page-palette.pct");
    // The fixture's bitmap: its opcode at 0x234, its row bytes, then its bounds.
    ASSERT_EQ(palette.mid(0x234, 4), QByteArray("\x00\x98\x81\x40", 4));
    Writer longComment;
    longComment.u16(0x00A1).u16(100).u16(0x7FFF).bytes({1, 2});
    const struct {
        const char* what;
        QByteArray data;
        pict::Failure why;
    } cases[] = {
        {"a frame of 30000 x 30000", with16(with16(palette, 512 + 6, 30000), 512 + 8, 30000), pict::Failure::TooLarge},
        {"a bitmap of 16383 x 32767", with16(with16(with16(palette, 0x236, 0xBFFF), 0x23C, 32767), 0x23E, 16383),
         pict::Failure::TooLarge},
        {"row bytes too few for the bitmap's width", with16(palette, 0x236, 0x8010), pict::Failure::NotAPicture},
        {"a bitmap taller than its data", with16(palette, 0x23C, 30000), pict::Failure::NotAPicture},
        {"an unknown pixel size", with16(palette, 0x236 + 28, 3), pict::Failure::NotAPicture},
        {"an opcode past the end", version2(4, 2, longComment.b), pict::Failure::NotAPicture},
        {"nothing but lines", version2(4, 2, noPixels()), pict::Failure::NotAPicture},
        {"an empty frame", with16(palette, 512 + 6, 0), pict::Failure::NotAPicture},
    };
    for (const auto& c : cases) {
        pict::Failure why = pict::Failure::None;
        EXPECT_TRUE(pict::read(c.data, kLimit, &why).isNull()) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
    // The size over the limit is told: the bitmap's.
    QSize over;
    pict::read(cases[1].data, kLimit, nullptr, &over);
    EXPECT_EQ(over, QSize(16383, 32767));
    // Bitmaps each within the limit, drawn over one another past twice the limit: a small file that would take
    // long, refused once that much is decoded.
    const auto bitmaps = [](int n) {
        Writer o;
        for (int k = 0; k < n; ++k) {
            o.u16(0x0098).pixMap(256, 256, 256, 0, 8, 1).u32(0).u16(0).u16(0).u16(0).u16(0).u16(0).u16(0);
            o.rect(0, 0, 256, 256).rect(0, 0, 256, 256).u16(0);
            for (int r = 0; r < 256; ++r) o.u16(4).bytes({0x81, 1, 0x81, 1});
        }
        return version2(256, 256, o.b);
    };
    pict::Failure why = pict::Failure::TooLarge;
    EXPECT_FALSE(pict::read(bitmaps(7), 1 << 20, &why).isNull());
    EXPECT_EQ(why, pict::Failure::None);
    EXPECT_TRUE(pict::read(bitmaps(9), 1 << 20, &why).isNull());
    EXPECT_EQ(why, pict::Failure::NotAPicture);

    // Cut short anywhere, each fixture is refused.
    for (const Fixture& f : kFixtures) {
        const QByteArray file = fixture(f.name);
        for (int k = 1; k < 12; ++k) {
            pict::Failure why = pict::Failure::None;
            EXPECT_TRUE(pict::read(file.left(file.size() * k / 12), kLimit, &why).isNull()) << f.name << " " << k;
            EXPECT_EQ(why, pict::Failure::NotAPicture) << f.name << " " << k;
        }
    }
}

class PictFiles : public orvtest::TempHomeTest {};

// The picture layer reads a PICT by its content whatever the file's name, sizes it from its header, and names a
// damaged or huge one as it does other pictures.
TEST_F(PictFiles, PicturesOpenPictByItsContent)
{
    const QString dir = QString::fromStdString(scratch().string());
    std::filesystem::create_directories(scratch());
    const auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
        return dir + "/" + name;
    };
    const QString direct = write("3.pct", fixture("page-direct.pct"));
    const QString named = write("page.png", fixture("page-palette.pct"));
    for (const QString& path : {direct, named}) {
        const auto pic = Picture::Open(path);
        ASSERT_TRUE(pic) << path.toStdString();
        EXPECT_EQ(difference(pic->image(), page()).largest, 0) << path.toStdString();
        EXPECT_EQ(Picture::SizeOf(path), QSize(320, 240));
        EXPECT_EQ(Picture::DecodableSize(path), QSize(320, 240));
    }
    const auto within = Picture::OpenWithin(direct, QSize(160, 160));
    ASSERT_TRUE(within);
    EXPECT_EQ(within->image().size(), QSize(160, 120));

    Picture::OpenFailure why;
    QSize size;
    QByteArray huge = fixture("page-jpeg.pct");
    huge = with16(with16(huge, 512 + 6, 30000), 512 + 8, 30000);
    const QString grande = write("9.pct", huge);
    EXPECT_FALSE(Picture::Open(grande, why, &size));
    EXPECT_EQ(why, Picture::OpenFailure::TooLarge);
    EXPECT_EQ(size, QSize(30000, 30000));
    EXPECT_FALSE(Picture::DecodableSize(grande).isValid());
    const QString cut = write("5.pct", fixture("page-jpeg.pct").left(3000));
    EXPECT_FALSE(Picture::Open(cut, why));
    EXPECT_EQ(why, Picture::OpenFailure::NotAPicture);
}

}  // namespace
