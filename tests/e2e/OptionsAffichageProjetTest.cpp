// The display options through the real main window of a project made from the start window: the plan display
// page, the time line's page, the interpolation page and the track heads' switches each write their info row at
// once without an undo step, and after the project is closed and opened again from the recent projects the
// window shows them as they were left; the sonogram row's boxes are back at their design values.

#include "support/ProjectFixtures.h"
#include "support/Souris.h"
#include "support/TestEnv.h"

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "startwindow/ouverture/Recents.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class OptionsAffichage : public orvtest::ProgrammeTest {
protected:
    static void presser(fw::Canvas& c)
    {
        orvtest::cliquerSur(c.widget(), QPoint(5, 5));
    }
    static QString info(int id) { return orvtest::info(*app().dbProjet, id); }
};

TEST_F(OptionsAffichage, EachOptionIsStoredAtOnceAndComesBackAtTheNextOpening)
{
    ASSERT_NO_FATAL_FAILURE(orvtest::creerDepuisLeDemarrage(scratch() / "Options.orvalune"));
    ASSERT_NO_FATAL_FAILURE(orvtest::annulerQuestionSonagramme());
    App& a = app();
    WinGen& g = WinGen::instance();
    WinGenInspecteur& i = g.inspecteur;
    const int instantanes = a.historiquePosition;

    i.CheckBox38.Push();                // guides hidden
    i.CheckBox40.Push();                // one mask colour
    i.SuperSlider10.SetValue(35);       // mask transparency, the button up
    i.CheckBox17.Push();                // no marker names on the time line
    i.PopupMenu13.setListIndex(1);      // the sonogram's annotations in grey
    i.CheckBox26.Push();                // no interpolation of x
    i.CheckBox61.setEnabled(true);
    i.CheckBox61.Push();                // sonogram page labels hidden: not kept
    presser(g.Canvas3);                 // functions track locked
    presser(g.Canvas24);                // markers hidden
    presser(g.Canvas26);                // annotations until the end

    const struct {
        int ligne;
        const char* valeur;
    } lignes[] = {{47, "false"}, {43, "true"}, {46, "35"}, {16, "false"}, {105, "1"},
                  {26, "false"}, {65, "true"}, {69, "false"}, {12, "2"}};
    for (const auto& l : lignes) EXPECT_EQ(info(l.ligne), l.valeur) << l.ligne;
    EXPECT_EQ(a.historiquePosition, instantanes) << "options take no undo step";

    g.Close();
    ASSERT_TRUE(orvtest::runUntil([] { return !WinGen::isOpen() && WinOpen::isOpen(); }, 10s));
    ASSERT_TRUE(projet::ouvrirProjetRecent(WinOpen::instance(), QStringLiteral("Options")));
    ASSERT_TRUE(orvtest::runUntil([] { return app().chargement && !WinOpen::isOpen() && WinGen::isOpen(); }, 20s));
    WinGen& g2 = WinGen::instance();
    WinGenInspecteur& i2 = g2.inspecteur;
    EXPECT_FALSE(i2.CheckBox38.Value());
    EXPECT_TRUE(i2.CheckBox40.Value());
    EXPECT_EQ(i2.SuperSlider10.value, 35);
    EXPECT_FALSE(i2.CheckBox17.Value());
    EXPECT_EQ(i2.PopupMenu13.ListIndex(), 1);
    EXPECT_EQ(app().sonnaAffAnnoFct[1], 1);
    EXPECT_FALSE(i2.CheckBox26.Value());
    EXPECT_TRUE(i2.CheckBox61.Value()) << "the sonogram row starts from its design values";
    EXPECT_TRUE(app().lockScenario[1]);
    EXPECT_EQ(WinGen::imageVerrouPiste(1), "lock");
    EXPECT_FALSE(app().eyeScenario[0]);
    EXPECT_EQ(app().eyeAnno, 2);
    EXPECT_EQ(WinGen::imageAffichagePiste(2), "eyeN3");
    EXPECT_TRUE(orvtest::runUntil([&] { return g2.Visible() && g2.Opacity() >= 1.0; }, 10s));
}

}  // namespace
