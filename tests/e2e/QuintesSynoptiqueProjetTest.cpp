// The key and synoptic charts of an opened project, end to end: the View menu's chart command shows the chart
// view; the circle of fifths shows the key of the play time, and the key labelling an annotation of the second
// slide once a click on the time line's ruler seeks into it, the bare circle past both; the synoptic view shows
// every annotation as a bar in its colour, moves the bars into rows when the layout is the kind, and hides them
// at no opacity.

#include "AnalyseFixture.h"

#include "app/MenuWinGen.h"
#include "controls/Images.h"
#include "mainwindow/scenario/PeintreScenario.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Menu.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

using QuintesSynoptiqueProjet = orvtest::ProgrammeTest;

bool proche(QRgb a, QRgb b) { return orvtest::procheRgb(a, b, 12); }

QImage canevas() { return orvtest::vueDe(WinGen::instance().cGraphique).convertToFormat(QImage::Format_RGB32); }

// Whether the chart canvas shows circle picture n at the key pictures' place (sampled, inside the border).
bool montreCercle(int n)
{
    const QImage vue = canevas();
    WinGen& g = WinGen::instance();
    const int W = g.cGraphique.Width(), H = g.cGraphique.Height();
    if (vue.size() != QSize(W, H)) return false;
    const QImage modele =
        images::picture(QStringLiteral("cycle%1").arg(n))->composite().convertToFormat(QImage::Format_RGB32);
    const int x0 = (W - 401) / 2, y0 = (H - 410) / 2;
    int vus = 0;
    for (int y = 0; y < modele.height(); y += 4)
        for (int x = 0; x < modele.width(); x += 4) {
            if (x0 + x < 1 || y0 + y < 1 || x0 + x >= W - 1 || y0 + y >= H - 1) continue;
            if (!proche(vue.pixel(x0 + x, y0 + y), modele.pixel(x, y))) return false;
            ++vus;
        }
    return vus > 1000;
}

void cliquer(fw::Control& c, int x, int y)
{
    orvtest::cliquerSur(c.widget(), QPoint(x, y));
}

// A click on the time line's ruler at time t.
void chercher(double t)
{
    WinGen& g = WinGen::instance();
    const int x = scenario::px(scenario::Geometrie::calculer(g.cScenario.Width(), g.cScenario.Height(),
                                                             g.zoomScenario.value, g.ScrollBar1.Value(),
                                                             app().dureeMax)
                                   .x(t));
    cliquer(g.cScenario, x, 10);
}

TEST_F(QuintesSynoptiqueProjet, TheKeyOfThePlayTimeAndEveryAnnotationAsABar)
{
    demarrerProgramme();
    ASSERT_NO_FATAL_FAILURE(orvtest::projetAnalyse(scratch(), QStringLiteral("Analyse")));
    WinGen& g = WinGen::instance();
    InspecteurPages& p = g.inspecteurPages;
    app().menuBar().Child(QStringLiteral("mGraphic"))->choose();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.cGraphique.isShown(); }, 5s));

    // "Tonalités par cycle de quinte": at 0 s the "DO" of 0 to 10 s.
    ASSERT_EQ(p.PopupMenu9.List(5), "Tonalités par cycle de quinte");
    p.PopupMenu9.setListIndex(5);
    EXPECT_TRUE(orvtest::runUntil([] { return montreCercle(1); }, 5s)) << "C major";
    // Into the oval of the second slide (11 to 17 s on the sound): the "la" that labels it; then past it.
    chercher(12.0);
    EXPECT_NEAR(WinGen::SoundPlayerPosition(-1), 12.0, 0.05);
    EXPECT_TRUE(orvtest::runUntil([] { return montreCercle(2); }, 5s)) << "A minor";
    chercher(18.0);
    EXPECT_TRUE(orvtest::runUntil([] { return montreCercle(0); }, 5s)) << "the bare circle";
    EXPECT_FALSE(montreCercle(2));

    // "Vue synoptique", laid out by the place on the slide (the new project's setting).
    g.inspecteur.PagePanel1.setValue(17);
    p.PopupMenu9.setListIndex(6);
    ASSERT_EQ(p.PopupMenu10.ListIndex(), 0);
    ASSERT_EQ(p.PopupMenu10.Text(), "Position Y");
    const int W = g.cGraphique.Width(), P = g.cGraphique.Height() - 50;
    // The bar's centre of an annotation from `debut` to `fin` on the sound, y and h its slide's top and height.
    const auto centre = [&](double debut, double fin, int y0, int h) {
        const int x0 = fw::toInt(debut * (W - 40) / 20.0), l = fw::toInt((fin - debut) * (W - 40) / 20.0);
        return QPoint(fw::toInt(20 + x0 + l / 2.0), fw::toInt(20 + y0 + h / 2.0));
    };
    const auto sur = [&](double debut, double fin, double y, double h, QRgb c) {
        const QPoint q = centre(debut, fin, fw::toInt(y * P / 768), fw::toInt(h * P / 768));
        return proche(canevas().pixel(q), c);
    };
    const QRgb vert = qRgb(0, 160, 0), bleu = qRgb(0, 0, 255), orange = qRgb(255, 128, 0);
    EXPECT_TRUE(orvtest::runUntil([&] { return sur(0, 8, 100, 200, vert); }, 5s)) << "the rectangle";
    EXPECT_TRUE(sur(2, 6, 400, 100, bleu)) << "the text";
    EXPECT_TRUE(sur(11, 17, 300, 300, orange)) << "the oval, from the second slide's start";
    EXPECT_FALSE(sur(11, 17, 100, 200, orange));

    // By kind: the text in row 0, the rectangle in row 1, the oval in row 3, each a tenth of the plot high.
    p.PopupMenu10.setListIndex(1);
    const auto rangee = [&](double debut, double fin, int k, QRgb c) {
        const QPoint q = centre(debut, fin, fw::toInt(P / 10.0 * k), fw::toInt(P / 10.0));
        return proche(canevas().pixel(q), c);
    };
    EXPECT_TRUE(orvtest::runUntil([&] { return rangee(0, 8, 1, vert); }, 5s)) << "the rectangle";
    EXPECT_TRUE(rangee(2, 6, 0, bleu));
    EXPECT_TRUE(rangee(11, 17, 3, orange));

    // No opacity: the bars are gone from the white page.
    p.SuperSlider14.SetValue(0);
    EXPECT_TRUE(orvtest::runUntil([&] { return rangee(0, 8, 1, qRgb(255, 255, 255)); }, 5s));
    EXPECT_TRUE(rangee(11, 17, 3, qRgb(255, 255, 255)));
    EXPECT_EQ(orvtest::valeurProjet("select axeY||','||transparence from graphiques where id=9"), "1,0");
}

}  // namespace
