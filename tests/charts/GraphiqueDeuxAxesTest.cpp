// The two-axis chart: the frame (axes, play head, border under zoom and scroll), the shown series of graphiques
// rows 2 to 7 each gathered through its item filter, its points placed by value kind with the sensitivity
// rounding, joined by lines that break at a missing value, marked by the series' figure and named in the legend.

#include "app/MenuFixture.h"

#include "charts/GraphiquesPict.h"
#include "charts/SeriesGraphique.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/graphics/Picture.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

// Rectangles read as x, y, width, height in failures.
static void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

namespace {

const QRgb kBlanc = qRgb(255, 255, 255), kNoir = qRgb(0, 0, 0), kGris = qRgb(150, 150, 150),
           kVert = qRgb(0, 160, 0), kBleu = qRgb(0, 0, 255), kRouge = qRgb(255, 0, 0);

// 800 by 390 at zoom 1: the plot 760 wide from x = 20 and 300 high from y = 20; a sound of 200 s, so a point at
// t seconds stands at x = 20 + 3.8 t.
class GraphiqueDeuxAxes : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        app().dureeMax = 200.0;
        app().preferences.set(1, fw::Color(0, 160, 0).ToText());
        dict::annoListe.clear();
        dict::curseurListe.clear();
        dict::fonctionListe.clear();
        for (int id = 2; id <= 7; ++id) dict::graphiques.fresh(id);
        vue(1, 0, false, 0);
        calques({1});
    }
    WinGen& g() { return WinGen::instance(); }
    void vue(int zoom, int defilement, bool curseur, int sensibilite)
    {
        g().zoomGraphique.value = zoom;
        g().ScrollBar2.setValue(defilement);
        g().inspecteurPages.CheckBox57.setValue(curseur);
        g().inspecteurPages.SuperSlider17.value = sensibilite;
    }
    void calques(std::initializer_list<int> ids)
    {
        fw::ListBox& l = g().inspecteur.ListBox1;
        l.DeleteAllRows();
        for (int id : ids) l.AddRow(QStringList{QString(), QStringLiteral("calque"), QString::number(id)});
    }
    // Series `i` (row i + 2) shown with that kind, figure and lines, in blue, taking every item.
    dict::Record& serie(int i, int axe, int forme = 0, bool trait = false, QRgb couleur = kBleu)
    {
        dict::Record& r = dict::graphiques.fresh(i + 2);
        r.setValue(3, fw::Color(qRed(couleur), qGreen(couleur), qBlue(couleur)).ToText());
        r.setValue(6, true);
        r.setValue(7, axe);
        r.setValue(8, forme);
        r.setValue(9, trait);
        r.setValue(13, QStringLiteral("tout"));
        return r;
    }
    void curseur(int id, double date, int x = 0, int largeur = 0, const char* couleur = "red", bool interpole = false)
    {
        dict::Record& c = dict::cProprietes.fresh(id);
        c.setValue(2, date);
        c.setValue(3, x);
        c.setValue(4, 0);
        c.setValue(7, largeur);
        c.setValue(8, 0);
        const fw::Color rouge(255, 0, 0), bleu(0, 0, 255);
        c.setValue(9, (QByteArray(couleur) == "red" ? rouge : bleu).ToText());
        c.setValue(11, interpole);
        c.setValue(12, 0);
        dict::curseurListe.push_back(id);
    }
    dict::Record& annotation(int id, double debut, double fin, const char* type, int calque = 1)
    {
        dict::Record& a = dict::aProprietes.fresh(id);
        a.setValue(0, 0);
        for (int k : {4, 5, 6, 7, 13, 14, 16, 18, 29, 30, 44}) a.setValue(k, 0);
        a.setValue(8, debut);
        a.setValue(9, fin);
        a.setValue(10, QString::fromLatin1(type));
        a.setValue(11, fw::Color(255, 0, 0).ToText());
        a.setValue(12, fw::Color(0, 0, 255).ToText());
        a.setValue(24, calque);
        dict::annoListe.push_back(id);
        return a;
    }
    dict::Record& fonction(int id, double debut, double fin, int code, const char* couleur, const char* fond)
    {
        dict::Record& f = dict::fProprietes.fresh(id);
        f.setValue(3, code);
        f.setValue(18, debut);
        f.setValue(19, fin);
        f.setValue(20, 0);
        f.setValue(21, 0);
        f.setValue(27, 0);
        f.setValue(28, QString::fromLatin1(couleur));
        f.setValue(29, QString::fromLatin1(fond));
        f.setValue(30, true);
        dict::fonctionListe.push_back(id);
        return f;
    }
    static QImage rgb(const std::shared_ptr<fw::Picture>& p) { return p->toQImage().convertToFormat(QImage::Format_RGB32); }
    QImage dessin(double largeur = 800, int hauteur = 390) { return rgb(GraphiquesPict::graphique02(largeur, hauteur)); }
    // The smallest rectangle holding every pixel of colour c in the zone (the whole picture by default).
    static QRect boite(const QImage& im, QRgb c, QRect zone = {})
    {
        zone = zone.isNull() ? im.rect() : zone.intersected(im.rect());
        QRect r;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if (im.pixel(x, y) == c) r |= QRect(x, y, 1, 1);
        return r;
    }
    // Above the legend.
    static QRect plot(const QImage& im, QRgb c) { return boite(im, c, QRect(0, 0, im.width(), 330)); }
    static QRect colonne(const QImage& im, QRgb c, int x0, int w) { return boite(im, c, QRect(x0, 0, w, 330)); }
    // Whether some pixel of the zone is c or c blended with white (antialiased text in a pure colour).
    static bool teinte(const QImage& im, QRect zone, QRgb c)
    {
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x) {
                const QRgb p = im.pixel(x, y);
                if (p == kBlanc) continue;
                const int ch[3] = {qRed(p), qGreen(p), qBlue(p)}, cc[3] = {qRed(c), qGreen(c), qBlue(c)};
                int bas = -1;
                bool ok = true;
                for (int k = 0; k < 3 && ok; ++k) {
                    if (cc[k] == 255) ok = ch[k] >= 250;
                    else if (bas < 0) bas = ch[k];
                    else ok = std::abs(ch[k] - bas) <= 4;
                }
                if (ok && bas < 200) return true;
            }
        return false;
    }
};

TEST_F(GraphiqueDeuxAxes, FrameFollowsZoomScrollAndPlayHead)
{
    // No series: the white page, the axes, the border with the 1-pixel pen, nothing else.
    QImage im = dessin();
    EXPECT_EQ(im.pixel(20, 20), kNoir);
    EXPECT_EQ(im.pixel(20, 320), kNoir);
    EXPECT_EQ(im.pixel(780, 320), kNoir);
    EXPECT_EQ(im.pixel(781, 320), kBlanc);
    EXPECT_EQ(im.pixel(0, 200), kGris);
    EXPECT_EQ(im.pixel(1, 200), kBlanc);
    EXPECT_EQ(im.pixel(799, 200), kGris);
    EXPECT_TRUE(boite(im, kBleu).isNull());
    EXPECT_TRUE(boite(im, kVert).isNull()) << "no play head while its option is off";

    // Width 500, zoom 3, scroll 100: offset 1000; the vertical axis stays at 20, the time axis runs off the
    // picture, the border's right side lies outside it; the play head at the end of the sound (x = 1480) at 480.
    vue(3, 100, true, 0);
    app().m.reset();
    im = dessin(500, 390);
    EXPECT_EQ(im.pixel(20, 100), kNoir);
    EXPECT_EQ(im.pixel(499, 320), kNoir);
    EXPECT_EQ(im.pixel(499, 200), kBlanc) << "no right border side";
    EXPECT_TRUE(boite(im, kVert).isNull()) << "no movie: play time 0, off the left of the view";

    ouvrirSon(200.0);
    app().m->Time(200.0);
    im = dessin(500, 390);
    EXPECT_EQ(boite(im, kVert), QRect(480, 20, 2, 300));

    // Print size: the time axis at y = 301, the play head 281 high.
    vue(1, 0, true, 0);
    app().m->Time(0.0);
    im = dessin(495, 371);
    EXPECT_EQ(im.pixel(100, 301), kNoir);
    EXPECT_EQ(boite(im, kVert), QRect(20, 20, 2, 281));
}

TEST_F(GraphiqueDeuxAxes, CursorKindsPlaceTheirValues)
{
    // Dates 0, 50, 100 s: x = 20, 210, 400.
    curseur(1, 0.0, 100, 100, "red", true);
    curseur(2, 50.0, -10, 50, "blue", false);
    curseur(3, 100.0, 300, 0, "red", true);
    struct Cas {
        int axe;
        int y[3];
    };
    for (const Cas c : {Cas{17, {20, 170, 320}},  // largeur 100, 50, 0, inverted
                        Cas{19, {20, 170, 20}},   // colours red, blue, red against 2 colours
                        Cas{21, {20, 320, 20}},   // interpolated on top
                        Cas{15, {120, 20, 320}}}) {  // x -10 plots as 0, on the top margin
        serie(0, c.axe, 2);
        const QImage im = dessin();
        int k = 0;
        for (const int x : {20, 210, 400}) {
            EXPECT_EQ(colonne(im, kBleu, x - 6, 12), QRect(x - 3, c.y[k] - 3, 6, 6))
                << "kind " << c.axe << " point " << k;
            ++k;
        }
    }
    EXPECT_EQ(GraphiquesPict::valeurX[1], 0) << "the rounding writes the clamped value back";
}

TEST_F(GraphiqueDeuxAxes, SensitivityRoundsAndWritesBack)
{
    // M = 1000 at sensitivity 90: a step of 100, so 449 goes to 400 and 451 to 500; at 99 every value is 0 or M.
    curseur(1, 0.0, 449);
    curseur(2, 50.0, 451);
    curseur(3, 100.0, 1000);
    serie(0, 15, 0, true);
    vue(1, 0, false, 90);
    dessin();
    EXPECT_EQ(GraphiquesPict::valeurX[0], 400);
    EXPECT_EQ(GraphiquesPict::valeurX[1], 500);
    vue(1, 0, false, 99);
    dessin();
    EXPECT_EQ(GraphiquesPict::valeurX[1], 0) << "451 of 1000 rounds down";
    EXPECT_EQ(GraphiquesPict::valeurX[2], 1000);
}

TEST_F(GraphiqueDeuxAxes, LinesJoinPointsAndBreakAtAMissingValue)
{
    // Fill colours (kind 4): rectangle, image (no fill), text; with lines on, neither line is drawn.
    annotation(1, 0.0, 1.0, "rectangle");
    annotation(2, 50.0, 51.0, "image");
    annotation(3, 100.0, 101.0, "texte");
    serie(0, 4, 1, true);
    QImage im = dessin();
    EXPECT_EQ(colonne(im, kBleu, 0, 100), QRect(15, 15, 10, 10));
    EXPECT_EQ(colonne(im, kBleu, 300, 200), QRect(395, 15, 10, 10));
    EXPECT_FALSE(teinte(im, QRect(30, 0, 360, 330), kBleu)) << "no line across the image";

    // Kind 14 (type levels): texte on the bottom edge, rectangle at 20 + 8H/9, joined; image at 20 + 3H/9.
    serie(0, 14, 0, true);
    im = dessin();
    EXPECT_EQ(plot(im, kBleu), QRect(20, 120, 382, 202)) << "from the rectangle (20, 286) over the image (210, "
                                                                   "120) to the text (400, 320)";
    EXPECT_EQ(im.pixel(210, 120), kBleu);

    // The first point never draws a line; with lines off no point does.
    serie(0, 14, 0, false);
    EXPECT_TRUE(plot(dessin(), kBleu).isNull());
}

TEST_F(GraphiqueDeuxAxes, AnnotationPropertiesPlotOnlyTheTypesThatHaveThem)
{
    // A rectangle (rounding 6, border 2) at 0 s, a text (size index 17) at 50 s, a line (arrows 3 and 2, style 4,
    // border 4) at 100 s. The inverted kinds put each series' largest value on the top margin.
    dict::Record& r = annotation(1, 0.0, 1.0, "rectangle");
    r.setValue(14, 6);
    r.setValue(13, 2);
    annotation(2, 50.0, 51.0, "texte").setValue(18, 17);
    dict::Record& l = annotation(3, 100.0, 101.0, "ligne");
    l.setValue(29, 3);
    l.setValue(30, 2);
    l.setValue(44, 4);
    l.setValue(13, 4);
    for (const auto& [axe, x] : {std::pair{9, 20}, {10, 210}, {11, 400}, {12, 400}, {13, 400}}) {
        serie(0, axe, 2, true);
        EXPECT_EQ(plot(dessin(), kBleu), QRect(x - 3, 17, 6, 6)) << axe;
    }
    // Border sizes: the text has none; the rectangle's 2 of 4 half way down.
    serie(0, 8, 2, true);
    const QImage im = dessin();
    EXPECT_EQ(colonne(im, kBleu, 0, 100), QRect(17, 167, 6, 6));
    EXPECT_TRUE(colonne(im, kBleu, 100, 200).isNull()) << "no line across the text";
    EXPECT_EQ(colonne(im, kBleu, 300, 200), QRect(397, 17, 6, 6));
}

TEST_F(GraphiqueDeuxAxes, DurationsAndFunctionColours)
{
    // Kind 7: durations 4.2 and 2.5 s give M = 5: y = 20 + 0.16 H and 20 + 0.5 H = 170; 5 - 4.2 is a hair
    // below 0.8 in doubles, so the first point's y truncates to 67.
    annotation(1, 0.0, 4.2, "rectangle");
    annotation(2, 100.0, 102.5, "oval");
    serie(0, 7, 2);
    QImage im = dessin();
    EXPECT_EQ(colonne(im, kBleu, 0, 100), QRect(17, 64, 6, 6));
    EXPECT_EQ(colonne(im, kBleu, 300, 200), QRect(397, 167, 6, 6));

    // Functions coloured A, A, B on backgrounds C: the list A, C, B; kind 25 at 20, 20, 220; kind 26 (index 1
    // against M = 2) at 170 three times.
    const QString A = fw::Color(1, 1, 1).ToText(), B = fw::Color(2, 2, 2).ToText(), C = fw::Color(3, 3, 3).ToText();
    fonction(1, 0.0, 2.0, 4, qPrintable(A), qPrintable(C));
    fonction(2, 50.0, 52.0, 4, qPrintable(A), qPrintable(C));
    fonction(3, 100.0, 110.0, 4, qPrintable(B), qPrintable(C));
    for (const auto& [axe, y] : {std::pair{25, std::array{20, 20, 220}}, std::pair{26, std::array{170, 170, 170}},
                                 std::pair{27, std::array{260, 260, 20}}}) {
        serie(0, axe, 2);
        im = dessin();
        int k = 0;
        for (const int x : {20, 210, 400}) {
            EXPECT_EQ(colonne(im, kBleu, x - 6, 12), QRect(x - 3, y[k] - 3, 6, 6))
                << "kind " << axe << " point " << k;
            ++k;
        }
    }
}

TEST_F(GraphiqueDeuxAxes, FiguresAndTheScrolledPoint)
{
    // One cursor at 50 s with interpolation: the point (210, 20); at 100 s without: (400, 320).
    curseur(1, 50.0, 0, 0, "red", true);
    struct Cas {
        int forme;
        QRect r;
    };
    for (const Cas c : {Cas{1, {205, 15, 10, 10}}, Cas{2, {207, 17, 6, 6}}, Cas{3, {209, 19, 3, 3}},
                        Cas{10, {205, 19, 10, 3}}, Cas{11, {209, 15, 3, 10}}, Cas{12, {206, 20, 8, 300}},
                        Cas{0, {}}, Cas{13, {}}, Cas{-1, {}}}) {
        serie(0, 21, c.forme);
        EXPECT_EQ(plot(dessin(), kBleu), c.r) << c.forme;
    }
    // Discs and triangles within their boxes, over the point.
    for (const Cas c : {Cas{4, {205, 15, 10, 10}}, Cas{7, {205, 15, 11, 11}}, Cas{9, {208, 18, 5, 5}}}) {
        serie(0, 21, c.forme);
        const QRect b = plot(dessin(), kBleu);
        EXPECT_TRUE(c.r.contains(b) && b.contains(210, 20)) << c.forme;
    }
    // A point on the bottom edge: the bar is flat, 8 by 2 from y = 319.
    dict::curseurListe.clear();
    curseur(1, 50.0);
    serie(0, 21, 12);
    EXPECT_EQ(plot(dessin(), kBleu), QRect(206, 319, 8, 2));

    // Zoom 2, scroll 50 on 600 wide: offset 300; point x = 20 + 50 * 1160 / 200 = 310, drawn at 10.
    vue(2, 50, false, 0);
    serie(0, 21, 2);
    EXPECT_EQ(plot(dessin(600, 390), kBleu), QRect(7, 317, 6, 6));
}

TEST_F(GraphiqueDeuxAxes, LegendSlotsAndItemFilter)
{
    // Series of index 2 and 4 shown: the first two rows of the first column; a kind of 28 keeps its slot.
    serie(2, 7, 0, false, kBleu);
    serie(3, 28, 0, false, kRouge);
    serie(4, 15, 0, false, kRouge);
    serie(5, 0, 0, false, qRgb(0, 255, 0));
    QImage im = dessin(800, 400);
    EXPECT_TRUE(teinte(im, QRect(20, 350, 120, 13), kBleu)) << "baseline 362";
    EXPECT_FALSE(teinte(im, QRect(20, 364, 200, 13), kRouge)) << "no text for kind 28";
    EXPECT_TRUE(teinte(im, QRect(20, 378, 120, 13), kRouge)) << "baseline 390";
    EXPECT_TRUE(teinte(im, QRect(320, 350, 120, 13), qRgb(0, 255, 0))) << "fourth slot: baseline 362 at 320";
    EXPECT_EQ(im.pixel(0, 200), qRgb(150, 150, 150));
    EXPECT_EQ(im.pixel(1, 200), qRgb(150, 150, 150)) << "the border takes the series' 2-pixel pen";

    // Layers 1 and 3 listed: "tout" gathers both; "3" only layer 3; "" nothing.
    for (int i = 2; i <= 7; ++i) dict::graphiques.fresh(i);
    calques({1, 3});
    annotation(1, 0.0, 1.0, "rectangle", 1);
    annotation(2, 100.0, 101.0, "rectangle", 3);
    dict::Record& r = serie(0, 0, 2);
    dessin();
    EXPECT_EQ(GraphiquesPict::calque, (QStringList{"1", "3"}));
    EXPECT_EQ(GraphiquesPict::numValeur, 2);
    r.setValue(13, QStringLiteral("3"));
    im = dessin();
    EXPECT_EQ(GraphiquesPict::numValeur, 1);
    EXPECT_EQ(plot(im, kBleu), QRect(397, 17, 6, 6));
    r.setValue(13, QString());
    dessin();
    EXPECT_EQ(GraphiquesPict::numValeur, 0);
}

}  // namespace
