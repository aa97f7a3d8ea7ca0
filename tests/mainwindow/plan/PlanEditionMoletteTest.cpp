// The wheel over the plan: the slide's zoom in the slider and the model at once, bounded to the slider's range,
// with the fraction of small steps kept; the table and one undo step once per timer period, none for no change.

#include "mainwindow/plan/PlanEditionFixture.h"

#include "framework/core/QtPrinters.h"

#include "model/shapes/AnnoBuilder.h"
#include "support/Tics.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class PlanMolette : public orvtest::PlanEditionTest {
protected:
    // One wheel event of `pas` steps (positive: towards the user) over the plan, as the window system sends it.
    void molette(int pas, Qt::MouseButtons boutons = Qt::NoButton)
    {
        const QPointF p(200, 200);
        QWheelEvent e(p, plan()->mapToGlobal(p), QPoint(), QPoint(0, -120 * pas), boutons, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(plan(), &e);
    }
    // Slide 1 at zoom z in the table, the model and the slider, with no fraction kept from an earlier wheel.
    void depart(int z)
    {
        echelle(z);
        g().zoomMolette = z;
        g().palette.tenrZoom.Mode = 0;
        g().zoomEnr = false;
    }
};

TEST_F(PlanMolette, EachEventStepsByAFifthWithinTheSlidersRange)
{
    WinGen& w = g();
    const int id = anno("rectangle", 100, 100, 150, 100);
    struct Cas {
        int depart, pas, apres;
    } const cas[] = {
        {50, 1, 49},    // 49.8, the fraction dropped
        {50, -1, 50},   // 50.2: no change
        {50, 5, 49},
        {50, -5, 51},
        {50, -12, 52},  // 52.4
        {0, 1, 0},      // -0.2 toward zero
        {0, 5, 0},      // the bottom of the range, where the scale stays positive
        {3, 40, 0},
        {100, -5, 100},  // the top of the range
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.depart) + " by " + std::to_string(c.pas));
        depart(c.depart);
        const int avant = instantanes();
        molette(c.pas);
        const bool change = c.apres != c.depart;
        EXPECT_EQ(w.zoomDiapo.value, c.apres);
        EXPECT_EQ(dict::dProprietes[1].integer(13), c.apres);
        EXPECT_EQ(w.palette.tenrZoom.mode(), change ? 2 : 0) << "a wheel that changes nothing arms nothing";
        EXPECT_EQ(w.zoomEnr, change);
        EXPECT_GT(w.facteurZoom(), 0.0);
        EXPECT_EQ(valeur("select zoom from diapositives where id=1"), QString::number(c.depart)) << "not yet";
        // The slide's shapes are built at the new zoom before the repaint.
        ASSERT_TRUE(dict::aShape.at(1) && dict::aShape.at(1)->entry(id));
        if (change) {
            EXPECT_DOUBLE_EQ(dict::aShape.at(1)->entry(id)->echelle, dict::facteurZoom(c.apres));
        }
        ASSERT_TRUE(commitsFaits());
        EXPECT_EQ(valeur("select zoom from diapositives where id=1"), QString::number(c.apres));
        EXPECT_EQ(instantanes(), avant + (change ? 1 : 0));
    }
}

TEST_F(PlanMolette, SmallStepsAddUpInEitherDirection)
{
    WinGen& w = g();
    depart(50);
    for (int i = 0; i < 4; ++i) molette(-1);
    EXPECT_EQ(w.zoomDiapo.value, 50);
    molette(-1);
    EXPECT_EQ(w.zoomDiapo.value, 51) << "five steps up make one";
    for (int i = 0; i < 5; ++i) molette(1);
    EXPECT_EQ(w.zoomDiapo.value, 50);
    // A zoom set elsewhere (another slide shown) forgets the fraction.
    w.zoomDiapo.value = 70;
    dict::dProprietes.ref(1).setValue(13, fw::Variant(70));
    molette(-1);
    EXPECT_EQ(w.zoomDiapo.value, 70);
    molette(1);
    EXPECT_EQ(w.zoomDiapo.value, 70) << "back to 70 exactly";
    molette(1);
    EXPECT_EQ(w.zoomDiapo.value, 69);
    // Fifteen notches make three steps exactly, either way: the fifths do not drift below a whole zoom.
    for (const int sens : {1, -1}) {
        depart(62);
        for (int i = 0; i < 15; ++i) molette(sens);
        EXPECT_EQ(w.zoomDiapo.value, 62 - 3 * sens) << sens;
    }
}

TEST_F(PlanMolette, OneWriteAndOneStepPerPeriodAfterTheButtonIsUp)
{
    WinGen& w = g();
    imageDiapo(100, 100);
    depart(50);
    const int avant = instantanes();
    // Turned back to where it was within one period: nothing to write.
    molette(-5);
    molette(5);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(instantanes(), avant);

    // Several events while the button is held: the commit waits for the release, then writes once.
    appuyer(900, 700);
    molette(-10, Qt::LeftButton);
    molette(-10, Qt::LeftButton);
    EXPECT_EQ(w.zoomDiapo.value, 54);
    ASSERT_TRUE(orvtest::runUntilTicked({&w.palette.tenrZoom}));
    EXPECT_EQ(w.palette.tenrZoom.mode(), 2);
    EXPECT_EQ(valeur("select zoom from diapositives where id=1"), "50");
    relacher(900, 700);
    ASSERT_TRUE(commitsFaits());
    EXPECT_EQ(valeur("select zoom from diapositives where id=1"), "54");
    EXPECT_EQ(instantanes(), avant + 1);
    EXPECT_FALSE(w.zoomEnr);
    // The backdrop is made again at the new scale: the 100-unit picture spans 140 pixels at 1.4.
    ASSERT_TRUE(w.cPlan.Backdrop());
    const QImage fond = w.cPlan.Backdrop()->toQImage();
    EXPECT_EQ(fond.pixelColor(138, 10), QColor(200, 30, 30));
    EXPECT_NE(fond.pixelColor(142, 10), QColor(200, 30, 30));

    // Without a current slide the wheel does nothing.
    w.diapo = 0;
    molette(-5);
    EXPECT_EQ(w.zoomDiapo.value, 54);
    EXPECT_EQ(w.palette.tenrZoom.mode(), 0);
}

}  // namespace
