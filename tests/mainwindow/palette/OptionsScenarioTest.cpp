// The time line's display options: each names or dates box keeps its choice in its own project row (the
// sonogram row's boxes in rows of their own, never in the rows that hold the annotation mode and the sonogram
// folder), nothing is written while the window fills its controls, the annotation popup sets the mode of the
// view not shown, and the backdrop choice drops the backdrop.

#include "mainwindow/scenario/ScenarioFixture.h"
#include "support/ProjectFixtures.h"

#include "model/ProjectSettingsDefaults.h"

namespace {

using namespace scenariotest;

class OptionsScenario : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(orvtest::connecterProjetEssai(scratch() / "Essai.orvalune"));
        app().chargement = true;
    }
    static QString ligne(int id) { return orvtest::info(*app().dbProjet, id); }
};

TEST_F(OptionsScenario, EachBoxWritesItsOwnRow)
{
    WinGenInspecteur& i = options();
    const QString avant104 = ligne(104), avant105 = ligne(105), avant106 = ligne(106);
    struct Cas {
        fw::CheckBox* boite;
        int ligne;
    } const cas[] = {
        {&i.CheckBox12, 17}, {&i.CheckBox17, 16}, {&i.CheckBox13, 74}, {&i.CheckBox42, 49},
        {&i.CheckBox48, 75}, {&i.CheckBox51, 11}, {&i.CheckBox43, 50}, {&i.CheckBox49, 76},
        {&i.CheckBox52, 88}, {&i.CheckBox61, projet::kInfoNomsPagesSona}, {&i.CheckBox50, projet::kInfoDatesPagesSona},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.boite->Name().toStdString());
        const bool avant = c.boite->Value();
        EXPECT_EQ(ligne(c.ligne), avant ? "true" : "false") << "a new project's default";
        c.boite->setValue(!avant);
        EXPECT_EQ(ligne(c.ligne), avant ? "false" : "true");
    }
    // The marker dates went to row 17 alone; the sonogram's boxes left rows 104 to 106 as they were.
    EXPECT_EQ(ligne(16), "false");
    EXPECT_EQ(ligne(104), avant104);
    EXPECT_EQ(ligne(105), avant105);
    EXPECT_EQ(ligne(106), avant106);

    // While the window fills its controls nothing is written.
    fenetre().affBlock = true;
    i.CheckBox12.setValue(false);
    fenetre().affBlock = false;
    EXPECT_EQ(ligne(17), "true");
}

TEST_F(OptionsScenario, TheAnnotationPopupSetsTheModeOfTheViewNotShown)
{
    App& a = app();
    WinGenInspecteur& i = options();
    i.PopupMenu13.setListIndex(1);
    EXPECT_EQ(a.sonnaAffAnnoFct[1], 1);
    EXPECT_EQ(ligne(105), "1");
    a.sonnaAffichage = true;
    i.PopupMenu13.setListIndex(2);
    EXPECT_EQ(a.sonnaAffAnnoFct[0], 2);
    EXPECT_EQ(ligne(104), "2");
    EXPECT_EQ(a.sonnaAffAnnoFct[1], 1);
}

TEST_F(OptionsScenario, TheBackdropChoiceWithoutTheWaveformDropsTheBackdrop)
{
    WinGen& w = fenetre();
    w.cScenario.setBackdrop(std::make_shared<fw::Picture>(10, 10));
    options().PopupMenu5.setListIndex(1);
    EXPECT_NE(w.cScenario.Backdrop(), nullptr);
    options().PopupMenu5.setListIndex(2);
    EXPECT_EQ(w.cScenario.Backdrop(), nullptr);
}

}  // namespace
