// The frame of the analysis charts: the chart view's zoom and scroll made a drawing width and an offset, the
// time axis with its margins, the play-head bar where the play position lies and only while "Affichage du
// curseur" is ticked, the scrolling that keeps the play head in view, the grey border.

#include "app/MenuFixture.h"

#include "app/App.h"
#include "charts/CadreGraphique.h"
#include "mainwindow/WinGen.h"

#include "framework/graphics/Picture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class CadreGraphique : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        MenuProjetTest::SetUp();
        app().dureeMax = 100.0;
        app().preferences.set(1, fw::Color(200, 0, 0).ToText());
    }
    WinGen& g() { return WinGen::instance(); }
    void vue(int zoom, int defilement)
    {
        g().zoomGraphique.value = zoom;
        g().ScrollBar2.setValue(defilement);
    }
};

TEST_F(CadreGraphique, ZoomAndScrollGiveTheDrawingWidthOffsetAndAxis)
{
    struct Cas {
        int Z, S;
        double DW, O;
    };
    for (const Cas& c : {Cas{1, 60, 500, 0}, Cas{2, 0, 1000, 0}, Cas{2, 50, 1000, 250}, Cas{10, 100, 5000, 4500}}) {
        vue(c.Z, c.S);
        GraphiquesPict::Cadre f = GraphiquesPict::ouvrir(500, 300, false);
        EXPECT_DOUBLE_EQ(f.DW, c.DW) << c.Z << "/" << c.S;
        EXPECT_DOUBLE_EQ(f.O, c.O) << c.Z << "/" << c.S;
        EXPECT_DOUBLE_EQ(f.x(0), 20);
        // The end of the sound on the right margin of the drawing; at full scroll, of the picture.
        EXPECT_DOUBLE_EQ(f.x(100) - f.O, c.S == 100 || c.Z == 1 ? 480 : c.DW - 20 - c.O);
        EXPECT_DOUBLE_EQ(f.x(0, 80, 20), 80);
        EXPECT_EQ(f.picture->Width(), 500);
    }
    // The cursor intervals' drawing width is a whole product; a chart without zoom stays W wide.
    vue(3, 0);
    EXPECT_DOUBLE_EQ(GraphiquesPict::ouvrir(100.6, 50, true).DW, 300);
    EXPECT_DOUBLE_EQ(GraphiquesPict::ouvrir(100.6, 50, false, false).DW, 100.6);
}

TEST_F(CadreGraphique, ThePlayHeadBarFollowsThePositionWhileTheBoxIsTicked)
{
    vue(1, 0);
    GraphiquesPict::Cadre f = GraphiquesPict::ouvrir(540, 470, false);
    f.tp = 50;  // x = 20 + 50 × 500 / 100 = 270
    g().inspecteurPages.CheckBox57.setValue(true);
    GraphiquesPict::barreLecture(f, 470 - 50);
    QImage im = GraphiquesPict::fermer(f)->toQImage().convertToFormat(QImage::Format_RGB32);
    for (int y : {20, 439}) {
        EXPECT_EQ(im.pixel(270, y), qRgb(200, 0, 0)) << y;
        EXPECT_EQ(im.pixel(271, y), qRgb(200, 0, 0)) << y;
    }
    EXPECT_EQ(im.pixel(270, 19), qRgb(255, 255, 255));
    EXPECT_EQ(im.pixel(270, 440), qRgb(255, 255, 255));
    EXPECT_EQ(im.pixel(272, 100), qRgb(255, 255, 255));
    EXPECT_EQ(im.pixel(0, 0), qRgb(150, 150, 150));
    EXPECT_EQ(im.pixel(539, 469), qRgb(150, 150, 150));

    g().inspecteurPages.CheckBox57.setValue(false);
    GraphiquesPict::Cadre sans = GraphiquesPict::ouvrir(540, 470, false);
    sans.tp = 50;
    GraphiquesPict::barreLecture(sans, 420);
    EXPECT_EQ(GraphiquesPict::fermer(sans)->toQImage().convertToFormat(QImage::Format_RGB32).pixel(270, 100),
              qRgb(255, 255, 255));
}

TEST_F(CadreGraphique, FollowScrollingMovesOneViewAndStaysInRange)
{
    vue(2, 0);
    GraphiquesPict::Cadre f = GraphiquesPict::ouvrir(500, 300, false);
    GraphiquesPict::suivreLecture(f, 490);
    EXPECT_EQ(g().ScrollBar2.Value(), 50);
    GraphiquesPict::suivreLecture(GraphiquesPict::ouvrir(500, 300, false), 10);
    EXPECT_EQ(g().ScrollBar2.Value(), 0);
    GraphiquesPict::suivreLecture(GraphiquesPict::ouvrir(500, 300, false), 10);
    EXPECT_EQ(g().ScrollBar2.Value(), 0);  // not below 0
    vue(2, 80);
    GraphiquesPict::suivreLecture(GraphiquesPict::ouvrir(500, 300, false), 490);
    EXPECT_EQ(g().ScrollBar2.Value(), 100);  // not above 100
    GraphiquesPict::suivreLecture(GraphiquesPict::ouvrir(500, 300, false), 250);
    EXPECT_EQ(g().ScrollBar2.Value(), 100);
}

}  // namespace
