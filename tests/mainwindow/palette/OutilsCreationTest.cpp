// The palette's drag sources: each press starts one drag of its type and payload with an outline of the
// object's size at the plan's scale, centred on the pointer; the guides an empty outline and their flag.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "framework/core/QtPrinters.h"

#include "framework/ui/DragDrop.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class OutilsPalette : public orvtest::PlanEditionTest {
protected:
    void TearDown() override
    {
        fw::DragItem::setDragHook(nullptr);
        PlanEditionTest::TearDown();
    }
    // The drag a press on the tool starts, as the drag loop would get it.
    struct Glisse {
        int n = 0;
        QString type, donnee;
        QSize taille;
        QPoint tenu;
        std::array<bool, 2> guides{};  // the guide flags while the drag runs
    };
    Glisse presser(fw::BevelButton& outil)
    {
        Glisse g;
        fw::DragItem::setDragHook([&g](fw::DragItem& item) {
            ++g.n;
            for (const char* t : {"creationAnno", "fonction", "guide"})
                if (item.RawDataAvailable(t)) {
                    g.type = QString::fromLatin1(t);
                    g.donnee = QString::fromUtf8(item.RawData(g.type));
                }
            g.taille = QSize(item.Width(), item.Height());
            g.tenu = item.hotSpot();
            g.guides = {WinGen::instance().guideCreat[0], WinGen::instance().guideCreat[1]};
            return fw::DragActionCopy;
        });
        orvtest::sendMouse(outil.widget(), QEvent::MouseButtonPress, 5, 6);
        orvtest::sendMouse(outil.widget(), QEvent::MouseButtonRelease, 5, 6);
        fw::DragItem::setDragHook(nullptr);
        return g;
    }
};

TEST_F(OutilsPalette, EachToolDragsItsPayloadWithTheObjectsOutlineAroundThePointer)
{
    WinGenPalette& p = g().palette;
    struct Cas {
        fw::BevelButton* outil;
        const char* type;
        const char* donnee;
        int largeur, hauteur;  // at scale 1
    } const cas[] = {
        {&p.BevelButton70, "creationAnno", "1", 264, 40},  // 22 characters of the French default text
        {&p.BevelButton71, "creationAnno", "2", 150, 100}, {&p.BevelButton72, "creationAnno", "3", 150, 100},
        {&p.BevelButton73, "creationAnno", "4", 150, 100}, {&p.BevelButton74, "creationAnno", "5", 150, 30},
        {&p.BevelButton75, "creationAnno", "6", 150, 150}, {&p.BevelButton110, "creationAnno", "7", 10, 10},
        {&p.BevelButton117, "creationAnno", "9", 150, 150}, {&p.BevelButton112, "creationAnno", "10", 30, 30},
        {&p.BevelButton119, "creationAnno", "12", 40, 40}, {&p.BevelButton120, "creationAnno", "13", 10, 10},
        {&p.BevelButton97, "fonction", "1", 40, 40},       {&p.BevelButton98, "fonction", "2", 40, 40},
    };
    for (int zoom : {50, 60}) {
        echelle(zoom);
        const int f = zoom == 50 ? 1 : 2;
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.type) + " " + c.donnee + " at zoom " + std::to_string(zoom));
            const Glisse gl = presser(*c.outil);
            ASSERT_EQ(gl.n, 1);
            EXPECT_EQ(gl.type, c.type);
            EXPECT_EQ(gl.donnee, c.donnee);
            EXPECT_EQ(gl.taille, QSize(c.largeur * f, c.hauteur * f));
            EXPECT_EQ(gl.tenu, QPoint(c.largeur * f / 2, c.hauteur * f / 2)) << "centred on the pointer";
            EXPECT_FALSE(c.outil->Value()) << "the press is the drag's, not a click";
        }
    }
    // The guides drag an empty outline and say which guide is being laid.
    WinGen& w = g();
    const Glisse v = presser(p.BevelButton89);
    EXPECT_EQ(v.type, "guide");
    EXPECT_EQ(v.donnee, "1");
    EXPECT_EQ(v.taille, QSize(0, 0));
    EXPECT_TRUE(v.guides[0]);
    EXPECT_FALSE(v.guides[1]);
    const Glisse h = presser(p.BevelButton90);
    EXPECT_EQ(h.donnee, "2");
    EXPECT_TRUE(h.guides[1]);
    // Dropped off the canvases: no guide left being placed (no ghost guide drawn).
    EXPECT_FALSE(w.guideCreat[0]);
    EXPECT_FALSE(w.guideCreat[1]);
    // A disabled tool starts nothing.
    p.BevelButton115.setEnabled(false);
    EXPECT_EQ(presser(p.BevelButton115).n, 0);
}

TEST_F(OutilsPalette, TheFreeHandToggleRecordsOneStrokeThatBecomesADrawing)
{
    WinGen& w = g();
    w.palette.BevelButton118.Push();
    EXPECT_TRUE(w.dessinMainLibre);
    EXPECT_EQ(gen::pagePanel1(), 20) << "the free-drawing page";
    appuyer(100, 100);
    glisser(150, 130);
    glisser(200, 180);
    relacher(200, 180);
    EXPECT_FALSE(w.dessinMainLibre);
    EXPECT_FALSE(w.palette.BevelButton118.Value());
    EXPECT_EQ(valeur("select type||','||texte from d1"), "dessin,100,100;150,130;200,180");
    // Pressed in and out again without drawing: nothing made, the mode off.
    w.palette.BevelButton118.Push();
    w.palette.BevelButton118.Push();
    EXPECT_FALSE(w.dessinMainLibre);
    EXPECT_EQ(compte("d1"), 1);
}

}  // namespace

namespace {

class OutilsSonagramme : public orvtest::PlanEditionTest {
protected:
    void TearDown() override
    {
        app().sonnaAffichage = false;
        PlanEditionTest::TearDown();
    }
};

TEST_F(OutilsSonagramme, AToolDroppedOnTheSonogramMakesItsObjectWhereTheOutlineWasReleased)
{
    app().sonnaAffichage = true;
    app().SonnaTaillePage = 10;
    g().datesSonaEnCours[0] = 20.0;
    // Twice the page's units: the scale is 2.
    g().cSonagramme.setBounds(0, 0, 2048, 1536);
    fw::DragItem item;
    item.setRawData(QStringLiteral("creationAnno"), "2");
    fw::deliverDrop(g().cSonagramme, item, 400, 300);
    EXPECT_EQ(valeur(QStringLiteral("select count(*)||','||x||','||y||','||type from sonagramme")), "1,200,150,rectangle");
    EXPECT_GT(g().annoSelect, 0);

    // Locked: nothing made.
    app().Verouillage = true;
    fw::deliverDrop(g().cSonagramme, item, 100, 100);
    app().Verouillage = false;
    EXPECT_EQ(valeur(QStringLiteral("select count(*) from sonagramme")), "1");
}

}  // namespace
