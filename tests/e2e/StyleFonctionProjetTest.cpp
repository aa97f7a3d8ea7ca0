// A function's display style changed on the function page, end to end: the program starts, a project is made
// from a tone through the start window, a cadence dropped and added in the palette fills the function page;
// the line colour picked in its well recolours the symbol on the slide, a click in the shape chooser shows the
// new shape as chosen, a drag of the size slider makes the symbol larger in one undo step and the size button
// puts it back; opened again, the project keeps the style and the page shows it for the function clicked.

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
#include "framework/ui/Dialogs.h"
#include "framework/ui/DragDrop.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using StyleFonctionProjet = orvtest::ProgrammeTest;

void cliquer(fw::Control& c, int x = 5, int y = 5)
{
    orvtest::cliquerSur(c.widget(), QPoint(x, y));
}

// Pixels close to a colour in what a canvas paints.
int pixels(fw::Canvas& c, const fw::Color& couleur)
{
    fw::Picture pic(c.Width(), c.Height(), 32);
    c.DrawInto(pic.Graphics(), 0, 0);
    pic.Graphics().end();
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const fw::Color p = pic.RGBSurface().Pixel(x, y);
            n += std::abs(p.Red() - couleur.Red()) + std::abs(p.Green() - couleur.Green()) +
                     std::abs(p.Blue() - couleur.Blue()) < 40;
        }
    return n;
}

QString style(int k, const char* colonne)
{
    return orvtest::valeurProjet(QStringLiteral("select %1 from fonctionGlobale where id=%2").arg(QLatin1String(colonne)).arg(k));
}

TEST_F(StyleFonctionProjet, TheStyleChangedOnTheFunctionPageIsShownAndKept)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Styles.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    App& a = app();
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));

    int id = 0;
    ASSERT_NO_FATAL_FAILURE(orvtest::cadenceDepuisLaPalette(200, 150, id));
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 7);
    const int k = g.fonctionGlobaleClic;
    ASSERT_EQ(k, dict::fProprietes[id].integer(31));
    InspecteurFonction& p = g.inspecteurFonction;
    ASSERT_TRUE(p.SmartColorWell12.widget()->isVisibleTo(g.widget()));

    // The line colour, picked in the well: the symbol on the slide turns green.
    const fw::Color vert(0, 160, 0);
    EXPECT_EQ(pixels(g.cPlan, vert), 0);
    int pas = a.historiquePosition;
    fw::DialogService::answerNext(fw::DialogAnswer::chooseColor(QColor(0, 160, 0)));
    cliquer(p.SmartColorWell12, 15, 10);
    EXPECT_EQ(p.SmartColorWell12.getColor(), vert);
    EXPECT_EQ(style(k, "couleurT"), vert.ToText());
    EXPECT_GT(pixels(g.cPlan, vert), 20);
    EXPECT_EQ(a.historiquePosition, ++pas);

    // A frame shape chosen with a click: the chooser shows it in blue, the row keeps it.
    ASSERT_TRUE(p.Canvas11.Enabled());
    cliquer(p.Canvas11, 45, 5);
    EXPECT_EQ(p.Canvas11.choix, 3);
    EXPECT_EQ(style(k, "forme"), "3");
    EXPECT_GT(pixels(p.Canvas11, fw::Color(79, 128, 255)), 100);
    EXPECT_EQ(a.historiquePosition, ++pas);
    const int vertAvant = pixels(g.cPlan, vert);
    EXPECT_GT(vertAvant, 20);

    // The size slider dragged: larger green symbol, one undo step once the button is up.
    SuperSlider& taille = p.SuperSlider11;
    QWidget* curseur = taille.widget();
    const int y = taille.Height() / 2;
    const auto point = [&](int v) { return orvtest::dansFenetre(curseur, QPoint(int(taille.thumbCentre(v)), y)); };
    orvtest::bouger(curseur->window(), point(50));
    orvtest::presser(curseur->window(), point(50));
    for (int v : {60, 70, 80})
        orvtest::bouger(curseur->window(), point(v));
    EXPECT_EQ(a.historiquePosition, pas) << "not while the button is down";
    orvtest::relacher(curseur->window(), point(80));
    const int grand = style(k, "taille").toInt();
    EXPECT_GT(grand, 70);
    EXPECT_EQ(dict::fFonctionGlobale[k].integer(7), grand);
    ASSERT_TRUE(orvtest::runUntil([&] { return g.palette.tHistoAnno.mode() == 0; }));
    EXPECT_EQ(a.historiquePosition, ++pas);
    EXPECT_GT(pixels(g.cPlan, vert), 2 * vertAvant);

    // The size button: 50 again, on the slider and on the slide.
    cliquer(g.inspecteur.AquaButton49);
    EXPECT_EQ(taille.value, 50);
    EXPECT_EQ(style(k, "taille"), "50");
    ASSERT_TRUE(orvtest::runUntil([&] { return g.palette.tHistoAnno.mode() == 0; }));
    EXPECT_EQ(a.historiquePosition, ++pas);
    EXPECT_NEAR(pixels(g.cPlan, vert), vertAvant, vertAvant / 10);

    // Opened again: the style is the project's, and a click on the function's label shows it on the page.
    // The colour picker met above is forgotten: the reopening checks that it asks nothing itself.
    fw::DialogService::reset();
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Styles")));
    WinGen& h = WinGen::instance();
    EXPECT_EQ(style(k, "couleurT") + style(k, "forme") + style(k, "taille"), vert.ToText() + "350");
    EXPECT_GT(pixels(h.cPlan, vert), 20);
    h.fonctionGlobaleClic = 0;
    const dict::Record& f = dict::fProprietes[id];
    const double z = h.facteurZoom();
    const dict::Record& d = dict::dProprietes[f.integer(26)];
    cliquer(h.cPlan, int((f.real(20) + d.real(7)) * z), int((f.real(21) + d.real(8)) * z));
    ASSERT_EQ(h.fonctionSelect, id);
    EXPECT_EQ(h.inspecteur.PagePanel1.Value(), 7);
    EXPECT_EQ(h.fonctionGlobaleClic, k);
    EXPECT_EQ(h.inspecteurFonction.SmartColorWell12.getColor(), vert);
    EXPECT_EQ(h.inspecteurFonction.Canvas11.choix, 3);
    EXPECT_EQ(h.inspecteurFonction.SuperSlider11.value, 50);
}

}  // namespace
