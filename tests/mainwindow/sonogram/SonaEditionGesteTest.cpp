// Whole gestures on the sonogram: the drag that follows a press moves what it grabbed in the model at once,
// keeping times equal to the time under the new positions, shows a read-out, and the commit after the release
// writes the row once with one undo snapshot. Free-hand strokes, post-its, media items and the selection
// rectangle follow the pointer.

#include "mainwindow/sonogram/SonaEditionFixture.h"

#include "app/App.h"

#include <gtest/gtest.h>

namespace {

using SonaGeste = orvtest::SonaEditionTest;

TEST_F(SonaGeste, MovingAnAnnotationKeepsItsTimesWithItAndIsOneWrite)
{
    WinGen& w = g();
    // The page is set before the row is made, since annoSona copies its two dates into debut and
    // fin.
    page(3);  // 20 to 30 s
    const int id = annoSona("rectangle", 500, 100, 256, 50);
    const int avant = instantanes();
    appuyer(510, 110);
    ASSERT_EQ(w.annoSelect, id);
    ASSERT_EQ(w.annoClicAngle, 0);
    glisser(515, 140);
    // The press at 510,110 took the box 10 right of and 10 below its corner, so the pointer at
    // 522,150 puts the corner at 512,140. The page shows 10 s over 1024 units: the start is 20 +
    // 512 * 10 / 1024 = 25 s, and the end, at 512 + 256 = 768, is 27.5 s.
    glisser(522, 150);
    const dict::Record& r = dict::aProprietes[id];
    EXPECT_EQ(r.integer(4), 512);
    EXPECT_EQ(r.integer(5), 140);
    EXPECT_DOUBLE_EQ(r.real(8), 25.0);
    EXPECT_DOUBLE_EQ(r.real(9), 27.5);
    EXPECT_EQ(lecture(), "512x140 | 00:25:00 - 00:27:50");
    EXPECT_EQ(colonneSona(id, "x"), "500") << "the table waits for the release";
    relacher(522, 150);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonneSona(id, "x") + "," + colonneSona(id, "y") + "," + colonneSona(id, "x2"), "512,140,768");
    EXPECT_EQ(instantanes(), avant + 1) << "one gesture, one undo step";

    // The scale enters the times: on 800 by 600 the same page position is the same time.
    toile(800, 600);
    // The annotation now starts at 512,140 in page units, so the press aims at 520,150, inside it,
    // and is scaled to pixels. The drag keeps the same x and only goes down: the start stays at
    // 512 units, which is 400 pixels of 800, hence 25 s again.
    appuyer(fw::toInt(520 * 0.78125), fw::toInt(150 * 0.78125));
    ASSERT_EQ(w.annoSelect, id);
    glisser(fw::toInt(520 * 0.78125), fw::toInt(160 * 0.78125));
    EXPECT_DOUBLE_EQ(dict::aProprietes[id].real(8), 20.0 + 512 * 0.78125 * 10 / 800);
    relacher(0, 0);
    ASSERT_TRUE(commitsFaits());
}

TEST_F(SonaGeste, CornersResizeFromThePressSnapshot)
{
    WinGen& w = g();
    // One row a case: the box's size at 200,100, the press and the drag with their keys, then the
    // box expected and the start of the read-out. The dragged corner goes to the pointer itself:
    // top-left at 230,120 with the far corner fixed at 300,150 leaves 70 by 30. At 295 the width
    // would be 5, so the whole move is refused, height included, while the read-out still follows
    // the pointer. Shift keeps the proportions from the width: 300 wide gives 300 * 100 / 200 =
    // 150, whatever the pointer's y. With no width there is no ratio to keep, and both sides
    // follow freely.
    struct Cas {
        const char* nom;
        const char* type;
        int w, h;
        QPoint appui, glisse;
        Qt::KeyboardModifiers touches;
        int x, y, largeur, hauteur;
        const char* lecture;
    } const cas[] = {
        {"top-left", "rectangle", 100, 50, {203, 104}, {230, 120}, {}, 230, 120, 70, 30, "230x120"},
        {"past the minimum", "rectangle", 100, 50, {203, 104}, {295, 120}, {}, 200, 100, 100, 50, "295x120"},
        {"bottom-right with Shift", "rectangle", 200, 100, {396, 196}, {500, 120}, Qt::ShiftModifier, 200, 100,
         300, 150, "500x120"},
        {"a box of no width", "ligne", 0, 100, {200, 196}, {260, 300}, Qt::ShiftModifier, 200, 100, 60, 200,
         "260x300"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case starts from an empty table, so that the box of the case before cannot be
        // grabbed instead; annoSona then reloads the model.
        executer("delete from sonagramme");
        const int id = annoSona(QString::fromLatin1(c.type), 200, 100, c.w, c.h);
        appuyer(c.appui.x(), c.appui.y(), c.touches);
        ASSERT_EQ(w.annoSelect, id);
        glisser(c.glisse.x(), c.glisse.y(), c.touches);
        const dict::Record& r = dict::aProprietes[id];
        EXPECT_EQ(r.integer(4), c.x);
        EXPECT_EQ(r.integer(5), c.y);
        EXPECT_EQ(r.integer(6), c.largeur);
        EXPECT_EQ(r.integer(7), c.hauteur);
        EXPECT_TRUE(lecture().startsWith(QString::fromLatin1(c.lecture) + " | 00:")) << lecture().toStdString();
        relacher(c.glisse.x(), c.glisse.y());
        ASSERT_TRUE(commitsFaits());
    }
}

TEST_F(SonaGeste, PointsOfPolygonsAndCurvesFollowThePointer)
{
    WinGen& w = g();
    page(3);
    const int id = annoSona("polygone", 100, 100, 100, 80, "100,100;200,100;200,180;100,180");
    // One unit off the third point, 200,180: points are grabbed with a tolerance and counted from
    // 0.
    appuyer(201, 179);
    ASSERT_EQ(w.polygoneAngle, 2);
    glisser(260, 150);
    const dict::Record& r = dict::aProprietes[id];
    // Only the grabbed point is rewritten, and the box is worked out again from the points: 260 -
    // 100 = 160 wide, with 180 still reached by the fourth point.
    EXPECT_EQ(r.text(33), "100,100;200,100;260,150;100,180");
    EXPECT_EQ(r.integer(4), 100);
    EXPECT_EQ(r.integer(6), 160);
    EXPECT_EQ(r.integer(43), 180);
    // The place is the pointer's, the times are those of the box's edges. Hundredths are cut, not
    // rounded: 20 + 100 * 10 / 1024 = 20.976 reads 20:97, and 20 + 260 * 10 / 1024 = 22.539 reads
    // 22:53.
    EXPECT_EQ(lecture(), "260x150 | 00:20:97 - 00:22:53");
    // Option held: nothing moves.
    glisser(300, 300, Qt::AltModifier);
    EXPECT_EQ(r.text(33), "100,100;200,100;260,150;100,180");
    const int avant = instantanes();
    relacher(260, 150);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonneSona(id, "texte"), "100,100;200,100;260,150;100,180");
    EXPECT_EQ(colonneSona(id, "w"), "160");
    EXPECT_EQ(instantanes(), avant + 1);

    // A Bezier curve's control point, grabbed on the selected curve.
    const int b = annoSona("bezier", 100, 100, 200, 0, "100,100@-40,40@40,40;300,100@-40,40@40,40");
    cliquer(150, 101);
    ASSERT_EQ(w.annoSelect, b);
    // Control points are stored relative to their point: -40,40 on 300,100 lies at 260,140, next
    // to this press. Dragged to 250,160 it becomes -50,60.
    appuyer(261, 141);
    ASSERT_EQ(w.bezierAngle, 1);
    ASSERT_EQ(w.bezierControl, 1);
    glisser(250, 160);
    EXPECT_EQ(dict::aProprietes[b].text(33), "100,100@-40,40@40,40;300,100@-50,60@40,40");
    EXPECT_EQ(dict::aProprietes[b].integer(6), 200) << "control points do not enlarge the box";
    EXPECT_TRUE(lecture().startsWith("Annotation : 250x160 | ")) << lecture().toStdString();
    relacher(250, 160);
    ASSERT_TRUE(commitsFaits());
}

TEST_F(SonaGeste, AFunctionsLabelCarriesItsStartAndItsHandleItsEnd)
{
    WinGen& w = g();
    page(3);
    executer("insert into fonctions (id,nom,fonction,x,y,w,h,diapositive,annotation,couleurT,couleurAc,debut,fin,"
             "xS,yS) values (1,'f',1,0,0,40,20,1,0,'&h000000','false',20,30,300,200)");
    recharger();
    // The clock must stand between the function's start and end, 20 and 30 s, when the functions
    // are listed.
    app().m->Time(25.0);
    dict::listeFonctions(0);
    dict::fFctVisible.ref(1).setValue(2, fw::Variant(true));
    dict::fProprietes.ref(1).setValue(33, fw::Variant(300));
    dict::fProprietes.ref(1).setValue(34, fw::Variant(200));
    appuyer(305, 203);
    ASSERT_EQ(w.fonctionSelect, 1);
    // The press was 5 units into the label, so 517 puts it at 512, the place of 25 s. The end
    // stays at 30 s.
    glisser(517, 203);
    const dict::Record& f = dict::fProprietes[1];
    EXPECT_EQ(f.integer(33), 512);
    EXPECT_DOUBLE_EQ(f.real(18), 25.0);
    EXPECT_EQ(lecture(), "512x200 | 00:25:00 - 00:30:00");
    // 1020 - 5 = 1015 units would be 29.91 s, and the last accepted place stays.
    glisser(1020, 203);  // within 0.2 s of the end: refused
    EXPECT_EQ(f.integer(33), 512);
    relacher(1020, 203);
    ASSERT_TRUE(commitsFaits());
    // The end handle, 2 units right of the pointer, never within 0.2 s of the start.
    appuyer(1023, 205);
    ASSERT_EQ(w.fonctionSelectNew[2], 1);
    // The handle goes to 700 + 2 = 702 units, about 26.86 s. The next move, to 522 units or 25.10
    // s, is too near the start at 25 s and leaves that value.
    glisser(700, 205);
    EXPECT_DOUBLE_EQ(f.real(19), 20 + 702 * 10 / 1024.0);
    glisser(520, 205);
    EXPECT_DOUBLE_EQ(f.real(19), 20 + 702 * 10 / 1024.0);
    relacher(520, 205);
    ASSERT_TRUE(commitsFaits());
}

TEST_F(SonaGeste, PostItsAndItemsKeepTheirDateWithTheirPlace)
{
    WinGen& w = g();
    toile(800, 600);  // f = 0.78125
    executer("insert into postit (id,diapo,x,y,texte,sona,date) values (1,1,100,100,'a','true',12)");
    executer("insert into multimedia (id,x,y,date,type,chemin,diapo,titre,calque,taille) values "
             "(1,200,300,12,3,'x.png',0,'m',1,30)");
    rechargerSona();
    const double f = 0.78125;
    const int avant = instantanes();
    // Whole pixels lose a fraction of a page unit, which the added pixel makes up for: 101 * f is
    // 78.9, and pixel 78 would read back as 99.8 units, pixel 79 as 101.1.
    appuyer(fw::toInt(101 * f) + 1, fw::toInt(101 * f) + 1);
    ASSERT_EQ(w.postitSelect[0], 1);
    // The offset of the press inside the post-it is read back rather than assumed, because it
    // depends on that rounding; adding it to the target makes the post-it land on exactly 768,150.
    const int dx = w.postitSelect[1], dy = w.postitSelect[2];
    glisser(fw::toInt((768 + dx) * f) + 1, fw::toInt((150 + dy) * f) + 1);
    const dict::Record& p = dict::nProprietes[1];
    EXPECT_EQ(p.integer(3), 768);
    EXPECT_EQ(p.integer(4), 150);
    // 768 units are 600 pixels of the 800: 10 + 600 * 10 / 800 = 17.5 s.
    EXPECT_DOUBLE_EQ(p.real(7), 17.5);
    // The release is far from the last drag on purpose: what is written is the place the drag
    // gave, not the release's.
    relacher(0, 0);
    // Written by the release itself, with the time the drag gave it, as one undo step.
    EXPECT_EQ(valeur("select x||','||y||','||date from postit where id=1"), "768,150,17.5");
    EXPECT_EQ(instantanes(), avant + 1);
    ASSERT_TRUE(commitsFaits());

    w.multiSelect[3] = 0;
    appuyer(fw::toInt(212 * f) + 1, fw::toInt(308 * f) + 1);
    ASSERT_EQ(w.multiSelect[0], 1);
    glisser(fw::toInt((300 + w.multiSelect[1]) * f) + 1, fw::toInt((200 + w.multiSelect[2]) * f) + 1);
    const dict::Record& m = dict::multiProprietes[1];
    EXPECT_EQ(m.integer(2), 300);
    EXPECT_EQ(m.integer(3), 200);
    EXPECT_DOUBLE_EQ(m.real(4), 10 + 300 * f * 10 / 800);
    relacher(0, 0);
    // 300 units are 234.375 pixels, hence 10 + 234.375 / 80 = 12.9296875 s, exact in binary, so
    // the text can be compared as it is.
    EXPECT_EQ(valeur("select x||','||y||','||date from multimedia where id=1"), "300,200,12.9296875");
    EXPECT_EQ(instantanes(), avant + 2);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(instantanes(), avant + 2) << "one write a gesture";
}

TEST_F(SonaGeste, TheRectangleAndTheFreeHandStrokeFollowThePointer)
{
    WinGen& w = g();
    appuyer(100, 100);
    ASSERT_TRUE(w.outilsSelectionOk);
    glisser(40, 250);
    EXPECT_EQ(w.outilsSelection[0], 100);
    // The corners are not put in order: the second may lie left of the first.
    EXPECT_EQ(w.outilsSelection[2], 40);
    EXPECT_EQ(w.outilsSelection[3], 250);
    relacher(40, 250);
    // A polygon under creation keeps the rectangle still.
    appuyer(100, 100);
    w.polygoneEnCours = 999;
    glisser(300, 300);
    EXPECT_EQ(w.outilsSelection[2], 100);
    // Put back before the release, so that the gesture ends as an ordinary selection.
    w.polygoneEnCours = -1;
    relacher(300, 300);

    // Free hand: the press adds its point; a move on one axis only adds one too.
    w.dessinMainLibre = true;
    w.DessinMainLibreEnCoursX.clear();
    w.DessinMainLibreEnCoursY.clear();
    appuyer(10, 10);
    // A move to the point already recorded adds nothing, so five events leave four points.
    glisser(10, 10);
    glisser(20, 10);
    glisser(20, 30);
    glisser(25, 35);
    EXPECT_EQ(w.DessinMainLibreEnCoursX, (std::vector<int>{10, 20, 20, 25}));
    EXPECT_EQ(w.DessinMainLibreEnCoursY, (std::vector<int>{10, 10, 30, 35}));
    // The tool is put down before the release, which would otherwise end the stroke itself.
    w.dessinMainLibre = false;
    relacher(25, 35);
}

TEST_F(SonaGeste, ASearchOrALockedTrackLeavesTheDragWithoutEffect)
{
    WinGen& w = g();
    const int id = annoSona("rectangle", 100, 100, 100, 50);
    appuyer(150, 120);
    ASSERT_EQ(w.annoSelect, id);
    // The lock comes after the press, so the annotation is already grabbed and only the drag can
    // refuse; a move to 200,200 would otherwise bring x to 150.
    app().lockScenario[2] = true;
    glisser(200, 200);
    EXPECT_EQ(dict::aProprietes[id].integer(4), 100);
    // The lock is lifted before the search is set, so that each one is seen to stop the drag
    // alone.
    app().lockScenario[2] = false;
    w.recherche_.recherche = true;
    glisser(200, 200);
    EXPECT_EQ(dict::aProprietes[id].integer(4), 100);
    w.recherche_.recherche = false;
    relacher(200, 200);
    ASSERT_TRUE(commitsFaits());
    // With both conditions lifted, the release still moves nothing: no drag had changed the model.
    EXPECT_EQ(colonneSona(id, "x"), "100");
}

}  // namespace
