// The quick-cursor assistant through its passes (first cursor, places clicked on the slide, timing with the key
// "c"), its cancel and its empty end; the hint panel it shows (docked, its option box, its close box); and a
// polygon or Bezier curve closed by a key.

#include "ObjetsFixture.h"

#include "framework/core/QtPrinters.h"

#include "app/App.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/ObjetsTemps.h"

#include "framework/media/Movie.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/Toolbar.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class CurseurRapide : public orvtest::ObjetsTest {
protected:
    void SetUp() override
    {
        ObjetsTest::SetUp();
        app().preferences.set(18, "&h0000FF");
        app().preferences.set(19, "100");
        ASSERT_NO_FATAL_FAILURE(son(30.0));
        g().Show();  // the keys are typed on it
    }
    // A key pressed in the main window, as the user types it.
    void touche(const QString& texte, int cle)
    {
        orvtest::frapper(g().widget(), cle, texte);
    }
    fw::ListBox& places() { return g().palette.ListBox2; }
    // The toolbar's cursor button (position 5, still named ToolItem8) and the picture it shows.
    fw::ToolItem* bouton() { return g().palette.tbWinGen1.Item(5); }
    QImage image()
    {
        fw::ToolItem* item = bouton();
        return item && item->Name() == QLatin1String("ToolItem8") ? item->Icon() : QImage();
    }
    QString indication() { return WinInfo::isOpen() ? WinInfo::instance().StaticText1.Text() : QStringLiteral("<closed>"); }
};

TEST_F(CurseurRapide, PlacesClickedOnTheSlideAreTimedWithTheKeyCAndTheAssistantEndsByItself)
{
    WinGen& w = g();
    app().m->Time(0.0);
    const QImage repos = image();
    ASSERT_FALSE(repos.isNull());
    QImage vues[4] = {repos};
    objetsTemps::aCurseurRapide();
    ASSERT_EQ(w.curseurRapide, 1);
    EXPECT_EQ(compte("curseur"), 1);
    const int premier = app().curseurBuffer;
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y||' '||date from curseur where id=%1").arg(premier)), "100,170 0.0");
    EXPECT_EQ(w.curseurRapideDebutLigne, 170);
    vues[1] = image();
    EXPECT_EQ(indication(), "Positionnez le curseur sur le départ et réglez ses propriétés d'affichage.");
    EXPECT_TRUE(w.WinInfoOpen);
    EXPECT_FALSE(WinInfo::instance().FWCheckbox1.Visible());

    objetsTemps::aCurseurRapide();
    EXPECT_EQ(w.curseurRapide, 2);
    vues[2] = image();
    EXPECT_EQ(indication(), "Marquez les positions graphiques des curseurs sur la diapositive");
    EXPECT_TRUE(WinInfo::instance().FWCheckbox1.Visible());
    EXPECT_EQ(WinInfo::instance().FWCheckbox1.Caption(), "Aligner sur le 1er curseur de la ligne");
    // The key c marks nothing before the timing pass.
    touche("c", Qt::Key_C);
    EXPECT_EQ(compte("curseur"), 1);

    // Three places, the third to the left of the second: a new line at its own height.
    cliquer(200, 300);
    cliquer(400, 320);
    cliquer(150, 500);
    ASSERT_EQ(places().ListCount(), 3);
    EXPECT_EQ(places().Cell(0, 1), "170") << "aligned on the first cursor";
    EXPECT_EQ(places().Cell(1, 1), "170");
    EXPECT_EQ(places().Cell(2, 1), "500");
    EXPECT_EQ(places().Cell(2, 3), "1");
    EXPECT_EQ(compte("curseur"), 1) << "clicks mark, they make no cursor";

    objetsTemps::aCurseurRapide();
    EXPECT_EQ(w.curseurRapide, 3);
    EXPECT_EQ(w.curseurRapideNum, 0);
    vues[3] = image();
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(vues[i], vues[j]) << "a picture per step: " << i << ", " << j;
    EXPECT_FALSE(WinInfo::instance().FWCheckbox1.Visible());
    EXPECT_EQ(WinInfo::instance().FWCheckbox1.Caption(), "");
    const double temps[] = {2.0, 4.0, 6.0};
    for (int i = 0; i < 3; ++i) {
        app().m->Time(temps[i]);
        touche("c", Qt::Key_C);
        EXPECT_EQ(compte("curseur"), 2 + i);
    }
    // Each centred on the earlier cursor's width (8), at its mark and time.
    EXPECT_EQ(valeur("select group_concat(x||','||y, ' ') from (select x,y from curseur order by id)"),
              "100,170 196,170 396,170 146,500");
    EXPECT_EQ(valeur("select group_concat(date, ' ') from (select date from curseur order by id)"), "0.0 2.0 4.0 6.0");
    EXPECT_EQ(w.curseurRapide, 0) << "the last place timed ends the assistant";
    EXPECT_EQ(places().ListCount(), 0);
    EXPECT_EQ(image(), repos);
    EXPECT_FALSE(w.WinInfoOpen);
    touche("c", Qt::Key_C);
    EXPECT_EQ(compte("curseur"), 4);
}

TEST_F(CurseurRapide, NoPlaceDropsTheFirstCursorAndACancelKeepsWhatWasTimed)
{
    WinGen& w = g();
    objetsTemps::aCurseurRapide();
    objetsTemps::aCurseurRapide();
    objetsTemps::aCurseurRapide();  // no place marked
    EXPECT_EQ(w.curseurRapide, 0);
    EXPECT_EQ(compte("curseur"), 0);
    EXPECT_EQ(gen::pagePanel1(), 13);
    EXPECT_FALSE(WinInfo::isOpen());

    // The option off: each place keeps its own height. Cancelled after one press of c.
    objetsTemps::aCurseurRapide();
    objetsTemps::aCurseurRapide();
    WinInfo::instance().FWCheckbox1_Action();
    EXPECT_FALSE(w.curseurRapideAlign);
    EXPECT_FALSE(WinInfo::instance().FWCheckbox1.activer());
    cliquer(200, 300);
    cliquer(205, 320);  // within 10 across and 30 down of the first: the same spot
    cliquer(600, 400);
    EXPECT_EQ(places().Cell(0, 1), "300");
    EXPECT_EQ(places().Cell(1, 0), "200");
    EXPECT_EQ(places().Cell(1, 1), "300");
    EXPECT_EQ(places().Cell(2, 1), "400");
    objetsTemps::aCurseurRapide();
    app().m->Time(3.0);
    touche("c", Qt::Key_C);
    objetsTemps::aCurseurRapide();  // cancel
    EXPECT_EQ(w.curseurRapide, 0);
    EXPECT_EQ(places().ListCount(), 0);
    EXPECT_EQ(compte("curseur"), 2) << "the first cursor and the one timed";
    EXPECT_FALSE(WinInfo::isOpen());
}

TEST_F(CurseurRapide, TheHintPanelDocksFollowsTheWindowAndClosesFromItsBox)
{
    WinGen& w = g();
    w.Show();
    WinInfo& info = WinInfo::instance();
    EXPECT_TRUE(w.WinInfoOpen);
    EXPECT_EQ(info.Left(), w.Left() + w.fondGris.Left());
    EXPECT_EQ(info.Top(), w.Top());
    EXPECT_EQ(info.Width(), 252);
    EXPECT_EQ(info.Height(), 86);
    EXPECT_TRUE(info.FWCheckbox1.activer()) << "checked when made";
    info.FWCheckbox1_Action();
    info.FWCheckbox1_Action();
    EXPECT_TRUE(info.FWCheckbox1.activer());
    EXPECT_TRUE(w.curseurRapideAlign);
    // The main window moved: the panel follows.
    w.setLeft(w.Left() + 37);
    w.Event_Moved();
    EXPECT_EQ(info.Left(), w.Left() + w.fondGris.Left());
    info.Canvas1_MouseDown(3, 3);
    EXPECT_FALSE(w.WinInfoOpen);
}

TEST_F(CurseurRapide, AKeyClosesTheShapeUnderCreationFittedToItsVerticesOrDropped)
{
    WinGen& w = g();
    // A polygon of three vertices: its box fitted, the panel closed, the inspector filled again.
    const int id = creation::addPolygone(QStringLiteral("d1"), 100, 100);
    ASSERT_GT(id, 0);
    WinInfo::instance().Show();
    EXPECT_EQ(w.polygoneEnCours, id);
    executer(QStringLiteral("update d1 set texte='100,100;300,120;150,260' where id=%1").arg(id));
    touche(QStringLiteral("\x1b"), Qt::Key_Escape);
    EXPECT_EQ(w.polygoneEnCours, -1);
    EXPECT_EQ(valeur(QStringLiteral("select x||' '||y||' '||w||' '||h||' '||x2||' '||y2 from d1 where id=%1").arg(id)),
              "100 100 200 160 300 260");
    EXPECT_EQ(dict::aProprietes[id].integer(6), 200);
    EXPECT_FALSE(WinInfo::isOpen());
    EXPECT_EQ((std::vector<int>{100, 300, 150}), w.polygoneTableX);
    // Two vertices are no polygon: it goes.
    const int court = creation::addPolygone(QStringLiteral("d1"), 10, 10);
    executer(QStringLiteral("update d1 set texte='10,10;40,40' where id=%1").arg(court));
    touche("a", Qt::Key_A);
    EXPECT_EQ(valeur(QStringLiteral("select count(*) from d1 where id=%1").arg(court)), "0");
    EXPECT_FALSE(dict::aProprietes.find(court));
    // A Bezier curve stays whatever its vertices, fitted to them (not to its control points).
    const int courbe = creation::addBezier(QStringLiteral("d1"), 50, 60);
    EXPECT_EQ(w.bezierEnCours, courbe);
    touche(QStringLiteral("\x1b"), Qt::Key_Escape);
    EXPECT_EQ(w.bezierEnCours, -1);
    EXPECT_EQ(valeur(QStringLiteral("select x||' '||y||' '||w||' '||h from d1 where id=%1").arg(courbe)), "50 60 0 0");
}

}  // namespace
