// The plan display page's guide eraser, which asks and can be undone; the mask transparency dragged, which
// rebuilds the view shown at each value and stores the value once the button is up; and the interpolation
// boxes, which follow their master box also while the window fills it.

#include "app/MenuFixture.h"

#include "mainwindow/inspector/AffichagePlan.h"

#include "framework/ui/Dialogs.h"

#include <gtest/gtest.h>

namespace {

class AffichagePlan : public orvtest::MenuProjetTest {
protected:
    WinGen& w() { return WinGen::instance(); }
    WinGenInspecteur& i() { return WinGen::instance().inspecteur; }
};

TEST_F(AffichagePlan, EraseAsksFirstAndCanBeUndone)
{
    executer("insert into guides (id,sens,position,sona) values (1,1,100,'false')");
    executer("insert into guides (id,sens,position,sona) values (2,2,50,'true')");
    App& a = app();
    a.addHistorique();  // as the guides' own creation took it
    const int avant = a.historiquePosition;

    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Cancel));
    i().AquaButton34.Action();
    EXPECT_EQ(compte("guides"), 2) << "refused: nothing goes";
    EXPECT_EQ(a.historiquePosition, avant);
    EXPECT_TRUE(i().AquaButton34.IsEnabled());

    fw::DialogService::answerNext(fw::DialogAnswer::press(fw::DialogButton::Action));
    i().AquaButton34.Action();
    EXPECT_EQ(compte("guides"), 0) << "those of the slides and of the sonogram";
    EXPECT_EQ(a.historiquePosition, avant + 1);
    EXPECT_FALSE(i().AquaButton34.IsEnabled());
    ASSERT_TRUE(a.historiqueRetour());
    EXPECT_EQ(compte("guides"), 2);
}

TEST_F(AffichagePlan, TheTransparencyDraggedIsStoredOnceTheButtonIsUp)
{
    WinGen& g = w();
    i().SuperSlider10.value = 35;
    affichagePlan::transparence(g, true);
    affichagePlan::transparence(g, true);
    EXPECT_EQ(info(46), "100") << "nothing written while the thumb is held";
    EXPECT_EQ(g.tMasques.mode(), 2);
    affichagePlan::finTransparence(g);
    EXPECT_EQ(info(46), "35");
    EXPECT_EQ(g.tMasques.mode(), 0);

    // A value set with the button up (the keyboard, the code) is stored at once.
    i().SuperSlider10.value = 20;
    affichagePlan::transparence(g, false);
    EXPECT_EQ(info(46), "20");
    EXPECT_EQ(g.tMasques.mode(), 0);
}

TEST_F(AffichagePlan, TheInterpolationBoxesFollowTheirMasterAlsoWhileTheWindowFillsIt)
{
    WinGenInspecteur& p = i();
    const QString avant = info(25);
    w().affBlock = true;
    p.CheckBox33.setValue(false);
    w().affBlock = false;
    EXPECT_EQ(info(25), avant);
    for (fw::CheckBox* b : {&p.CheckBox26, &p.CheckBox27, &p.CheckBox28, &p.CheckBox29, &p.CheckBox34, &p.CheckBox31,
                            &p.CheckBox32})
        EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
}

}  // namespace
