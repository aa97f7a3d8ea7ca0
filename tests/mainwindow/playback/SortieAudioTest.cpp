// With a sound device (a sound server; a null sink serves), pressing play opens one output stream and the
// counter follows what the device played; skipped where there is no device.

#include "app/MenuFixture.h"

#include "mainwindow/objects/ObjetsTemps.h"
#include "startwindow/WinOpen.h"
#include "texts/tradErreurs.h"

#include "framework/media/AudioOutput.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class SortieAudio : public orvtest::MenuProjetTest {
protected:
    void SetUp() override
    {
        forcee_ = fw::PlayClock::wallClockForced();
        fw::PlayClock::setForceWallClock(false);
        if (fw::PlayClock::wallClockForced()) GTEST_SKIP() << "audio turned off by ORV_NO_AUDIO";
        if (!fw::AudioOutput::deviceAvailable()) GTEST_SKIP() << "no sound device";
        MenuProjetTest::SetUp();
        const auto chemin = scratch() / "ton.wav";
        orvtest::ToneSpec tonalite;
        tonalite.seconds = 3.0;
        orvtest::writeWavTone(chemin, tonalite);
        app().m = fw::Movie::Open(QString::fromStdString(chemin.string()));
        ASSERT_TRUE(app().m);
        app().dureeMax = app().m->Duration();
    }
    void TearDown() override
    {
        fw::AudioOutput::simulateDeviceLoss(false);
        if (App::exists()) app().m.reset();
        if (App::exists()) MenuProjetTest::TearDown();
        fw::PlayClock::setForceWallClock(forcee_);
    }
    bool forcee_ = false;
};

TEST_F(SortieAudio, PlayOpensOneStreamAndTheCounterFollowsTheDevice)
{
    WinGen& w = WinGen::instance();
    const int avant = fw::AudioOutput::liveOutputs();
    objetsTemps::controleLecture(QStringLiteral("play"));
    ASSERT_TRUE(app().m->UsesAudioDevice());
    EXPECT_EQ(fw::AudioOutput::liveOutputs(), avant + 1) << "one stream for the project's sound";
    EXPECT_NE(w.palette.coordonnees.Text(), tradErreurs::TsansSortieAudio()) << "nothing to say with a device";
    ASSERT_TRUE(orvtest::runUntil([&] { return WinGen::SoundPlayerPosition(-1) > 0.3; }, 5s));
    w.palette.tCompteur.Action();
    EXPECT_EQ(w.palette.StaticText1.Text(), WinGen::Affcompteur(WinGen::SoundPlayerPosition(-1)));
    objetsTemps::controleLecture(QStringLiteral("pause"));
    EXPECT_EQ(fw::AudioOutput::liveOutputs(), avant) << "nothing plays through the pause";
    EXPECT_TRUE(app().m->AudioDeviceOutput()->paused()) << "the stream is held for the next play";
}

// The sound server gone while playing: the transport pauses where the sound stopped and the information line
// says so; nothing runs on in silence.
TEST_F(SortieAudio, ALostDevicePausesWhereTheSoundStoppedAndSaysSo)
{
    WinGen& w = WinGen::instance();
    objetsTemps::controleLecture(QStringLiteral("play"));
    ASSERT_TRUE(app().m->UsesAudioDevice());
    ASSERT_TRUE(orvtest::runUntil([&] { return WinGen::SoundPlayerPosition(-1) > 0.1; }, 10s));
    fw::AudioOutput::simulateDeviceLoss(true);
    ASSERT_TRUE(orvtest::runUntil([&] { return !w.lecture; }, 5s));
    EXPECT_EQ(w.palette.coordonnees.Text(), tradErreurs::TsortieSonPerdue());
    EXPECT_EQ(w.palette.tCompteur.mode(), 0);
    EXPECT_EQ(w.palette.tcurseur.mode(), 0);
    const double arret = WinGen::SoundPlayerPosition(-1);
    EXPECT_GT(arret, 0.1);
    ASSERT_TRUE(orvtest::runTicks(20ms, 5));  // the clock's watch ticks on, where a restart would come from
    EXPECT_DOUBLE_EQ(WinGen::SoundPlayerPosition(-1), arret);
    EXPECT_FALSE(app().m->IsPlaying());
}

}  // namespace

// Behind the start window fading out, the window opens no sound device (its talk with the sound server would
// hold the fade and the first paint); once that window has gone the device is made ready for the first play.
TEST_F(SortieAudio, TheDeviceWaitsForTheStartWindowToGo)
{
    WinGen& w = WinGen::instance();
    WinOpen& ouverture = WinOpen::instance();
    ouverture.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return ouverture.Visible(); }, 5s));
    w.placerDerriereOuverture();
    ASSERT_TRUE(w.ouvertureDevant());
    w.brancherFilm();
    // What the loop holds now, the window's showing included, runs without opening it.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(app().m->AudioDeviceOutput(), nullptr) << "opened behind the start window";
    ouverture.Close();
    w.ouvertureFermee();
    EXPECT_TRUE(orvtest::runUntil([] { return app().m->AudioDeviceOutput() != nullptr; }, 5s))
        << "ready for the first play once the start window has gone";
}
