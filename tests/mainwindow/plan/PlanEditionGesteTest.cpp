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

// The three parts run on the same rectangle and build on each other: the resize starts from the
// box the move left, and the click from the resized one. `avant` is read again each time because
// the commit before it has already added a snapshot.
TEST_F(PlanGeste, MovingAndResizingAnAnnotationIsOneWriteAndOneSnapshot)
{
    WinGen& w = g();
    const int id = anno("rectangle", 100, 100, 100, 50);
    int avant = instantanes();
    appuyer(150, 120);
    glisser(160, 125);
    glisser(170, 130);
    // The pointer went 20 right and 10 down from the press, so the corner goes from (100, 100) to
    // (120, 110). For a move the read-out gives that corner, not the pointer at (170, 130).
    EXPECT_EQ(dict::aProprietes[id].integer(4), 120) << "the model follows at once";
    EXPECT_EQ(colonne(id, "x"), "100") << "the table waits for the release";
    EXPECT_EQ(w.palette.coordonnees.Text(), "Annotation : 120x110");
    relacher(170, 130);
    // The tables may be read only after this wait: a commit timer writes once the button is up, so
    // the release has to come first and the timers then need time to go idle.
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(id, "x"), "120");
    EXPECT_EQ(colonne(id, "y2"), "160");
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_EQ(gen::pagePanel1(), 1);

    // The bottom-right corner: the box never gets 10 units or less.
    avant = instantanes();
    // The moved box ends at (220, 160), so this press lands one unit inside its bottom-right
    // corner.
    appuyer(219, 159);
    ASSERT_EQ(w.annoClicAngle, 3);
    glisser(250, 200);
    // The size runs from the fixed top-left corner to the pointer: 250 - 120 = 130 and 200 - 110 =
    // 90. Adding the pointer's travel to the old size would give 131 and 91.
    EXPECT_EQ(dict::aProprietes[id].integer(6), 130);
    EXPECT_EQ(dict::aProprietes[id].integer(7), 90);
    glisser(125, 115);
    // The pointer at (125, 115) would leave a box of 5 x 5, so the last accepted size stays and is
    // what the release commits.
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

TEST_F(PlanGeste, ACornerKeepsTheOppositeOneAndPicturesKeepTheirProportions)
{
    WinGen& w = g();
    struct Cas {
        const char* nom;
        const char* type;
        // An imagePlus takes its height from the new width: dragged to x = 330, the 160 x 90 frame
        // is 320 wide and 320 * 90 / 160 = 180 high, whatever the pointer's y. With a width of 0
        // there is no ratio to keep, so both sizes come from the pointer.
        int w, h;
        QPoint appui, glisse;
        // Shift gives a rectangle the same rule: 100 x 50 pulled to a width of 200 becomes 100
        // high, against 20 without the key.
        Qt::KeyboardModifiers touches;
        // The minimum is tested on the pointer's own distances and freezes both sizes. At (330,
        // 20) the pointer is only 10 below the frame's top, so nothing changes although the
        // proportion would give 180.
        int x, y, largeur, hauteur;  // the box after the drag
    } const cas[] = {
        {"top-left", "rectangle", 100, 50, {11, 11}, {30, 20}, {}, 30, 20, 80, 40},
        {"top-left past the minimum", "rectangle", 100, 50, {11, 11}, {105, 20}, {}, 10, 10, 100, 50},
        {"a frame in proportion", "imagePlus", 160, 90, {169, 99}, {330, 50}, {}, 10, 10, 320, 180},
        {"a frame 10 units below its top", "imagePlus", 160, 90, {169, 99}, {330, 20}, {}, 10, 10, 160, 90},
        {"a box with Shift", "rectangle", 100, 50, {109, 59}, {210, 30}, Qt::ShiftModifier, 10, 10, 200, 100},
        {"a box without Shift", "rectangle", 100, 50, {109, 59}, {210, 30}, {}, 10, 10, 200, 20},
        {"a frame of no width follows the pointer", "imagePlus", 0, 90, {10, 99}, {60, 300}, {}, 10, 10, 50, 290},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Leaves a single annotation under the pointer; anno() then reloads the model, which a
        // bare delete in the table does not touch.
        executer("delete from d1");
        const int id = anno(QString::fromLatin1(c.type), 10, 10, c.w, c.h);
        appuyer(c.appui.x(), c.appui.y());
        ASSERT_EQ(e().annoSelect, id);
        glisser(c.glisse.x(), c.glisse.y(), c.touches);
        const dict::Record& r = dict::aProprietes[id];
        EXPECT_EQ(r.integer(4), c.x);
        EXPECT_EQ(r.integer(5), c.y);
        EXPECT_EQ(r.integer(6), c.largeur);
        EXPECT_EQ(r.integer(7), c.hauteur);
        EXPECT_EQ(w.palette.coordonnees.Text(),
                  QStringLiteral("Annotation : %1x%2").arg(c.glisse.x()).arg(c.glisse.y()))
            << "the read-out follows the pointer even when the box is frozen";
        relacher(c.glisse.x(), c.glisse.y(), c.touches);
        ASSERT_TRUE(commitsFaits());
        EXPECT_EQ(colonne(id, "w"), QString::number(c.largeur));
        EXPECT_EQ(colonne(id, "y2"), QString::number(c.y + c.hauteur));
    }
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
    // Grabbed 10 units inside its corner, the note keeps that offset: a travel of (30, 40) takes
    // it from (100, 100) to (130, 140).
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

    // The function is removed from the table directly, so the model must be reloaded to forget it
    // too.
    executer("delete from fonctions");
    recharger();
    curseur(300, 300, 60, 40);
    avant = instantanes();
    appuyer(359, 339);
    ASSERT_EQ(w.curseurClicCarre, 1);
    glisser(302, 345);
    EXPECT_EQ(dict::cProprietes[1].integer(7), 60) << "a width of 2 freezes both";
    // The freeze does not end the gesture: once the pointer is far enough again, the size follows
    // it, 380 - 300 = 80 by 360 - 300 = 60.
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
    // The lock is lifted again so that it cannot affect the steps that follow.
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

TEST_F(PlanGeste, TheSlidePictureMovesByTheDragFromItsPlaceAtThePressOnlyWhenShown)
{
    WinGen& w = g();
    echelle(60);
    decalage(20, 10);
    imageDiapo(200, 100);
    struct Cas {
        const char* nom;
        bool image, visible, piste;
    } const cas[] = {
        {"no picture", false, true, true},
        {"a hidden picture", true, false, true},
        {"the slides track hidden", true, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        executer(QStringLiteral("update diapositives set image=%1,imageVisible='%2' where id=1")
                     .arg(c.image ? 1 : 0).arg(c.visible ? "true" : "false"));
        recharger();
        app().eyeScenario[4] = c.piste;
        const int avant = instantanes();
        // At scale 2 this is unit (150, 150), below the picture, which ends at y = 110. A press on
        // an empty part of the slide is enough to take hold of the backdrop.
        appuyer(300, 300);
        ASSERT_EQ(gen::pagePanel1(), 5);
        glisser(295, 311);
        EXPECT_EQ(w.palette.tenrXY.mode(), 0) << "no commit of a picture the plan does not show";
        EXPECT_FALSE(w.xyEnr);
        relacher(295, 311);
        ASSERT_TRUE(commitsFaits());
        EXPECT_EQ(valeur("select imageX||','||imageY from diapositives where id=1"), "20,10");
        EXPECT_EQ(instantanes(), avant);
    }

    executer("update diapositives set image=1,imageVisible='true' where id=1");
    recharger();
    app().eyeScenario[4] = true;
    const int avant = instantanes();
    appuyer(300, 300);
    glisser(295, 311);
    // For the backdrop the read-out is the pointer in canvas pixels, not divided by the scale of
    // 2.
    EXPECT_EQ(w.palette.coordonnees.Text(), "Image de fond : 295x311");
    EXPECT_EQ(w.palette.tenrXY.mode(), 2);
    relacher(295, 311);
    ASSERT_TRUE(commitsFaits());
    // Drawn at 35 px (40 - 5) and 31 px (20 + 11) at scale 2: stored at the units rounded up.
    EXPECT_EQ(valeur("select imageX||','||imageY from diapositives where id=1"), "18,16");
    EXPECT_EQ(dict::dProprietes[1].integer(7), 18);
    EXPECT_EQ(instantanes(), avant + 1);
    // The backdrop is the slide's background again, made at the new place: its left edge at 18 units.
    ASSERT_TRUE(w.cPlan.Backdrop());
    const QImage fond = w.cPlan.Backdrop()->toQImage();
    // At scale 2 the picture starts at pixel (36, 32). The samples at x = 37 and x = 34 pin the
    // left edge: at 19 units it would start at 38 and miss the first, at 17 units it would start
    // at 34 and cover the second.
    EXPECT_EQ(fond.pixelColor(2 * 18 + 1, 2 * 16 + 1), QColor(200, 30, 30));
    EXPECT_NE(fond.pixelColor(2 * 18 - 2, 2 * 16 + 1), QColor(200, 30, 30));
}

TEST_F(PlanGeste, TheReadOutWaitsForTheCommitAndThePointerShowsWhatAPressWouldDo)
{
    WinGen& w = g();
    echelle(38);  // z = 0.82
    const double z = g().facteurZoom();
    // With no button held the read-out is in slide units rounded down: 301 / 0.82 = 367.07 gives
    // 367 and 200 / 0.82 = 243.9 gives 243.
    survoler(301, 200);
    EXPECT_EQ(w.palette.coordonnees.Text(),
              QString::number(int(std::floor(301 / z))) + "x" + QString::number(int(std::floor(200 / z))));
    EXPECT_TRUE(w.cPlan.MouseCursor() == nullptr || w.cPlan.MouseCursor()->isStandardArrow());
    // Set by hand to stand for a commit still pending; it is put back to 0 below, or
    // commitsFaits() would see a busy timer.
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
    cliquer(20, 20);  // the polygon selected, its points taken
    ASSERT_TRUE(w.polygoneClick);
    // The point (50, 50) is about unit 60, outside the polygon's box, which ends at 40: the
    // pointer shape depends on the selection and the key, not on being over the shape.
    survoler(50, 50, Qt::AltModifier);
    EXPECT_EQ(w.cPlan.MouseCursor(), planEdition::curseurplus());
    survoler(50, 50);
    EXPECT_TRUE(w.cPlan.MouseCursor()->isStandardArrow());
    EXPECT_EQ(w.cPlan.widget()->cursor().shape(), Qt::ArrowCursor);
    // A free drawing selected gets no special pointer.
    const int dessin = anno("dessin", 10, 10, 30, 30, "10,10;40,40");
    // Selected directly rather than by a click, since the drawing lies over the polygon in the
    // same box.
    e().annoSelect = dessin;
    survoler(50, 50, Qt::AltModifier);
    EXPECT_TRUE(w.cPlan.MouseCursor()->isStandardArrow());
}

}  // namespace
