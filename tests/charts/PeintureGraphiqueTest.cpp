// The chart canvas of the main window as it paints: with no chart chosen a white page, the placeholder picture
// centred at its own size (cut by the canvas's edges when larger) and a grey outline; a chart drawn from its
// painter's picture at the top left corner; nothing for any other choice. The painters make pictures of
// exactly the size asked, white with the grey border.

#include "app/MenuFixture.h"

#include "charts/GraphiquesPict.h"
#include "mainwindow/WinGen.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const QRgb kBlanc = qRgb(255, 255, 255), kGris = qRgb(150, 150, 150), kNoir = qRgb(0, 0, 0);

// The charts that draw something in the middle of an empty project (placeholder or bare circle).
bool videSansFonctions(int n) { return n >= 3; }

class PeintureGraphique : public orvtest::MenuProjetTest {
protected:
    WinGen& g() { return WinGen::instance(); }

    // What the chart canvas paints, at w x h, over black (so that what it leaves unpainted shows).
    QImage peinture(int choix, int w, int h)
    {
        WinGen& f = g();
        f.inspecteurPages.PopupMenu9.setListIndex(choix);
        f.cGraphique.setBounds(f.cGraphique.Left(), f.cGraphique.Top(), w, h);
        fw::Picture p(w, h);
        p.Graphics().ForeColor = fw::Color(0, 0, 0);
        p.Graphics().FillRect(0, 0, w, h);
        f.cGraphique.DrawInto(p.Graphics(), 0, 0);
        return p.toQImage().convertToFormat(QImage::Format_RGB32);
    }

    // Whether every pixel of the one-pixel outline of w x h is grey.
    static ::testing::AssertionResult contour(const QImage& im)
    {
        const int w = im.width(), h = im.height();
        for (int x = 0; x < w; ++x)
            for (int y : {0, h - 1})
                if (im.pixel(x, y) != kGris) return ::testing::AssertionFailure() << "at " << x << "," << y;
        for (int y = 0; y < h; ++y)
            for (int x : {0, w - 1})
                if (im.pixel(x, y) != kGris) return ::testing::AssertionFailure() << "at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PeintureGraphique, NoChartShowsThePlaceholderCentredOnWhiteWithAGreyOutline)
{
    const auto& attente = GraphiquesPict::graphicGeneric();
    ASSERT_TRUE(attente);
    ASSERT_EQ(attente.get(), GraphiquesPict::graphicGeneric().get()) << "loaded once";
    const int pw = attente->Width(), ph = attente->Height();
    ASSERT_GE(pw, 250);
    ASSERT_GE(ph, 150);
    const QImage modele = attente->composite().convertToFormat(QImage::Format_RGB32);
    bool colore = false;
    for (int y = 0; y < ph && !colore; ++y)
        for (int x = 0; x < pw && !colore; ++x) colore = qBlue(modele.pixel(x, y)) > qRed(modele.pixel(x, y)) + 30;
    EXPECT_TRUE(colore) << "the placeholder draws something in the program's blue";

    struct Cas {
        int w, h;
    };
    // The design size, an odd size (the half pixel cut), a canvas smaller than the picture both ways.
    for (const Cas c : {Cas{732, 470}, Cas{733, 471}, Cas{pw - 100, ph - 80}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const QImage im = peinture(0, c.w, c.h);
        ASSERT_EQ(im.size(), QSize(c.w, c.h));
        EXPECT_TRUE(contour(im));
        const int x0 = (c.w - pw) / 2, y0 = (c.h - ph) / 2;
        // Inside the outline: the picture where it lies, white elsewhere.
        int differents = 0;
        for (int y = 1; y < c.h - 1; ++y)
            for (int x = 1; x < c.w - 1; ++x) {
                const bool dedans = x >= x0 && x < x0 + pw && y >= y0 && y < y0 + ph;
                const QRgb voulu = dedans ? modele.pixel(x - x0, y - y0) : kBlanc;
                if (im.pixel(x, y) != voulu) ++differents;
            }
        EXPECT_EQ(differents, 0);
    }
}

TEST_F(PeintureGraphique, AChartIsItsPaintersPictureAndAnyOtherChoicePaintsNothing)
{
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const QImage im = peinture(n, 640, 400);
        EXPECT_TRUE(contour(im));
        EXPECT_EQ(im.pixel(1, 1), kBlanc);
        // In an empty project the structure chart, the formal diagram and the synoptic view show the placeholder,
        // the circle of fifths its bare circle.
        if (!videSansFonctions(n)) {
            EXPECT_EQ(im.pixel(320, 200), kBlanc) << "no placeholder over a chart";
        }
        EXPECT_EQ(im.pixel(638, 398), kBlanc);
    }
    for (int n : {-1, 7}) {
        const QImage im = peinture(n, 640, 400);
        EXPECT_EQ(im.pixel(0, 0), kNoir) << n;
        EXPECT_EQ(im.pixel(320, 200), kNoir) << n;
    }
}

TEST_F(PeintureGraphique, EachPainterMakesANewPictureOfExactlyTheSizeAsked)
{
    // The canvas, printing and the picture export sizes, a real width cut to whole pixels.
    struct Taille {
        double w;
        int h, attenduW;
    };
    for (const Taille t : {Taille{732, 470, 732}, Taille{495, 371, 495}, Taille{1024, 768, 1024}, Taille{100.7, 50, 100}})
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(testing::Message() << "chart " << n << " at " << t.w << " x " << t.h);
            std::shared_ptr<fw::Picture> a;
            switch (n) {
            case 1: a = GraphiquesPict::graphique01(int(t.w), t.h); break;
            case 2: a = GraphiquesPict::graphique02(t.w, t.h); break;
            case 3: a = GraphiquesPict::graphique03(t.w, t.h); break;
            case 4: a = GraphiquesPict::graphique04(t.w, t.h); break;
            case 5: a = GraphiquesPict::graphique05(int(t.w), t.h); break;
            default: a = GraphiquesPict::graphique06(t.w, t.h); break;
            }
            ASSERT_TRUE(a);
            EXPECT_EQ(a->Width(), t.attenduW);
            EXPECT_EQ(a->Height(), t.h);
            EXPECT_EQ(a->Depth(), 32);
            const QImage im = a->toQImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(contour(im));
            if (!videSansFonctions(n)) {
                EXPECT_EQ(im.pixel(im.width() / 2, im.height() / 2), kBlanc);
            }
            EXPECT_NE(GraphiquesPict::graphique(n, 40, 30), GraphiquesPict::graphique(n, 40, 30)) << "a new one each time";
        }
    EXPECT_EQ(GraphiquesPict::graphique(0, 40, 30), nullptr);
    EXPECT_EQ(GraphiquesPict::graphique(7, 40, 30), nullptr);
}

}  // namespace
