// Pictures: mask polarity, white transparency, the composite cache following changes, copies, files.

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <vector>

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

// A stretch drawn again as before is laid down from the copy the picture keeps: the same pixels as the first,
// direct stretch, and a change of the picture, its mask, the size or the region is drawn anew.
TEST(PictureDraw, AStretchDrawnAgainIsTheSameAndFollowsChanges)
{
    auto src = std::make_shared<Picture>(40, 30);
    for (int y = 0; y < 30; y += 3)
        for (int x = 0; x < 40; x += 3) {
            src->Graphics().ForeColor = Color(x * 6, y * 8, 200 - x * 4);
            src->Graphics().FillRect(x, y, 3, 3);
        }
    src->Mask().Graphics().ForeColor = Color(100, 100, 100);
    src->Mask().Graphics().FillRect(0, 0, 20, 30);
    Picture canvas(120, 100);
    auto frame = [&](int w, int h, int sx) {
        canvas.Graphics().ForeColor = Color(255, 255, 255);
        canvas.Graphics().FillRect(0, 0, 120, 100);
        canvas.Graphics().DrawPicture(*src, 7, 5, w, h, sx, 0, 40 - sx, 30);
        return canvas.toQImage();
    };
    auto largest = [](const QImage& a, const QImage& b) {
        int m = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                m = std::max({m, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
            }
        return m;
    };
    const QImage first = frame(97, 61, 0);
    EXPECT_NE(first.pixel(30, 30), qRgb(255, 255, 255));
    EXPECT_LE(largest(first, frame(97, 61, 0)), 1);
    EXPECT_LE(largest(first, frame(97, 61, 0)), 1);

    // Each change: its first frame is drawn directly, the next ones from the copy; both show the change.
    auto changed = [&](const std::function<void()>& change, int w, int h, int sx) {
        change();
        const QImage direct = frame(w, h, sx);
        EXPECT_LE(largest(direct, frame(w, h, sx)), 1);
        EXPECT_LE(largest(direct, frame(w, h, sx)), 1);
        return direct;
    };
    const QImage pixels = changed([&] {
        src->Graphics().ForeColor = Color(0, 0, 0);
        src->Graphics().FillRect(30, 0, 10, 30);
    }, 97, 61, 0);
    EXPECT_EQ(pixels.pixel(100, 30), qRgb(0, 0, 0));
    const QImage mask = changed([&] {
        src->Mask().Graphics().ForeColor = Color(255, 255, 255);
        src->Mask().Graphics().FillRect(30, 0, 10, 30);
    }, 97, 61, 0);
    EXPECT_EQ(mask.pixel(100, 30), qRgb(255, 255, 255));
    const QImage smaller = changed([] {}, 50, 40, 10);
    EXPECT_EQ(smaller.pixel(80, 30), qRgb(255, 255, 255));
}

// The kept stretched copies: one is made for a stretch asked for again soon, not for one composed again long
// after; together they stay within their bound, the least recently laid down going first, and a picture going
// away gives its copy back.
TEST(PictureDraw, KeptStretchesAreBoundedAndMadeForRepeatsOnly)
{
    const std::size_t before = fw::Graphics::KeptStretchBytes();
    constexpr int kW = 1200, kH = 1000;
    const std::size_t one = std::size_t(kW) * kH * 4;
    Picture canvas(kW, kH);
    auto stretch = [&](const Picture& pic) { canvas.Graphics().DrawPicture(pic, 0, 0, kW, kH, 0, 0, 40, 30); };
    auto picture = [](int i) {
        auto p = std::make_shared<Picture>(40, 30);
        p->Graphics().ForeColor = Color(i * 4, 255 - i * 4, 90);
        p->Graphics().FillRect(0, 0, 20, 30);
        return p;
    };

    // Drawn again after seventy other stretches: drawn directly, nothing kept for it.
    std::vector<std::shared_ptr<Picture>> small;
    const auto far = picture(1);
    stretch(*far);
    for (int i = 0; i < 70; ++i) {
        small.push_back(picture(i));
        canvas.Graphics().DrawPicture(*small.back(), 0, 0, 50, 40, 0, 0, 40, 30);
    }
    const std::size_t afterSmall = fw::Graphics::KeptStretchBytes();
    EXPECT_EQ(afterSmall, before);
    stretch(*far);
    EXPECT_EQ(fw::Graphics::KeptStretchBytes(), afterSmall);
    EXPECT_EQ(canvas.RGBSurface().Pixel(kW / 4, kH / 2), Color(4, 251, 90));

    // A symbol stretched for each of a hundred items counts as one picture: the one before it is asked for again
    // soon, and both keep a copy.
    auto fond = picture(2);
    stretch(*fond);
    for (int i = 0; i < 100; ++i)
        canvas.Graphics().DrawPicture(*small.front(), 0, 0, 50, 40, 0, 0, 40, 30);
    stretch(*fond);
    EXPECT_EQ(fw::Graphics::KeptStretchBytes(), afterSmall + 50 * 40 * 4 + one);
    fond.reset();

    // Sixty pictures stretched every frame hold more than the bound: the oldest copies go.
    std::vector<std::shared_ptr<Picture>> big;
    for (int i = 0; i < 60; ++i) {
        big.push_back(picture(i));
        stretch(*big.back());
        stretch(*big.back());
        ASSERT_LE(fw::Graphics::KeptStretchBytes(), std::size_t(256) << 20);
    }
    EXPECT_GT(fw::Graphics::KeptStretchBytes(), before + one * 40);
    // The last one is laid down from its copy, with the pixels of its direct stretch.
    stretch(*big.back());
    EXPECT_EQ(canvas.RGBSurface().Pixel(kW / 4, kH / 2), Color(236, 19, 90));
    EXPECT_EQ(canvas.RGBSurface().Pixel(kW * 3 / 4, kH / 2), Color(255, 255, 255));

    big.clear();
    small.clear();
    EXPECT_EQ(fw::Graphics::KeptStretchBytes(), before);
}

// A stretch laid down from its kept copy has the pixels of the same stretch drawn directly, also for a region
// reaching past the picture or a place partly outside the target.
TEST(PictureDraw, AKeptStretchHasThePixelsOfTheDirectOne)
{
    auto src = std::make_shared<Picture>(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) src->RGBSurface().Pixel(x, y, Color(x * 6, y * 8, (x * y) % 256));
    struct Cas {
        const char* nom;
        int x, y, w, h, sx, sy, sw, sh;
    };
    const Cas cas[] = {
        {"within", 7, 5, 97, 61, 0, 0, 40, 30},
        {"a region past the picture", 7, 5, 97, 61, 10, 0, 60, 30},
        {"left of and above the target", -13, -9, 97, 61, 0, 0, 40, 30},
        {"past the right and bottom", 60, 70, 97, 61, 0, 0, 40, 30},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto frame = [&](const Picture& pic) {
            Picture canvas(120, 100);
            canvas.Graphics().DrawPicture(pic, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh);
            return canvas.toQImage();
        };
        const auto copy = src->Clone();
        const QImage direct = frame(*copy);
        frame(*src);
        const QImage kept = frame(*src);  // the second stretch in a row: from the copy
        int worst = 0, where = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                const QRgb p = direct.pixel(x, y), q = kept.pixel(x, y);
                const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
                if (d > worst) worst = d, where = y * 1000 + x;
            }
        EXPECT_LE(worst, 1) << "at " << where % 1000 << "," << where / 1000;
    }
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

TEST(PictureCopies, SharedLooksAreOneForEveryHolderAndFollowTheSource)
{
    auto source = std::make_shared<fw::Picture>(8, 8);
    source->Graphics().ForeColor = fw::Color::RGB(200, 0, 0);
    source->Graphics().FillRect(0, 0, 4, 8);  // red left half, white right half
    using Look = fw::Picture::Look;
    EXPECT_EQ(fw::Picture::Shared(source, Look::OnWhite), source) << "an opaque picture is its own look on white";
    EXPECT_EQ(fw::Picture::Shared(nullptr, Look::WhiteTransparent), nullptr);

    auto clair = fw::Picture::Shared(source, Look::WhiteTransparent);
    EXPECT_EQ(fw::Picture::Shared(source, Look::WhiteTransparent), clair);
    EXPECT_EQ(qAlpha(clair->composite().pixel(6, 2)), 0);
    EXPECT_EQ(qAlpha(clair->composite().pixel(1, 2)), 255);
    EXPECT_EQ(source->Transparent(), 0);
    source->Graphics().FillRect(4, 0, 4, 8);  // all red now
    auto apres = fw::Picture::Shared(source, Look::WhiteTransparent);
    EXPECT_NE(apres, clair);
    EXPECT_EQ(qAlpha(apres->composite().pixel(6, 2)), 255);
    EXPECT_EQ(qAlpha(clair->composite().pixel(6, 2)), 0) << "a look already held keeps its content";

    // A picture with transparent parts laid on white, once for all.
    QImage alpha(4, 4, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    alpha.setPixel(0, 0, qRgba(0, 0, 255, 255));
    auto transparente = std::make_shared<fw::Picture>(alpha);
    auto blanche = fw::Picture::Shared(transparente, Look::OnWhite);
    EXPECT_EQ(fw::Picture::Shared(transparente, Look::OnWhite), blanche);
    EXPECT_EQ(blanche->composite().pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(blanche->composite().pixel(0, 0), qRgb(0, 0, 255));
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

// A picture opened within a size: decoded at most that size, proportions kept, whatever its format; its own
// size when it fits; nothing for a file that is no picture or a size of nothing.
TEST_F(PictureFiles, OpenWithinDecodesAtMostTheSizeAsked)
{
    const QString dir = QString::fromStdString(scratch().string());
    Picture pic(400, 300);
    pic.Graphics().ForeColor = Color(200, 40, 40);
    pic.Graphics().FillRect(0, 0, 400, 300);
    struct Cas {
        const char* format;
        QSize dans, attendue;
    };
    for (const Cas& c : {Cas{"PNG", {100, 100}, {100, 75}}, Cas{"JPEG", {100, 100}, {100, 75}},
                         Cas{"PNG", {1000, 30}, {40, 30}}, Cas{"JPEG", {1000, 1000}, {400, 300}},
                         Cas{"BMP", {1, 1}, {1, 1}}}) {
        SCOPED_TRACE(std::string(c.format) + " within " + std::to_string(c.dans.width()) + "x" +
                     std::to_string(c.dans.height()));
        const QString f = dir + "/p." + QString::fromLatin1(c.format).toLower();
        ASSERT_TRUE(pic.Save(f, c.format));
        const auto p = Picture::OpenWithin(f, c.dans);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(QSize(p->Width(), p->Height()), c.attendue);
        const Color mid = p->RGBSurface().Pixel(p->Width() / 2, p->Height() / 2);
        EXPECT_NEAR(mid.Red(), 200, 8);
        EXPECT_NEAR(mid.Green(), 40, 8);
    }
    QFile texte(dir + "/texte.png");
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("no picture");
    texte.close();
    EXPECT_EQ(Picture::OpenWithin(dir + "/texte.png", QSize(10, 10)), nullptr);
    EXPECT_EQ(Picture::OpenWithin(dir + "/p.png", QSize(0, 10)), nullptr);
}

TEST_F(PictureFiles, OpenDecidesFromContentAndFailsCleanly)
{
    const QString dir = QString::fromStdString(scratch().string());
    Picture pic(3, 2);
    ASSERT_TRUE(pic.Save(dir + "/7.pct", "PNG"));  // picture files keep old names with PNG content
    const auto opened = Picture::Open(dir + "/7.pct");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Width(), 3);

    // Whatever the name: each format is read by its content, those with a signature by their own reader
    // alone, the others as the content says; a PNG cut short does not open.
    for (const char* format : {"PNG", "JPEG", "TIFF", "BMP", "WEBP"}) {  // (Qt writes no GIF)
        SCOPED_TRACE(format);
        const QString named = dir + "/picture." + (QByteArray(format) == "PNG" ? "jpg" : "png");
        ASSERT_TRUE(pic.Save(named, format));
        const auto back = Picture::Open(named);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Width(), 3);
        EXPECT_EQ(back->Height(), 2);
    }
    {
        QFile png(dir + "/7.pct");
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        QFile cut(dir + "/cut.png");
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(png.read(20));
    }
    EXPECT_EQ(Picture::Open(dir + "/cut.png"), nullptr);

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
    EXPECT_EQ(Picture::OpenVector(QString::fromStdString(tube), 8, 8), nullptr);
    EXPECT_FALSE(Picture::VectorSize(QString::fromStdString(tube)).isValid());
    EXPECT_EQ(Picture::Open(QStringLiteral("/dev/zero")), nullptr);
    EXPECT_EQ(Picture::Open(dir), nullptr);
}

// Why nothing opened: the file, its content, or a size over the decoder's limit (the size the file declares,
// and nothing decoded). DecodableSize tells the same from the header alone: a size only where Open decodes.
TEST_F(PictureFiles, OpenTellsAPictureTooLargeFromAFileThatIsNone)
{
    const QString dir = QString::fromStdString(scratch().string());
    orvtest::writePngHeader(scratch() / "grande.png", 30000, 30000);
    QFile(dir + "/faux.png").open(QIODevice::WriteOnly);
    Picture(3, 2).Save(dir + "/petite.png", "PNG");
    using F = Picture::OpenFailure;
    const struct {
        const char* nom;
        F pourquoi;
    } cas[] = {{"grande.png", F::TooLarge}, {"faux.png", F::NotAPicture}, {"absente.png", F::File},
               {"petite.png", F::None}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        F pourquoi = F::None;
        QSize taille;
        const auto p = Picture::Open(dir + "/" + c.nom, pourquoi, &taille);
        EXPECT_EQ(pourquoi, c.pourquoi);
        EXPECT_EQ(p != nullptr, c.pourquoi == F::None);
        if (c.pourquoi == F::TooLarge) {
            EXPECT_EQ(taille, QSize(30000, 30000));
        }
        EXPECT_EQ(Picture::DecodableSize(dir + "/" + c.nom), c.pourquoi == F::None ? QSize(3, 2) : QSize());
    }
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

// A vector picture: a red left half and a 1-unit blue line across the middle of a 16 x 16 grid, drawn at a
// density of 1 or 2 device pixels per unit.
class PictureVector : public orvtest::TempHomeTest {
protected:
    QString svg()
    {
        const QString path = QString::fromStdString((scratch() / "v.svg").string());
        std::filesystem::create_directories(scratch());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' viewBox='0 0 16 16'>"
                "<rect x='0' y='0' width='8' height='16' fill='#ff0000'/>"
                "<rect x='0' y='7.5' width='16' height='1' fill='#0000ff'/></svg>");
        return path;
    }
};

TEST_F(PictureVector, DrawsAtTheAskedSizeAndDensityAndCountsInUnits)
{
    const QString path = svg();
    EXPECT_EQ(Picture::VectorSize(path), QSize(16, 16));
    const auto simple = Picture::OpenVector(path, 16, 16, 1.0);
    const auto dense = Picture::OpenVector(path, 16, 16, 2.0);
    ASSERT_TRUE(simple && dense);
    EXPECT_EQ(simple->image().size(), QSize(16, 16));
    EXPECT_EQ(dense->image().size(), QSize(32, 32));
    EXPECT_EQ(dense->Width(), 16);
    EXPECT_EQ(dense->Height(), 16);
    EXPECT_EQ(dense->Ratio(), 2.0);
    EXPECT_EQ(dense->RGBSurface().Width(), 32);  // pixel access counts pixels
    // Transparent where the drawing leaves it; the line is two device pixels thick at 2x, one at 1x.
    EXPECT_EQ(dense->RGBSurface().Pixel(28, 2).Alpha(), 0);
    EXPECT_EQ(dense->RGBSurface().Pixel(28, 15), Color(0, 0, 255));
    EXPECT_EQ(dense->RGBSurface().Pixel(28, 16), Color(0, 0, 255));
    EXPECT_EQ(dense->RGBSurface().Pixel(28, 17).Alpha(), 0);

    // Drawn into a picture of one pixel per unit it covers 16 x 16 units, not 32 x 32.
    auto target = blueCanvas(40, 40);
    target->Graphics().ForeColor = Color(255, 255, 255);
    target->Graphics().FillRect(0, 0, 40, 40);
    target->Graphics().DrawPicture(*dense, 2, 2);
    EXPECT_EQ(target->Graphics().Pixel(4, 4), Color(255, 0, 0));
    EXPECT_EQ(target->Graphics().Pixel(20, 4), Color(255, 255, 255));

    // Copies keep the density and count in units.
    const auto half = dense->Scaled(8, 8);
    EXPECT_EQ(half->Width(), 8);
    EXPECT_EQ(half->image().size(), QSize(16, 16));
    const auto part = dense->CopyRect(0, 0, 8, 16);
    EXPECT_EQ(part->Width(), 8);
    EXPECT_EQ(part->image().size(), QSize(16, 32));
    EXPECT_EQ(part->RGBSurface().Pixel(4, 4), Color(255, 0, 0));
    EXPECT_EQ(dense->Clone()->Ratio(), 2.0);

    EXPECT_EQ(Picture::OpenVector(path + ".none", 16, 16), nullptr);
    EXPECT_FALSE(Picture::VectorSize(path + ".none").isValid());
}
