// The cursor interval chart on a 500 x 240 picture of a 100 s sound with cursor positions created at 0, 10, 40
// and 55 s: one point per interval in time order, spread by index, at a height proportional to its length;
// the interval that begins at the next cursor position to come in the play-head colour and scrolled into view;
// aligned positions left out; the point under the pointer labelled; and the points left for the pointer.

#include "app/MenuFixture.h"

#include "app/App.h"
#include "charts/GraphiquesPict.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/shapes/StringShape.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QRgb kBlanc = qRgb(255, 255, 255), kNoir = qRgb(0, 0, 0), kCourbe = qRgb(0, 0, 200),
           kLecture = qRgb(200, 0, 0);

class GraphiqueIntervalles : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        qputenv("ORV_NO_AUDIO", "1");
        MenuProjetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ouvrirSon(100.0));
        app().preferences.set(1, fw::Color(200, 0, 0).ToText());
        g().inspecteurPages.SmartColorWell7.setColor(fw::Color(0, 0, 200));
        GraphiquesPict::position = -1;
        curseurs({0, 10, 40, 55});
        lecture(99);  // past every start: no current point
    }
    void TearDown() override
    {
        GraphiquesPict::position = -1;
        GraphiquesPict::valeurs.clear();
        GraphiquesPict::valeursMax = 0;
        MenuProjetTest::TearDown();
    }
    static WinGen& g() { return WinGen::instance(); }

    // The cursor positions, listed in this order, the ones in `alignes` flagged aligned.
    static void curseurs(const std::vector<double>& dates, const std::vector<int>& alignes = {})
    {
        for (int id : dict::curseurListe) dict::cProprietes.remove(id);
        dict::curseurListe.clear();
        int id = 500;
        for (double d : dates) {
            dict::Record r;
            r.setValue(1, id);
            r.setValue(2, d);
            r.setValue(13, std::find(alignes.begin(), alignes.end(), int(dict::curseurListe.size())) != alignes.end());
            dict::cProprietes.set(id, r);
            dict::curseurListe.push_back(id++);
        }
    }
    static void lecture(double t) { app().m->Time(t); }
    static void vue(int zoom, int defilement)
    {
        g().zoomGraphique.value = zoom;
        g().ScrollBar2.setValue(defilement);
    }
    static QImage dessin(int w = 500, int h = 240)
    {
        return GraphiquesPict::graphique01(w, h)->toQImage().convertToFormat(QImage::Format_RGB32);
    }
    static double champ(int point, int f) { return GraphiquesPict::valeurs.at(std::size_t(point))[std::size_t(f)]; }
};

TEST_F(GraphiqueIntervalles, PointsStandByIndexAtHeightsOfTheirIntervalsJoinedByLines)
{
    const QImage im = dessin();
    ASSERT_EQ(GraphiquesPict::valeurs.size(), 3u);
    EXPECT_EQ(GraphiquesPict::valeursMax, 2);
    const double x[] = {20, 250, 480}, y[] = {153, 20, 120}, v[] = {10, 30, 15};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(champ(i, 0), x[i]) << i;
        EXPECT_EQ(champ(i, 1), y[i]) << i;
        EXPECT_EQ(champ(i, 3), v[i]) << i;
        EXPECT_EQ(im.pixel(int(x[i]) + 1, int(y[i])), kCourbe) << "dot " << i;
    }
    // The axes in picture coordinates, the line between the dots, white elsewhere, the border.
    EXPECT_EQ(im.pixel(20, 100), kNoir);
    EXPECT_EQ(im.pixel(300, 220), kNoir);
    EXPECT_EQ(im.pixel(365, 70), kCourbe) << "line from the second point to the third";
    EXPECT_EQ(im.pixel(365, 150), kBlanc);
    EXPECT_EQ(im.pixel(0, 0), qRgb(150, 150, 150));
    EXPECT_EQ(im.pixel(499, 239), qRgb(150, 150, 150));

    // The sensitivity rounds to steps of vmax / (100 - level).
    g().inspecteurPages.SuperSlider17.value = 90;
    const QImage arrondi = dessin();
    EXPECT_EQ(champ(0, 3), 9);
    EXPECT_EQ(champ(0, 1), 160);
    EXPECT_EQ(champ(2, 3), 15);
    EXPECT_EQ(arrondi.pixel(21, 160), kCourbe);
    EXPECT_EQ(arrondi.pixel(21, 153), kBlanc);
}

TEST_F(GraphiqueIntervalles, WhichPositionsGetPointsAndWhatTheyAreWorth)
{
    struct Cas {
        const char* quoi;
        std::vector<double> dates;
        std::vector<double> x, v;
    };
    const Cas cas[] = {
        {"created out of time order", {0, 40, 55, 10}, {20, 250, 480}, {10, 15, 45}},
        {"two positions", {0, 10}, {20}, {10}},
        {"equal starts", {0, 0, 30, 60}, {20, 250, 480}, {30, 30, 30}},
        {"the other of two latest starts runs to the end", {0, 50, 50}, {20, 480}, {50, 50}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        curseurs(c.dates);
        dessin();
        ASSERT_EQ(GraphiquesPict::valeurs.size(), c.x.size());
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_EQ(champ(int(i), 0), c.x[i]) << i;
            EXPECT_EQ(champ(int(i), 3), c.v[i]) << i;
        }
    }
    EXPECT_EQ(champ(0, 1), 20) << "a point of the largest value at the top";
}

TEST_F(GraphiqueIntervalles, NoPositionShowsThePlaceholderAndOneOnlyTheAxes)
{
    curseurs({});
    GraphiquesPict::valeurs.assign(2, {1, 1, 1, 1});
    QImage im = dessin();
    int peints = 0;
    for (int y = 1; y < 239; ++y)
        for (int x = 1; x < 499; ++x) peints += im.pixel(x, y) != kBlanc;
    EXPECT_GT(peints, 1000) << "placeholder";
    EXPECT_EQ(GraphiquesPict::valeurs.size(), 2u) << "left as it was";

    curseurs({10});
    im = dessin();
    EXPECT_TRUE(GraphiquesPict::valeurs.empty());
    EXPECT_EQ(im.pixel(20, 100), kNoir);
    EXPECT_EQ(im.pixel(250, 120), kBlanc);

    // Every position starting at the end of the sound: nothing longer than 0, the points lie on the axis.
    curseurs({100, 100, 100});
    im = dessin();
    EXPECT_EQ(champ(0, 1), 220);
    EXPECT_EQ(champ(0, 3), 0);
    EXPECT_EQ(im.pixel(21, 220), kCourbe);
}

TEST_F(GraphiqueIntervalles, TheIntervalStartingAtTheNextPositionToComeIsMarked)
{
    struct Cas {
        double tp;
        int courant;  // -1: none
    };
    const int xs[] = {20, 250, 480}, ys[] = {153, 20, 120};
    for (const Cas c : {Cas{12, 2}, Cas{5, 1}, Cas{0, 1}, Cas{40, -1}, Cas{50, -1}}) {
        SCOPED_TRACE(c.tp);
        lecture(c.tp);
        const QImage im = dessin();
        for (int i = 0; i < 3; ++i) {
            // A 10 x 10 dot reaches 4 pixels right of the point, a 6 x 6 one 2.
            EXPECT_EQ(im.pixel(xs[i], ys[i]), i == c.courant ? kLecture : kCourbe) << i;
            EXPECT_EQ(im.pixel(xs[i] + 4, ys[i] + 1) == kLecture, i == c.courant) << i;
        }
    }
    // The marked dot is exactly the 10 x 10 oval in the box at (475, 115).
    lecture(12);
    const QImage im = dessin();
    fw::Picture ovale(500, 240);
    ovale.Graphics().ForeColor = fw::Color(255, 255, 255);
    ovale.Graphics().FillRect(0, 0, 500, 240);
    ovale.Graphics().ForeColor = fw::Color(200, 0, 0);
    ovale.Graphics().FillOval(475, 115, 10, 10);
    const QImage voulu = ovale.toQImage().convertToFormat(QImage::Format_RGB32);
    int marques = 0;
    for (int y = 105; y < 135; ++y)
        for (int x = 465; x < 495; ++x) {
            EXPECT_EQ(im.pixel(x, y) == kLecture, voulu.pixel(x, y) == kLecture) << x << "," << y;
            marques += im.pixel(x, y) == kLecture;
        }
    EXPECT_GT(marques, 60);

    // Before the earliest start nothing is marked.
    curseurs({2, 10, 40, 55});
    lecture(1);
    const QImage avant = dessin();
    marques = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 500; ++x) marques += avant.pixel(x, y) == kLecture;
    EXPECT_EQ(marques, 0);
    EXPECT_EQ(g().ScrollBar2.Value(), 0);
}

TEST_F(GraphiqueIntervalles, TheMarkedPointIsScrolledIntoViewOneViewAtATime)
{
    vue(2, 0);
    lecture(12);
    dessin();
    EXPECT_EQ(champ(2, 0), 980);
    EXPECT_EQ(g().ScrollBar2.Value(), 50);
    const QImage im = dessin();
    EXPECT_EQ(g().ScrollBar2.Value(), 100);
    EXPECT_EQ(im.pixel(500 - 250 + 1, 20), kCourbe) << "the middle point at its x less the offset";
    const QImage fin = dessin();
    EXPECT_EQ(g().ScrollBar2.Value(), 100);
    EXPECT_EQ(fin.pixel(480, 120), kLecture);
    EXPECT_EQ(fin.pixel(20, 100), kNoir) << "the axes stay put";

    // Printing's size moves the view too, and leaves its own points for the pointer.
    vue(2, 0);
    GraphiquesPict::graphique01(1024, 768);
    EXPECT_EQ(g().ScrollBar2.Value(), 50);
    EXPECT_EQ(champ(2, 0), 2028);
}

TEST_F(GraphiqueIntervalles, AlignedPositionsAreLeftOutAndTheirSlotStaysEmpty)
{
    curseurs({0, 10, 40, 55}, {1});
    QImage im = dessin();
    EXPECT_TRUE(std::isnan(champ(1, 0)));
    EXPECT_EQ(GraphiquesPict::valeursMax, 2);
    EXPECT_EQ(im.pixel(251, 20), kBlanc);
    // The line from (20, 153) to (480, 120) crosses the empty slot.
    EXPECT_TRUE(im.pixel(250, 136) == kCourbe || im.pixel(250, 137) == kCourbe);

    curseurs({0, 10, 40, 55}, {0});
    im = dessin();
    EXPECT_EQ(im.pixel(22, 153), kBlanc);
    EXPECT_EQ(im.pixel(251, 20), kCourbe);
    EXPECT_EQ(im.pixel(100, 120), kBlanc) << "no line before the first drawn point";

    // With every point aligned nothing is stored and the last drawing's index stays.
    curseurs({0, 10, 40, 55}, {0, 1, 2});
    dessin();
    EXPECT_EQ(GraphiquesPict::valeursMax, 2);
    EXPECT_EQ(GraphiquesPict::pointSous(20, 153), -1);
}

TEST_F(GraphiqueIntervalles, ThePointUnderThePointerIsLabelledWithItsNumberAndLength)
{
    // What the label should be: the chart without one, the text drawn over it at its placing point.
    const auto attendu = [](const QString& texte, int x, int y) {
        GraphiquesPict::position = -1;
        auto p = GraphiquesPict::graphique01(500, 240);
        fw::StringShape s(texte);
        s.TextFont = QStringLiteral("Arial");
        s.TextSize = 12;
        s.Bold = true;
        p->Graphics().DrawObject(s, x, y);
        p->Graphics().ForeColor = fw::Color(150, 150, 150);
        p->Graphics().DrawRect(0, 0, 500, 240);
        return p->toQImage().convertToFormat(QImage::Format_RGB32);
    };
    struct Cas {
        int position;
        QString texte;
        int x, y;
        std::vector<int> alignes;
    };
    for (const Cas& c : {Cas{1, "2-00:30:00", 250, 12, {}}, Cas{0, "1-00:10:00", 32, 145, {}},
                         Cas{2, "3-00:15:00", 468, 112, {}}, Cas{1, "2-00:30:00", 250, 12, {1}}}) {
        SCOPED_TRACE(c.texte.toStdString());
        curseurs({0, 10, 40, 55}, c.alignes);
        const QImage voulu = attendu(c.texte, c.x, c.y), decale = attendu(c.texte, c.x + 3, c.y);
        GraphiquesPict::position = c.position;
        const QImage im = dessin();
        EXPECT_EQ(im, voulu);
        EXPECT_NE(im, decale);
    }
    GraphiquesPict::position = 7;  // no such point: no label
    const QImage sans = dessin();
    GraphiquesPict::position = -1;
    EXPECT_EQ(sans, dessin());
}

TEST_F(GraphiqueIntervalles, ThePointerFindsTheLowestPointWithinFivePixels)
{
    GraphiquesPict::valeurs = {{100, 50, 0, 1}, {103, 52, 0, 2}, {300, 50, 0, 3}};
    GraphiquesPict::valeursMax = 2;
    struct Cas {
        double x, y;
        int point;
    };
    for (const Cas c : {Cas{101, 51, 0}, Cas{107, 52, 1}, Cas{104.9, 50, 0}, Cas{105, 47.5, 1}, Cas{105, 45.1, -1}, Cas{200, 50, -1},
                        Cas{300, 55, -1}, Cas{295.5, 46, 2}})
        EXPECT_EQ(GraphiquesPict::pointSous(c.x, c.y), c.point) << c.x << "," << c.y;
    // An index beyond the columns (left by an earlier drawing) reads no further than they go.
    GraphiquesPict::valeursMax = 40;
    EXPECT_EQ(GraphiquesPict::pointSous(300, 50), 2);
    GraphiquesPict::valeursMax = 1;
    EXPECT_EQ(GraphiquesPict::pointSous(300, 50), -1);
}

TEST(ArrondiGraphique, StepsOfTheLargestValueKeptWithinRange)
{
    struct Cas {
        double v;
        int s;
        double m, attendu;
    };
    for (const Cas c : {Cas{10, 90, 30, 9}, Cas{10, 0, 30, 10}, Cas{-2, 0, 30, 0}, Cas{31, 0, 30, 30},
                        Cas{4.5, 97, 9, 6}, Cas{4.4, 97, 9, 3}, Cas{29, 99, 30, 30}, Cas{5, 50, 0, 0}})
        EXPECT_DOUBLE_EQ(GraphiquesPict::arrondi(c.v, c.s, c.m), c.attendu) << c.v << " " << c.s << " " << c.m;
}

}  // namespace
