// The sonogram settings dialog on an open project: it opens on the preference rows, whatever the project, with
// its labels following the quality and the sliders; the arrows step the page duration within 5 to 1800 s;
// "Réglages par défaut" and "Annuler" store nothing; Return ("Lancer le calcul") stores the six values in the
// preferences and the project's sonogram row, takes the sonogram out of the view and restarts its
// computation; Escape does nothing.

#include "stores/PrefsStore.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/sonogram/WinSona.h"
#include "support/ProjectFixtures.h"
#include "texts/tradMenu.h"

#include <gtest/gtest.h>

namespace {

using namespace orvtest;
using namespace std::chrono_literals;

class ReglagesSona : public AppDemarreeTest {
protected:
    void SetUp() override
    {
        AppDemarreeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(connecterProjetEssai(scratch() / "Sona.orvalune"));
        app().chargement = true;
    }
    void TearDown() override
    {
        if (WinSona::isOpen()) WinSona::instance().Close();
        if (WinGen::isOpen()) {
            WinGen& g = WinGen::instance();
            g.palette.dessinSona.Kill();
            EXPECT_TRUE(runUntil([&] { return g.palette.dessinSona.State() == fw::Thread::NotRunning; }, 10s));
        }
        if (App::exists()) app().chargement = false;
        AppDemarreeTest::TearDown();
    }
    static WinSona& d() { return WinSona::instance(); }
    void pref(int id, const QString& v) { ASSERT_TRUE(PrefsStore::ecrire(app(), id, v)); }
    QString pref(int id) { return PrefsStore::lire(app(), id); }
    static void executer(const QString& sql)
    {
        ASSERT_TRUE(app().dbProjet->SQLExecute(sql));
        ASSERT_TRUE(app().dbProjet->Commit());
    }
    static void touche(int key)
    {
        orvtest::frapper(d().widget(), key);
        EXPECT_TRUE(runPosted());
    }
    // What the controls show: quality, FFT size, gain, its label, colours, page, window, limit, its label.
    static QStringList vu()
    {
        WinSona& w = d();
        return {QString::number(w.PopupMenu3.ListIndex()), w.StaticText12.Text(), QString::number(w.Slider1.Value()),
                w.StaticText30.Text(), QString::number(w.PopupMenu2.ListIndex()), w.StaticText29.Text(),
                QString::number(w.PopupMenu1.ListIndex()), QString::number(w.Slider2.Value()), w.StaticText31.Text()};
    }
};

TEST_F(ReglagesSona, OpensOnThePreferenceRowsWithItsLabelsFollowing)
{
    pref(24, "0");
    pref(25, "40");
    pref(26, "3");
    pref(27, "123");
    pref(28, "4");
    pref(30, "20");
    // The project's row is never read.
    executer("update sonaListe set taille=2,gain=7,limite=9 where id=1");
    app()._mEditSona_Action();
    ASSERT_TRUE(WinSona::isOpen());
    EXPECT_EQ(d().Title(), tradMenu::Tplan3());
    EXPECT_EQ(d().Frame(), fw::FrameMovableModal);
    EXPECT_EQ(d().Width(), 480);
    EXPECT_EQ(d().Height(), 446);
    EXPECT_EQ(vu(), (QStringList{"0", "512", "40", "40", "3", "123", "4", "20", "20Khz"}));
    EXPECT_EQ(d().PopupMenu3.Text(), "Basse qualité");

    for (const auto& [qualite, taille] : {std::pair{2, "2048"}, {1, "1024"}, {0, "512"}}) {
        d().PopupMenu3.setListIndex(qualite);
        EXPECT_EQ(d().StaticText12.Text(), taille);
    }
    d().Slider1.setValue(3);
    d().Slider2.setValue(22);
    EXPECT_EQ(d().StaticText30.Text(), "3");
    EXPECT_EQ(d().StaticText31.Text(), "22Khz");

    // Taken again while open: unchanged, not loaded again.
    app()._mEditSona_Action();
    EXPECT_EQ(d().Slider1.Value(), 3);
}

TEST_F(ReglagesSona, TheArrowsStepThePageDurationWithinFiveToEighteenHundredSeconds)
{
    const struct {
        const char* avant;
        bool haut;
        const char* apres;
    } cas[] = {
        {"60", true, "61"},   {"1799", true, "1800"}, {"1800", true, "1800"}, {"6", false, "5"},
        {"5", false, "5"},    {"3", false, "3"},      {"3", true, "4"},       {"2000", true, "2000"},
        {"2000", false, "1999"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.avant) + (c.haut ? " up" : " down"));
        d().StaticText29.setText(QString::fromLatin1(c.avant));
        if (c.haut) d().UpDownArrows1.Up();
        else d().UpDownArrows1.Down();
        EXPECT_EQ(d().StaticText29.Text(), c.apres);
    }
}

TEST_F(ReglagesSona, DefaultsThenCancelStoreNothingAndTheNextOpeningShowsTheStoredValues)
{
    pref(24, "2");
    pref(25, "33");
    pref(26, "5");
    pref(27, "90");
    pref(28, "2");
    pref(30, "8");
    const QStringList stocke{"2", "2048", "33", "33", "5", "90", "2", "8", "8Khz"};
    app()._mEditSona_Action();  // shown as its menu shows it, to take the keys
    EXPECT_EQ(vu(), stocke);
    d().PushButton1.Push();
    EXPECT_EQ(vu(), (QStringList{"1", "1024", "15", "15", "0", "60", "0", "15", "15Khz"}));
    // Escape is the dialog's "Annuler".
    touche(Qt::Key_Escape);
    EXPECT_FALSE(WinSona::isOpen());
    for (const auto& [id, v] : {std::pair{24, "2"}, {25, "33"}, {26, "5"}, {27, "90"}, {28, "2"}, {30, "8"}})
        EXPECT_EQ(pref(id), v) << id;
    EXPECT_EQ(vu(), stocke);
}

TEST_F(ReglagesSona, ReturnStoresTheSettingsTakesTheSonogramOutOfTheViewAndRestartsTheRun)
{
    WinGen& g = WinGen::instance();
    App& a = app();
    for (const int vue : {2, 1}) {
        SCOPED_TRACE(vue);
        a.SonnaDisponible = true;
        g.MAJMenuPlanGraphique(true, true);
        ASSERT_TRUE(vueOffreSonagramme(g));
        if (vue == 2) {
            objetsTemps::AffSonagramme(true);
            ASSERT_EQ(g.PagePanel4.Value(), 2);
        } else {
            g.PagePanel4.setValue(1);
        }
        app()._mEditSona_Action();  // shown as its menu shows it, to take the keys
        d().StaticText29.setText("60");
        for (int i = 0; i < 3; ++i) d().UpDownArrows1.Up();
        d().PopupMenu3.setListIndex(0);
        d().PopupMenu2.setListIndex(2);
        d().PopupMenu1.setListIndex(4);
        d().Slider1.setValue(12);
        d().Slider2.setValue(18);
        touche(Qt::Key_Return);
        ASSERT_TRUE(runUntil([] { return !WinSona::isOpen(); }));
        for (const auto& [id, v] : {std::pair{24, "0"}, {25, "12"}, {26, "2"}, {27, "63"}, {28, "4"}, {30, "18"}})
            EXPECT_EQ(pref(id), v) << id;
        EXPECT_EQ(valeurProjet("select fenetrage||','||taille||','||gain||','||limite||','||taillepage||','||couleur||','||"
                         "nom from sonaListe where id=1"),
                  "4,0,12,18,63,2,Sonagramme 1");
        EXPECT_FALSE(a.sonnaAffichage);
        EXPECT_FALSE(a.SonnaDisponible);
        EXPECT_EQ(a.SonnaLimite, 18);
        EXPECT_EQ(g.PagePanel4.Value(), vue == 2 ? 0 : 1);
        EXPECT_FALSE(vueOffreSonagramme(g));
        // The run itself (progress, end, cancel) is the computation's own test's.
        g.palette.dessinSona.Kill();
        ASSERT_TRUE(runUntil([&] { return g.palette.dessinSona.State() == fw::Thread::NotRunning; }, 10s));
    }
}

}  // namespace
