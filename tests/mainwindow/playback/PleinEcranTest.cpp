// The full-screen switch and its way back: what is paused, put aside and cleared, the page chosen, and a
// switch made while the last presentation still fades out.

#include "LectureFixture.h"

#include "dialogs/WinAttente.h"
#include "render/WinPE.h"

#include <gtest/gtest.h>

namespace {

using namespace orvtest;
using namespace std::chrono_literals;

// Adds to the virtual-time fixture the closing of a presentation that a test, or a failed
// assertion, leaves open.
class PleinEcran : public LectureTest {
protected:
    void TearDown() override
    {
        // Done before the base teardown, which lets go of the sound the presentation plays.
        if (WinPE::isOpen()) WinPE::instance().Close();
        LectureTest::TearDown();
    }
};

TEST_F(PleinEcran, TheSwitchPausesPutsAsideAndRestoresOnTheWayBack)
{
    App& a = app();
    WinGen& w = fen();
    // The check box, both preferences and both selections are given values the switch has to
    // change, so that what it clears and what the way back restores can be told apart.
    w.inspecteur.CheckBox38.setValue(true);
    a.preferences.set(4, QStringLiteral("true"));
    a.preferences.set(15, QStringLiteral("true"));
    w.annoSelect = 5;
    w.fonctionSelect = 2;
    commande("play");
    jouerPendant(1.0);

    objetsTemps::pleinEcran();
    EXPECT_FALSE(w.lecture) << "paused first";
    EXPECT_FALSE(WinAttente::isOpen()) << "the wait window is closed once the presentation is up";
    EXPECT_TRUE(w.PE);
    ASSERT_TRUE(WinPE::isOpen());
    WinPE& pe = WinPE::instance();
    EXPECT_EQ(pe.PagePanel1.Value(), 0) << "slides, no video";
    // The second played before the switch: the presentation starts from where the pause left the
    // sound.
    EXPECT_DOUBLE_EQ(pe.positionDepart, 1.0);
    EXPECT_FALSE(w.inspecteur.CheckBox38.Value());
    EXPECT_EQ(a.preferences[4], QStringLiteral("false"));
    EXPECT_EQ(a.preferences[15], QStringLiteral("false"));
    EXPECT_EQ(w.annoSelect, 0);
    EXPECT_EQ(w.fonctionSelect, 0);

    // Playing in full screen: normal speed whatever the slider, the full-screen label and counter.
    w.palette.SuperSlider3.value = 100;
    commande("play");
    EXPECT_EQ(film().RateMBS(), 65536);
    EXPECT_EQ(pe.StaticText2.Text(), QStringLiteral("Lecture"));
    // Half a second is a whole number of the counter's 50 ms periods, so its last tick falls on
    // the final time and the label matches exactly.
    jouerPendant(0.5);
    EXPECT_EQ(pe.StaticText1.Text(), WinGen::Affcompteur(temps()));
    commande("pause");
    EXPECT_EQ(pe.StaticText2.Text(), QStringLiteral("Arrêt"));

    // The settings are back as soon as this returns, while the window closes later, at the end of
    // its fade-out; hence the wait at the end.
    pe.fermeture();
    EXPECT_FALSE(w.PE);
    EXPECT_TRUE(w.inspecteur.CheckBox38.Value());
    EXPECT_EQ(a.preferences[4], QStringLiteral("true"));
    EXPECT_EQ(a.preferences[15], QStringLiteral("true"));
    EXPECT_EQ(w.annoSelect, 0) << "the selections are not given back";
    EXPECT_TRUE(runUntil([] { return !WinPE::isOpen(); }, 10s)) << "the fade-out closes the window";
}

TEST_F(PleinEcran, ASwitchDuringTheFadeOutKeepsTheNewPresentation)
{
    WinGen& w = fen();
    objetsTemps::pleinEcran();
    ASSERT_TRUE(WinPE::isOpen());
    WinPE::instance().fermeture();
    // Makes sure a fade is really under way, without which the second switch would prove nothing.
    ASSERT_TRUE(WinPE::instance().disparaitre());
    objetsTemps::pleinEcran();
    WinPE& pe = WinPE::instance();
    EXPECT_FALSE(pe.disparaitre()) << "the old fade is cancelled";
    EXPECT_TRUE(w.PE);
    // More ticks of its period than the old fade's 41 steps to close the window.
    ASSERT_TRUE(runTicks(1ms, 60));
    EXPECT_TRUE(WinPE::isOpen());
    EXPECT_TRUE(w.PE);
    EXPECT_TRUE(pe.Visible());
}

// The sonogram view adds 2 to the page and a shown video adds 1. The video is shown only if it is
// enabled, preference 3 reads "true" in either case, the switch was not asked to leave it out, and
// its file opens.
TEST_F(PleinEcran, ThePageFollowsTheViewAndTheVideoSetting)
{
    App& a = app();
    const auto film = scratch() / "film.mp4";
    ASSERT_NO_FATAL_FAILURE(ecrireFilm(film, 1));
    struct Cas {
        bool video;
        const char* pref;
        bool sona;
        bool sansVideo;  // Shift+Escape
        const char* fichier;
        int page;
    };
    // Must outlive the loop, as the cases keep only pointers to its characters.
    const std::string vrai = film.string();
    for (const Cas& c : {Cas{true, "true", false, false, vrai.c_str(), 1}, Cas{true, "TRUE", true, false, vrai.c_str(), 3},
                         Cas{true, "false", true, false, vrai.c_str(), 2}, Cas{false, "true", false, false, vrai.c_str(), 0},
                         Cas{false, "true", true, false, vrai.c_str(), 2}, Cas{true, "true", false, true, vrai.c_str(), 0},
                         // A video that does not open: the page without it.
                         Cas{true, "true", true, false, "/nulle/part.mp4", 2}}) {
        // Every setting is written for each case, so none carries over from the one before.
        a.video = c.video;
        a.cheminVideo = fw::FolderItem(QString::fromStdString(c.fichier));
        a.preferences.set(3, QString::fromLatin1(c.pref));
        a.sonnaAffichage = c.sona;
        objetsTemps::pleinEcran(c.sansVideo);
        ASSERT_TRUE(WinPE::isOpen());
        WinPE& pe = WinPE::instance();
        EXPECT_EQ(pe.PagePanel1.Value(), c.page) << c.video << c.pref << c.sona << c.sansVideo << c.fichier;
        if (c.page == 1 || c.page == 3) {
            // Each of the two video pages has its own player and its own canvas. The height
            // follows the film's shape: 300 × 64 / 96 = 200.
            fw::MoviePlayer& p = c.page == 1 ? pe.MoviePlayer1 : pe.MoviePlayer2;
            EXPECT_TRUE(p.Movie());
            EXPECT_EQ(p.Height(), 200) << "96 x 64 at 300 wide";
            EXPECT_EQ(p.Volume(), 0);
            EXPECT_EQ(&pe.canvasVue(), c.page == 1 ? &pe.cPlan1 : &pe.cSonagramme1);
        }
        pe.Close();
        fen().PE = false;
        // Runs what closing the window has posted, so that it does not reach the next case's
        // presentation.
        EXPECT_TRUE(runPosted());
    }
    a.video = false;
    a.sonnaAffichage = false;
}

}  // namespace
