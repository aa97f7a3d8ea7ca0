// The pointer and the press on the sonogram canvas: the read-out of time, frequency and pitch; what a press
// grabs (handles, post-its, media items and functions of the page, annotations), the seek and selection
// rectangle of a press on nothing, the vertices of shapes drawn point by point and Option insertions.

#include "mainwindow/sonogram/SonaEditionFixture.h"

#include "app/App.h"
#include "mainwindow/plan/PlanEdition.h"

#include "framework/ui/MouseCursor.h"

#include <gtest/gtest.h>

namespace {

using SonaAppui = orvtest::SonaEditionTest;

TEST_F(SonaAppui, TheReadOutShowsTimeFrequencyAndPitchUnderThePointer)
{
    struct Cas {
        int largeur, hauteur, page, limite, x, y;
        const char* texte;
    } const cas[] = {
        {1000, 500, 3, 15, 250, 100, "00:22:50 | 12000Hz | fa#8"},
        {1024, 768, 1, 15, 0, 0, "00:00:00 | 15000Hz | la#8"},
        {1024, 768, 1, 22, 0, 0, "00:00:00 | 22000Hz | "},  // above the scale: no pitch
        {1024, 768, 2, 15, 512, 384, "00:15:00 | 7500Hz | la#7"},
        {1000, 1000, 8, 15, 500, 985, "01:15:00 | 225Hz | la2"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        toile(c.largeur, c.hauteur);
        page(c.page);
        app().SonnaLimite = c.limite;
        survoler(c.x, c.y);
        EXPECT_EQ(lecture(), c.texte);
    }
    g().cSonagramme.MouseExit();
    EXPECT_EQ(lecture(), "") << "leaving the canvas empties the label";
}

TEST_F(SonaAppui, ThePointerShowsPointCreationAndInsertion)
{
    WinGen& w = g();
    const int id = annoSona("polygone", 100, 100, 100, 80, "100,100;200,100;200,180;100,180");
    survoler(10, 10);
    EXPECT_EQ(w.cSonagramme.MouseCursor(), fw::MouseCursor::standardArrow());
    cliquer(201, 99);  // picks the polygon for point editing
    ASSERT_EQ(w.annoSelect, id);
    ASSERT_TRUE(w.polygoneClick);
    survoler(10, 10, Qt::AltModifier);
    EXPECT_EQ(w.cSonagramme.MouseCursor(), planEdition::curseurplus());
    survoler(10, 10, Qt::ControlModifier);
    EXPECT_EQ(w.cSonagramme.MouseCursor(), planEdition::curseurplus()) << "Ctrl where the desktop keeps Alt";
    w.polygoneEnCours = id;
    survoler(10, 10, Qt::AltModifier);
    EXPECT_EQ(w.cSonagramme.MouseCursor(), planEdition::curseurcroix());
    w.polygoneEnCours = -1;
}

TEST_F(SonaAppui, APressGrabsWhatThePageDraws)
{
    WinGen& w = g();
    // Post-its: the sonogram's dated on the page; a slide's post-it, even of the current slide, is not drawn here.
    executer("insert into postit (id,diapo,x,y,texte,sona,date) values (1,1,100,100,'a','true',12),"
             "(2,1,300,100,'b','false',12),(3,1,500,100,'c','true',25)");
    // Media items: the sonogram's (slide 0) dated in [10, 20).
    executer("insert into multimedia (id,x,y,date,type,chemin,diapo,titre,calque,taille) values "
             "(1,200,300,10,3,'x.png',0,'m',1,30),(2,400,300,20,3,'x.png',0,'m',1,30),(3,600,300,12,3,'x.png',1,'m',1,30)");
    // The current cursor's box: the sonogram draws no cursor.
    curseur(700, 500, 100, 100);
    rechargerSona();
    ASSERT_GE(dict::curseurActuel, 0);
    struct Cas {
        const char* nom;
        int x, y;
        int postit, media, curseur;
    } const cas[] = {
        {"post-it of the page", 101, 101, 1, 0, -1},
        {"post-it edge", 100, 115, 0, 0, -1},
        {"post-it far corner", 129, 129, 1, 0, -1},
        {"a slide's post-it", 301, 101, 0, 0, -1},
        {"post-it of another page", 501, 101, 0, 0, -1},
        {"item dated at the page's start", 219, 281, 0, 1, -1},
        {"item square's edge", 220, 300, 0, 0, -1},
        {"item dated at the page's end", 401, 301, 0, 0, -1},
        {"a slide's item", 601, 301, 0, 0, -1},
        {"the cursor's box", 750, 550, 0, 0, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        w.postitSelect[3] = 0;
        w.multiSelect[3] = 0;
        cliquer(c.x, c.y);
        EXPECT_EQ(w.postitSelect[0], c.postit);
        EXPECT_EQ(w.multiSelect[0], c.media);
        EXPECT_EQ(w.curseurSelect, c.curseur);
    }
    // The grab offsets, and an empty press after a grab: the seek and the rectangle.
    cliquer(101, 104);
    EXPECT_EQ(w.postitSelect[1], 1);
    EXPECT_EQ(w.postitSelect[2], 4);
}

TEST_F(SonaAppui, TheFrontAnnotationIsPickedWithinItsMarginAndItsHandlesTakeTheirZones)
{
    WinGen& w = g();
    const int fond = annoSona("rectangle", 200, 100, 100, 50, QString(), 3);
    const int devant = annoSona("oval", 250, 120, 100, 50, QString(), 1);
    const int bulle = annoSona("bulle", 500, 500, 100, 50);
    executer(QStringLiteral("update sonagramme set imageW=300,imageH=200 where id=%1").arg(bulle));
    rechargerSona();
    struct Cas {
        const char* nom;
        int x, y;
        int selection, coin;
    } const cas[] = {
        // The corner's handle is drawn 2 units inside it, 5 units round: the margin's corner lies past it.
        {"outside by the margin", 197, 97, fond, 0}, {"on the corner's handle", 199, 99, fond, 1},
        {"a unit further", 196, 97, -1, 0},          {"right of the margin", 304, 110, -1, 0},
        {"where both lie", 260, 130, devant, 0},     {"the back one's body", 230, 125, fond, 0},
        {"the front one's far corner", 345, 165, devant, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The handle is held while the button is.
        appuyer(c.x, c.y);
        EXPECT_EQ(w.annoSelect, c.selection);
        EXPECT_EQ(w.annoClicAngle, c.coin);
        relacher(c.x, c.y);
    }
    EXPECT_EQ(gen::pagePanel1(), 1) << "the annotation's page of the inspector";
    // The tail tip of the selected bubble: within its drawn handle, 5 units round.
    cliquer(550, 525);
    ASSERT_EQ(w.annoSelect, bulle);
    appuyer(303, 197);
    EXPECT_EQ(w.annoClicAngle, 5);
    EXPECT_EQ(w.annoSelect, bulle);
    relacher(303, 197);
    cliquer(305, 200);
    EXPECT_EQ(w.annoClicAngle, 0);
    EXPECT_EQ(w.annoSelect, -1) << "missed: hit-tested like any press";
}

TEST_F(SonaAppui, FunctionsAreGrabbedByTheirEndOrTheirLabel)
{
    WinGen& w = g();
    app().SonnaTaillePage = 20;
    page(1);
    executer("insert into fonctions (id,nom,fonction,x,y,w,h,diapositive,annotation,couleurT,couleurAc,debut,fin,"
             "xS,yS) values (1,'f',1,0,0,40,20,1,0,'&h000000','false',10,14,400,300),"
             "(2,'g',1,0,0,40,20,1,3,'&h000000','false',10,14,600,200)");
    recharger();
    app().m->Time(12.0);
    dict::listeFonctions(0);
    dict::fFctVisible.ref(1).setValue(2, fw::Variant(true));
    for (int id : {1, 2}) {
        dict::fProprietes.ref(id).setValue(33, fw::Variant(id == 1 ? 400 : 600));
        dict::fProprietes.ref(id).setValue(34, fw::Variant(id == 1 ? 300 : 200));
    }
    ASSERT_EQ(dict::fAffich.size(), 2u);
    struct Cas {
        const char* nom;
        int avant;  // the function selected before the press
        int x, y;
        int selection, fin;
    } const cas[] = {
        // fin 14 s on pages of 20 s, 1024 wide: x 716.
        {"end handle", 1, 712, 305, 1, 1},     {"left of the band", 1, 711, 305, -1, 0},
        {"at the label's y", 1, 716, 300, -1, 0}, {"bottom of the band", 1, 716, 309, 1, 1},
        {"below the band", 1, 716, 310, -1, 0},  {"no end without a selection", -1, 712, 305, -1, 0},
        {"label corner", -1, 386, 294, 1, 0},     {"label far corner", -1, 414, 306, 1, 0},
        {"label's left edge", -1, 385, 300, -1, 0}, {"label's bottom edge", -1, 400, 307, -1, 0},
        {"attached to an annotation", -1, 600, 200, -1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        w.fonctionSelect = c.avant;
        cliquer(c.x, c.y);
        EXPECT_EQ(w.fonctionSelect, c.selection);
        EXPECT_EQ(w.fonctionSelectNew[2], c.fin);
    }
    cliquer(403, 298);
    EXPECT_EQ(w.fonctionSelectNew[0], 3);
    EXPECT_EQ(w.fonctionSelectNew[1], -2);
    EXPECT_EQ(gen::pagePanel1(), 7) << "the function's page of the inspector";
}

TEST_F(SonaAppui, APressOnNothingSeeksAndStartsASelectionRectangle)
{
    WinGen& w = g();
    app().SonnaTaillePage = 20;
    page(2);
    const int id = annoSona("rectangle", 0, 0, 50, 50);
    cliquer(20, 20);
    ASSERT_EQ(w.annoSelect, id);
    ASSERT_EQ(gen::pagePanel1(), 1);
    appuyer(512, 300);
    EXPECT_EQ(w.annoSelect, -1) << "the previous selection is gone";
    EXPECT_NEAR(app().m->Time(), 30.0, 1e-3) << "x 512 of 1024 on page 2 of 20 s";
    EXPECT_EQ(gen::pagePanel1(), 0);
    EXPECT_TRUE(w.outilsSelectionOk);
    EXPECT_EQ(w.outilsSelection[0], 512);
    EXPECT_EQ(w.outilsSelection[3], 300);
    relacher(512, 300);
    // Pages of 10 s: x 512 of 1024 on page 2 is 15 s, and the counter shows where the movie stands.
    app().SonnaTaillePage = 10;
    cliquer(256, 10);
    EXPECT_NEAR(app().m->Time(), 12.5, 1e-3);
    EXPECT_EQ(w.palette.StaticText1.Text(), WinGen::timeDoubleString(app().m->Time()));
    EXPECT_EQ(w.palette.StaticText1.Text(), "00:12:50");
}

TEST_F(SonaAppui, VerticesOfAShapeDrawnPointByPointAreStoredWithTheBoxAndTimes)
{
    WinGen& w = g();
    toile(512, 384);  // scale 0.5
    const int id = annoSona("polygone", 210, 110, 0, 0, "210,110");
    w.polygoneEnCours = id;
    w.annoSelect = id;
    const int avant = instantanes();
    cliquer(100, 50);
    cliquer(200, 300);
    EXPECT_EQ(colonneSona(id, "texte"), "210,110;218,118;418,618");
    EXPECT_EQ(dict::aProprietes[id].text(33), "210,110;218,118;418,618");
    // The box and the times of the page (10 s over 512 pixels from 10 s) go with the points.
    EXPECT_EQ(colonneSona(id, "x") + "," + colonneSona(id, "y") + "," + colonneSona(id, "w") + "," +
                  colonneSona(id, "h") + "," + colonneSona(id, "x2") + "," + colonneSona(id, "y2"),
              "210,110,208,508,418,618");
    EXPECT_DOUBLE_EQ(valeur(QStringLiteral("select debut from sonagramme where id=%1").arg(id)).toDouble(),
                     210 * 0.5 * 10 / 512 + 10);
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(9), 418 * 0.5 * 10 / 512 + 10);
    EXPECT_EQ(instantanes(), avant) << "a vertex takes no undo step";
    w.polygoneEnCours = -1;

    // A Bezier curve: offsets alternate, then the list is readjusted.
    toile(1024, 768);
    const int b = annoSona("bezier", 100, 100, 0, 0, "100,100@-40,40@40,40");
    w.bezierEnCours = b;
    cliquer(291, 91);
    const QString texte = colonneSona(b, "texte");
    EXPECT_TRUE(texte.startsWith("100,100@")) << texte.toStdString();
    EXPECT_TRUE(texte.contains(";300,100@")) << texte.toStdString();
    EXPECT_EQ(dict::aProprietes[b].text(33), texte);
    w.bezierEnCours = 0;
    // A shape gone meanwhile takes nothing.
    w.polygoneEnCours = 999;
    cliquer(10, 10);
    w.polygoneEnCours = -1;
}

TEST_F(SonaAppui, OptionInsertsOneVertexIntoTheNearestEdgeUntilTheRelease)
{
    WinGen& w = g();
    const int id = annoSona("polygone", 100, 100, 100, 80, "100,100;200,100;200,180;100,180");
    cliquer(150, 140);
    ASSERT_TRUE(w.polygoneClick);
    ASSERT_EQ(w.polygoneAngle, -1);
    const int avant = instantanes();
    // On the top edge, horizontal: the vertex goes in once, 8 pixels right of and below the press.
    appuyer(150, 100, Qt::AltModifier);
    EXPECT_EQ(dict::aProprietes[id].text(33), "100,100;158,108;200,100;200,180;100,180");
    EXPECT_EQ(w.polygoneNbrPoints, 4);
    EXPECT_EQ(colonneSona(id, "texte"), "100,100;200,100;200,180;100,180") << "the table waits for the release";
    relacher(150, 100, Qt::AltModifier);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonneSona(id, "texte"), "100,100;158,108;200,100;200,180;100,180");
    EXPECT_EQ(instantanes(), avant + 1);
    // Ctrl does the same; a press far from every edge adds nothing.
    cliquer(200, 150, Qt::ControlModifier);
    EXPECT_EQ(dict::aProprietes[id].text(33), "100,100;158,108;200,100;208,158;200,180;100,180");
    ASSERT_TRUE(commitsFaits());
    const int apres = instantanes();
    cliquer(150, 140, Qt::AltModifier);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(instantanes(), apres);
    // At scale 0.75 the new vertex keeps its fractions.
    toile(768, 576);
    cliquer(75, 100);  // selects again at the new scale
    ASSERT_TRUE(w.polygoneClick);
    cliquer(97, 78, Qt::AltModifier);
    EXPECT_TRUE(dict::aProprietes[id].text(33).startsWith("100,100;140,114.666"))
        << dict::aProprietes[id].text(33).toStdString();
}

TEST_F(SonaAppui, QuickCursorPlacesAreListedWithTheirLineHeight)
{
    WinGen& w = g();
    fw::ListBox& l = w.palette.ListBox2;
    l.DeleteAllRows();
    w.curseurRapide = 2;
    w.curseurRapideNum = 0;
    w.curseurRapideAlign = true;
    w.curseurRapideDebutLigne = 40;
    toile(768, 576);  // scale 0.75: places are rounded to the nearest unit
    struct Cas {
        int x, y;
        const char* X;
        const char* Y;
    } const cas[] = {
        {76, 300, "101", "40"},   // the first: the line start left by the first cursor
        {151, 310, "201", "40"},  // the second: row 0's height
        {226, 320, "301", "40"},
        {38, 76, "51", "101"},    // left of the one before: a new line at its own height
        {113, 90, "151", "101"},
    };
    for (const Cas& c : cas) cliquer(c.x, c.y);
    ASSERT_EQ(l.ListCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.Cell(i, 0), cas[i].X);
        EXPECT_EQ(l.Cell(i, 1), cas[i].Y);
        EXPECT_EQ(l.Cell(i, 2), "");
        EXPECT_EQ(l.Cell(i, 3), QString::number(w.diapo));
    }
    EXPECT_EQ(w.curseurRapideNum, 5);
    // Quick placing of functions under way: no place.
    w.fonctionRapide = true;
    cliquer(300, 300);
    EXPECT_EQ(l.ListCount(), 5);
    w.fonctionRapide = false;
    w.curseurRapide = 0;
}

TEST_F(SonaAppui, ALockedProjectTakesNoPressAndNoDrop)
{
    WinGen& w = g();
    const int id = annoSona("rectangle", 100, 100, 100, 50);
    app().Verouillage = true;
    ASSERT_TRUE(app().editionVerrouillee());
    EXPECT_FALSE(w.cSonagramme_MouseDown(150, 120));
    EXPECT_NE(w.annoSelect, id);
    const int lignes = compte("sonagramme");
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    w.cSonagramme_DropObject(outil, 0);
    EXPECT_EQ(compte("sonagramme"), lignes);
    app().Verouillage = false;
}

}  // namespace
