// The switches at the head of the time line's tracks, pressed on the main window: each lock and display switch
// steps through its states, stores each in its info row, and shows the picture of the state; the pictures
// switch pressed in the sonogram view leaves no slide background of the old state behind.

#include "app/MenuFixture.h"
#include "support/ControlHost.h"

#include "mainwindow/WinGen.h"

#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class EntetePistes : public orvtest::MenuProjetTest {
protected:
    WinGen& w() { return WinGen::instance(); }
    void presser(fw::Canvas& c)
    {
        orvtest::sendMouse(c.widget(), QEvent::MouseButtonPress, 5, 5);
        orvtest::sendMouse(c.widget(), QEvent::MouseButtonRelease, 5, 5);
    }
};

TEST_F(EntetePistes, EachLockTogglesItsOwnTrackAndRowOnly)
{
    WinGen& g = w();
    fw::Canvas* const verrous[] = {&g.Canvas2, &g.Canvas3, &g.Canvas4, &g.Canvas5, &g.Canvas6};
    App& a = app();
    const int avant = a.historiquePosition;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(a.lockScenario[std::size_t(k)]);
        EXPECT_EQ(WinGen::imageVerrouPiste(k), "unlock");
        presser(*verrous[k]);
        EXPECT_TRUE(a.lockScenario[std::size_t(k)]);
        EXPECT_EQ(info(64 + k), "true");
        EXPECT_EQ(WinGen::imageVerrouPiste(k), "lock");
        for (int autre = 0; autre < 5; ++autre)
            if (autre != k) {
                EXPECT_EQ(info(64 + autre), "false") << autre;
            }
        presser(*verrous[k]);
        EXPECT_FALSE(a.lockScenario[std::size_t(k)]);
        EXPECT_EQ(info(64 + k), "false");
    }
    EXPECT_EQ(a.historiquePosition, avant) << "no undo step";
}

TEST_F(EntetePistes, DisplaySwitchesStepThroughTheirStatesAndRows)
{
    WinGen& g = w();
    App& a = app();
    struct Etat {
        const char* ligne;  // the info row's text
        const char* image;  // the switch's picture
    };
    struct Cas {
        const char* nom;
        fw::Canvas* interrupteur;
        int piste, ligne;
        std::vector<Etat> etats;  // after each press, from the state of a new project
    };
    const Cas cas[] = {
        {"markers", &g.Canvas24, 0, 69, {{"false", "unlock"}, {"true", "eye"}}},
        {"functions", &g.Canvas25, 1, 15, {{"true", "eyeN2"}, {"false", "unlock"}, {"true", "eye"}}},
        {"annotations", &g.Canvas26, 2, 12, {{"2", "eyeN3"}, {"3", "eyeN2"}, {"0", "unlock"}, {"1", "eye"}}},
        {"cursors", &g.Canvas27, 3, 14, {{"false", "unlock"}, {"true", "eye"}}},
        {"pictures", &g.Canvas7, 4, 10, {{"false", "unlock"}, {"true", "eye"}}},
    };
    ASSERT_EQ(a.eyeAnno, 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const Etat& e : c.etats) {
            presser(*c.interrupteur);
            EXPECT_EQ(info(c.ligne), e.ligne);
            EXPECT_EQ(WinGen::imageAffichagePiste(c.piste), e.image);
        }
    }
    EXPECT_EQ(a.eyeFct, 0) << "hiding the functions brings their labels back";
}

TEST_F(EntetePistes, PicturesSwitchedInTheSonogramViewAreRebuiltWhenTheSlidesShowAgain)
{
    WinGen& g = w();
    App& a = app();
    // A background of the slide as it was made while the pictures were shown.
    ASSERT_TRUE(a.eyeScenario[4]);
    auto ancien = a.imageFond[1];
    ASSERT_TRUE(ancien);
    a.sonnaAffichage = true;
    presser(g.Canvas7);
    EXPECT_FALSE(a.eyeScenario[4]);
    EXPECT_EQ(g.cSonagramme.Backdrop(), nullptr);
    a.sonnaAffichage = false;
    EXPECT_NE(a.imageFond[1], ancien) << "made again under the new state";
}

}  // namespace
