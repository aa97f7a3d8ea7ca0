/*
 * Drives a MoviePlayer in a real window with a short red then blue movie, and checks its position,
 * events and pictures. The fixture's handlers count plays and stops, so a test sees both that an
 * event came and that it came once. Pictures are judged by the colour at the widget's centre,
 * which tells the half of the movie on show. Playback advances while the runUntil and runTicks
 * helpers wait.
 */
#include "framework/media/MoviePlayer.h"

#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"
#include "framework/ui/Window.h"

#include "MovieTestFixtures.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using movietest::qpath;

namespace {

class MoviePlayerTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override {
        orvtest::TempHomeTest::SetUp();
        fw::PlayClock::setForceWallClock(true);
        const fs::path file = scratch() / "redblue.mp4";
        // One second long, so red turns to blue at 0.5 s. A failed ASSERT here skips the test
        // body, yet TearDown still runs, with its pointers possibly null.
        ASSERT_TRUE(movietest::makeRedBlueMovie(file, 1.0));
        movie = fw::Movie::Open(qpath(file));
        ASSERT_NE(movie, nullptr);
        window = std::make_unique<fw::Window>();
        window->setSize(320, 240);
        player = std::make_unique<fw::MoviePlayer>(*window, QStringLiteral("MoviePlayer1"));
        player->setBounds(0, 0, 160, 120);
        player->Event_Play = [this] { ++plays; };
        player->Event_Stop = [this] { ++stops; };
    }
    void TearDown() override {
        // The player was built on a reference to the window, so it goes first.
        player.reset();
        window.reset();
        movie.reset();
        orvtest::TempHomeTest::TearDown();
    }
    QColor centre() {
        const QImage shot = player->widget()->grab().toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }

    std::shared_ptr<fw::Movie> movie;
    std::unique_ptr<fw::Window> window;
    std::unique_ptr<fw::MoviePlayer> player;
    int plays = 0, stops = 0;
};

TEST_F(MoviePlayerTest, WithoutMovieEverythingIsInert) {
    EXPECT_EQ(player->Position(), 0.0);
    player->setPosition(3.0);
    player->Play();
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(plays + stops, 0);
    EXPECT_EQ(centre(), QColor(Qt::black));
}

TEST_F(MoviePlayerTest, ShowsThePictureAtItsPosition) {
    player->setMovie(movie);
    // Forward across the colour change, then back, so a picture kept from the previous position
    // would show the wrong colour.
    for (const double t : {0.1, 0.8, 0.3}) {
        SCOPED_TRACE(t);
        player->setPosition(t);
        EXPECT_NEAR(player->Position(), t, 1e-9);
        EXPECT_NEAR(movie->Time(), t, 1e-9);
        const QColor c = centre();
        // The pictures went through a lossy encoder, hence a threshold instead of an exact colour.
        if (t < 0.5) EXPECT_GT(c.red(), 200);
        else EXPECT_GT(c.blue(), 200);
    }
}

TEST_F(MoviePlayerTest, PlayAndStopRaiseTheirEvents) {
    player->setMovie(movie);
    player->setVolume(0);
    EXPECT_EQ(movie->VolumeMBS(), 0);
    player->Play();
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(orvtest::runUntil([&] { return player->Position() > 0.05; }));
    player->Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(player->IsPlaying());
    const double held = player->Position();
    ASSERT_TRUE(orvtest::runTicks(20ms, 3));  // the clock's watch period
    EXPECT_EQ(player->Position(), held);

    // A Play handler that stops again at once (a player that must not run on its own).
    player->Event_Play = [this] { ++plays; player->Stop(); };
    // Stop runs inside Play here, before Play returns: both counters go from 1 to 2 and the movie
    // is left at rest.
    player->Play();
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(movie->IsPlaying());
}

TEST_F(MoviePlayerTest, RunningToTheEndStopsOnceAndShowsTheLastPicture) {
    player->setMovie(movie);
    // Leaves 0.3 s to play, well within the 2 s limit below.
    player->setPosition(0.7);
    player->Play();
    ASSERT_TRUE(orvtest::runUntil([&] { return stops > 0; }, 2s));
    // Ticks of the player's refresh period: a second stop would have come by then.
    const double images = movie->FrameRate() > 0.0 ? std::min(30.0, movie->FrameRate()) : 30.0;
    // At the fixture's 10 frames per second this is 1000 / 10 + 1 = 101 ms; the added millisecond
    // makes up for the truncation to int.
    ASSERT_TRUE(orvtest::runTicks(std::chrono::milliseconds(int(1000.0 / images) + 1)));
    EXPECT_EQ(stops, 1);
    EXPECT_NEAR(player->Position(), movie->Duration(), 1e-9);
    EXPECT_GT(centre().blue(), 200);
}

TEST_F(MoviePlayerTest, ControllerBarPlaysAndSeeks) {
    player->setMovie(movie);
    player->setControllerVisible(true);
    const int barY = player->Height() - fw::MoviePlayer::kControllerHeight / 2;
    QWidget* w = player->widget();
    auto click = [&](int x) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, barY), w->mapToGlobal(QPointF(x, barY)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the press before it returns, so the state can be checked straight
        // after a click.
        QCoreApplication::sendEvent(w, &press);
    };
    // x = 8 lies left of the strip, where a press toggles between playing and stopped.
    click(8);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(plays, 1);
    click(8);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(stops, 1);
    // The strip runs from x = 18 to width - 6: its middle is the middle of the movie.
    click(18 + (player->Width() - 24) / 2);
    // With a width of 160 the click falls at 18 + 136 / 2 = 86, which is 0.5 s. One pixel is worth
    // about 0.007 s, so the tolerance allows for under three pixels.
    EXPECT_NEAR(player->Position(), movie->Duration() / 2, 0.02);
}

}  // namespace
