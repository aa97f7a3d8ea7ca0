// The function page's own part, end to end: the program starts, a project is made from a tone, a cadence is
// dropped on the slide and added in the palette; on its page the "Couleur" box and a colour chosen in the picker
// draw its symbol on the slide in that colour, a typed x moves it, "↓" gives it the play position as start and
// end, and the end's down arrow steps the selected seconds; the project keeps all of it when it is opened
// again, and the symbol is built in its own colour at the opening.

#include "CadencePalette.h"
#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "functions/palette/WinAddFonction.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/Dialogs.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class FonctionLocaleProjet : public orvtest::ProgrammeTest {
protected:
    static void cliquer(fw::Control& c, int x = 5, int y = 5)
    {
        orvtest::cliquerSur(c.widget(), QPoint(x, y));
    }
    // Pixels of the slide canvas near a colour, and the leftmost of them (-1 without any).
    struct Trace {
        int n = 0, gauche = -1;
    };
    static Trace trace(fw::Canvas& c, QRgb couleur)
    {
        WinGen::instance().redessincPlan = true;
        fw::Picture pic(c.Width(), c.Height(), 32);
        c.DrawInto(pic.Graphics(), 0, 0);
        pic.Graphics().end();
        const QImage im = pic.toQImage();
        Trace t;
        for (int x = 0; x < im.width(); ++x)
            for (int y = 0; y < im.height(); ++y)
                if (orvtest::procheRgb(im.pixel(x, y), couleur, 40)) {
                    if (t.gauche < 0) t.gauche = x;
                    ++t.n;
                }
        return t;
    }
    static QString ligne(int id)
    {
        return orvtest::valeurProjet(
            QStringLiteral("select x||'/'||x2||'/'||couleurAc||'/'||couleurT||'/'||debut||'/'||fin from fonctions "
                           "where id=%1").arg(id));
    }
};

TEST_F(FonctionLocaleProjet, OwnColourPositionAndTimesSetOnThePageAreDrawnAndKept)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Locale.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    App& a = app();
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));

    // A cadence added from the palette: its page shows, in its style's red.
    int id = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::cadenceDepuisLaPalette(200, 150, id));
    InspecteurFonction& p = g.inspecteurFonction;
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 7);
    const QRgb rouge = qRgb(255, 0, 0), bleu = qRgb(0, 0, 255);
    const Trace avant = trace(g.cPlan, rouge);
    ASSERT_GT(avant.n, 20);
    EXPECT_FALSE(p.SmartColorWell13.Enabled());

    // "Couleur", then blue from the picker for the text: the symbol is drawn blue.
    cliquer(p.CheckBox1);
    ASSERT_TRUE(p.CheckBox1.Value());
    EXPECT_TRUE(p.SmartColorWell13.Enabled());
    fw::DialogService::answerNext(fw::DialogAnswer::chooseColor(QColor(0, 0, 255)));
    cliquer(p.SmartColorWell13, 15, 10);
    ASSERT_EQ(fw::DialogService::pendingAnswers(), 0u);
    const Trace bleuAvant = trace(g.cPlan, bleu);
    EXPECT_GT(bleuAvant.n, 20);
    EXPECT_LT(trace(g.cPlan, rouge).n, avant.n / 4);

    // x typed into its field: the symbol moves left.
    const int w = orvtest::valeurProjet(QStringLiteral("select w from fonctions where id=%1").arg(id)).toInt();
    p.EditField19.widget()->setFocus();
    p.EditField19.SelectAll();
    orvtest::taper(p.EditField19.widget(), QChar('5'));
    EXPECT_EQ(p.EditField19.Text().trimmed(), "5");
    const Trace bleuApres = trace(g.cPlan, bleu);
    EXPECT_GT(bleuApres.n, 20);
    EXPECT_LT(bleuApres.gauche, bleuAvant.gauche);

    // Times from the play position: the start at 0, the end at 1.5 s, then its seconds stepped down.
    ASSERT_TRUE(a.m);
    EXPECT_FALSE(p.EditField422.Enabled()) << "added without times";
    cliquer(p.BevelButton52);
    EXPECT_EQ(p.EditField422.Text(), "00:00:00");
    EXPECT_TRUE(p.UpDownArrows6.Enabled());
    a.m->TimeMBS(std::int32_t(1.5 * a.m->TimeScaleMBS()));
    cliquer(p.BevelButton53);
    EXPECT_EQ(p.EditField431.Text(), "00:01:50");
    p.EditField431.setSelStart(3);
    p.EditField431.setSelLength(2);
    p.UpDownArrows7.downButton()->click();
    EXPECT_EQ(p.EditField431.Text(), "00:00:50");
    const QString attendu = QStringLiteral("5/%1/1/&h0000FF/0.0/0.5").arg(5 + w);
    EXPECT_EQ(ligne(id), attendu);
    EXPECT_DOUBLE_EQ(dict::fProprietes[id].real(19), 0.5);

    // Opened again: the row as left, the symbol built in its own colour where x put it.
    a.m->TimeMBS(0);
    // The picker was the one dialog of the session; the opening expects none.
    ASSERT_EQ(fw::DialogService::history().size(), 1u);
    EXPECT_EQ(fw::DialogService::lastRecord()->kind, fw::DialogKind::Color);
    fw::DialogService::reset();
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Locale")));
    WinGen& h = WinGen::instance();
    EXPECT_EQ(ligne(id), attendu);
    const Trace rouvert = trace(h.cPlan, bleu);
    EXPECT_GT(rouvert.n, 20);
    EXPECT_EQ(rouvert.gauche, bleuApres.gauche);
}

}  // namespace
