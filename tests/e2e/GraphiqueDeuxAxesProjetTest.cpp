// The two-axis chart, end to end: the program starts, a project is made from a tone through the start window,
// three cursors are written into it and it is opened again as a user opens it; on the chart page the two-axis
// chart is chosen, its first series is shown and set to "Curseur : largeur", and the chart canvas shows one
// red square per cursor at its width's height, joined by lines, and the series named under the plot; a second
// series of "Curseur : interpolation" in blue takes the next legend row.

#include "support/ControlHost.h"
#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/ui/Menu.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using GraphiqueDeuxAxesProjet = orvtest::ProgrammeTest;

const QRgb kRouge = qRgb(255, 0, 0), kBleu = qRgb(0, 0, 255);

// Pixels near colour c in a rectangle of the chart canvas as the window shows it.
int pixels(QRgb c, int x, int y, int w, int h)
{
    return orvtest::pixelsProches(WinGen::instance().cGraphique, c, x, y, w, h);
}

TEST_F(GraphiqueDeuxAxesProjet, SeriesSetOnTheChartPageArePlottedOnTheCanvas)
{
    const auto paquet = scratch() / "DeuxAxes.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    const double D = app().dureeMax;
    ASSERT_GT(D, 1.5);
    // Widths 100, 50, 0 at the start, the middle and the end; the middle one interpolated.
    const struct {
        int id;
        double date;
        int largeur;
        bool interpole;
    } curseurs[] = {{1, 0.0, 100, false}, {2, D / 2, 50, true}, {3, D, 0, false}};
    for (const auto& c : curseurs) {
        const QString sql = QStringLiteral(
            "insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,transparence,"
            "alignement) values (%1,%2,0,0,0,0,%3,40,'%4','true','%5',0,'false')")
                                .arg(c.id).arg(fw::Str(c.date)).arg(c.largeur)
                                .arg(fw::Color(0, 0, 0).ToText(), c.interpole ? "true" : "false");
        ASSERT_TRUE(app().dbProjet->SQLExecute(sql)) << app().dbProjet->ErrorMessage().toStdString();
    }
    ASSERT_TRUE(app().dbProjet->Commit());
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("DeuxAxes")));
    WinGen& g = WinGen::instance();
    ASSERT_EQ(dict::curseurListe.size(), 3u);

    app().menuBar().Child(QStringLiteral("mGraphic"))->choose();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.cGraphique.isShown(); }, 5s));
    InspecteurPages& p = g.inspecteurPages;
    p.PopupMenu9.setListIndex(2);
    p.PopupMenu11.setListIndex(0);
    ASSERT_EQ(g.graphiqueProprieteActuel, 2);
    p.CheckBox57.setValue(false);
    p.PopupMenu10.setListIndex(17);  // "Curseur : largeur"
    p.CheckBox54.setValue(true);

    // A new series: red, middle squares, joined. Widths run upwards: 100 on the top margin, 0 on the axis.
    const int W = g.cGraphique.Width(), H = g.cGraphique.Height() - 90;
    const auto x = [&](double t) { return fw::toInt(20 + t * (W - 40) / D); };
    const int xs[3] = {x(0), x(D / 2), x(D)}, ys[3] = {20, fw::toInt(20 + H / 2.0), 20 + H};
    EXPECT_TRUE(orvtest::runUntil([&] { return pixels(kRouge, xs[0] - 3, ys[0] - 3, 6, 6) >= 30; }, 5s))
        << "the widest cursor on the top margin";
    EXPECT_GE(pixels(kRouge, xs[1] - 3, ys[1] - 3, 6, 6), 30) << "half the width half way down";
    EXPECT_GE(pixels(kRouge, xs[2] - 3, ys[2] - 3, 6, 6), 30) << "no width on the axis";
    EXPECT_EQ(pixels(kRouge, xs[1] - 3, 17, 6, 6), 0);
    const int mi = (xs[0] + xs[1]) / 2;
    EXPECT_GT(pixels(kRouge, mi - 2, (ys[0] + ys[1]) / 2 - 4, 4, 8), 0) << "the joining line";
    EXPECT_GT(pixels(kRouge, 20, H + 52 - 12, 120, 15), 8) << "\"Curseur : largeur\" under the plot";

    // The second series, blue, of interpolation: only the middle cursor on top; its name on the next row.
    p.PopupMenu11.setListIndex(1);
    ASSERT_EQ(g.graphiqueProprieteActuel, 3);
    p.SmartColorWell7.setColor(fw::Color(0, 0, 255));
    p.PopupMenu10.setListIndex(21);
    p.CheckBox54.setValue(true);
    EXPECT_TRUE(orvtest::runUntil([&] { return pixels(kBleu, xs[1] - 3, 17, 6, 6) >= 30; }, 5s))
        << "the interpolated cursor on the top margin";
    EXPECT_GE(pixels(kBleu, xs[0] - 3, ys[2] - 3, 6, 6), 20);
    EXPECT_GT(pixels(kBleu, 20, H + 66 - 12, 140, 15), 8) << "\"Curseur : interpolation\" on the second row";
    EXPECT_EQ(pixels(kBleu, 20, H + 52 - 12, 140, 13), 0);
    EXPECT_GT(pixels(kRouge, 20, H + 52 - 12, 120, 15), 8) << "the first series keeps the first row";
}

}  // namespace
