// The handles of the selected annotation where they are drawn: at every zoom of the slide a press anywhere on a
// drawn handle, over the annotation's body or past it, grabs that corner and the drag resizes from it; a press
// beside the handle, inside the body, moves the annotation. The handle let go is drawn released at once. A line's
// end goes past its start, and the line written is the one drawn.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/graphics/Picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>

namespace {

class PlanPoignees : public orvtest::PlanEditionTest {
protected:
    // The main window on the screen, so that the presses come through it and its paints reach the screen.
    void montrer()
    {
        // The annotations shown, the project loaded as the opening leaves it.
        app().eyeAnno = 1;
        app().chargement = true;
        g().Show();
        ASSERT_TRUE(orvtest::runUntil([&] { return plan()->isVisible() && !g().cPlan.refreshPending(); }));
    }
    std::shared_ptr<fw::Picture> peinture()
    {
        // The kept pictures dropped, as after every reload of the model.
        g().apresRechargement();
        auto pic = std::make_shared<fw::Picture>(g().cPlan.Width(), g().cPlan.Height());
        g().cPlan.DrawInto(pic->Graphics(), 0, 0);
        pic->Graphics().end();
        return pic;
    }
    // The middle of the released handle's fill found near pixel (x, y) of a paint; (-1, -1) when none is.
    static QPoint poignee(const std::shared_ptr<fw::Picture>& pic, int x, int y)
    {
        int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
        for (int py = y - 12; py <= y + 12; ++py)
            for (int px = x - 12; px <= x + 12; ++px) {
                if (px < 0 || py < 0 || px >= pic->Width() || py >= pic->Height()) continue;
                if (pic->RGBSurface().Pixel(px, py) != dict::kPoigneeRepos) continue;
                x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
            }
        if (x1 < 0) return {-1, -1};
        return {(x0 + x1 + 1) / 2, (y0 + y1 + 1) / 2};
    }
    // What the screen shows of the canvas.
    QImage ecran()
    {
        QWidget* fenetre = plan()->window();
        const QPoint coin = plan()->mapTo(fenetre, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(fenetre->winId())
            .toImage()
            .copy(QRect(coin, plan()->size()))
            .convertToFormat(QImage::Format_RGB32);
    }
    bool peint() { return orvtest::runUntil([&] { return !g().cPlan.refreshPending(); }); }
    // The stored box, and the box put back as it was at the start.
    std::array<int, 4> boite(int id)
    {
        const dict::Record& r = dict::aProprietes[id];
        return {r.integer(4), r.integer(5), r.integer(6), r.integer(7)};
    }
    void remettre(int id, int x, int y, int w, int h)
    {
        executer(QStringLiteral("update d1 set x=%2,y=%3,w=%4,h=%5,x2=%6,y2=%7 where id=%1")
                     .arg(id).arg(x).arg(y).arg(w).arg(h).arg(x + w).arg(y + h));
        recharger();
    }
};

// A rectangle's four handles and a line's end at the smallest zoom (0.27), a middle one (0.84) and twice the
// size: nine points over each drawn handle, the middle and ±3 pixels on either axis, half of them on the box.
TEST_F(PlanPoignees, EveryPointOfADrawnHandleResizesAtEveryZoom)
{
    ASSERT_NO_FATAL_FAILURE(montrer());
    WinGen& w = g();
    decalage(10, 10);
    // Right of the tool palette, which lies over the canvas's left edge, and within the canvas at every zoom.
    const int X = 380, Y = 80, W = 110, H = 100;
    const int rectangle = anno("rectangle", X, Y, W, H);
    const int ligne = anno("ligne", X, 300, W, 60);
    struct Poignee {
        int id;
        int coin;
        int x, y;  // the corner in slide units, offset included
    };
    const Poignee poignees[] = {
        {rectangle, 1, X + 10, Y + 10},     {rectangle, 2, X + W + 10, Y + 10},
        {rectangle, 3, X + W + 10, Y + H + 10}, {rectangle, 4, X + 10, Y + H + 10},
        {ligne, 3, X + W + 10, 370},
    };
    for (const int zoom : {1, 39, 60}) {
        echelle(zoom);
        const double z = w.facteurZoom();
        for (const Poignee& p : poignees) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", annotation " + std::to_string(p.id) + ", corner " +
                         std::to_string(p.coin));
            const dict::Record& r0 = dict::aProprietes[p.id];
            const std::array<int, 4> avant = {r0.integer(4), r0.integer(5), r0.integer(6), r0.integer(7)};
            // Selected by a press on its body, its handles drawn.
            cliquer(int((avant[0] + 10 + avant[2] / 2) * z), int((avant[1] + 10 + avant[3] / 2) * z));
            ASSERT_EQ(w.annoSelect, p.id);
            ASSERT_TRUE(commitsFaits());
            const QPoint centre = poignee(peinture(), int(p.x * z), int(p.y * z));
            ASSERT_NE(centre.x(), -1) << "no handle drawn near " << p.x * z << "," << p.y * z;
            // The corners' directions: which way is out of the box.
            const int sx = p.coin == 1 || p.coin == 4 ? -1 : 1, sy = p.coin <= 2 ? -1 : 1;
            for (int dy = -3; dy <= 3; dy += 3)
                for (int dx = -3; dx <= 3; dx += 3) {
                    SCOPED_TRACE("press " + std::to_string(dx) + "," + std::to_string(dy) + " from the middle");
                    const QPoint a = centre + QPoint(dx, dy);
                    appuyer(a.x(), a.y());
                    ASSERT_EQ(w.annoSelect, p.id);
                    EXPECT_EQ(w.annoClicAngle, p.coin);
                    // Out of the box by 20 x 15 pixels from the press: the grabbed corner at the pointer, the
                    // opposite one where it was.
                    const QPoint b = a + QPoint(20 * sx, 15 * sy);
                    glisser(b.x(), b.y());
                    relacher(b.x(), b.y());
                    ASSERT_TRUE(commitsFaits());
                    const std::array<int, 4> apres = boite(p.id);
                    const int mx = fw::toInt(b.x() / z - 10), my = fw::toInt(b.y() / z - 10);
                    const int gauche = sx < 0 ? mx : avant[0], droite = sx < 0 ? avant[0] + avant[2] : mx;
                    const int haut = sy < 0 ? my : avant[1], bas = sy < 0 ? avant[1] + avant[3] : my;
                    EXPECT_EQ(apres, (std::array<int, 4>{gauche, haut, droite - gauche, bas - haut}));
                    remettre(p.id, avant[0], avant[1], avant[2], avant[3]);
                    w.annoSelect = p.id;
                }
            // Beside the handle on the box, 7 pixels in on either axis: the body, which moves.
            const QPoint dedans = centre - QPoint(7 * sx, 7 * sy);
            appuyer(dedans.x(), dedans.y());
            ASSERT_EQ(w.annoSelect, p.id);
            EXPECT_EQ(w.annoClicAngle, 0);
            glisser(dedans.x() + 20, dedans.y() + 10);
            relacher(dedans.x() + 20, dedans.y() + 10);
            ASSERT_TRUE(commitsFaits());
            EXPECT_EQ(boite(p.id)[2], avant[2]) << "moved, not resized";
            EXPECT_NE(boite(p.id)[0], avant[0]);
            remettre(p.id, avant[0], avant[1], avant[2], avant[3]);
            // Past the handle, out of the box (within the box's own margin at the largest zoom): no corner.
            const QPoint dehors = centre + QPoint(7 * sx, 7 * sy);
            w.annoSelect = p.id;
            appuyer(dehors.x(), dehors.y());
            EXPECT_EQ(w.annoClicAngle, 0);
            relacher(dehors.x(), dehors.y());
            ASSERT_TRUE(commitsFaits());
        }
    }
}

// The corner let go: the screen shows it released before the pointer moves on, as a whole repaint does.
TEST_F(PlanPoignees, TheHandleLetGoIsDrawnReleasedAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(montrer());
    WinGen& w = g();
    decalage(0, 0);
    echelle(39);
    const double z = w.facteurZoom();
    const int id = anno("rectangle", 200, 150, 400, 300);
    cliquer(int(400 * z), int(300 * z));
    ASSERT_TRUE(commitsFaits());
    const QPoint centre = poignee(peinture(), int(600 * z), int(450 * z));
    ASSERT_NE(centre.x(), -1);
    appuyer(centre.x(), centre.y());
    ASSERT_EQ(w.annoClicAngle, 3);
    glisser(centre.x() + 30, centre.y() + 20);
    ASSERT_TRUE(peint());
    EXPECT_EQ(poignee(peinture(), centre.x() + 30, centre.y() + 20).x(), -1) << "held: filled";
    relacher(centre.x() + 30, centre.y() + 20);
    EXPECT_EQ(w.annoClicAngle, 0);
    ASSERT_TRUE(peint());
    const QImage vu = ecran();
    w.cPlan.Refresh();
    ASSERT_TRUE(peint());
    EXPECT_EQ(vu, ecran());
    EXPECT_NE(poignee(peinture(), centre.x() + 30, centre.y() + 20).x(), -1) << "released";
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(colonne(id, "w"), QString::number(fw::toInt((centre.x() + 30) / z) - 200));
}

// A line's end dragged past its start, on either axis or both: the line follows the pointer all the way, and
// the line written joins the same two points, its heads at the same ends, over a box of positive extents.
TEST_F(PlanPoignees, ALinesEndCrossesItsStart)
{
    WinGen& w = g();
    struct Cas {
        const char* nom;
        int orientation;
        int fx, fy;  // where the end is dragged, slide units
        std::array<int, 4> boite;
        int orientationApres;
        bool tetesEchangees;
    };
    // From (100, 100), its end at (200, 150) (orientation 0) or along its width at its middle (orientation 2).
    const Cas cas[] = {
        {"up and left", 0, 60, 70, {60, 70, 40, 30}, 0, true},
        {"left, lower", 0, 60, 130, {60, 100, 40, 30}, 1, true},
        {"up, right", 0, 150, 70, {100, 70, 50, 30}, 1, false},
        {"along, left", 2, 60, 130, {60, 100, 40, 30}, 2, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        executer("delete from d1");
        const int id = anno("ligne", 100, 100, 100, 50);
        executer(QStringLiteral("update d1 set orientation=%1,flecheDebut=2,flecheFin=0 where id=%2")
                     .arg(c.orientation).arg(id));
        recharger();
        cliquer(150, 125);
        ASSERT_EQ(w.annoSelect, id);
        ASSERT_TRUE(commitsFaits());
        appuyer(198, 148);
        ASSERT_EQ(w.annoClicAngle, 3);
        glisser(150, 130);
        glisser(c.fx, c.fy);
        EXPECT_EQ(dict::aProprietes[id].integer(6), c.fx - 100) << "the end at the pointer";
        EXPECT_EQ(dict::aProprietes[id].integer(7), c.fy - 100);
        relacher(c.fx, c.fy);
        ASSERT_TRUE(commitsFaits());
        EXPECT_EQ(boite(id), c.boite);
        EXPECT_EQ((std::array<QString, 6>{colonne(id, "x"), colonne(id, "y"), colonne(id, "w"), colonne(id, "h"),
                                          colonne(id, "x2"), colonne(id, "y2")}),
                  (std::array<QString, 6>{QString::number(c.boite[0]), QString::number(c.boite[1]),
                                          QString::number(c.boite[2]), QString::number(c.boite[3]),
                                          QString::number(c.boite[0] + c.boite[2]),
                                          QString::number(c.boite[1] + c.boite[3])}));
        EXPECT_EQ(colonne(id, "orientation").toInt(), c.orientationApres);
        EXPECT_EQ(colonne(id, "flecheDebut").toInt(), c.tetesEchangees ? 0 : 2);
        EXPECT_EQ(colonne(id, "flecheFin").toInt(), c.tetesEchangees ? 2 : 0);
        // The model as a reload reads it from the table.
        const dict::Record avant = dict::aProprietes[id];
        recharger();
        for (const int k : {4, 5, 6, 7, 29, 30, 45})
            EXPECT_EQ(dict::aProprietes[id].integer(k), avant.integer(k)) << "column " << k;
    }
}

}  // namespace
