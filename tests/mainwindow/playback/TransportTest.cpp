// The transport, the movie start and stop, the counter timer's loop, excerpt and end of the recording, and the
// transport's sliders, on a 30-second sound played in virtual time.

#include "LectureFixture.h"

#include <gtest/gtest.h>

namespace {

using Transport = orvtest::LectureTest;

TEST_F(Transport, PlayPauseAndStopLeadToTheirStates)
{
    WinGen& w = fen();
    WinGenPalette& p = w.palette;
    app().eyeAnno = 1;
    commande("play");
    EXPECT_TRUE(w.lecture);
    EXPECT_EQ(p.tCompteur.mode(), 2);
    EXPECT_EQ(p.tcurseur.mode(), 2);
    EXPECT_EQ(p.tanno.mode(), 2) << "annotations shown: the annotation timer runs";
    EXPECT_EQ(film().RateMBS(), 65536) << "the rate slider at 50: normal speed";
    jouerPendant(1.25);
    EXPECT_DOUBLE_EQ(temps(), 1.25);
    EXPECT_EQ(p.StaticText1.Text(), QStringLiteral("00:01:25"));

    commande("pause");
    EXPECT_FALSE(w.lecture);
    EXPECT_EQ(p.tCompteur.mode(), 0);
    EXPECT_EQ(p.tcurseur.mode(), 0);
    EXPECT_EQ(p.tanno.mode(), 0);
    jouerPendant(1.0);
    EXPECT_DOUBLE_EQ(temps(), 1.25) << "paused where it was";
    commande("pause");
    EXPECT_DOUBLE_EQ(temps(), 1.25) << "a pause while paused leaves the position";

    // Anything but the three commands changes nothing.
    for (const char* autre : {"", "Play ", "lecture"}) {
        commande(autre);
        EXPECT_FALSE(w.lecture) << autre;
    }

    commande("play");
    jouerPendant(2.0);
    w.ScrollBar1.setValue(40);
    commande("stop");
    EXPECT_FALSE(w.lecture);
    EXPECT_DOUBLE_EQ(temps(), 0.0);
    EXPECT_EQ(p.StaticText1.Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w.ScrollBar1.Value(), 0);
    EXPECT_EQ(p.tCompteur.mode(), 0);
    EXPECT_EQ(film().RateMBS(), 0);

    // With the excerpt on, stop goes back to its start; the time line still to its own start.
    app().debutFinActive = true;
    app().debutFin = {12.3, 20.0, 0.0};
    commande("play");
    jouerPendant(0.5);
    commande("stop");
    EXPECT_NEAR(temps(), 12.3, 1.0 / film().TimeScaleMBS());
    EXPECT_EQ(p.StaticText1.Text(), QStringLiteral("00:12:30"));
    EXPECT_EQ(w.ScrollBar1.Value(), 0);
}

TEST_F(Transport, TheRateSliderSetsTheSpeedAndNeverStartsPlayback)
{
    WinGen& w = fen();
    SuperSlider& vitesse = w.palette.SuperSlider3;
    vitesse.SetValue(100);
    EXPECT_FALSE(film().IsPlaying()) << "moved while stopped: held again at once";
    jouerPendant(1.0);
    EXPECT_DOUBLE_EQ(temps(), 0.0);

    commande("play");
    EXPECT_EQ(film().RateMBS(), 131072) << "the start reads the slider";
    jouerPendant(1.0);
    EXPECT_DOUBLE_EQ(temps(), 2.0);
    vitesse.SetValue(0);
    jouerPendant(1.0);
    EXPECT_DOUBLE_EQ(temps(), 2.0) << "rate 0: the movie stands while playback goes on";
    EXPECT_TRUE(w.lecture);
    EXPECT_EQ(w.palette.tCompteur.mode(), 2);
    vitesse.SetValue(25);
    EXPECT_EQ(film().RateMBS(), 32768);
    jouerPendant(1.0);
    EXPECT_DOUBLE_EQ(temps(), 2.5);
    // The "Tempo" button brings normal speed back.
    w.AquaButton48_Action();
    EXPECT_EQ(vitesse.value, 50);
    EXPECT_EQ(film().RateMBS(), 65536);

    struct Cas {
        int v, volume;
    };
    for (const Cas& c : {Cas{0, 0}, Cas{25, 64}, Cas{50, 128}, Cas{100, 256}}) {
        w.palette.SuperSlider2.SetValue(c.v == 100 ? 99 : c.v);
        w.palette.SuperSlider2.SetValue(c.v);
        EXPECT_EQ(film().VolumeMBS(), c.volume) << c.v;
    }
}

TEST_F(Transport, TheLoopRangeHoldsThePlayPositionWhileItSpansTwoPixels)
{
    App& a = app();
    WinGen& w = fen();
    // 10 and 12 s of 30 at zoom 1 lie far more than a pixel apart; stored in reverse order they are the same range.
    a.boucle = {12.0, 10.0, 0.0};
    placer(11.0);
    commande("play");
    double plusTard = 0.0;
    jouerPendant(3.0, [&](const char*) {
        EXPECT_GE(temps(), 10.0);
        plusTard = std::max(plusTard, temps());
    });
    EXPECT_LT(plusTard, 12.06) << "sent back to the start at the first tick at or past the end";
    EXPECT_TRUE(w.lecture) << "the loop does not stop playback";

    // Played from outside the range, the sound starts at the range's start: its first sound is the loop's.
    for (const double ailleurs : {15.0, 3.0}) {
        commande("pause");
        placer(ailleurs);
        commande("play");
        EXPECT_NEAR(temps(), 10.0, 1.0 / film().TimeScaleMBS()) << "played from " << ailleurs;
    }

    // A range narrower than two pixels is not in force at zoom 1, and is at zoom 100.
    a.boucle = {20.0, 20.02, 0.0};
    placer(19.0);
    jouerPendant(1.5);
    EXPECT_GT(temps(), 20.02);
    w.zoomScenario.value = 100;
    placer(19.9);
    jouerPendant(0.5);
    EXPECT_LT(temps(), 20.07);
    EXPECT_GE(temps(), 20.0);
}

TEST_F(Transport, TheExcerptStartsPlaybackAtItsStartAndStopsItPastItsEnd)
{
    App& a = app();
    WinGen& w = fen();
    a.debutFinActive = true;
    a.debutFin = {5.0, 8.0, 0.0};
    commande("play");
    EXPECT_NEAR(temps(), 5.0, 1.0 / film().TimeScaleMBS()) << "played from the excerpt's start, not brought there later";
    jouerPendant(4.0);
    EXPECT_FALSE(w.lecture);
    EXPECT_DOUBLE_EQ(temps(), 5.0) << "back at the start";
    EXPECT_EQ(w.palette.StaticText1.Text(), QStringLiteral("00:05:00"));
    EXPECT_EQ(w.palette.tCompteur.mode(), 0);
    EXPECT_EQ(w.palette.tcurseur.mode(), 0);
    EXPECT_FALSE(film().IsPlaying());

    // An excerpt to the end of the sound never stops playback by itself.
    a.debutFin = {0.0, 30.0, 0.0};
    placer(20.0);
    commande("play");
    jouerPendant(2.0);
    EXPECT_TRUE(w.lecture);
}

TEST_F(Transport, TheEndOfTheRecordingStopsAndRewinds)
{
    WinGen& w = fen();
    w.ScrollBar1.setValue(30);
    placer(29.5);
    commande("play");
    jouerPendant(1.0);
    EXPECT_FALSE(w.lecture) << "nothing looks as if it played on";
    EXPECT_DOUBLE_EQ(temps(), 0.0);
    EXPECT_EQ(w.palette.StaticText1.Text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(w.palette.tCompteur.mode(), 0);
    EXPECT_EQ(w.ScrollBar1.Value(), 0);

    // A pause 0.02 s before the end keeps the movie there.
    placer(29.98);
    commande("pause");
    EXPECT_NEAR(temps(), 29.98, 1e-3);
    // Within the last hundredth it counts as the end.
    placer(29.995);
    commande("pause");
    EXPECT_DOUBLE_EQ(temps(), 0.0);
}

}  // namespace
