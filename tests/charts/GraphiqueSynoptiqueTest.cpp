// The synoptic view: every annotation a bar over its span on the sound's time line (a slide's start added to a
// slide annotation's times), in its fill colour with an outline half its border size, at the chart page's
// opacity, its top and height from the chart page's layout; the play-head bar, the placeholder when there is
// no annotation at all, the grey border as wide as the zoomed drawing.

#include "app/MenuFixture.h"

#include "charts/GraphiquesPict.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const QRgb kBlanc = qRgb(255, 255, 255), kGris = qRgb(150, 150, 150), kRouge = qRgb(255, 0, 0),
           kBleu = qRgb(0, 0, 255);

// W = 800, H = 550, D = 300 s: 760 / 300 pixels a second from x = 20, a plot 500 high from y = 20.
class GraphiqueSynoptique : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        app().dureeMax = 300.0;
        app().preferences.set(1, fw::Color(0, 160, 0).ToText());
        dict::annoListe.clear();
        dict::dProprietes.fresh(2).setValue(6, 60.0);
        vue(1, 0, 0, 100, false);
    }
    WinGen& g() { return WinGen::instance(); }
    void vue(int zoom, int defilement, int disposition, int opacite, bool curseur)
    {
        g().zoomGraphique.value = zoom;
        g().ScrollBar2.setValue(defilement);
        InspecteurPages& p = g().inspecteurPages;
        if (p.PopupMenu10.ListCount() < 4) {
            p.PopupMenu10.DeleteAllRows();
            for (const char* item : {"Position Y", "Type", "Transparence", "Calque"}) p.PopupMenu10.AddRow(item);
        }
        p.PopupMenu10.setListIndex(disposition);
        p.SuperSlider14.value = opacite;
        p.CheckBox57.setValue(curseur);
    }
    dict::Record& annotation(int id, int diapo, double debut, double fin, const char* type = "rectangle")
    {
        dict::Record& a = dict::aProprietes.fresh(id);
        a.setValue(0, diapo);
        a.setValue(5, 0);
        a.setValue(7, 768);
        a.setValue(8, debut);
        a.setValue(9, fin);
        a.setValue(10, QString::fromLatin1(type));
        a.setValue(11, fw::Color(255, 0, 0).ToText());
        a.setValue(12, fw::Color(0, 0, 255).ToText());
        a.setValue(13, 0);
        a.setValue(16, 0);
        a.setValue(24, 1);
        dict::annoListe.push_back(id);
        return a;
    }
    static QImage rgb(const std::shared_ptr<fw::Picture>& p) { return p->toQImage().convertToFormat(QImage::Format_RGB32); }
    QImage vueSynoptique() { return rgb(GraphiquesPict::graphique06(800, 550)); }
    // Whether the pixels x0..x1 by y0..y1 are all `c` and those just around them are not.
    static ::testing::AssertionResult barre(const QImage& im, int x0, int x1, int y0, int y1, QRgb c)
    {
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y1}, {x0, y1}, {x1, y0}, {(x0 + x1) / 2, (y0 + y1) / 2}})
            if (im.pixel(x, y) != c) return ::testing::AssertionFailure() << "inside at " << x << "," << y;
        const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        for (const auto& [x, y] : {std::pair{x0 - 1, cy}, {x1 + 1, cy}, {cx, y0 - 1}, {cx, y1 + 1}})
            if (x >= 0 && y >= 0 && x < im.width() && y < im.height() && im.pixel(x, y) == c)
                return ::testing::AssertionFailure() << "outside at " << x << "," << y;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(GraphiqueSynoptique, EachLayoutGivesTheBarItsRowOverTheAnnotationsSpan)
{
    // On slide 2 (from 60 s), 15 to 45 s: 75 to 105 s on the sound, x0 = 190, w = 76, drawn from x = 210.
    dict::Record& a = annotation(1, 2, 15.0, 45.0, "oval");
    a.setValue(5, 384);
    a.setValue(7, 384);
    a.setValue(16, 50);
    a.setValue(24, 2);
    g().inspecteur.ListBox1.DeleteAllRows();
    for (int i = 0; i < 5; ++i) g().inspecteur.ListBox1.AddRow(QStringLiteral("calque"));

    struct Cas {
        int disposition, y0, y1;
    };
    for (const Cas c : {Cas{0, 270, 519},     // place on the slide: the lower half of the plot
                        Cas{1, 170, 219},     // "oval" in row 3 of 10
                        Cas{2, 245, 294},     // transparency 50: 225 down, a tenth high
                        Cas{3, 120, 219}}) {  // layer 2 of 5
        vue(1, 0, c.disposition, 100, false);
        EXPECT_TRUE(barre(vueSynoptique(), 210, 285, c.y0, c.y1, kRouge)) << c.disposition;
    }

    // A sonogram annotation keeps its own times: the same bar. A layer past the list lies below the plot.
    dict::annoListe.clear();
    annotation(2, 0, 75.0, 105.0).setValue(24, 7);
    vue(1, 0, 1, 100, false);
    EXPECT_TRUE(barre(vueSynoptique(), 210, 285, 70, 119, kRouge)) << "a rectangle in row 1";
    vue(1, 0, 3, 100, false);
    const QImage dessous = vueSynoptique();
    for (int y = 1; y < 549; ++y) ASSERT_NE(dessous.pixel(248, y), kRouge) << y;
}

TEST_F(GraphiqueSynoptique, OutlineOpacityAndKindsWithoutARow)
{
    // Border size 4: a 2-pixel outline centred on the bar's edge, over the fill.
    annotation(1, 0, 75.0, 105.0).setValue(13, 4);
    vue(1, 0, 1, 100, false);
    QImage im = vueSynoptique();
    EXPECT_EQ(im.pixel(209, 95), kBleu);
    EXPECT_EQ(im.pixel(210, 95), kBleu);
    EXPECT_EQ(im.pixel(211, 95), kRouge);
    EXPECT_EQ(im.pixel(208, 95), kBlanc);
    EXPECT_EQ(im.pixel(248, 69), kBleu);
    EXPECT_EQ(im.pixel(248, 71), kRouge);

    // Half opacity: the fill blended with the white page; none: the bar gone, yet no placeholder.
    vue(1, 0, 1, 50, false);
    im = vueSynoptique();
    EXPECT_NEAR(qGreen(im.pixel(248, 95)), 128, 2);
    EXPECT_EQ(qRed(im.pixel(248, 95)), 255);
    vue(1, 0, 1, 0, false);
    im = vueSynoptique();
    for (int x = 1; x < 799; ++x)
        for (int y = 1; y < 549; ++y) ASSERT_EQ(im.pixel(x, y), kBlanc) << x << "," << y;

    // A freehand drawing has no row of its own among the kinds: left out there, shown by its place on the slide.
    dict::annoListe.clear();
    annotation(2, 0, 75.0, 105.0, "dessin");
    vue(1, 0, 1, 100, false);
    EXPECT_NE(vueSynoptique().pixel(248, 45), kRouge);
    vue(1, 0, 0, 100, false);
    EXPECT_TRUE(barre(vueSynoptique(), 210, 285, 20, 519, kRouge));
}

TEST_F(GraphiqueSynoptique, ZoomScrollPlayHeadPlaceholderAndBorder)
{
    // No annotation: the play-head bar at t = 0 (x = 20, no movie), the placeholder over it in the plot area.
    vue(1, 0, 0, 100, true);
    QImage im = vueSynoptique();
    const auto& attente = GraphiquesPict::graphicGeneric();
    ASSERT_TRUE(attente);
    const QImage modele = attente->composite().convertToFormat(QImage::Format_RGB32);
    const int px = (800 - modele.width()) / 2 + 20, py = (500 - modele.height()) / 2 + 20;
    // A coloured point of the placeholder: the middle of its fourth bar.
    const int mx = 58 + 3 * 36 + 10, my = 150;
    ASSERT_NE(modele.pixel(mx, my), kBlanc);
    EXPECT_EQ(im.pixel(px + mx, py + my), modele.pixel(mx, my));
    EXPECT_EQ(im.pixel(20, 20), qRgb(0, 160, 0));
    EXPECT_EQ(im.pixel(21, 519), qRgb(0, 160, 0));
    EXPECT_EQ(im.pixel(20, 520), kBlanc);
    EXPECT_EQ(im.pixel(799, 275), kGris);

    // Zoomed twice and scrolled to the end: the right half of the time line, the border's right side beyond the
    // picture; the bar of 250 to 300 s from x0 = 1300 less the offset 800.
    annotation(1, 0, 250.0, 300.0);
    vue(2, 100, 0, 100, false);
    im = vueSynoptique();
    EXPECT_TRUE(barre(im, 520, 779, 20, 519, kRouge));
    EXPECT_EQ(im.pixel(0, 275), kGris);
    EXPECT_EQ(im.pixel(400, 0), kGris);
    EXPECT_EQ(im.pixel(400, 549), kGris);
    EXPECT_EQ(im.pixel(799, 10), kBlanc) << "no right side";
    EXPECT_NE(im.pixel(px + mx, py + my), modele.pixel(mx, my)) << "no placeholder with an annotation";
}

// The bars as the framework's painter draws them, one by one at the page's opacity: what the view must show
// pixel for pixel, however it lays them down.
QImage parLePeintre(double W, int H, int zoom, int defilement, int opacite)
{
    fw::Picture image(int(W), H, 32);
    fw::Graphics& g = image.Graphics();
    g.ForeColor = fw::Color(255, 255, 255);
    g.FillRect(0, 0, int(W), H);
    const double DW = W * zoom, O = defilement * (DW - W) / 100.0;
    const int P = H - 50;
    const double echelle = (DW - 40) / app().dureeMax;
    g.Transparency = 100 - opacite;
    for (const int id : dict::annoListe) {
        const dict::Record& r = dict::aProprietes[id];
        int y0 = 0, h = 0;
        if (!GraphiquesPict::placeSynoptique(r, 0, P, 0, y0, h)) continue;
        const int l = fw::toInt((r.real(9) - r.real(8)) * echelle);
        const double depart = r.integer(0) >= 1 ? r.real(8) + dict::dProprietes[r.integer(0)].real(6) : r.real(8);
        const int cx = fw::toInt(20 + fw::toInt(depart * echelle) + l / 2.0 - O), cy = fw::toInt(20 + y0 + h / 2.0);
        g.ForeColor = r[11].ColorValue();
        g.FillRect(cx - l / 2, cy - h / 2, l, h);
        if (const int bord = fw::toInt(r.real(13) / 2); bord > 0) {
            g.ForeColor = r[12].ColorValue();
            g.PenWidth = g.PenHeight = bord;
            g.DrawRect(cx - l / 2 - bord / 2, cy - h / 2 - bord / 2, l + 2 * (bord / 2), h + 2 * (bord / 2));
        }
    }
    g.Transparency = 0;
    g.ForeColor = fw::Color(150, 150, 150);
    g.PenWidth = g.PenHeight = 1;
    g.DrawRect(0, 0, fw::toInt(DW), H);
    return image.toQImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(GraphiqueSynoptique, OverlappingTranslucentBarsAreThePaintersPixels)
{
    // Bars on slides and on the sonogram, over one another, of every border size (none, too thick for their
    // width, outlines meeting), some of no or negative length, some beyond either end of a zoomed view.
    for (int id = 1; id <= 120; ++id) {
        const int diapo = id % 4 == 0 ? 0 : 2;
        const double debut = (id * 37 % 290) - (diapo ? 60.0 : 0.0);
        dict::Record& a = annotation(id, diapo, debut, debut + (id % 11) - 1);
        a.setValue(5, id * 53 % 700);
        a.setValue(7, 4 + id * 29 % 300);
        a.setValue(11, fw::Color(id * 37 % 256, id * 91 % 256, id * 53 % 256).ToText());
        a.setValue(12, fw::Color(20, id * 7 % 256, id * 11 % 256).ToText());
        a.setValue(13, id % 10);
    }
    struct Cas {
        int zoom, defilement, opacite;
    };
    for (const Cas c : {Cas{1, 0, 70}, Cas{1, 0, 100}, Cas{3, 40, 35}, Cas{10, 100, 90}}) {
        vue(c.zoom, c.defilement, 0, c.opacite, false);
        const QImage vue = vueSynoptique(), attendu = parLePeintre(800, 550, c.zoom, c.defilement, c.opacite);
        int differents = 0;
        for (int y = 0; y < 550; ++y)
            for (int x = 0; x < 800; ++x) differents += vue.pixel(x, y) != attendu.pixel(x, y);
        EXPECT_EQ(differents, 0) << "zoom " << c.zoom << ", scroll " << c.defilement << ", opacity " << c.opacite;
    }
}

}  // namespace
