// Points of polygons, free drawings and Bezier curves: the vertices a press appends while a shape is drawn, the
// vertex an Alt-click inserts into an edge, the handles a press grabs (a bubble's tail, a Bezier vertex and its
// control points), and the drag and commit that follow.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"
#include "app/ReglagesClavier.h"
#include "mainwindow/plan/PlanEdition.h"
#include "model/shapes/SelectionOverlays.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using PlanPoints = orvtest::PlanEditionTest;

TEST_F(PlanPoints, EachPressAppendsOneVertexToTheShapeUnderCreation)
{
    WinGen& w = g();
    const int poly = anno("polygone", 100, 100, 5, 5, "100,100");
    w.polygoneEnCours = poly;
    const int avant = instantanes();
    cliquer(191, 41);
    EXPECT_EQ(colonne(poly, "texte"), "100,100;200,50");
    EXPECT_EQ(dict::aProprietes[poly].text(33), "100,100;200,50");
    EXPECT_EQ(colonne(poly, "w"), "5") << "the box waits for the end of the creation";
    // With the picture at (15, 20) and z = 2 the point is taken 9 pixels right of and below the press.
    echelle(60);
    decalage(15, 20);
    cliquer(91, 51);
    EXPECT_EQ(colonne(poly, "texte"), "100,100;200,50;35,10");
    EXPECT_EQ(instantanes(), avant) << "no undo step per vertex";

    // A Bezier curve gets default control offsets in turn, then its neighbours straightened.
    echelle(50);
    decalage(0, 0);
    w.polygoneEnCours = -1;
    const int bez = anno("bezier", 0, 0, 5, 5, "0,0@-40,40@40,40");
    w.bezierEnCours = bez;
    cliquer(291, -9);
    EXPECT_EQ(colonne(bez, "texte"), "0,0@-40,40@100,0;300,0@-100,0@40,40");
    cliquer(291, 291);
    EXPECT_EQ(colonne(bez, "texte"), "0,0@-40,40@100,0;300,0@-100,0@0,100;300,300@0,-100@-40,40");

    // A shape whose row is gone takes nothing; the press still ends there.
    executer(QStringLiteral("delete from d1 where id=%1").arg(bez));
    cliquer(50, 50);
    EXPECT_EQ(compte("d1"), 1);
    EXPECT_EQ(e().annoSelect, 0);
}

TEST_F(PlanPoints, AltClickInsertsOnceIntoTheNearestEdge)
{
    WinGen& w = g();
    struct Cas {
        const char* depart;
        int x, y;
        const char* apres;  // nullptr: unchanged
    };
    const Cas cas[] = {
        {"0,0;100,50;50,150", 40, 20, "0,0;48,28;100,50;50,150"},  // also in the closing edge's box: one vertex
        {"0,0;100,0;50,80", 50, 0, "0,0;58,8;100,0;50,80"},          // a horizontal edge takes one too
        {"0,0;100,0;50,80", 50, 3, "0,0;58,11;100,0;50,80"},         // within 4 pixels of it
        {"0,0;100,0;50,80", 50, 4, nullptr},                          // 4 pixels off: none
        {"0,0;100,0;50,80", 60, 10, nullptr},                         // inside an edge's box, far from it
        {"0,0;100,0;50,80", 75, 40, "0,0;100,0;83,48;50,80"},
        {"0,0;100,50;50,150", 20, 60, "0,0;100,50;50,150;28,68"},    // the closing edge: appended
        {"0,0", 0, 0, nullptr},                                        // a single vertex has no edge
        {"0,0;100,50;50,150", 300, 300, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.depart) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        executer("delete from d1");
        const int id = anno("polygone", 0, 0, 100, 150, QString::fromLatin1(c.depart));
        cliquer(30, 30);  // selects the polygon; its points are recorded
        ASSERT_EQ(e().annoSelect, id);
        ASSERT_TRUE(w.polygoneClick);
        w.palette.tenrAnno.Mode = 0;
        w.tannEnr = false;
        const int avant = instantanes();
        appuyer(c.x, c.y, Qt::AltModifier);
        EXPECT_EQ(e().annoSelect, id) << "the selection stays";
        EXPECT_EQ(dict::aProprietes[id].text(33), c.apres ? QString::fromLatin1(c.apres) : QString::fromLatin1(c.depart));
        EXPECT_EQ(colonne(id, "texte"), c.depart) << "the commit writes it after the release";
        EXPECT_EQ(w.palette.tenrAnno.mode(), c.apres ? 2 : 0);
        // The press-time points follow the list, so that no drag reads past their end.
        const int n = int(dict::aProprietes[id].text(33).split(';').size());
        EXPECT_EQ(w.polygoneNbrPoints, n - 1);
        EXPECT_EQ(int(w.polygoneTableXOrigine.size()), n);
        relacher(c.x, c.y, Qt::AltModifier);
        ASSERT_TRUE(commitsFaits());
        if (c.apres) {
            EXPECT_EQ(colonne(id, "texte"), c.apres);
            EXPECT_EQ(instantanes(), avant + 1);
        } else {
            EXPECT_EQ(instantanes(), avant);
        }
    }
    // With the picture moved the anchors are shifted alike; at z = 1.5 the new vertex keeps its fractions.
    executer("delete from d1");
    decalage(100, 50);
    const int id = anno("polygone", 0, 0, 100, 150, "0,0;100,50;50,150");
    cliquer(130, 80);
    appuyer(140, 70, Qt::AltModifier);
    EXPECT_EQ(dict::aProprietes[id].text(33), "0,0;48,28;100,50;50,150");
    relacher(140, 70, Qt::AltModifier);
    decalage(0, 0);
    echelle(55);
    executer("delete from d1");
    const int id2 = anno("polygone", 0, 0, 100, 150, "0,0;100,50;50,150");
    cliquer(45, 45);
    appuyer(40, 20, Qt::AltModifier);
    EXPECT_TRUE(dict::aProprietes[id2].text(33).startsWith("0,0;32,18.666"));
}

TEST_F(PlanPoints, AfterAnInsertionADragWithAltReleasedMovesEveryVertex)
{
    const int id = anno("polygone", 0, 0, 100, 150, "0,0;100,50;50,150");
    cliquer(30, 30);
    appuyer(40, 20, Qt::AltModifier);
    ASSERT_EQ(dict::aProprietes[id].text(33), "0,0;48,28;100,50;50,150");
    glisser(50, 25);  // Alt released while the button is held
    EXPECT_EQ(dict::aProprietes[id].text(33), "10,5;58,33;110,55;60,155");
    relacher(50, 25);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(id, "texte"), "10,5;58,33;110,55;60,155");
    EXPECT_EQ(colonne(id, "x"), "10");
    EXPECT_EQ(colonne(id, "w"), "100");
    EXPECT_EQ(colonne(id, "y2"), "155");
}

TEST_F(PlanPoints, PointGrabbingAndItsDrag)
{
    WinGen& w = g();
    const int poly = anno("polygone", 10, 20, 100, 70, "10,20;110,20;60,90");
    // 2 pixels from a vertex grabs it, 3 does not.
    cliquer(112, 22);
    EXPECT_EQ(w.polygoneAngle, 1);
    cliquer(113, 20);
    EXPECT_EQ(w.polygoneAngle, -1);
    EXPECT_TRUE(w.polygoneClick);
    EXPECT_EQ(w.polygoneTableXOrigine, (std::vector<int>{10, 110, 60}));
    // The last vertex dragged; the box follows at the commit.
    appuyer(60, 90);
    ASSERT_EQ(w.polygoneAngle, 2);
    glisser(70, 100);
    EXPECT_EQ(dict::aProprietes[poly].text(33), "10,20;110,20;70,100");
    EXPECT_EQ(g().palette.coordonnees.Text(), "Annotation : 70x100");
    const int avant = instantanes();
    relacher(70, 100);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(poly, "texte"), "10,20;110,20;70,100");
    EXPECT_EQ(colonne(poly, "h"), "80");
    EXPECT_EQ(instantanes(), avant + 1) << "one gesture, one snapshot";
}

// A free drawing's frame is its box: a vertex dragged below it takes the frame's bottom edge along, while the
// drag goes on and once written, as the canvas paints it.
TEST_F(PlanPoints, AFreeDrawingsFrameFollowsTheVertexDraggedOutOfIt)
{
    app().chargement = true;  // the painter draws a loaded project only
    const int id = anno("dessin", 10, 20, 100, 70, "10,20;110,20;60,90");
    const fw::Color choisi = dict::couleurSelection();
    // The frame's bottom edge at x = 95, where the drawing's own strokes do not pass.
    const auto bordEn = [&](int y) {
        auto pic = std::make_shared<fw::Picture>(g().cPlan.Width(), g().cPlan.Height());
        g().cPlan.DrawInto(pic->Graphics(), 0, 0);
        pic->Graphics().end();
        for (int j = y - 2; j <= y + 2; ++j)
            if (pic->RGBSurface().Pixel(95, j) == choisi) return true;
        return false;
    };
    cliquer(30, 30);
    ASSERT_EQ(g().annoSelect, id);
    ASSERT_TRUE(bordEn(90));
    appuyer(60, 90);
    ASSERT_EQ(g().polygoneAngle, 2);
    glisser(60, 150);
    EXPECT_TRUE(bordEn(150)) << "while dragged";
    EXPECT_FALSE(bordEn(90));
    relacher(60, 150);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(id, "h"), "130");
    EXPECT_EQ(dict::aProprietes[id].integer(7), 130);
    EXPECT_TRUE(bordEn(150)) << "once written";
    EXPECT_FALSE(bordEn(90));
}

TEST_F(PlanPoints, BezierHandlesFromOneHitEach)
{
    WinGen& w = g();
    // Vertex 0's first control point at (60, 140) lies on vertex 1's own point.
    const int bez = anno("bezier", 50, 90, 160, 120, "100,100@-40,40@40,40;60,140@-40,40@40,40");
    cliquer(150, 150);
    ASSERT_EQ(e().annoSelect, bez);
    ASSERT_TRUE(w.bezierClick);
    // Now selected: a press on the shared spot takes vertex 1 itself, not vertex 1 with vertex 0's handle.
    appuyer(60, 140);
    EXPECT_EQ(w.bezierAngle, 1);
    EXPECT_EQ(w.bezierControl, 0);
    relacher(60, 140);
    // A control point of the selected curve: grabbed without a new hit test, then dragged.
    appuyer(140, 140);
    EXPECT_EQ(w.bezierAngle, 0);
    EXPECT_EQ(w.bezierControl, 2);
    EXPECT_EQ(e().annoSelect, bez);
    glisser(150, 150);
    EXPECT_EQ(dict::aProprietes[bez].text(33).section(';', 0, 0), "100,100@-40,40@50,50");
    relacher(150, 150);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(bez, "texte"), "100,100@-40,40@50,50;60,140@-40,40@40,40");
    // The box of a curve counts its vertices only.
    EXPECT_EQ(colonne(bez, "x"), "60");
    EXPECT_EQ(colonne(bez, "w"), "40");
}

TEST_F(PlanPoints, TheTailOfTheSelectedBubbleAndNoStalePoints)
{
    WinGen& w = g();
    const int poly = anno("polygone", 300, 300, 50, 50, "300,300;350,300;320,350");
    const int bulle = anno("bulle", 100, 100, 80, 40);  // tail tip at (120, 170)
    e().annoSelect = bulle;
    appuyer(125, 170);
    EXPECT_EQ(w.annoClicAngle, 0) << "past its drawn handle, 5 pixels round, misses the tip";
    relacher(125, 170);
    cliquer(310, 310);
    ASSERT_TRUE(w.polygoneClick);
    // The bubble selected elsewhere (as the time line would): the polygon's flags outlive the press.
    e().annoSelect = bulle;
    appuyer(123, 167);  // 3 units from the tip on both axes
    EXPECT_EQ(w.annoClicAngle, 5);
    glisser(200, 220);
    relacher(200, 220);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(bulle, "imageW"), "200");
    EXPECT_EQ(colonne(bulle, "imageH"), "220");
    EXPECT_EQ(colonne(bulle, "texte"), "") << "no polygon's points written into the bubble";
    EXPECT_EQ(colonne(poly, "texte"), "300,300;350,300;320,350");
}

TEST_F(PlanPoints, PointFlagsServeOnlyTheShapeWhosePointsThePressTook)
{
    WinGen& w = g();
    const int a = anno("polygone", 0, 0, 100, 150, "0,0;100,50;50,150");
    const int b = anno("polygone", 300, 0, 100, 150, "300,0;400,50;350,150");
    cliquer(30, 30);
    ASSERT_TRUE(w.polygoneClick);
    // Another shape selected elsewhere (on the time line, say): Option adds no vertex to it, the pointer shows
    // no plus, and a press on it takes its own points.
    e().annoSelect = b;
    survoler(340, 20, Qt::AltModifier);
    EXPECT_TRUE(w.cPlan.MouseCursor()->isStandardArrow());
    appuyer(340, 20, Qt::AltModifier);
    EXPECT_EQ(dict::aProprietes[b].text(33), "300,0;400,50;350,150");
    EXPECT_EQ(planEdition::annotationReleve(), b);
    glisser(350, 30);
    relacher(350, 30);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(b, "texte"), "310,10;410,60;360,160");
    EXPECT_EQ(colonne(a, "texte"), "0,0;100,50;50,150");
    // A gesture ending on a selection whose points were not taken leaves no flag behind.
    const int r = anno("rectangle", 600, 0, 50, 50);
    cliquer(340, 20);
    ASSERT_TRUE(w.polygoneClick);
    e().annoSelect = r;
    w.cPlan_MouseUp(0, 0);
    EXPECT_FALSE(w.polygoneClick || w.bezierClick);
}

TEST_F(PlanPoints, TheOptionKeyIsASettingWhereTheWindowManagerTakesAlt)
{
    WinGen& w = g();
    const QString fichier = clavier::fichierReglages();
    QDir().mkpath(QFileInfo(fichier).path());
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[clavier]\noption=super\n");
    f.close();
    clavier::appliquerToucheOption();
    const int id = anno("polygone", 0, 0, 100, 150, "0,0;100,50;50,150");
    cliquer(30, 30);
    appuyer(40, 20, Qt::AltModifier);
    relacher(40, 20, Qt::AltModifier);
    EXPECT_EQ(dict::aProprietes[id].text(33), "0,0;100,50;50,150") << "Alt is no longer Option";
    EXPECT_TRUE(w.polygoneClick) << "a plain press on the same shape";
    appuyer(40, 20, Qt::MetaModifier);
    EXPECT_EQ(dict::aProprietes[id].text(33), "0,0;48,28;100,50;50,150");
    relacher(40, 20, Qt::MetaModifier);
    // Without the file the default comes back.
    QFile::remove(fichier);
    clavier::appliquerToucheOption();
    EXPECT_EQ(fw::Keyboard::optionModifier(), Qt::AltModifier);
}

}  // namespace
