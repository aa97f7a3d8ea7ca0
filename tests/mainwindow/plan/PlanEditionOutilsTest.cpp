// The tool palette's modes acting on the annotation a press hits: the eyedropper picks a style, the paint
// bucket pastes it once, the alignment toggles line annotations up (one action per click), and a plain
// selection enables the stacking buttons by the annotation's level.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"

#include <gtest/gtest.h>

namespace {

using PlanOutils = orvtest::PlanEditionTest;

TEST_F(PlanOutils, EyedropperThenPaintBucketPastesOnceOntoTheTopAnnotation)
{
    WinGen& w = g();
    App& a = app();
    const int source = anno("rectangle", 10, 10, 50, 50);
    executer(QStringLiteral("update d1 set couleurFond='&h0000FF',tailleBord=7 where id=%1").arg(source));
    const int dessous = anno("oval", 200, 200, 80, 80);
    const int dessus = anno("rectangle", 210, 210, 40, 40);
    recharger();
    a.outil = 1;
    a.copieStyle = {0, 0, 1, 0};
    cliquer(30, 30);
    EXPECT_EQ(e().annoSelect, source) << "the source is selected as usual";
    EXPECT_EQ(a.copieStyle[0], 1);
    EXPECT_EQ(a.copieStyle[1], source);
    EXPECT_TRUE(w.palette.BevelButton85.Enabled());

    a.outil = 5;
    w.palette.BevelButton85.setValue(true);
    const int avant = instantanes();
    cliquer(220, 220);
    EXPECT_EQ(colonne(dessus, "couleurFond"), "&h0000FF");
    EXPECT_EQ(colonne(dessus, "tailleBord"), "7");
    EXPECT_EQ(dict::aProprietes[dessus].integer(13), 7);
    EXPECT_EQ(colonne(dessous, "couleurFond"), "&h00FF00") << "one paste per press of the bucket";
    EXPECT_EQ(e().annoSelect, dessous) << "the scan goes on to the one beneath, selected";
    EXPECT_EQ(a.outil, -1);
    EXPECT_FALSE(w.palette.BevelButton85.Value());
    EXPECT_EQ(instantanes(), avant + 1);
    cliquer(220, 220);
    EXPECT_EQ(colonne(dessous, "couleurFond"), "&h00FF00");
}

TEST_F(PlanOutils, AlignmentSetsTheReferenceOrAlignsOneAnnotationPerClick)
{
    App& a = app();
    const int reference = anno("rectangle", 100, 100, 60, 40);
    const int dessous = anno("oval", 300, 300, 50, 50);
    const int dessus = anno("rectangle", 310, 310, 20, 20);
    a.outil = 7;  // right edges
    a.copieStyle = {0, 0, 1, 0};
    int avant = instantanes();
    cliquer(120, 120);
    EXPECT_EQ(a.copieStyle[1], reference);
    EXPECT_EQ(e().annoSelect, -1) << "no annotation stays selected";
    EXPECT_EQ(instantanes(), avant) << "recording the reference changes nothing";
    // Over two annotations: only the top one is aligned.
    cliquer(315, 315);
    EXPECT_EQ(colonne(dessus, "x"), "140");
    EXPECT_EQ(colonne(dessus, "x2"), "160");
    EXPECT_EQ(colonne(dessous, "x"), "300");
    EXPECT_EQ(dict::aProprietes[dessus].integer(4), 140);
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(a.outil, 7) << "the mode lasts until the toggle is released";
    // A polygon is aligned like any box, without point grabbing.
    a.outil = 8;
    const int poly = anno("polygone", 500, 500, 30, 30, "500,500;530,500;515,530");
    cliquer(510, 505);
    EXPECT_EQ(colonne(poly, "y"), "100");
    EXPECT_FALSE(g().polygoneClick);
}

TEST_F(PlanOutils, APlainSelectionEnablesTheStackingButtonsByItsLevel)
{
    WinGen& w = g();
    struct Cas {
        int niveau;
        bool haut, bas;
    };
    for (const Cas& c : {Cas{1, false, true}, Cas{5, true, false}, Cas{3, true, true}}) {
        SCOPED_TRACE(c.niveau);
        w.palette.BevelButton76.setEnabled(false);
        w.palette.BevelButton77.setEnabled(false);
        executer("delete from d1");
        anno("rectangle", 10, 10, 50, 50, QString(), c.niveau);
        cliquer(30, 30);
        EXPECT_EQ(w.palette.BevelButton76.Enabled(), c.haut);
        EXPECT_EQ(w.palette.BevelButton77.Enabled(), c.bas);
    }
}

}  // namespace
