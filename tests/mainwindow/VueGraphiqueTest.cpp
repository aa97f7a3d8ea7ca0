// The chart view's zoom and scroll: a zoom above 1 enables the scroll bar with page step 111 - zoom and keeps its
// value; zoom 1 scrolls back to 0 and disables it. The pointer over the canvas.

#include "app/MenuFixture.h"

#include "charts/GraphiquesPict.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/media/Movie.h"

#include <gtest/gtest.h>

namespace {

class VueGraphique : public orvtest::MenuProjetTest {};

TEST_F(VueGraphique, TheZoomEnablesTheScrollBarWithItsPageStepAndZoomOneResetsIt)
{
    WinGen& w = WinGen::instance();
    fw::ScrollBar& s = w.ScrollBar2;
    ASSERT_EQ(w.zoomGraphique.value, 1);
    EXPECT_FALSE(s.Enabled());
    EXPECT_EQ(s.PageStep(), 110);
    EXPECT_EQ(s.Value(), 0);

    w.zoomGraphique.SetValue(2);
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.PageStep(), 109);
    s.setValue(40);

    struct Cas {
        int zoom, pageStep;
    };
    for (const Cas c : {Cas{10, 101}, Cas{5, 106}, Cas{2, 109}}) {
        w.zoomGraphique.SetValue(c.zoom);
        EXPECT_TRUE(s.Enabled()) << c.zoom;
        EXPECT_EQ(s.PageStep(), c.pageStep) << c.zoom;
        EXPECT_EQ(s.Value(), 40) << "the share scrolled stays at zoom " << c.zoom;
    }

    w.zoomGraphique.SetValue(1);
    EXPECT_FALSE(s.Enabled());
    EXPECT_EQ(s.Value(), 0);
    // Zooming in again starts from the left.
    w.zoomGraphique.SetValue(3);
    EXPECT_TRUE(s.Enabled());
    EXPECT_EQ(s.PageStep(), 108);
    EXPECT_EQ(s.Value(), 0);
}

// The pointer over the canvas: a press on a time chart seeks to the time under it (zoom, scroll and the formal
// diagram's margins counted) and shows the chart page; over the time charts the status label reads that time,
// over the cursor interval chart the point under the pointer is found for its label.
class PointeurGraphique : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        qputenv("ORV_NO_AUDIO", "1");
        MenuProjetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ouvrirSon(100.0));
        WinGen& w = WinGen::instance();
        w.cGraphique.setBounds(w.cGraphique.Left(), w.cGraphique.Top(), 540, 470);
    }
    void TearDown() override
    {
        GraphiquesPict::position = -1;
        GraphiquesPict::valeurs.clear();
        MenuProjetTest::TearDown();
    }
    static WinGen& w() { return WinGen::instance(); }
    static void choisir(int n) { w().inspecteurPages.PopupMenu9.setListIndex(n); }
    static QString lu() { return w().palette.coordonnees.Text(); }
};

TEST_F(PointeurGraphique, APressOnATimeChartSeeksToTheTimeUnderThePointer)
{
    struct Cas {
        int chart, zoom, defilement, x;
        double t;
    };
    // W = 540: DW = 540 x zoom, O = S x (DW - W) / 100; t = (x + O - 20) x 100 / (DW - 40), the formal
    // diagram (80 and 20) t = (x + O - 80) x 100 / (DW - 100).
    for (const Cas c : {Cas{2, 1, 0, 20, 0}, Cas{3, 1, 0, 520, 100}, Cas{6, 1, 0, 270, 50}, Cas{5, 1, 0, 145, 25},
                        Cas{4, 1, 0, 80, 0}, Cas{4, 1, 0, 300, 50}, Cas{3, 2, 50, 270, 50}, Cas{6, 10, 100, 520, 100},
                        Cas{2, 1, 0, 5, 0}, Cas{4, 1, 0, 535, 100}}) {
        SCOPED_TRACE(testing::Message() << "chart " << c.chart << " zoom " << c.zoom << " x " << c.x);
        choisir(c.chart);
        w().zoomGraphique.SetValue(c.zoom);
        w().ScrollBar2.setValue(c.defilement);
        app().m->Time(33.0);
        w().inspecteur.PagePanel1.setValue(0);
        EXPECT_FALSE(w().cGraphique_MouseDown(c.x, 100));
        EXPECT_NEAR(app().m->Time(), c.t, 0.01);
        EXPECT_EQ(w().palette.StaticText1.Text(), WinGen::Affcompteur(app().m->Time()));
        EXPECT_EQ(w().inspecteur.PagePanel1.Value(), 17);
    }
    // No chart, or the cursor intervals: nothing moves.
    for (int n : {0, 1}) {
        choisir(n);
        app().m->Time(33.0);
        w().inspecteur.PagePanel1.setValue(0);
        EXPECT_FALSE(w().cGraphique_MouseDown(270, 100));
        EXPECT_NEAR(app().m->Time(), 33.0, 0.01) << n;
        EXPECT_EQ(w().inspecteur.PagePanel1.Value(), 0) << n;
    }
}

TEST_F(PointeurGraphique, TheStatusLabelReadsTheTimeUnderThePointerOverTheTimeCharts)
{
    choisir(2);
    w().cGraphique_MouseMove(270, 100);
    EXPECT_EQ(lu(), "Graphique : 00:50:00");
    // Near the edges the last text stays.
    for (int x : {20, 500}) {
        w().cGraphique_MouseMove(x, 100);
        EXPECT_EQ(lu(), "Graphique : 00:50:00") << x;
    }
    choisir(4);
    w().cGraphique_MouseMove(300, 100);
    EXPECT_EQ(lu(), "Graphique : 00:50:00");
    w().cGraphique_MouseMove(190, 100);
    EXPECT_EQ(lu(), "Graphique : 00:25:00");
    w().cGraphique_MouseExit();
    EXPECT_EQ(lu(), "");
    for (int n : {1, 5}) {
        choisir(3);
        w().cGraphique_MouseMove(270, 100);
        ASSERT_FALSE(lu().isEmpty());
        choisir(n);
        w().cGraphique_MouseMove(270, 100);
        EXPECT_EQ(lu(), "") << n;
    }
    choisir(0);
    w().palette.coordonnees.setText(QStringLiteral("x"));
    w().cGraphique_MouseMove(270, 100);
    EXPECT_EQ(lu(), "x");
}

TEST_F(PointeurGraphique, OverTheCursorIntervalsThePointerFindsThePointDrawnThere)
{
    int id = 700;
    for (double d : {0.0, 10.0, 40.0, 55.0}) {
        dict::Record r;
        r.setValue(2, d);
        dict::cProprietes.set(id, r);
        dict::curseurListe.push_back(id++);
    }
    choisir(1);
    w().zoomGraphique.SetValue(2);
    w().ScrollBar2.setValue(50);
    app().m->Time(99);
    GraphiquesPict::graphique01(540, 470);
    // DW = 1080, O = 270: the points at drawing x 20, 540 and 1060.
    ASSERT_EQ(GraphiquesPict::valeurs.size(), 3u);
    const int y1 = int(GraphiquesPict::valeurs[1][1]);
    w().cGraphique_MouseMove(540 - 270 + 4, y1 - 4);
    EXPECT_EQ(GraphiquesPict::position, 1);
    w().cGraphique_MouseMove(540 - 270 + 5, y1);
    EXPECT_EQ(GraphiquesPict::position, -1);
    w().cGraphique_MouseMove(1060 - 270, int(GraphiquesPict::valeurs[2][1]));
    EXPECT_EQ(GraphiquesPict::position, 2);
    // Leaving keeps the point; with no cursor the search is skipped.
    w().cGraphique_MouseExit();
    EXPECT_EQ(GraphiquesPict::position, 2);
    dict::curseurListe.clear();
    w().cGraphique_MouseMove(0, 0);
    EXPECT_EQ(GraphiquesPict::position, 2);
}

}  // namespace
