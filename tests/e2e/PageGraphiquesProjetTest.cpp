// The chart page, end to end: the program starts, a project is made from a tone through the start window; the
// View menu's chart command shows the chart view with the chart page; the two-axis chart is chosen, a series
// is given another shape with a click in the shape chooser and is shown; the settings are in the project when
// it is opened again and come back on the page when the chart is chosen again; the page's way back leads to
// the slides.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/ui/Menu.h"

#include <QAction>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using PageGraphiquesProjet = orvtest::ProgrammeTest;

void cliquer(QWidget* w, int x, int y)
{
    orvtest::cliquerSur(w, QPoint(x, y));
}

void montrerGraphiques()
{
    WinGen& g = WinGen::instance();
    ASSERT_FALSE(app().graphique);
    app().menuBar().Child(QStringLiteral("mGraphic"))->choose();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.cGraphique.isShown(); }, 5s));
    ASSERT_TRUE(app().graphique);
    ASSERT_EQ(g.inspecteur.PagePanel1.Value(), 17) << "the chart page";
}

TEST_F(PageGraphiquesProjet, SettingsChosenOnThePageAreKeptByTheProjectAndShownAgain)
{
    const auto paquet = scratch() / "Graphiques.orvalune";
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(paquet));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));
    InspecteurPages& p = g.inspecteurPages;
    ASSERT_NO_FATAL_FAILURE(montrerGraphiques());
    EXPECT_FALSE(p.CheckBox54.Enabled());

    // The two-axis chart, its third series shown and drawn with small triangles.
    ASSERT_TRUE(orvtest::choisirDansListe(p.PopupMenu9.combo(), p.PopupMenu9.List(2)));
    EXPECT_TRUE(p.CheckBox54.Enabled());
    ASSERT_TRUE(orvtest::choisirDansListe(p.PopupMenu11.combo(), p.PopupMenu11.List(2)));
    ASSERT_EQ(g.graphiqueProprieteActuel, 4);
    QWidget* formes = p.Canvas111.widget();
    ASSERT_TRUE(formes && formes->isVisible());
    cliquer(formes, 45, 30);
    EXPECT_EQ(p.Canvas111.choix, 9);
    p.CheckBox54.setValue(true);
    ASSERT_TRUE(orvtest::choisirDansListe(p.PopupMenu10.combo(), p.PopupMenu10.List(23)));  // "Fonction : Y"
    EXPECT_EQ(orvtest::valeurProjet("select forme||afficher||axeY from graphiques where id=4"), "9123");
    EXPECT_EQ(dict::graphiques[4].integer(8), 9);

    // The way back leads to the slides.
    ASSERT_TRUE(p.AquaButton43.IsEnabled());
    cliquer(p.AquaButton43.widget(), 5, 5);
    EXPECT_EQ(g.PagePanel4.Value(), 0);
    EXPECT_FALSE(app().graphique);
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 0);
    EXPECT_FALSE(p.AquaButton43.IsEnabled());

    // Opened again: the series keeps its settings, on the page and in the model.
    ASSERT_NO_FATAL_FAILURE(orvtest::rouvrirJusquALaFenetre(QStringLiteral("Graphiques")));
    WinGen& h = WinGen::instance();
    EXPECT_EQ(dict::graphiques[4].integer(8), 9);
    ASSERT_NO_FATAL_FAILURE(montrerGraphiques());
    InspecteurPages& q = h.inspecteurPages;
    ASSERT_TRUE(orvtest::choisirDansListe(q.PopupMenu9.combo(), q.PopupMenu9.List(2)));
    ASSERT_TRUE(orvtest::choisirDansListe(q.PopupMenu11.combo(), q.PopupMenu11.List(2)));
    EXPECT_EQ(q.Canvas111.choix, 9);
    EXPECT_TRUE(q.CheckBox54.Value());
    EXPECT_EQ(q.PopupMenu10.Text(), "Fonction : Y");
    EXPECT_TRUE(q.AquaButton42.IsEnabled());
}

}  // namespace

namespace {

// The charts chosen from the menu (its item's action, as a click or a screen reader presses it): their export
// is enabled at once, no menu opened, so that its shortcut acts; the slides' export goes off.
TEST_F(PageGraphiquesProjet, ChoosingTheChartsEnablesTheirExportWithNoMenuOpened)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Export.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    ASSERT_TRUE(orvtest::runUntil([&] { return g.Visible() && g.Opacity() >= 1.0; }, 10s));
    fw::MenuBar& barre = app().menuBar();
    barre.runEnablingPass();
    fw::MenuItem* export_ = barre.Child(QStringLiteral("mExporterG"));
    ASSERT_TRUE(export_);
    EXPECT_FALSE(export_->action()->isEnabled());
    barre.Child(QStringLiteral("mGraphic"))->action()->trigger();
    ASSERT_TRUE(orvtest::runUntil([&] { return app().graphique; }, 5s));
    EXPECT_TRUE(orvtest::runUntil([&] { return export_->action()->isEnabled(); }, 2s));
    EXPECT_FALSE(barre.Child(QStringLiteral("Mexporter"))->action()->isEnabled());
}

}  // namespace
