// Pictures: mask polarity, white transparency, the composite cache following changes, copies, files.

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <sys/stat.h>

namespace {

using fw::Color;
using fw::Picture;

// A red picture with a mask black on the left third, mid grey in the middle and white on the right.
std::shared_ptr<Picture> maskedRed()
{
    auto pic = std::make_shared<Picture>(30, 10);
    pic->Graphics().ForeColor = Color(255, 0, 0);
    pic->Graphics().FillRect(0, 0, 30, 10);
    auto& m = pic->Mask().Graphics();
    m.ForeColor = Color(0, 0, 0);
    m.FillRect(0, 0, 10, 10);
    m.ForeColor = Color(128, 128, 128);
    m.FillRect(10, 0, 10, 10);
    m.ForeColor = Color(255, 255, 255);
    m.FillRect(20, 0, 10, 10);
    return pic;
}

std::unique_ptr<Picture> blueCanvas(int w, int h)
{
    auto c = std::make_unique<Picture>(w, h);
    c->Graphics().ForeColor = Color(0, 0, 255);
    c->Graphics().FillRect(0, 0, w, h);
    return c;
}

TEST(PictureMask, BlackIsOpaqueWhiteTransparentGreyPartial)
{
    const auto pic = maskedRed();
    EXPECT_FALSE(Picture(4, 4).HasMask());
    EXPECT_TRUE(pic->HasMask());
    auto canvasPtr = blueCanvas(30, 10);
    Picture& canvas = *canvasPtr;
    canvas.Graphics().DrawPicture(*pic, 0, 0);
    auto& g = canvas.Graphics();
    EXPECT_EQ(g.Pixel(5, 5), Color(255, 0, 0));
    EXPECT_EQ(g.Pixel(25, 5), Color(0, 0, 255));
    const Color mid = g.Pixel(15, 5);
    EXPECT_NEAR(mid.Red(), 127, 3);
    EXPECT_NEAR(mid.Blue(), 128, 3);
}

TEST(PictureMask, NewMaskIsBlackSoThePictureStaysOpaque)
{
    Picture pic(6, 6);
    pic.Graphics().ForeColor = Color(0, 200, 0);
    pic.Graphics().FillRect(0, 0, 6, 6);
    EXPECT_EQ(pic.Mask().RGBSurface().Pixel(3, 3), Color(0, 0, 0));
    auto canvasPtr = blueCanvas(6, 6);
    Picture& canvas = *canvasPtr;
    canvas.Graphics().DrawPicture(pic, 0, 0);
    EXPECT_EQ(canvas.Graphics().Pixel(3, 3), Color(0, 200, 0));
}

TEST(PictureMask, WhiteIsTransparentOnlyWhenFlagged)
{
    Picture pic(10, 10);  // new pictures are white
    pic.Graphics().ForeColor = Color(250, 250, 250);
    pic.Graphics().FillRect(0, 0, 5, 10);  // near-white stays opaque
    for (int flag : {0, 1}) {
        pic.Transparent(flag);
        auto canvasPtr = blueCanvas(10, 10);
        Picture& canvas = *canvasPtr;
        canvas.Graphics().DrawPicture(pic, 0, 0);
        EXPECT_EQ(canvas.Graphics().Pixel(2, 5), Color(250, 250, 250)) << flag;
        EXPECT_EQ(canvas.Graphics().Pixel(7, 5), flag ? Color(0, 0, 255) : Color(255, 255, 255)) << flag;
    }
}

TEST(PictureMask, CompositeFollowsChangesOfPixelsMaskAndFlag)
{
    auto pic = maskedRed();
    auto draw = [&] {
        auto canvasPtr = blueCanvas(30, 10);
        Picture& canvas = *canvasPtr;
        canvas.Graphics().DrawPicture(*pic, 0, 0);
        return std::array<Color, 2>{canvas.Graphics().Pixel(5, 5), canvas.Graphics().Pixel(25, 5)};
    };
    EXPECT_EQ(draw()[0], Color(255, 0, 0));
    // Pixels changed through the picture's Graphics.
    pic->Graphics().ForeColor = Color(0, 255, 0);
    pic->Graphics().FillRect(0, 0, 10, 10);
    EXPECT_EQ(draw()[0], Color(0, 255, 0));
    // Pixels changed through the surface.
    pic->RGBSurface().Pixel(5, 5, Color(9, 9, 9));
    EXPECT_EQ(draw()[0], Color(9, 9, 9));
    // Mask changed: the right third becomes opaque.
    pic->Mask().Graphics().ForeColor = Color(0, 0, 0);
    pic->Mask().Graphics().FillRect(20, 0, 10, 10);
    EXPECT_EQ(draw()[1], Color(255, 0, 0));
    // Mask dropped.
    pic->Mask().Graphics().ForeColor = Color(255, 255, 255);
    pic->Mask().Graphics().FillRect(0, 0, 30, 10);
    EXPECT_EQ(draw()[0], Color(0, 0, 255));
    pic->RemoveMask();
    EXPECT_EQ(draw()[0], Color(9, 9, 9));
}

TEST(PictureDraw, StretchedSourceRegionLandsInTheDestination)
{
    // Four 10x10 quadrants: red, green / blue, black. Draw the green quadrant stretched to 20x30 at (5, 5).
    Picture pic(20, 20);
    auto& g = pic.Graphics();
    const Color q[4] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255), Color(0, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        g.ForeColor = q[i];
        g.FillRect((i % 2) * 10, (i / 2) * 10, 10, 10);
    }
    Picture canvas(40, 40);
    canvas.Graphics().DrawPicture(pic, 5, 5, 20, 30, 10, 0, 10, 10);
    auto& c = canvas.Graphics();
    EXPECT_EQ(c.Pixel(15, 20), Color(0, 255, 0));
    EXPECT_EQ(c.Pixel(6, 6), Color(0, 255, 0));
    EXPECT_EQ(c.Pixel(23, 33), Color(0, 255, 0));
    EXPECT_EQ(c.Pixel(4, 20), Color(255, 255, 255));
    EXPECT_EQ(c.Pixel(26, 20), Color(255, 255, 255));
    EXPECT_EQ(c.Pixel(15, 36), Color(255, 255, 255));
    // Degenerate sizes draw nothing.
    canvas.Graphics().DrawPicture(pic, 0, 0, 0, 10, 0, 0, 10, 10);
    canvas.Graphics().DrawPicture(pic, 0, 0, 10, 10, 0, 0, 10, -1);
    EXPECT_EQ(c.Pixel(1, 1), Color(255, 255, 255));
}

TEST(PictureCopies, ScaledCopyRectAndCloneCarryTheMask)
{
    const auto pic = maskedRed();
    pic->Transparent(1);
    const auto scaled = pic->Scaled(60, 20, false);
    EXPECT_EQ(scaled->Width(), 60);
    EXPECT_EQ(scaled->Height(), 20);
    ASSERT_TRUE(scaled->HasMask());
    EXPECT_EQ(scaled->Mask().RGBSurface().Pixel(50, 10), Color(255, 255, 255));
    EXPECT_EQ(scaled->Transparent(), 1);

    // A region reaching outside the picture: white pixels, opaque mask there.
    const auto part = pic->CopyRect(25, 5, 10, 10);
    EXPECT_EQ(part->Width(), 10);
    EXPECT_EQ(part->RGBSurface().Pixel(0, 0), Color(255, 0, 0));
    EXPECT_EQ(part->RGBSurface().Pixel(9, 9), Color(255, 255, 255));
    EXPECT_EQ(part->Mask().RGBSurface().Pixel(0, 0), Color(255, 255, 255));
    EXPECT_EQ(part->Mask().RGBSurface().Pixel(9, 0), Color(0, 0, 0));

    const auto clone = pic->Clone();
    pic->Graphics().ForeColor = Color(0, 0, 0);
    pic->Graphics().FillRect(0, 0, 30, 10);
    EXPECT_EQ(clone->RGBSurface().Pixel(1, 1), Color(255, 0, 0));
    EXPECT_TRUE(clone->HasMask());
}

TEST(PictureCopies, QImageCopyIsNotChangedByLaterDrawing)
{
    Picture pic(4, 4);
    pic.Graphics().FillRect(0, 0, 1, 1);
    const QImage copy = pic.toQImage();
    pic.Graphics().FillRect(0, 0, 4, 4);
    EXPECT_EQ(copy.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(copy.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(pic.RGBSurface().Pixel(3, 3), Color(0, 0, 0));
}

TEST(PictureSurface, RowsAndPixelsAreBoundsChecked)
{
    Picture pic(5, 3);
    auto s = pic.RGBSurface();
    EXPECT_EQ(s.Row(-1), nullptr);
    EXPECT_EQ(s.Row(3), nullptr);
    s.Row(1)[4] = qRgb(1, 2, 3);
    EXPECT_EQ(s.Pixel(4, 1), Color(1, 2, 3));
    EXPECT_EQ(pic.Graphics().Pixel(4, 1), Color(1, 2, 3));
    s.Pixel(5, 0, Color(7, 7, 7));
    EXPECT_EQ(s.Pixel(5, 0), Color(0, 0, 0));
    EXPECT_EQ(Picture(0, -3).Width(), 1);
    EXPECT_EQ(Picture(8, 8, 8).Depth(), 8);
}

class PictureFiles : public orvtest::TempHomeTest {};

TEST_F(PictureFiles, PngRoundTripIsExactAndJpegFollowsQuality)
{
    Picture pic(64, 48);
    auto& g = pic.Graphics();
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            g.Pixel(x, y, Color(x * 4, y * 5, (x * y) % 256));
    const QString dir = QString::fromStdString(scratch().string());
    ASSERT_TRUE(pic.Save(dir + "/a.png", "PNG"));
    const auto back = Picture::Open(dir + "/a.png");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Width(), 64);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(back->RGBSurface().Pixel(x, y), pic.RGBSurface().Pixel(x, y)) << x << "," << y;

    ASSERT_TRUE(pic.Save(dir + "/low.jpg", "JPEG", 5));
    ASSERT_TRUE(pic.Save(dir + "/high.jpg", "jpeg", 95));
    EXPECT_LT(QFileInfo(dir + "/low.jpg").size(), QFileInfo(dir + "/high.jpg").size());
    const auto high = Picture::Open(dir + "/high.jpg");
    ASSERT_NE(high, nullptr);
    double err = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            err += std::abs(high->RGBSurface().Pixel(x, y).Red() - pic.RGBSurface().Pixel(x, y).Red());
    EXPECT_LT(err / (64 * 48), 6.0);
}

TEST_F(PictureFiles, OpenDecidesFromContentAndFailsCleanly)
{
    const QString dir = QString::fromStdString(scratch().string());
    Picture pic(3, 2);
    ASSERT_TRUE(pic.Save(dir + "/7.pct", "PNG"));  // picture files keep old names with PNG content
    const auto opened = Picture::Open(dir + "/7.pct");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Width(), 3);

    QFile text(dir + "/fake.png");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    EXPECT_EQ(Picture::Open(dir + "/fake.png"), nullptr);
    EXPECT_EQ(Picture::Open(dir + "/missing.png"), nullptr);
    QFile(dir + "/empty.jpg").open(QIODevice::WriteOnly);
    EXPECT_EQ(Picture::Open(dir + "/empty.jpg"), nullptr);
    EXPECT_FALSE(pic.Save(dir + "/no/such/folder/x.png", "PNG"));

    // A FIFO or a device under a picture's name is refused at once, never waited on.
    const std::string tube = scratch().string() + "/tube.pct";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    EXPECT_EQ(Picture::Open(QString::fromStdString(tube)), nullptr);
    EXPECT_FALSE(pic.Save(QString::fromStdString(tube), "PNG"));
    EXPECT_EQ(Picture::Open(QStringLiteral("/dev/zero")), nullptr);
    EXPECT_EQ(Picture::Open(dir), nullptr);
}

TEST_F(PictureFiles, SaveWithMaskWritesAlpha)
{
    const auto pic = maskedRed();
    const QString path = QString::fromStdString((scratch() / "m.png").string());
    ASSERT_TRUE(pic->Save(path, "PNG", -1, true));
    const QImage im(path);
    EXPECT_EQ(qAlpha(im.pixel(5, 5)), 255);
    EXPECT_EQ(qAlpha(im.pixel(25, 5)), 0);
}

TEST(PictureTransform, MapsEachChannelThroughItsTableAndKeepsAlpha)
{
    fw::RGBSurface::ChannelTable inverse{}, half{}, same{};
    for (int i = 0; i < 256; ++i) {
        inverse[i] = std::uint8_t(255 - i);
        half[i] = std::uint8_t(i / 2);
        same[i] = std::uint8_t(i);
    }
    Picture opaque(2, 1);
    opaque.RGBSurface().Pixel(0, 0, Color(10, 200, 40));
    opaque.RGBSurface().Transform(inverse, half, same);
    EXPECT_EQ(opaque.RGBSurface().Pixel(0, 0), Color(245, 100, 40));
    EXPECT_EQ(opaque.RGBSurface().Pixel(1, 0), Color(0, 127, 255));  // white

    // A half-transparent pixel is mapped on its straight colour and keeps its alpha.
    QImage im(1, 1, QImage::Format_ARGB32);
    im.setPixel(0, 0, qRgba(200, 100, 50, 128));
    Picture translucent(im);
    translucent.RGBSurface().Transform(half);
    const QRgb p = translucent.image().convertToFormat(QImage::Format_ARGB32).pixel(0, 0);
    EXPECT_EQ(qAlpha(p), 128);
    EXPECT_NEAR(qRed(p), 100, 1);
    EXPECT_NEAR(qGreen(p), 50, 1);
    EXPECT_NEAR(qBlue(p), 25, 1);
}

}  // namespace
