// A whole gesture on the slide: the drag that follows a press moves what it grabbed in the model at once, and
// the commit after the release writes it with exactly one undo snapshot, none when nothing moved. Then the
// pointer's read-out and shape while no button is held.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"
#include "mainwindow/plan/PlanEdition.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

using PlanGeste = orvtest::PlanEditionTest;

TEST_F(PlanGeste, MovingAndResizingAnAnnotationIsOneWriteAndOneSnapshot)
{
    WinGen& w = g();
    const int id = anno("rectangle", 100, 100, 100, 50);
    int avant = instantanes();
    appuyer(150, 120);
    glisser(160, 125);
    glisser(170, 130);
    EXPECT_EQ(dict::aProprietes[id].integer(4), 120) << "the model follows at once";
    EXPECT_EQ(colonne(id, "x"), "100") << "the table waits for the release";
    EXPECT_EQ(w.palette.coordonnees.Text(), "Annotation : 120x110");
    relacher(170, 130);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(id, "x"), "120");
    EXPECT_EQ(colonne(id, "y2"), "160");
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(gen::pagePanel1(), 1);

    // The bottom-right corner: the box never gets 10 units or less.
    avant = instantanes();
    appuyer(219, 159);
    ASSERT_EQ(w.annoClicAngle, 3);
    glisser(250, 200);
    EXPECT_EQ(dict::aProprietes[id].integer(6), 130);
    EXPECT_EQ(dict::aProprietes[id].integer(7), 90);
    glisser(125, 115);
    EXPECT_EQ(dict::aProprietes[id].integer(6), 130) << "frozen below the minimum";
    relacher(125, 115);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(id, "w"), "130");
    EXPECT_EQ(colonne(id, "x2"), "250");
    EXPECT_EQ(instantanes(), avant + 1);

    // A press and release without a move writes nothing.
    avant = instantanes();
    cliquer(150, 120);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(PlanGeste, APostItClickedWithoutAMoveWritesNothing)
{
    postit(1, 100, 100);
    int avant = instantanes();
    cliquer(110, 110);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(instantanes(), avant) << "no change, no snapshot";
    // Far enough in time from the first click not to open it.
    e().postitSelect[3] = 0;
    appuyer(110, 110);
    glisser(140, 150);
    relacher(140, 150);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur("select x||','||y from postit"), "130,140");
    EXPECT_EQ(instantanes(), avant + 1);
}

TEST_F(PlanGeste, FunctionsCursorsAndMediaItemsFollowTheDragAndAreCommittedOnce)
{
    WinGen& w = g();
    fonction(1, 100, 100);
    int avant = instantanes();
    appuyer(105, 103);
    glisser(125, 113);
    EXPECT_EQ(w.palette.coordonnees.Text(), "Fonction : 120x110");
    relacher(125, 113);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur("select x||','||y from fonctions"), "120,110");
    EXPECT_EQ(instantanes(), avant + 1);

    executer("delete from fonctions");
    recharger();
    curseur(300, 300, 60, 40);
    avant = instantanes();
    appuyer(359, 339);
    ASSERT_EQ(w.curseurClicCarre, 1);
    glisser(302, 345);
    EXPECT_EQ(dict::cProprietes[1].integer(7), 60) << "a width of 2 freezes both";
    glisser(380, 360);
    relacher(380, 360);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur("select largeur||','||hauteur from curseur"), "80,60");
    EXPECT_EQ(instantanes(), avant + 1);
    // With the cursor track locked it stays where it is.
    app().lockScenario[3] = true;
    appuyer(320, 320);
    glisser(340, 340);
    relacher(340, 340);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur("select x from curseur"), "300");
    app().lockScenario[3] = false;

    media(2, 500, 500, 30);
    g().multiSelect[3] = 0;
    avant = instantanes();
    appuyer(502, 503);
    glisser(512, 523);
    relacher(512, 523);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur("select x||','||y from multimedia"), "510,520");
    EXPECT_EQ(instantanes(), avant + 1);
}

TEST_F(PlanGeste, TheSlidePictureMovesByTheDragFromItsPlaceAtThePress)
{
    WinGen& w = g();
    echelle(60);
    decalage(20, 10);
    const int avant = instantanes();
    appuyer(300, 300);
    ASSERT_EQ(gen::pagePanel1(), 5);
    glisser(295, 311);
    EXPECT_EQ(w.palette.coordonnees.Text(), "Image de fond : 295x311");
    relacher(295, 311);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur("select imageX||','||imageY from diapositives where id=1"), "17,15") << "-5 px at z 2 is -3";
    EXPECT_EQ(dict::dProprietes[1].integer(7), 17);
    EXPECT_EQ(instantanes(), avant + 1);
}

TEST_F(PlanGeste, TheReadOutWaitsForTheCommitAndThePointerShowsWhatAPressWouldDo)
{
    WinGen& w = g();
    echelle(38);  // z = 0.82
    const double z = g().facteurZoom();
    survoler(301, 200);
    EXPECT_EQ(w.palette.coordonnees.Text(),
              QString::number(int(std::floor(301 / z))) + "x" + QString::number(int(std::floor(200 / z))));
    EXPECT_TRUE(w.cPlan.MouseCursor() == nullptr || w.cPlan.MouseCursor()->isStandardArrow());
    w.palette.tenrAnno.Mode = 2;
    w.palette.coordonnees.setText("Annotation : 1x2");
    survoler(10, 10);
    EXPECT_EQ(w.palette.coordonnees.Text(), "Annotation : 1x2");
    w.palette.tenrAnno.Mode = 0;

    const int poly = anno("polygone", 10, 10, 30, 30, "10,10;40,10;25,40");
    w.polygoneEnCours = poly;
    survoler(50, 50);
    EXPECT_EQ(w.cPlan.MouseCursor(), planEdition::curseurcroix());
    EXPECT_EQ(w.cPlan.widget()->cursor().shape(), Qt::BitmapCursor);
    w.polygoneEnCours = -1;
    w.polygoneClick = true;
    survoler(50, 50, Qt::AltModifier);
    EXPECT_EQ(w.cPlan.MouseCursor(), planEdition::curseurplus());
    survoler(50, 50);
    EXPECT_TRUE(w.cPlan.MouseCursor()->isStandardArrow());
    EXPECT_EQ(w.cPlan.widget()->cursor().shape(), Qt::ArrowCursor);
    // A free drawing selected gets no special pointer.
    const int dessin = anno("dessin", 10, 10, 30, 30, "10,10;40,40");
    e().annoSelect = dessin;
    survoler(50, 50, Qt::AltModifier);
    EXPECT_TRUE(w.cPlan.MouseCursor()->isStandardArrow());
}

}  // namespace
