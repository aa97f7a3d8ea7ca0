// The time objects end to end: the program starts as main starts it and a project is made through the start
// window; a slide is inserted from the menu and cuts the first one's annotation, undone; markers are added from
// the menu, a file marker activated from the toolbar asks before it opens anything; the quick-cursor assistant
// is driven by its toolbar button, places clicked on the slide and the key "c" while the sound plays; a polygon
// dropped from the palette is closed by a key.

#include "ParcoursFixture.h"
#include "support/BureauDeTest.h"
#include "support/Souris.h"

#include "framework/core/QtPrinters.h"

#include "mainwindow/WinInfo.h"
#include "stores/CommandesOutils.h"
#include "mainwindow/objects/CreationAnno.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/ListBox.h"

#include <QKeyEvent>
#include <QUrl>

#include <fstream>

namespace {

using namespace orvtest;

class ObjetsTempsProjet : public Parcours {
protected:
    void SetUp() override
    {
        Parcours::SetUp();
        fw::PlayClock::setForceWallClock(true);
    }
    void TearDown() override
    {
        fw::DragItem::setDragHook(nullptr);
        Parcours::TearDown();
    }
    static void touche(const QString& texte, int cle)
    {
        orvtest::frapper(WinGen::instance().widget(), cle, texte);
    }
    static void bouton(const char* nom)
    {
        fw::ToolItem* item = WinGen::instance().palette.tbWinGen1.item(QString::fromLatin1(nom));
        ASSERT_TRUE(item);
        item->push();
    }
    static QString valeur(const QString& sql)
    {
        auto rs = base().SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
    static void placer(double t) { app().m->Time(t); }

    // A desktop with a program for the marker's file (ActivationMarqueur also tries one without).
    BureauDeTest bureau;
    const QStringList& documents = bureau.documents;
};

TEST_F(ObjetsTempsProjet, SlidesMarkersAndQuickCursorsThroughTheRealWindows)
{
    ASSERT_NO_FATAL_FAILURE(demarrer());
    ASSERT_NO_FATAL_FAILURE(creerParLesPages(scratch() / "Temps.orvalune", ton("ton.wav", 8.0)));
    ASSERT_NO_FATAL_FAILURE(annulerQuestionSonagramme());
    WinGen& g = WinGen::instance();
    App& a = app();
    ASSERT_TRUE(a.m);

    // A rectangle on slide 1 from 0 to 5 s, then a slide inserted at 2 s from the menu: the rectangle ends there.
    const int rectangle = creation::addrectangle(QStringLiteral("d1"), 100, 100);
    ASSERT_GT(rectangle, 0);
    const int etapes = a.historiquePosition;
    placer(2.0);
    const double t = a.m->Time();
    choisir("MdiapoAdd");
    const int diapo = info(base(), 1).toInt();
    ASSERT_GT(diapo, 1);
    EXPECT_NEAR(dict::aProprietes[rectangle].real(9), t, 1e-6);
    EXPECT_EQ(g.diapo, diapo) << "the new slide is current at the play time";
    EXPECT_EQ(a.historiquePosition, etapes + 1);
    choisir("Mannuler");
    EXPECT_EQ(valeur("select count(*) from diapositives"), "1") << "one undo step takes it all back";
    EXPECT_NEAR(valeur(QStringLiteral("select fin from d1 where id=%1").arg(rectangle)).toDouble(), 5.0, 1e-6);
    EXPECT_EQ(g.diapo, 1);

    // A file marker: the toolbar asks before it opens the file, and opens nothing when refused.
    placer(1.0);
    choisir("MmarqueurAdd");
    EXPECT_EQ(valeur("select count(*) from marqueurs"), "1");
    const fs::path partition = scratch() / "partition.pdf";
    { std::ofstream(partition) << "x"; }
    executer(QStringLiteral("update marqueurs set type=4, file='%1'").arg(q(partition)));
    placer(3.0);
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Cancel));
    choisir("mMarqueurEC");
    EXPECT_TRUE(documents.isEmpty());
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u) << "asked";
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    choisir("mMarqueurEC");
    EXPECT_EQ(documents, QStringList{q(partition)});

    // The quick-cursor assistant from its toolbar button.
    placer(0.0);
    const int avant = valeur("select count(*) from curseur").toInt();
    ASSERT_NO_FATAL_FAILURE(bouton("ToolItem8"));
    EXPECT_EQ(g.curseurRapide, 1);
    ASSERT_TRUE(WinInfo::isOpen() && WinInfo::instance().Visible());
    EXPECT_EQ(WinInfo::instance().Left(), g.Left() + g.fondGris.Left());
    ASSERT_NO_FATAL_FAILURE(bouton("ToolItem8"));
    EXPECT_EQ(g.curseurRapide, 2);
    cliquerSur(g.cPlan.widget(), QPoint(200, 200));
    cliquerSur(g.cPlan.widget(), QPoint(300, 200));
    EXPECT_EQ(g.palette.ListBox2.ListCount(), 2);
    ASSERT_NO_FATAL_FAILURE(bouton("ToolItem8"));
    EXPECT_EQ(g.curseurRapide, 3);
    choisir("Mlecture");
    ASSERT_TRUE(runUntil([&] { return a.m->Time() > 0.3; }, 10s));
    touche("c", Qt::Key_C);
    ASSERT_TRUE(runUntil([&] { return a.m->Time() > 0.6; }, 10s));
    touche("c", Qt::Key_C);
    choisir("Mstop");
    EXPECT_EQ(valeur("select count(*) from curseur").toInt(), avant + 3);
    EXPECT_EQ(g.curseurRapide, 0);
    EXPECT_FALSE(WinInfo::isOpen());
    EXPECT_EQ(valeur("select count(*) from curseur where date>0.3"), "2");

    // A polygon dropped from the palette, two vertices clicked, closed by Escape.
    fw::DragItem item;
    item.setRawData(QStringLiteral("creationAnno"), "7");
    ASSERT_GE(fw::deliverDrop(g.cPlan, item, 100, 100), 0);
    const int polygone = g.polygoneEnCours;
    ASSERT_GT(polygone, 0);
    EXPECT_EQ(WinInfo::instance().StaticText1.Text(), "Cliquez sur la touche ESC pour fermer le polygone");
    cliquerSur(g.cPlan.widget(), QPoint(300, 120));
    cliquerSur(g.cPlan.widget(), QPoint(200, 300));
    touche(QStringLiteral("\x1b"), Qt::Key_Escape);
    EXPECT_EQ(g.polygoneEnCours, -1);
    EXPECT_FALSE(WinInfo::isOpen());
    EXPECT_EQ(valeur(QStringLiteral("select count(*) from d1 where id=%1").arg(polygone)), "1");
    EXPECT_GT(valeur(QStringLiteral("select w from d1 where id=%1").arg(polygone)).toInt(), 5) << "fitted";
}

}  // namespace
