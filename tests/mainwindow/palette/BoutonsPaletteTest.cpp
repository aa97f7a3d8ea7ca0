// The palette's buttons and the commit timers of dragged functions, post-its and media items on an open
// project: each gesture one write and one undo step (none for a click that moved nothing), the object the
// timer was started for committed whatever is selected by then; stacking steps, the toggles of page 2, the
// swatches and the selection playback toggle.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "stores/DataFolders.h"
#include "stores/PrefsStore.h"

#include "framework/core/QtPrinters.h"
#include "support/Tics.h"

#include <gtest/gtest.h>

namespace {

class BoutonsPalette : public orvtest::PlanEditionTest {
protected:
    void TearDown() override
    {
        app().sonnaAffichage = false;
        PlanEditionTest::TearDown();
    }
    bool arrete(fw::WindowTimer& t)
    {
        return orvtest::runUntil([&t] { return t.mode() == 0; }, std::chrono::seconds(5));
    }
};

TEST_F(BoutonsPalette, APostItOrMediaGestureWritesWhatMovedWithItsTimeOnceAndAClickNothing)
{
    WinGenPalette& p = g().palette;
    postit(1, 100, 100);
    int avant = instantanes();
    // A click without moving: nothing to write, no undo step.
    cliquer(105, 105);
    ASSERT_EQ(g().postitSelect[0], 1);
    ASSERT_TRUE(arrete(p.tPostitDepla));
    EXPECT_EQ(instantanes(), avant);

    // A sonogram drag changes place and time; the selection is gone by the tick: the post-it is still written.
    dict::Record& r = dict::nProprietes.ref(1);
    r.setValue(3, fw::Variant(140));
    r.setValue(7, fw::Variant(12.5));
    g().armerCommit(p.tPostitDepla, 1);
    g().postitSelect[0] = 0;
    ASSERT_TRUE(arrete(p.tPostitDepla));
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y||','||date from postit where id=1")), "140,100,12.5");
    EXPECT_EQ(instantanes(), avant + 1);

    media(1, 200, 200, 30);
    avant = instantanes();
    dict::multiProprietes.ref(1).setValue(4, fw::Variant(33.25));
    g().armerCommit(p.tMultiDepla, 1);
    ASSERT_TRUE(arrete(p.tMultiDepla));
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y||','||date from multimedia where id=1")), "200,200,33.25");
    EXPECT_EQ(instantanes(), avant + 1);

    // A timer started with no selection stops without writing.
    avant = instantanes();
    g().multiSelect[0] = 0;
    p.tMultiDepla.Mode = 2;
    ASSERT_TRUE(arrete(p.tMultiDepla));
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(BoutonsPalette, AFunctionDragCommitsTheBoxOfTheViewShownKeepingALockedAxis)
{
    WinGenPalette& p = g().palette;
    fonction(1, 300, 200);
    executer(QStringLiteral("update fonctions set xS=500,yS=40,wS=30,hS=20,debut=10,fin=20 where id=1"));
    recharger();
    dict::Record& f = dict::fProprietes.ref(1);
    // Moved sideways only (the vertical-only lock keeps x).
    g().alignement[1] = true;
    f.setValue(21, fw::Variant(260));
    int avant = instantanes();
    g().armerCommit(p.tFonctionDeplaPlan, 1);
    ASSERT_TRUE(arrete(p.tFonctionDeplaPlan));
    g().alignement[1] = false;
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y||','||x2||','||y2||','||xS||','||debut from fonctions")),
              "300,260,340,280,500,10.0");
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(g().inspecteur.PagePanel1.Value(), 7) << "the function page shows the stored values";

    // On the sonogram: its box and the times the drag gave, with their fractions.
    app().sonnaAffichage = true;
    f.setValue(33, fw::Variant(520));
    f.setValue(18, fw::Variant(150.25));
    f.setValue(19, fw::Variant(160.0));
    avant = instantanes();
    g().armerCommit(p.tFonctionDeplaPlan, 1);
    g().fonctionSelect = 0;
    ASSERT_TRUE(arrete(p.tFonctionDeplaPlan));
    EXPECT_EQ(valeur(QStringLiteral("select x||','||xS||','||x2S||','||y2S||','||debut||','||fin from fonctions")),
              "300,520,550,60,150.25,160.0");
    EXPECT_EQ(instantanes(), avant + 1);

    // The same values again: nothing written, no undo step.
    avant = instantanes();
    g().armerCommit(p.tFonctionDeplaPlan, 1);
    ASSERT_TRUE(arrete(p.tFonctionDeplaPlan));
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(BoutonsPalette, AFunctionDraggedWithTheMouseIsWrittenOnceAfterTheReleaseAndAClickNotAtAll)
{
    WinGenPalette& p = g().palette;
    fonction(1, 300, 200);
    int avant = instantanes();
    appuyer(305, 203);
    ASSERT_EQ(g().fonctionSelect, 1);
    glisser(325, 213);
    glisser(345, 233);
    // Held: the timer ticks and waits, nothing is written.
    ASSERT_TRUE(orvtest::runUntilTicked({&p.tFonctionDeplaPlan}));
    EXPECT_NE(p.tFonctionDeplaPlan.mode(), 0);
    EXPECT_EQ(valeur(QStringLiteral("select x from fonctions where id=1")), "300");
    relacher(345, 233);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y from fonctions where id=1")), "340,230");
    EXPECT_EQ(instantanes(), avant + 1) << "one undo step for the gesture";
    avant = instantanes();
    cliquer(345, 233);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(instantanes(), avant) << "a click moved nothing";
}

TEST_F(BoutonsPalette, AStackingStepMovesOneLevelAsOneUndoStepWithinOneToFive)
{
    WinGenPalette& p = g().palette;
    const int a = anno(QStringLiteral("rectangle"), 10, 10, 50, 50, QString(), 2);
    g().annoSelect = a;
    int avant = instantanes();
    p.BevelButton76.MouseDown(1, 1);
    EXPECT_EQ(colonne(a, "niveau"), "1");
    EXPECT_EQ(dict::aProprietes.ref(a).integer(25), 1);
    EXPECT_EQ(instantanes(), avant + 1);
    p.BevelButton76.MouseDown(1, 1);
    EXPECT_EQ(colonne(a, "niveau"), "1");
    EXPECT_EQ(instantanes(), avant + 1) << "the end of the range changes nothing";
    for (int i = 0; i < 6; ++i) p.BevelButton77.MouseDown(1, 1);
    EXPECT_EQ(colonne(a, "niveau"), "5");
    EXPECT_EQ(instantanes(), avant + 5);
    // Drawn behind: first in the list of what is shown.
    const int b = anno(QStringLiteral("rectangle"), 10, 10, 50, 50);
    dict::listeAnno(0.0, 1, -1);
    ASSERT_FALSE(dict::aAffich.empty());
    EXPECT_EQ(dict::aAffich.front(), a);
    EXPECT_EQ(dict::aAffich.back(), b);
    g().annoSelect = 0;
    avant = instantanes();
    p.BevelButton77.MouseDown(1, 1);
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(BoutonsPalette, TheEightTogglesOfPageTwoKeepAtMostOnePressedAndSetTheirMode)
{
    WinGenPalette& p = g().palette;
    App& a = app();
    g().annoSelect = 3;
    p.BevelButton78.Push();
    EXPECT_TRUE(g().alignement[0]);
    EXPECT_EQ(g().annoSelect, 0) << "the selection is cleared";
    p.BevelButton81.Push();
    EXPECT_FALSE(p.BevelButton78.Value());
    EXPECT_EQ(a.outil, 7);
    EXPECT_FALSE(g().alignement[0]) << "an edge mode frees the axes";
    a.copieStyle = {1, 9, 1, 0};
    p.BevelButton83.Push();
    EXPECT_FALSE(p.BevelButton81.Value());
    EXPECT_EQ(a.outil, 9);
    EXPECT_EQ(a.copieStyle[1], 0) << "no reference chosen";
    p.BevelButton79.Push();
    p.BevelButton84.Push();
    EXPECT_FALSE(p.BevelButton79.Value());
    EXPECT_TRUE(g().alignement[1]) << "the eyedropper leaves the axis lock in force";
    EXPECT_EQ(a.outil, 1);
    EXPECT_EQ(a.copieStyle[2], 1);
    p.BevelButton85.setEnabled(true);
    p.BevelButton85.Push();
    EXPECT_FALSE(p.BevelButton84.Value());
    EXPECT_EQ(a.outil, 5);
    p.BevelButton85.Push();
    EXPECT_EQ(a.outil, -1);
    for (fw::BevelButton* b : {&p.BevelButton78, &p.BevelButton79, &p.BevelButton80, &p.BevelButton81,
                               &p.BevelButton82, &p.BevelButton83, &p.BevelButton84, &p.BevelButton85})
        EXPECT_FALSE(b->Value()) << b->Name().toStdString();
}

TEST_F(BoutonsPalette, ASwatchShowsItsColourAndStoresAChosenOneInThePreferences)
{
    WinGenPalette& p = g().palette;
    // The preferences as start-up opens them (this fixture's program has none yet).
    ASSERT_TRUE(DataFolders::creerDossierDonnees());
    PrefsStore::ouvrir(app(), DataFolders::dossierDonnees());
    ASSERT_TRUE(app().dbPref);
    // Made: the well shows element 4 of the palette (row 5) and stores nothing for it.
    p.SmartColorWell18.Open();
    EXPECT_EQ(p.SmartColorWell18.getColor(), app().paletteCouleur[4]);
    auto cinq = app().dbPref->SQLSelect(QStringLiteral("select valeur from couleurs where id=5"));
    ASSERT_TRUE(cinq && !cinq->EOF_());
    EXPECT_EQ(fw::Color::FromText(cinq->IdxField(1).StringValue()), PrefsStore::defautsCouleurs()[4]);
    const int avant = instantanes();
    p.SmartColorWell16.setColor(fw::Color(1, 2, 3));
    EXPECT_EQ(app().paletteCouleur[2], fw::Color(1, 2, 3));
    auto rs = app().dbPref->SQLSelect(QStringLiteral("select valeur from couleurs where id=3"));
    ASSERT_TRUE(rs && !rs->EOF_());
    EXPECT_EQ(fw::Color::FromText(rs->IdxField(1).StringValue()), fw::Color(1, 2, 3));
    EXPECT_EQ(instantanes(), avant) << "the palette is not the project's";
    // Its drag carries its number once the pointer moves.
    EXPECT_TRUE(p.SmartColorWell18.EnableColorDrag);
    EXPECT_EQ(p.SmartColorWell18.DragRawData, "5");
}

TEST_F(BoutonsPalette, TheSelectionToggleIsStoredAndTheSlideButtonWaitsForAPlayTime)
{
    g().BevelButton91.Push();
    EXPECT_TRUE(app().debutFinActive);
    EXPECT_EQ(valeur(QStringLiteral("select valeur from info where id=85")), "true");
    g().BevelButton91.Push();
    EXPECT_FALSE(app().debutFinActive);
    EXPECT_EQ(valeur(QStringLiteral("select valeur from info where id=85")), "false");
    const QString diapos = valeur(QStringLiteral("select count(*) from diapositives"));
    g().BevelButton94.Push();
    EXPECT_EQ(valeur(QStringLiteral("select count(*) from diapositives")), diapos) << "no slide at 0 s";
}

TEST_F(BoutonsPalette, TheZoomResetsBringTheSlideBackToFiftyWithOneUndoStepAfterTheRelease)
{
    echelle(80);
    int avant = instantanes();
    g().Canvas43.MouseDown(1, 1);
    EXPECT_EQ(g().zoomDiapo.value, 50);
    EXPECT_EQ(dict::dProprietes.ref(1).integer(13), 50) << "the model at once";
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur(QStringLiteral("select zoom from diapositives where id=1")), "50");
    EXPECT_EQ(instantanes(), avant + 1);
    // Already at 50: the bottom one changes nothing; the top one writes nothing new either.
    avant = instantanes();
    g().Canvas43.MouseDown(1, 1);
    g().Canvas42.MouseDown(1, 1);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(instantanes(), avant);
    // The tempo slider back to 50.
    g().palette.SuperSlider3.SetValue(25);
    g().palette.AquaButton48.Action();
    EXPECT_EQ(g().palette.SuperSlider3.value, 50);
}

}  // namespace
