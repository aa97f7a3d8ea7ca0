// The editing keys on the main window of an open project, driven by keys handed to the shown window as the window
// system hands them (so that the held-key table the dispatcher asks is the one the events made): arrow moves
// written at once with one undo step per run, at the release; Delete in its order, with vertex removal; the end of
// a shape under construction; and a locked project that takes none of them.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/playback/WinVideo.h"

#include "framework/core/QtPrinters.h"

#include "framework/ui/Keyboard.h"

#include <gtest/gtest.h>

namespace {

class EditionClavier : public orvtest::PlanEditionTest {
protected:
    void SetUp() override
    {
        PlanEditionTest::SetUp();
        g().Show();  // the keys are typed on it
    }
    void TearDown() override
    {
        app().sonnaAffichage = false;
        PlanEditionTest::TearDown();
    }
    void cle(QEvent::Type type, int k, const QString& texte = QString(), bool repetition = false)
    {
        orvtest::cle(g().widget(), type, k, Qt::NoModifier, texte, repetition);
    }
    // A key pressed and let go (arrows: a run of n events, auto-repeated after the first).
    void frapper(int k, const QString& texte = QString(), int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            if (i > 0) cle(QEvent::KeyRelease, k, texte, true);
            cle(QEvent::KeyPress, k, texte, i > 0);
        }
        cle(QEvent::KeyRelease, k, texte);
    }
    QString ligne(const QString& sql) { return valeur(sql); }
    void selection(int anno, int curseur = 0, int fonction = 0)
    {
        g().annoSelect = anno;
        g().curseurSelect = curseur;
        g().fonctionSelect = fonction;
    }
};

TEST_F(EditionClavier, AHeldArrowMovesAtEachRepeatAndTakesOneUndoStepAtTheRelease)
{
    const int id = anno(QStringLiteral("rectangle"), 100, 50, 150, 80);
    selection(id);
    g().annoSelectPositionNew[2] = 100.0;
    app().addHistorique();
    const int avant = instantanes();
    cle(QEvent::KeyPress, Qt::Key_Right);
    EXPECT_EQ(colonne(id, "x") + "," + colonne(id, "x2"), "102,252") << "written at once";
    for (int i = 0; i < 2; ++i) {
        cle(QEvent::KeyRelease, Qt::Key_Right, {}, true);
        cle(QEvent::KeyPress, Qt::Key_Right, {}, true);
    }
    EXPECT_EQ(colonne(id, "x") + "," + colonne(id, "x2"), "106,256");
    EXPECT_EQ(dict::aProprietes.ref(id).integer(4), 106);
    EXPECT_EQ(dict::aProprietes.ref(id).integer(41), 256);
    EXPECT_DOUBLE_EQ(g().annoSelectPositionNew[2], 106.0);
    EXPECT_EQ(instantanes(), avant) << "no undo step while the arrow is held";
    cle(QEvent::KeyRelease, Qt::Key_Right);
    EXPECT_EQ(instantanes(), avant + 1) << "one for the run";
    // Undo goes back over the whole run, not to a half of it.
    app().historiqueRetour();
    EXPECT_EQ(colonne(id, "x"), "100");
    g().diapo = 1;  // this fixture has no sound to find the slide of the play time again

    // Up and Down move y; the point list of a polygon follows, its text kept elsewhere.
    const int p = anno(QStringLiteral("polygone"), 10, 20, 40, 20, QStringLiteral("10,20;30,40;50,20"));
    selection(p);
    frapper(Qt::Key_Up);
    EXPECT_EQ(colonne(p, "texte"), "10,18;30,38;50,18");
    EXPECT_EQ(colonne(p, "y") + "," + colonne(p, "y2"), "18,38");
    EXPECT_EQ(dict::aProprietes.ref(p).text(33), "10,18;30,38;50,18");
    frapper(Qt::Key_Down, {}, 3);
    EXPECT_EQ(colonne(p, "texte"), "10,24;30,44;50,24");
}

TEST_F(EditionClavier, ArrowsMoveTheCursorPositionOrElseTheFunctionAndRefuseAStartPastTheEnd)
{
    curseur(0, 50, 100, 30);
    executer(QStringLiteral("update curseur set x2=100,y2=80 where id=1"));
    fonction(1, 300, 200);
    executer(QStringLiteral("update fonctions set x2=340,y2=220,xS=510,x2S=550,yS=40,y2S=60,debut=140,fin=200 "
                            "where id=1"));
    recharger();
    // An annotation wins, then the cursor position, then the function.
    selection(0, 1, 1);
    frapper(Qt::Key_Left);
    EXPECT_EQ(ligne(QStringLiteral("select x||','||x2 from curseur where id=1")), "-2,98");
    EXPECT_EQ(dict::cProprietes.ref(1).integer(3), -2);
    EXPECT_EQ(dict::cProprietes.ref(1).integer(5), 98);
    EXPECT_EQ(ligne(QStringLiteral("select x from fonctions where id=1")), "300");
    EXPECT_EQ(g().inspecteur.PagePanel1.Value(), 8) << "the cursor page";

    selection(0, 0, 1);
    frapper(Qt::Key_Right);
    EXPECT_EQ(ligne(QStringLiteral("select x||','||x2||','||xS||','||debut from fonctions where id=1")),
              "302,342,510,140.0")
        << "the plan box only";

    // On the sonogram: page 3 of 60 s, the canvas 1024 wide at scale 1.
    app().sonnaAffichage = true;
    app().SonnaTaillePage = 60;
    g().cSonagramme.setBounds(0, 0, 1024, 768);
    g().datesSonaEnCours[0] = 120.0;
    frapper(Qt::Key_Right);
    EXPECT_EQ(ligne(QStringLiteral("select xS||','||x2S||','||fin||','||x from fonctions where id=1")),
              "512,552,200.0,302");
    EXPECT_DOUBLE_EQ(fw::Val(ligne(QStringLiteral("select debut from fonctions where id=1"))), 150.0);
    EXPECT_DOUBLE_EQ(dict::fProprietes.ref(1).real(18), 150.0);
    frapper(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(fw::Val(ligne(QStringLiteral("select debut from fonctions where id=1"))), 149.8828125);
    frapper(Qt::Key_Up);
    EXPECT_EQ(ligne(QStringLiteral("select yS||','||y2S from fonctions where id=1")), "38,58");
    EXPECT_DOUBLE_EQ(fw::Val(ligne(QStringLiteral("select debut from fonctions where id=1"))), 149.8828125);

    // A start that would pass the end is refused whole.
    executer(QStringLiteral("update fonctions set xS=512,fin=150 where id=1"));
    dict::fProprietes.ref(1).setValue(19, fw::Variant(150.0));
    frapper(Qt::Key_Right);
    EXPECT_EQ(ligne(QStringLiteral("select xS from fonctions where id=1")), "512");
}

TEST_F(EditionClavier, DeleteRemovesEverySelectedKindOnceAndForgetsWhatItDeleted)
{
    curseur(0, 50, 100, 30);
    const int a = anno(QStringLiteral("rectangle"), 100, 50, 150, 80);
    postit(1, 300, 300);
    selection(a, 1);
    g().diapoClic = 99;  // no such slide
    g().postitSelect[0] = 1;
    const int avant = instantanes();
    frapper(Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(ligne(QStringLiteral("select count(*) from curseur")), "0");
    EXPECT_EQ(ligne(QStringLiteral("select count(*) from d1")), "0");
    EXPECT_EQ(ligne(QStringLiteral("select count(*) from postit")), "0");
    EXPECT_EQ(instantanes(), avant + 1) << "one press, one undo step";
    EXPECT_EQ(g().diapoClic, 0);
    EXPECT_EQ(g().postitSelect[0], 0);
    EXPECT_EQ(g().annoSelect, 0);
    frapper(Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(instantanes(), avant + 1) << "nothing left to delete";
}

TEST_F(EditionClavier, DeleteRemovesThePickedVertexDownToThreeThroughTheCommitTimer)
{
    const int p = anno(QStringLiteral("polygone"), 10, 10, 90, 90, QStringLiteral("10,10;20,100;30,30;100,40;50,50"));
    const int autre = anno(QStringLiteral("rectangle"), 200, 200, 20, 20);
    selection(p);
    WinGen& w = g();
    w.polygoneClick = true;
    w.polygoneAngle = 1;
    w.polygoneNbrPoints = 4;
    const int avant = instantanes();
    frapper(Qt::Key_Backspace, QString(QChar(8)));
    EXPECT_EQ(dict::aProprietes.ref(p).text(33), "10,10;30,30;100,40;50,50");
    // Another annotation selected before the timer's tick (on the time line, say): the shape is still written.
    w.annoSelect = autre;
    ASSERT_TRUE(commitsFaits());
    w.annoSelect = p;
    EXPECT_EQ(colonne(p, "texte"), "10,10;30,30;100,40;50,50");
    EXPECT_EQ(colonne(p, "y") + "," + colonne(p, "h"), "10,40") << "the box from the vertices left";
    EXPECT_EQ(instantanes(), avant + 1);
    frapper(Qt::Key_Backspace, QString(QChar(8)));
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(p, "texte"), "10,10;100,40;50,50");
    frapper(Qt::Key_Backspace, QString(QChar(8)));
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(p, "texte"), "10,10;100,40;50,50") << "three vertices stay";
    EXPECT_EQ(w.polygoneNbrPoints, 2);
    EXPECT_EQ(instantanes(), avant + 2);
}

TEST_F(EditionClavier, AnyKeyEndsTheShapeUnderConstructionWithItsBoxOrDeletesAShortPolygon)
{
    WinGen& w = g();
    const int court = anno(QStringLiteral("polygone"), 0, 0, 0, 0, QStringLiteral("10,10;20,20"));
    selection(court);
    w.polygoneEnCours = court;
    int avant = instantanes();
    frapper(Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(ligne(QStringLiteral("select count(*) from d1")), "0") << "two vertices make no polygon";
    EXPECT_EQ(w.polygoneEnCours, -1);
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_FALSE(w.PE) << "Escape ended the shape, no presentation";

    const int p = anno(QStringLiteral("polygone"), 0, 0, 0, 0, QStringLiteral("100,50;30.75,80;70,10.5"));
    selection(p);
    w.polygoneEnCours = p;
    avant = instantanes();
    frapper(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(ligne(QStringLiteral("select x||','||y||','||w||','||h||','||x2||','||y2||','||texte from d1 where id=%1")
                        .arg(p)),
              "30,10,70,70,100,80,100,50;30.75,80;70,10.5");
    EXPECT_EQ(dict::aProprietes.ref(p).integer(6), 70);
    EXPECT_EQ(w.polygoneTableX, (std::vector<int>{100, 30, 70}));
    EXPECT_EQ(instantanes(), avant + 1) << "undo goes back over the ending, not to a one-vertex polygon";
    EXPECT_EQ(w.polygoneEnCours, -1);

    // A Bezier curve of one vertex stays, its box on the vertex alone.
    const int b = anno(QStringLiteral("bezier"), 0, 0, 0, 0, QStringLiteral("40,30@-40,40@40,40"));
    selection(b);
    w.bezierEnCours = b;
    frapper(Qt::Key_Return, QString(QChar(13)));
    EXPECT_EQ(ligne(QStringLiteral("select x||','||y||','||w||','||h||','||x2||','||y2 from d1 where id=%1").arg(b)),
              "40,30,0,0,40,30");
    EXPECT_EQ(w.bezierEnCours, -1);

    // A shape of another slide: only the construction state goes.
    w.polygoneEnCours = 999;
    avant = instantanes();
    frapper(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(w.polygoneEnCours, -1);
    EXPECT_EQ(instantanes(), avant);
    objetsTemps::controleLecture(QStringLiteral("stop"));
}

TEST_F(EditionClavier, ALockedProjectTakesNoEditingKey)
{
    const int id = anno(QStringLiteral("rectangle"), 100, 50, 150, 80);
    selection(id);
    app().Verouillage = true;
    const int avant = instantanes();
    frapper(Qt::Key_Right);
    frapper(Qt::Key_Backspace, QString(QChar(8)));
    g().polygoneEnCours = id;
    frapper(Qt::Key_A, QStringLiteral("a"));
    app().Verouillage = false;
    EXPECT_EQ(colonne(id, "x") + "," + colonne(id, "type"), "100,rectangle");
    EXPECT_EQ(instantanes(), avant);
}

TEST_F(EditionClavier, KeysOfTheVideoAndMediaWindowsActOnTheMainWindow)
{
    const int id = anno(QStringLiteral("rectangle"), 100, 50, 150, 80);
    selection(id);
    const int avant = instantanes();
    for (fw::Window* w : {static_cast<fw::Window*>(&WinVideo::instance()), static_cast<fw::Window*>(&WinMulti::instance())}) {
        w->Show();  // as the user has it, to type on it
        orvtest::frapper(w->widget(), Qt::Key_Down);
    }
    EXPECT_EQ(colonne(id, "y"), "54");
    EXPECT_EQ(instantanes(), avant + 2) << "each release ends its run";
    WinVideo::instance().Close();
    WinMulti::instance().Close();
}

TEST_F(EditionClavier, CInTheTimingStepGivesEachMarkedPlaceACursorPositionAndEndsTheAssistant)
{
    WinGen& w = g();
    fw::ListBox& l = w.palette.ListBox2;
    l.DeleteAllRows();
    l.AddRow(QStringLiteral("120"));
    l.setCell(0, 1, QStringLiteral("80"));
    l.AddRow(QStringLiteral("300"));
    l.setCell(1, 1, QStringLiteral("80"));
    w.curseurRapide = 2;
    frapper(Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(ligne(QStringLiteral("select count(*) from curseur")), "0") << "only in the timing step";
    w.curseurRapide = 3;
    w.curseurRapideNum = 0;
    frapper(Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(ligne(QStringLiteral("select x||','||y from curseur")), "120,80");
    EXPECT_EQ(w.curseurRapideNum, 1);
    EXPECT_EQ(l.Cell(0, 2), WinGen::timeDoubleString(0.0));
    frapper(Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(ligne(QStringLiteral("select count(*) from curseur")), "2");
    EXPECT_EQ(w.curseurRapide, 0) << "the last place ends the assistant";
    EXPECT_EQ(l.ListCount(), 0);
}

}  // namespace
