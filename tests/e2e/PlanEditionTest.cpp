// Editing on the slide, end to end: the program starts, a project is made from a tone through the start window,
// and on the main window's slide canvas a rectangle tool is dropped, the rectangle is dragged by the mouse and
// committed, undone, and a locked project takes no more drops.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "startwindow/WinOpen.h"

#include "framework/ui/DragDrop.h"
#include "framework/ui/Keyboard.h"
#include "framework/ui/Toolbar.h"


#include <cmath>
#include <filesystem>

using namespace std::chrono_literals;

namespace {

class PlanEdition : public orvtest::ProgrammeTest {
protected:
    static void souris(QEvent::Type type, int x, int y)
    {
        orvtest::pointeur(WinGen::instance().cPlan.widget(), type, QPoint(x, y));
    }
    static QString valeur(const QString& sql)
    {
        auto rs = app().dbProjet->SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("<none>");
    }
};

TEST_F(PlanEdition, ARectangleDroppedDraggedCommittedUndoneAndTheLockRefusingMore)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Plan.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    App& a = app();
    WinGen& g = WinGen::instance();
    // The slide under the play head is the one shown.
    ASSERT_EQ(g.diapo, dict::diapoEnCours(dict::soundPlayerPosition(-1)));
    ASSERT_EQ(g.diapo, 1);
    const double z = g.facteurZoom();
    // The pixel whose slide unit is u, whatever the scale.
    const auto px = [z](int u) { return int(std::ceil(u * z)); };
    const int depart = a.historiquePosition;

    // The rectangle tool of the palette, dropped on the slide.
    fw::DragItem outil;
    outil.setRawData("creationAnno", "2");
    ASSERT_GE(fw::deliverDrop(g.cPlan, outil, px(100), px(80)), 0);
    ASSERT_EQ(valeur("select count(*) from d1"), "1");
    const int id = valeur("select id from d1").toInt();
    EXPECT_EQ(valeur("select type||','||x||','||y||','||w||','||h from d1"), "rectangle,100,80,150,100");
    EXPECT_EQ(g.annoSelect, id);
    EXPECT_EQ(gen::pagePanel1(), 1) << "the annotation's page of the inspector";
    EXPECT_EQ(g.inspecteur.PagePanel1.Value(), 1);
    EXPECT_EQ(a.historiquePosition, depart + 1);
    EXPECT_NE(std::find(dict::aAffich.begin(), dict::aAffich.end(), id), dict::aAffich.end()) << "shown at once";

    // Pressed and dragged by the mouse: the model follows, the table once the button is up.
    souris(QEvent::MouseButtonPress, px(150), px(120));
    EXPECT_EQ(g.palette.tbWinGen1.Item(tbWinGen::kPositionBibliotheque)->Icon(), imageOutil("library2"));
    souris(QEvent::MouseMove, px(170), px(150));
    EXPECT_EQ(dict::aProprietes[id].integer(4), 120);
    EXPECT_TRUE(g.palette.coordonnees.Text().startsWith("Annotation : "));
    souris(QEvent::MouseButtonRelease, px(170), px(150));
    ASSERT_TRUE(orvtest::runUntil([&] { return g.palette.tenrAnno.mode() == 0; }));
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y from d1 where id=%1").arg(id)), "120,110");
    EXPECT_EQ(a.historiquePosition, depart + 2);

    // Undo brings the dropped place back.
    ASSERT_TRUE(a.historiqueRetour());
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y from d1 where id=%1").arg(id)), "100,80");

    // Locked with its password: the window and its slide take nothing in any more.
    g.inspecteur.EditField49.setText("s3cret");
    g.inspecteur.EditField50.setText("s3cret");
    orvtest::cliquerSur(g.inspecteur.Canvas44.widget(), QPoint(5, 5));
    ASSERT_TRUE(a.Verouillage);
    EXPECT_LT(fw::deliverDrop(g.cPlan, outil, 300, 300), 0);
    souris(QEvent::MouseButtonPress, px(110), px(90));
    souris(QEvent::MouseMove, px(200), px(200));
    souris(QEvent::MouseButtonRelease, px(200), px(200));
    EXPECT_EQ(g.palette.tenrAnno.mode(), 0) << "no gesture, nothing waiting to be written";
    EXPECT_EQ(dict::aProprietes[id].integer(4), 100);
    EXPECT_EQ(valeur("select count(*) from d1"), "1");
    EXPECT_EQ(valeur(QStringLiteral("select x||','||y from d1 where id=%1").arg(id)), "100,80");
}

}  // namespace
