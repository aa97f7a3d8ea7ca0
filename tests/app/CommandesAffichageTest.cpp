// The display toggles on an open project: settings, stored rows, captions, no undo step.
#include "MenuFixture.h"

#include "app/MenuEnabling.h"
#include "texts/tradMenuWinGen.h"

#include <gtest/gtest.h>

namespace {

using CommandesAffichage = orvtest::MenuProjetTest;

// Takes each toggle from shown to hidden and back, checking after each choice that the flag in
// memory, the stored row and the caption agree.
TEST_F(CommandesAffichage, TrackTogglesFlipTheirFlagRowAndCaptionAndComeBackAfterTwoChoices)
{
    struct Bascule {
        const char* item;
        int index;
        int ligne;
        QString montre, cache;  // the caption while shown (next: hide) and while hidden
    };
    // The index is the slot in eyeScenario and ligne the number given to info(); the two
    // numberings are unrelated, as slot 0 goes with row 69.
    const Bascule bascules[] = {
        {"mAffMaqueur", 0, 69, tradMenuWinGen::Taff7(), tradMenuWinGen::Taff6()},
        {"mAffCurseur", 3, 14, tradMenuWinGen::Taff13(), tradMenuWinGen::Taff12()},
        {"mAffImage", 4, 10, tradMenuWinGen::Taff15(), tradMenuWinGen::Taff14()},
    };
    // Read once before the loop, so a single undo step from any of the six choices would show at
    // the end.
    const int position = app().historiquePosition;
    for (const Bascule& b : bascules) {
        SCOPED_TRACE(b.item);
        // The expectations below assume a track that starts shown; from a hidden one every value
        // would come out reversed.
        ASSERT_TRUE(app().eyeScenario[std::size_t(b.index)]);
        EXPECT_FALSE(choisir(b.item));
        EXPECT_FALSE(app().eyeScenario[std::size_t(b.index)]);
        EXPECT_EQ(info(b.ligne), "false");
        EXPECT_EQ(legende(b.item), b.cache);
        choisir(b.item);
        EXPECT_TRUE(app().eyeScenario[std::size_t(b.index)]);
        EXPECT_EQ(info(b.ligne), "true");
        EXPECT_EQ(legende(b.item), b.montre);
    }
    EXPECT_EQ(app().historiquePosition, position) << "no undo step";
}

// Two values make up this cycle: the shown flag and the label mode eyeFct. Row 15 receives only
// the flag, so it reads "true" for both shown states.
TEST_F(CommandesAffichage, FunctionsCycleThroughLabelsHiddenAndShownStoringOnlyTheFlag)
{
    // Starting at mode 0, the choices lead to shown with 1, then hidden with 0, then shown with 0
    // again. Each table row is the state after one choice.
    app().eyeFct = 0;
    const struct {
        bool affichees;
        int eyeFct;
        const char* ligne;
        QString legende;
    } etapes[] = {
        {true, 1, "true", tradMenuWinGen::Taff9()},
        {false, 0, "false", tradMenuWinGen::Taff8()},
        {true, 0, "true", tradMenuWinGen::Taff20()},
    };
    for (const auto& e : etapes) {
        choisir("mAffFonction");
        EXPECT_EQ(app().eyeScenario[1], e.affichees);
        EXPECT_EQ(app().eyeFct, e.eyeFct);
        EXPECT_EQ(info(15), e.ligne);
        EXPECT_EQ(legende("mAffFonction"), e.legende);
    }
    // Another label mode is left alone.
    app().eyeFct = 5;
    // The loop ended shown, with caption Taff20. From mode 5 a choice must keep both the mode and
    // that caption.
    choisir("mAffFonction");
    EXPECT_EQ(app().eyeFct, 5);
    EXPECT_EQ(legende("mAffFonction"), tradMenuWinGen::Taff20());
}

// One choice moves one mode on, 1 to 2 to 3 to 0 and back to 1, and row 12 stores the number as
// text.
TEST_F(CommandesAffichage, AnnotationsGoThroughTheFourModes)
{
    // The table begins with the mode that follows 1, so another starting mode would shift every
    // expectation.
    ASSERT_EQ(app().eyeAnno, 1);
    const struct {
        int mode;
        QString legende;
    } etapes[] = {{2, tradMenuWinGen::Taff16()},
                  {3, tradMenuWinGen::Taff11()},
                  {0, tradMenuWinGen::Taff10()},
                  {1, tradMenuWinGen::Taff19()}};
    for (const auto& e : etapes) {
        choisir("mAffAnno");
        EXPECT_EQ(app().eyeAnno, e.mode);
        EXPECT_EQ(info(12), QString::number(e.mode));
        EXPECT_EQ(legende("mAffAnno"), e.legende);
    }
    // Mode 7 lies outside the cycle 0 to 3, so it is neither changed nor stored: row 12 keeps the
    // 1 written by the last step of the loop.
    app().eyeAnno = 7;
    choisir("mAffAnno");
    EXPECT_EQ(app().eyeAnno, 7);
    EXPECT_EQ(info(12), "1");
}

TEST_F(CommandesAffichage, ExcerptGuidesAndChartView)
{
    // The excerpt: row, flag and button; the caption waits for the next refresh.
    choisir("mExtrait");
    EXPECT_TRUE(app().debutFinActive);
    EXPECT_TRUE(WinGen::instance().BevelButton91.Value());
    EXPECT_EQ(info(85), "true");
    EXPECT_EQ(legende("mExtrait"), tradMenuWinGen::Text1());
    // The enabling pass works out the caption from the current flag, which is why Text2 appears
    // only now.
    app().menuBar().runEnablingPass();
    EXPECT_EQ(legende("mExtrait"), tradMenuWinGen::Text2());
    choisir("mExtrait");
    EXPECT_FALSE(app().debutFinActive);
    EXPECT_EQ(info(85), "false");

    // Guides: shown in a new project, so the first choice hides them through the check box's handling.
    ASSERT_TRUE(WinGen::instance().inspecteur.CheckBox38.Value());
    choisir("MafficheGuides");
    EXPECT_FALSE(WinGen::instance().inspecteur.CheckBox38.Value());
    EXPECT_EQ(info(47), "false");
    EXPECT_EQ(legende("MafficheGuides"), tradMenuWinGen::Tg2());
    EXPECT_TRUE(WinGen::instance().redessincPlan);
    choisir("MafficheGuides");
    EXPECT_TRUE(WinGen::instance().inspecteur.CheckBox38.Value());
    EXPECT_EQ(info(47), "true");
    EXPECT_EQ(legende("MafficheGuides"), tradMenuWinGen::Tg3());
    // While the window fills its controls the handling does not store.
    WinGen::instance().affBlock = true;
    // Row 47 holds "true" here, so a choice that did store would turn it to "false".
    choisir("MafficheGuides");
    EXPECT_EQ(info(47), "true");
    WinGen::instance().affBlock = false;

    // The chart view, entered from the sonogram, always comes back to the plan, out of the sonogram's mode.
    app().sonnaAffichage = true;
    // Page 2 is set by hand so that the return can be told apart: leaving the chart must give page
    // 0, not the page it was entered from.
    WinGen::instance().PagePanel4.setValue(2);
    choisir("mGraphic");
    EXPECT_TRUE(app().graphique);
    EXPECT_EQ(WinGen::instance().PagePanel4.Value(), 1);
    EXPECT_EQ(gen::pagePanel1(), 17);
    choisir("mGraphic");
    EXPECT_FALSE(app().graphique);
    EXPECT_EQ(WinGen::instance().PagePanel4.Value(), 0);
    EXPECT_EQ(gen::pagePanel1(), 0);
    EXPECT_FALSE(app().sonnaAffichage);
    EXPECT_EQ(WinGen::instance().inspecteurPages.AquaButton1.Caption(), "DIAPOSITIVE");
}

TEST_F(CommandesAffichage, CaptionsOfAProjectStoredWithOtherSettingsAreSetByThePass)
{
    // As a project opened with hidden markers: the starting caption says "hide".
    app().eyeScenario[0] = false;
    ASSERT_EQ(legende("mAffMaqueur"), tradMenuWinGen::Taff7());
    app().menuBar().runEnablingPass();
    EXPECT_EQ(legende("mAffMaqueur"), tradMenuWinGen::Taff6());
    // The track is hidden at this point, so one choice shows it and stores "true".
    choisir("mAffMaqueur");
    EXPECT_TRUE(app().eyeScenario[0]);
    EXPECT_EQ(info(69), "true");
    EXPECT_EQ(legende("mAffMaqueur"), tradMenuWinGen::Taff7());
}

TEST_F(CommandesAffichage, InspectorPagesAndTheLicenceButton)
{
    const struct {
        const char* item;
        int page;
    } pages[] = {{"MaffDiapo", 0},      {"mediaA", 4},   {"mInterpo", 9}, {"MaffScenario", 10},
                 {"MaffPleinEcran", 12}, {"mBiblioImage", 12}, {"Minfo", 13}, {"mBiblio", 14},
                 {"mAjBiblio", 14},     {"mNav", 16}};
    for (const auto& p : pages) {
        // Page 3 is no item's target. Without this reset the second item of a pair sharing a page,
        // such as MaffPleinEcran and mBiblioImage on 12, would pass without doing anything.
        gen::setPagePanel1(3);
        // A non-zero code makes the clearing visible.
        app().quiALeFocus = 5;
        choisir(p.item);
        EXPECT_EQ(gen::pagePanel1(), p.page) << p.item;
        EXPECT_EQ(app().quiALeFocus, 0) << "a page change forgets the focused field";
    }
    // The button follows Verouillage when Minfo is chosen, so the command is repeated after each
    // change of the flag.
    app().Verouillage = true;
    choisir("Minfo");
    EXPECT_FALSE(WinGen::instance().inspecteur.AquaButton46.IsEnabled());
    app().Verouillage = false;
    choisir("Minfo");
    EXPECT_TRUE(WinGen::instance().inspecteur.AquaButton46.IsEnabled());

    // The picture list is refilled by name before its page shows.
    executer("insert into images (id,nom,largeur,hauteur,fond) values (4,'b',1,1,'true')");
    // The names run against the ids: ordering by id would give 4, 9, while ordering by name gives
    // 9, 4.
    executer("insert into images (id,nom,largeur,hauteur,fond) values (9,'a',1,1,'true')");
    choisir("mediaA");
    EXPECT_EQ(WinGen::instance().listeImages, (std::vector<int>{9, 4}));
}

// Runs the menu commands with an application but no project, so a test creates App itself.
class CommandesSansProjet : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        // The application goes before the base class takes down the home it was created in.
        App::destroy();
        TempHomeTest::TearDown();
    }
};

TEST_F(CommandesSansProjet, ProjectCommandsDoNothingAndMakeNoMainWindow)
{
    App& a = App::create();
    // The handlers are invoked by name; false is the expected result for each of them without a
    // project.
    for (const char* n : {"mAffMaqueur", "mAffAnno", "mGraphic", "Minfo", "Msupprimer", "Mcoller", "MdiapoAdd",
                          "Mlecture", "MsupprGuides", "mSupprimer2", "Mimprimer", "Mnouveau"})
        EXPECT_FALSE(fw::MenuHandlers::invoke(n)) << n;
    EXPECT_FALSE(WinGen::isOpen());
    EXPECT_FALSE(a.graphique);
    // The pass changes nothing while the main window is closed.
    a.menuBar().Child("Mlecture")->setText("x");
    // The text "x" is a marker: a pass that went on to set captions would replace it.
    a.menuBar().runEnablingPass();
    EXPECT_EQ(a.menuBar().Child("Mlecture")->Text(), "x");
}

}  // namespace
