// Pixel rules of the drawing context: exact rectangle extents, pen placement, lines, ovals, transparency,
// truncation of real coordinates and pixel access.

#include "framework/graphics/ClearToTransparent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>
#include <functional>

namespace {

using fw::Color;
using fw::Picture;

bool isBlack(const Picture& p, int x, int y)
{
    return p.image().pixel(x, y) == qRgb(0, 0, 0);
}

// Every pixel of the picture is black exactly where `expected` says; reports the first mismatch.
::testing::AssertionResult matches(const Picture& p, const std::function<bool(int, int)>& expected)
{
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            if (isBlack(p, x, y) != expected(x, y))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << (isBlack(p, x, y) ? "black" : "not black");
    return ::testing::AssertionSuccess();
}

struct RectCase {
    int x, y, w, h, pw, ph;
};

class RectExtent : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectExtent, FillCoversExactlyWByHAndDrawOutlinesInside)
{
    const RectCase c = GetParam();
    auto inside = [&](int x, int y) { return x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h; };

    Picture fill(40, 40);
    fill.Graphics().FillRect(c.x, c.y, c.w, c.h);
    EXPECT_TRUE(matches(fill, inside));

    Picture frame(40, 40);
    auto& g = frame.Graphics();
    g.PenWidth = c.pw;
    g.PenHeight = c.ph;
    g.DrawRect(c.x, c.y, c.w, c.h);
    EXPECT_TRUE(matches(frame, [&](int x, int y) {
        return inside(x, y) && (x < c.x + c.pw || x >= c.x + c.w - c.pw || y < c.y + c.ph || y >= c.y + c.h - c.ph);
    }));
}

INSTANTIATE_TEST_SUITE_P(Cases, RectExtent,
                         ::testing::Values(RectCase{5, 7, 10, 6, 1, 1}, RectCase{0, 0, 40, 40, 3, 2},
                                           RectCase{10, 10, 1, 1, 1, 1}, RectCase{3, 4, 5, 9, 2, 4},
                                           RectCase{-5, -5, 12, 12, 1, 1}));

TEST(Graphics, ClearToTransparentMakesItsPixelsTransparentWhateverTheState)
{
    QImage image(6, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(10, 20, 30, 255));
    {
        QPainter painter(&image);
        fw::Graphics g(painter);
        g.ForeColor = Color(255, 0, 0);
        fw::ClearToTransparent(g, 1, 1, 3, 2);
        fw::ClearToTransparent(g, 0, 0, 0, 4);  // empty: nothing
        g.FillRect(5, 0, 1, 1);   // the state is drawn again after a clear
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(qAlpha(image.pixel(x, y)), (x >= 1 && x <= 3 && y >= 1 && y <= 2) ? 0 : 255) << x << "," << y;
    EXPECT_EQ(image.pixel(5, 0), qRgba(255, 0, 0, 255));
}

TEST(Graphics, EmptyOrNegativeRectanglesDrawNothing)
{
    Picture p(20, 20);
    auto& g = p.Graphics();
    g.FillRect(5, 5, 0, 10);
    g.FillRect(5, 5, 10, -3);
    g.DrawRect(5, 5, -4, 4);
    g.FillOval(5, 5, 0, 0);
    EXPECT_TRUE(matches(p, [](int, int) { return false; }));
}

TEST(Graphics, LinesIncludeBothEndsWithThePenHangingRightAndBelow)
{
    struct Case {
        int x1, y1, x2, y2, pw, ph;
    };
    for (const Case c : {Case{2, 3, 12, 3, 1, 1}, Case{4, 15, 4, 2, 1, 1}, Case{2, 3, 12, 3, 2, 3},
                         Case{14, 10, 3, 10, 3, 1}}) {
        Picture p(20, 20);
        auto& g = p.Graphics();
        g.PenWidth = c.pw;
        g.PenHeight = c.ph;
        g.DrawLine(c.x1, c.y1, c.x2, c.y2);
        const int left = std::min(c.x1, c.x2), top = std::min(c.y1, c.y2);
        const int right = std::max(c.x1, c.x2) + c.pw, bottom = std::max(c.y1, c.y2) + c.ph;
        EXPECT_TRUE(matches(p, [&](int x, int y) { return x >= left && x < right && y >= top && y < bottom; }))
            << "line " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2 << " pen " << c.pw << "x" << c.ph;
    }
}

TEST(Graphics, DiagonalLineIsOnePixelPerColumnFromEndToEnd)
{
    Picture p(20, 20);
    p.Graphics().DrawLine(2, 2, 12, 12);
    for (int i = 2; i <= 12; ++i)
        EXPECT_TRUE(isBlack(p, i, i)) << i;
    EXPECT_FALSE(isBlack(p, 1, 1));
    EXPECT_FALSE(isBlack(p, 13, 13));
    int black = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            black += isBlack(p, x, y);
    // A thin line: no more than two pixels per step.
    EXPECT_LE(black, 22);
}

// A small opaque oval goes down as a kept picture of it: pixel for pixel the path fill, at every place and
// size, over a busy background, on a picture scrolled by whole pixels too; a translucent one is the fill itself.
TEST(Graphics, FilledOvalIsThePathFillAnywhere)
{
    const auto fond = [](QImage& im) {
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) im.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x + y) % 256));
    };
    for (const QRgb couleur : {qRgb(0, 0, 255), qRgb(12, 200, 3), qRgba(200, 10, 10, 128)}) {
        for (const int decalage : {0, 3}) {
            Picture ours(1500, 40, 32), ref(1500, 40, 32);
            fond(ours.mutableImage());
            fond(ref.mutableImage());
            auto& g = ours.Graphics();
            g.ForeColor = Color::RGBA(qRed(couleur), qGreen(couleur), qBlue(couleur), qAlpha(couleur));
            QPainter p(&ref.mutableImage());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(couleur));
            if (decalage) {
                g.painter().translate(decalage, decalage);
                p.translate(decalage, decalage);
            }
            int x = 0;
            for (int taille = 1; taille <= 24; ++taille) {
                for (const int h : {taille, taille / 2 + 1, 12}) {
                    g.FillOval(x, h % 7, taille, h);
                    QPainterPath path;
                    path.addEllipse(QRectF(x, h % 7, taille, h));
                    p.drawPath(path);
                    x += taille + 1 + (x % 5);
                }
            }
            p.end();
            g.end();
            EXPECT_EQ(ours.image(), ref.image()) << std::hex << couleur << " shifted " << decalage;
        }
    }
}

TEST(Graphics, OvalsAndRoundRectsStayInsideTheirRectangle)
{
    for (int kind = 0; kind < 4; ++kind) {
        Picture p(40, 40);
        auto& g = p.Graphics();
        g.PenWidth = g.PenHeight = 2;
        switch (kind) {
        case 0: g.FillOval(5, 8, 30, 20); break;
        case 1: g.DrawOval(5, 8, 30, 20); break;
        case 2: g.FillRoundRect(5, 8, 30, 20, 10, 10); break;
        case 3: g.DrawRoundRect(5, 8, 30, 20, 10, 10); break;
        }
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (x < 5 || x >= 35 || y < 8 || y >= 28) {
                    ASSERT_FALSE(isBlack(p, x, y)) << "kind " << kind << " at " << x << "," << y;
                }
            }
        }
        const bool filled = kind == 0 || kind == 2;
        EXPECT_EQ(isBlack(p, 20, 18), filled) << kind;  // centre
        EXPECT_TRUE(isBlack(p, 20, 8)) << kind;         // top edge middle
        EXPECT_TRUE(isBlack(p, 5, 18)) << kind;         // left edge middle
        EXPECT_FALSE(isBlack(p, 5, 8)) << kind;         // rounded corner
        if (!filled) {
            EXPECT_FALSE(isBlack(p, 20, 10)) << kind;  // inside the 2-pixel outline
        }
    }
}

TEST(Graphics, PolygonsInTheOldFormSkipElementZero)
{
    Picture p(30, 30);
    auto& g = p.Graphics();
    // Element 0 is unused; a triangle (2,2) (22,2) (2,22).
    g.FillPolygon(std::vector<int>{999, 2, 2, 22, 2, 2, 22});
    EXPECT_TRUE(isBlack(p, 4, 4));
    EXPECT_TRUE(isBlack(p, 3, 18));
    EXPECT_FALSE(isBlack(p, 20, 20));
    EXPECT_FALSE(isBlack(p, 25, 3));

    Picture q(30, 30);
    q.Graphics().DrawPolygon(std::vector<int>{0, 2, 2, 22, 2, 2, 22});
    EXPECT_TRUE(isBlack(q, 12, 2));   // first edge
    EXPECT_TRUE(isBlack(q, 2, 12));   // closing edge back to the first point
    EXPECT_FALSE(isBlack(q, 6, 6));   // inside stays empty
}

TEST(Graphics, RealCoordinatesAreTruncatedTowardZero)
{
    // A polygon given in reals draws its outline through fw::toInt: 4.9 -> 4, -0.9 -> 0.
    Picture p(20, 20);
    p.Graphics().DrawPolygon(QPolygonF({QPointF(4.9, 4.9), QPointF(14.9, 4.9)}));
    EXPECT_TRUE(matches(p, [](int x, int y) { return y == 4 && x >= 4 && x <= 14; }));
    Picture q(20, 20);
    q.Graphics().DrawPolygon(QPolygonF({QPointF(-0.9, 3.2), QPointF(5.99, 3.7)}));
    EXPECT_TRUE(matches(q, [](int x, int y) { return y == 3 && x >= 0 && x <= 5; }));
}

TEST(Graphics, TransparencyBlendsAndForeColorSticksAcrossCalls)
{
    Picture p(10, 10);
    auto& g = p.Graphics();
    g.ForeColor = Color(255, 0, 0);
    g.FillRect(0, 0, 5, 10);
    g.Transparency = 50;
    g.FillRect(5, 0, 5, 10);
    g.Transparency = 100;
    g.FillRect(0, 0, 10, 2);  // invisible
    EXPECT_EQ(g.Pixel(2, 5), Color(255, 0, 0));
    const Color half = g.Pixel(7, 5);
    EXPECT_EQ(half.Red(), 255);
    EXPECT_NEAR(half.Green(), 127, 2);
    EXPECT_EQ(g.Pixel(7, 0), half);
    EXPECT_EQ(g.Pixel(2, 0), Color(255, 0, 0));
}

TEST(Graphics, ATallTranslucentFillBlendsEveryLineOnceAsOneFillWould)
{
    // Tall translucent fills go down in bands: the same pixels as one QPainter fill, each line blended once.
    Picture p(40, 300);
    auto& g = p.Graphics();
    g.ForeColor = Color(0, 0, 255);
    g.Transparency = 60;
    g.FillRect(3, 10, 30, 259);
    g.FillRect(10, 0, 10, 300);
    QImage attendu(40, 300, QImage::Format_ARGB32_Premultiplied);
    attendu.fill(Qt::white);
    {
        QPainter q(&attendu);
        q.setOpacity(0.4);
        q.fillRect(QRect(3, 10, 30, 259), QColor(0, 0, 255));
        q.fillRect(QRect(10, 0, 10, 300), QColor(0, 0, 255));
    }
    const QImage im = p.toQImage().convertToFormat(QImage::Format_RGB32);
    const QImage ref = attendu.convertToFormat(QImage::Format_RGB32);
    int ecarts = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 40; ++x) ecarts += std::abs(qBlue(im.pixel(x, y)) - qBlue(ref.pixel(x, y))) > 2 ||
                                               std::abs(qRed(im.pixel(x, y)) - qRed(ref.pixel(x, y))) > 2;
    EXPECT_EQ(ecarts, 0);
    EXPECT_EQ(g.Pixel(5, 64), g.Pixel(5, 63));   // no seam between two bands
    EXPECT_NE(g.Pixel(15, 64), g.Pixel(5, 64));  // where the fills cross, blended twice
}

TEST(Graphics, PixelReadWriteAndClearAreBoundsSafe)
{
    Picture p(8, 8);
    auto& g = p.Graphics();
    g.Pixel(3, 4, Color(10, 20, 30));
    EXPECT_EQ(g.Pixel(3, 4), Color(10, 20, 30));
    g.Pixel(-1, 0, Color(1, 2, 3));
    g.Pixel(8, 8, Color(1, 2, 3));
    EXPECT_EQ(g.Pixel(-1, 0), Color(0, 0, 0));
    EXPECT_EQ(g.Pixel(100, 100), Color(0, 0, 0));
    g.FillRect(0, 0, 8, 8);
    g.ClearRect(2, 2, 3, 3);
    EXPECT_EQ(g.Pixel(3, 3), Color(255, 255, 255));
    EXPECT_EQ(g.Pixel(1, 1), Color(0, 0, 0));
    EXPECT_EQ(g.Width(), 8);
    EXPECT_EQ(g.Height(), 8);
}

TEST(Graphics, BorrowedPainterKeepsItsTransformAndStaysActive)
{
    QImage im(20, 20, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter painter(&im);
    painter.translate(5, 5);
    {
        fw::Graphics g(painter);
        g.FillRect(0, 0, 2, 2);
    }
    EXPECT_TRUE(painter.isActive());
    painter.end();
    EXPECT_EQ(im.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(im.pixel(4, 4), qRgb(255, 255, 255));
}

}  // namespace

namespace {

TEST(Graphics, ClipMovesTheOriginAndLimitsDrawingToItsRectangle)
{
    Picture p(30, 30);
    auto& g = p.Graphics();
    g.ForeColor = Color(0, 0, 255);
    {
        auto c = g.Clip(10, 5, 8, 6);
        EXPECT_EQ(c->Width(), 8);
        EXPECT_EQ(c->Height(), 6);
        EXPECT_EQ(c->ForeColor, Color(0, 0, 255));
        c->ForeColor = Color(0, 0, 0);
        c->FillRect(-5, -5, 100, 100);
        c->Pixel(0, 0, Color(1, 1, 1));
        EXPECT_EQ(c->Pixel(0, 0), Color(1, 1, 1));
        EXPECT_EQ(c->Pixel(8, 0), Color(0, 0, 0));  // outside the clip reads black
    }
    EXPECT_TRUE(matches(p, [](int x, int y) { return x >= 10 && x < 18 && y >= 5 && y < 11 && !(x == 10 && y == 5); }));
    EXPECT_EQ(g.Pixel(10, 5), Color(1, 1, 1));
    // The parent draws unclipped and untranslated afterwards, in its own colour.
    g.FillRect(0, 0, 2, 2);
    EXPECT_EQ(g.Pixel(0, 0), Color(0, 0, 255));
    EXPECT_EQ(g.Pixel(25, 25), Color(255, 255, 255));
}

}  // namespace
