// The hit testing of a press in its order (cursor box, post-its, media items, functions, annotations from the
// top one down), its tolerances, the corner handles, and the follow-up that brings the inspector page of the
// selection to the front or records what a drag of the slide's picture or a region selection starts from.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "app/App.h"
#include "mainwindow/objects/WinMulti.h"
#include "mainwindow/objects/WinPostIt.h"

#include <gtest/gtest.h>

namespace {

using PlanSelection = orvtest::PlanEditionTest;

TEST_F(PlanSelection, TheFirstObjectInTheFixedOrderTakesThePress)
{
    WinGen& w = g();
    // All five at one point, each on top of the next in the order of the tests.
    anno("rectangle", 180, 180, 60, 60);
    fonction(7, 200, 200);
    media(3, 200, 200, 30);
    postit(2, 190, 190);
    curseur(190, 190, 40, 40);
    struct Cas {
        const char* ote;  // removed after the press, so that the next one is reached
        std::function<bool()> selectionne;
        int page;
    };
    const Cas cas[] = {
        {"delete from curseur", [this] { return e().curseurSelect == 1; }, 8},
        {"delete from postit", [this] { return e().postitSelect[0] == 2; }, -1},
        {"delete from multimedia", [this] { return g().multiSelect[0] == 3; }, 21},
        {"delete from fonctions", [this] { return e().fonctionSelect == 7; }, 7},
        {"", [this] { return e().annoSelect > 0; }, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ote);
        gen::setPagePanel1(30);
        cliquer(200, 200);
        EXPECT_TRUE(c.selectionne());
        EXPECT_EQ(gen::pagePanel1(), c.page < 0 ? 30 : c.page) << "the inspector page of the selection";
        EXPECT_EQ(e().diapoClic, 0);
        if (*c.ote) {
            executer(QString::fromLatin1(c.ote));
            recharger();
        }
    }
    EXPECT_EQ(w.deplacementDiapo[0], -1) << "a hit leaves the slide's drag state as the reset made it";
}

TEST_F(PlanSelection, ToleranceOfEachKindAtTheEdges)
{
    echelle(60);  // z = 2: pixel = 2 * slide unit
    decalage(10, 5);
    struct Cas {
        const char* quoi;
        int x, y;     // press, canvas pixels
        bool touche;
    };
    // Stored at (100, 100); drawn at (110, 105) with the offset.
    auto rect = [this] { return anno("rectangle", 100, 100, 50, 40); };
    rect();
    const Cas cas[] = {
        {"3 units left of the box", 2 * 107, 2 * 120, true},
        {"4 units left", 2 * 106, 2 * 120, false},
        {"3 units below", 2 * 130, 2 * 148, true},
        {"4 units below", 2 * 130, 2 * 149, false},
        {"the stored place without the offset", 2 * 100 - 10, 2 * 100 - 10, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        cliquer(c.x, c.y);
        EXPECT_EQ(e().annoSelect > 0, c.touche);
    }
}

TEST_F(PlanSelection, TheTopAnnotationOfAVisibleLayerIsTaken)
{
    const int dessous = anno("rectangle", 100, 100, 80, 80, QString(), 3);
    const int dessus = anno("oval", 120, 120, 80, 80, QString(), 3);
    const int cache = anno("rectangle", 110, 110, 80, 80, QString(), 1, 2);
    executer("update calques set visible='false' where id=2");
    recharger();
    cliquer(150, 150);
    EXPECT_EQ(e().annoSelect, dessus) << "of equal levels the later one is drawn on top; a hidden layer is passed";
    // A lower level draws later: the rectangle beneath comes on top.
    executer(QStringLiteral("update d1 set niveau=1 where id=%1").arg(dessous));
    recharger();
    cliquer(150, 150);
    EXPECT_EQ(e().annoSelect, dessous);
    EXPECT_NE(e().annoSelect, cache);
}

TEST_F(PlanSelection, CornerHandlesByKindAndTheGrabRecord)
{
    WinGen& w = g();
    decalage(10, 10);
    struct Cas {
        const char* genre;
        int x, y;  // press, slide units of the canvas (offset included)
        int coin;
    };
    const Cas cas[] = {
        {"rectangle", 112, 112, 1}, {"rectangle", 208, 112, 2}, {"rectangle", 208, 158, 3},
        {"rectangle", 112, 158, 4}, {"rectangle", 150, 130, 0}, {"oval", 208, 158, 3},
        {"ligne", 208, 112, 0},     {"ligne", 208, 158, 3},     {"imagePlus", 112, 112, 0},
        {"texte", 112, 112, 0},     {"bulle", 112, 158, 4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.genre) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        executer("delete from d1");
        const int id = anno(c.genre, 100, 100, 100, 50);  // drawn from (110, 110) to (210, 160)
        // Held while the button is: the release lets it go.
        appuyer(c.x, c.y);
        ASSERT_EQ(e().annoSelect, id);
        EXPECT_EQ(w.annoClicAngle, c.coin);
        const std::array<double, 8> attendu = {double(c.x - 110), double(c.y - 110), 110, 110, 210, 160, 100, 50};
        for (int k = 0; k < 8; ++k) EXPECT_EQ(w.annoSelectPositionNew[std::size_t(k)], attendu[std::size_t(k)]) << k;
        // A picture of the library or a note can not be stored in the annotation library.
        const bool stockable = std::string(c.genre) != "imagePlus";
        EXPECT_EQ(w.libraryOK, stockable);
        relacher(c.x, c.y);
        EXPECT_EQ(w.annoClicAngle, 0);
    }
}

TEST_F(PlanSelection, CursorBoxPostItsAndMediaItemsWithTheirRules)
{
    WinGen& w = g();
    echelle(60);  // z = 2
    curseur(100, 100, 60, 40);
    // The corner zone starts 3 pixels (1.5 units) inside the right and bottom edges.
    cliquer(2 * 159, 2 * 139);
    EXPECT_EQ(e().curseurSelect, 1);
    EXPECT_EQ(w.curseurClicCarre, 1);
    EXPECT_EQ(w.curseurClicPlan[0], 59);
    cliquer(2 * 158, 2 * 139);
    EXPECT_EQ(w.curseurClicCarre, -1) << "3 pixels left of the right edge: a move, not a resize";
    executer("delete from curseur");
    recharger();

    // A post-it of another slide is never hit; of two overlapping, the first of the list.
    postit(4, 100, 100, 2);
    postit(5, 100, 100);
    postit(6, 100, 100);
    cliquer(2 * 105, 2 * 105);
    EXPECT_EQ(e().postitSelect[0], 5);
    EXPECT_EQ(e().postitSelect[1], 5);
    EXPECT_EQ(w.palette.tPostitDepla.mode(), 0) << "the release ends the click's commit, which had nothing to write";
    // A second click within the double-click time opens the post-it window on it.
    cliquer(2 * 106, 2 * 106);
    ASSERT_TRUE(WinPostIt::isOpen());
    EXPECT_TRUE(WinPostIt::instance().Visible());
    EXPECT_EQ(WinPostIt::instance().EditField1.Text(), "note 5");
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur("select x from postit where id=5"), "100");
    WinPostIt::instance().Close();
    executer("delete from postit");
    recharger();

    // A media item on a hidden layer is never hit; the half size drops its fraction.
    media(8, 100, 100, 35, 3);
    executer("update calques set visible='false' where id=3");
    recharger();
    cliquer(2 * 100, 2 * 100);
    EXPECT_EQ(g().multiSelect[0], 0);
    executer("update calques set visible='true' where id=3");
    recharger();
    cliquer(2 * 100 + 21, 2 * 100);  // 22 pixels half size: 21 in, 22 out
    EXPECT_EQ(g().multiSelect[0], 8);
    EXPECT_EQ(gen::pagePanel1(), 21);
    // The item's file is not in MEDIAS: the window says so and opens with an empty player.
    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    cliquer(2 * 100 + 21, 2 * 100);
    ASSERT_TRUE(WinMulti::isOpen());
    EXPECT_EQ(fw::DialogService::pendingAnswers(), 0u);
    EXPECT_TRUE(app().AffWinMedia);
    EXPECT_EQ(WinMulti::instance().item(), 8);
    WinMulti::instance().Close();
    EXPECT_FALSE(app().AffWinMedia);
    cliquer(2 * 100 + 22, 2 * 100);
    EXPECT_EQ(g().multiSelect[0], 0);
}

TEST_F(PlanSelection, FunctionsByTheirFixedBoxOnlyWhenFreeStandingAndShown)
{
    WinGen& w = g();
    const int attachee = anno("rectangle", 0, 0, 10, 10);
    fonction(1, 100, 100);
    fonction(2, 300, 100, attachee);
    fonction(3, 500, 100, 0, 4);
    executer("update fctVisible set visible='false' where id=4");
    recharger();
    struct Cas {
        int x, y, attendu;
    };
    const Cas cas[] = {{86, 100, 1}, {114, 106, 1}, {85, 100, -1}, {115, 100, -1}, {100, 93, -1},
                       {300, 100, -1}, {500, 100, -1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        cliquer(c.x, c.y);
        EXPECT_EQ(e().fonctionSelect, c.attendu);
    }
    cliquer(105, 103);
    EXPECT_EQ(w.fonctionSelectNew[0], 5);
    EXPECT_EQ(w.fonctionSelectNew[1], 3);
}

TEST_F(PlanSelection, NothingHitShowsTheSlideAndAltStartsARegionSelection)
{
    WinGen& w = g();
    echelle(60);
    decalage(30, 40);
    cliquer(101, 51);
    EXPECT_EQ(gen::pagePanel1(), 5);
    EXPECT_EQ(w.positionDiapo[0], 101);
    EXPECT_EQ(w.positionDiapo[1], 51);
    EXPECT_EQ(w.positionDiapo[6], 30);
    EXPECT_EQ(w.positionDiapo[7], 40);
    EXPECT_EQ(w.deplacementDiapo[0], 101);
    EXPECT_FALSE(e().outilsSelectionOk);
    cliquer(101, 51, Qt::AltModifier);
    EXPECT_TRUE(e().outilsSelectionOk);
    EXPECT_EQ(bande(), (std::array<int, 4>{50, 25, 50, 25})) << "canvas units, no picture offset";
    // The drag stretches its second corner; the release leaves it open until the next press.
    appuyer(101, 51, Qt::AltModifier);
    glisser(161, 91, Qt::AltModifier);
    relacher(161, 91, Qt::AltModifier);
    EXPECT_EQ(bande(), (std::array<int, 4>{50, 25, 80, 45}));
    EXPECT_TRUE(e().outilsSelectionOk);
}

}  // namespace

namespace {

// Window managers take Alt-drags for moving windows: a Ctrl-drag on the bare slide, made with the pointer
// through the window, draws the region as the Alt-drag does.
TEST_F(PlanSelection, ACtrlDragOnTheBareSlideDrawsARegion)
{
    WinGen& w = g();
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.cPlan.widget()->isVisible(); }));
    echelle(60);
    decalage(30, 40);
    QWidget* plan = w.cPlan.widget();
    orvtest::glisser(plan->window(), orvtest::dansFenetre(plan, QPoint(101, 51)), orvtest::dansFenetre(plan, QPoint(161, 91)),
                     Qt::ControlModifier);
    EXPECT_TRUE(e().outilsSelectionOk);
    EXPECT_EQ(bande(), (std::array<int, 4>{50, 25, 80, 45}));
    EXPECT_EQ(w.positionDiapo[6], 30) << "the slide's picture stays";
}

}  // namespace
