// The cursor interval chart, end to end: the program starts, a project is made from an 8 s tone through the
// start window's pages, four cursor positions are added at 0, 2, 5 and 6 s with the menu command; the View
// menu shows the chart view and the chart is chosen on the chart page. The canvas shows the three intervals
// (2, 3 and 1 s) as dots joined by lines on black axes, the one that begins at the next position to come
// larger in the play-head colour; the pointer on a dot labels it, a press on it seeks nothing, a press on a
// time chart seeks.

#include "ParcoursFixture.h"

#include "charts/GraphiquesPict.h"
#include "model/dict.h"
#include "support/Souris.h"

#include "framework/core/Variant.h"
#include "framework/media/Movie.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace orvtest;

class IntervallesCurseursProjet : public Parcours {
protected:
    static QImage vue() { return vueDe(WinGen::instance().cGraphique).convertToFormat(QImage::Format_RGB32); }
    // Dark pixels of the view in a box, the vertical axis (x = 20) left aside.
    static int sombres(const QImage& im, QRect r)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (x != 20 && x >= 0 && qRed(im.pixel(x, y)) < 80 && qGreen(im.pixel(x, y)) < 80 &&
                    qBlue(im.pixel(x, y)) < 80)
                    ++n;
        return n;
    }
};

TEST_F(IntervallesCurseursProjet, TheIntervalsAreDrawnMarkedAndLabelledUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Intervalles.orvalune", ton("ton.wav", 8.0)));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    App& a = app();
    ASSERT_TRUE(a.m);
    const std::size_t avant = dict::curseurListe.size();
    for (double t : {0.0, 2.0, 5.0, 6.0}) {
        a.m->Time(t);
        ASSERT_TRUE(menu("mCurseurAdd"));
        menu("mCurseurAdd")->choose();
    }
    ASSERT_EQ(dict::curseurListe.size(), avant + 4);
    ASSERT_EQ(avant, 0u) << "a new project has no cursor position";
    a.m->Time(1.0);

    menu("mGraphic")->choose();
    ASSERT_TRUE(runUntil([&] { return g.cGraphique.isShown(); }, 5s));
    ASSERT_TRUE(orvtest::choisirDansListe(g.inspecteurPages.PopupMenu9.combo(), g.inspecteurPages.PopupMenu9.List(1)));
    EXPECT_EQ(g.inspecteurPages.SmartColorWell7.getColor(), fw::Color(255, 0, 0)) << "the project's chart colour";

    // Where the dots stand: spread by index over W - 40, heights by length over H - 40 (largest 3 s).
    const int W = g.cGraphique.Width(), H = g.cGraphique.Height();
    const double dx = (W - 40) / 2.0, v[] = {2, 3, 1};
    int xs[3], ys[3];
    for (int i = 0; i < 3; ++i) {
        xs[i] = int(20 + i * dx);
        ys[i] = int((H - 40) - v[i] * (H - 40) / 3 + 20);
    }
    const QRgb rouge = qRgb(255, 0, 0), lecture = fw::Variant(a.preferences[1]).ColorValue().ToArgb32();
    const auto proche = [](QRgb p, QRgb q) { return procheRgb(p, q, 8); };
    const auto dessine = [&] {
        const QImage im = vue();
        if (im.size() != QSize(W, H)) return false;
        for (int i = 0; i < 3; ++i)
            if (!proche(im.pixel(xs[i], ys[i]), i == 1 ? lecture : rouge)) return false;
        // The current dot is 10 wide, the others 6.
        return proche(im.pixel(xs[1] + 4, ys[1] + 1), lecture) && proche(im.pixel(xs[0] + 4, ys[0] + 3), qRgb(255, 255, 255)) &&
               proche(im.pixel(20, H / 2), qRgb(0, 0, 0)) && proche(im.pixel(W / 2, H - 20), qRgb(0, 0, 0)) &&
               proche(im.pixel(0, H / 2), qRgb(150, 150, 150));
    };
    ASSERT_TRUE(runUntil(dessine, 5s)) << "the three intervals, the one starting at 2 s marked";

    // The pointer on the first dot: its label "1-00:02:00" right of it, above; away from it the label goes.
    QWidget* canvas = g.cGraphique.widget();
    ASSERT_TRUE(canvas);
    QWidget* fenetre = canvas->window();
    const QRect etiquette(1, ys[0] - 8 - 12, xs[0] + 12 + 40, 14);
    EXPECT_EQ(sombres(vue(), etiquette), 0);
    bouger(fenetre, dansFenetre(canvas, QPoint(xs[0] + 2, ys[0] - 2)));
    EXPECT_EQ(GraphiquesPict::position, 0);
    EXPECT_TRUE(runUntil([&] { return sombres(vue(), etiquette) > 20; }, 5s)) << "the label is shown";
    EXPECT_EQ(g.palette.coordonnees.Text(), "");
    bouger(fenetre, dansFenetre(canvas, QPoint((xs[0] + xs[1]) / 2, 30)));
    EXPECT_EQ(GraphiquesPict::position, -1);
    EXPECT_TRUE(runUntil([&] { return sombres(vue(), etiquette) == 0; }, 5s)) << "the label is gone";

    // A press on this chart seeks nothing; on the structure chart it seeks to the time under the pointer.
    g.inspecteur.PagePanel1.setValue(0);
    cliquerSur(canvas, QPoint(xs[2], ys[2]));
    EXPECT_NEAR(a.m->Time(), 1.0, 0.01);
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 0);
    // The chart page the test put aside shown again, the structure chart chosen in its pop-up.
    g.inspecteur.PagePanel1.setValue(17);
    ASSERT_TRUE(orvtest::choisirDansListe(g.inspecteurPages.PopupMenu9.combo(), g.inspecteurPages.PopupMenu9.List(3)));
    cliquerSur(canvas, QPoint(20 + (W - 40) / 2, H / 2));
    EXPECT_NEAR(a.m->Time(), 4.0, 0.03);
    EXPECT_EQ(g.palette.StaticText1.Text(), WinGen::Affcompteur(a.m->Time()));
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 17);
    bouger(fenetre, dansFenetre(canvas, QPoint(20 + (W - 40) / 2, H / 2)));
    EXPECT_TRUE(g.palette.coordonnees.Text().startsWith("Graphique : 00:0")) << g.palette.coordonnees.Text().toStdString();
    // The pointer leaves the chart for the window's margin just above it.
    bouger(fenetre, dansFenetre(canvas, QPoint(W / 2, -3)));
    EXPECT_EQ(g.palette.coordonnees.Text(), "");
}

}  // namespace
