#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"

#include "MovieTestFixtures.h"
#include "support/Lenteur.h"
#include "support/PlayClockChecks.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Clock = orvtest::SteadyClock;
using orvtest::secondsSince;

// The clock without an audio device: the same on a machine with sound as on one without.
class PlayClockTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override {
        orvtest::TempHomeTest::SetUp();
        fw::PlayClock::setForceWallClock(true);
    }
    std::shared_ptr<fw::Movie> open(double seconds) { return orvtest::openTone(scratch() / "tone.wav", seconds, 8000); }

    // The wall clock read just before and just after a call: a busy machine may take the processor away
    // between the call and either reading, so what the call saw lies between the two.
    struct Instant {
        Clock::time_point avant, apres;
    };
    template <typename F>
    static Instant autour(F&& appel)
    {
        Instant i;
        i.avant = Clock::now();
        appel();
        i.apres = Clock::now();
        return i;
    }
    // The time the movie moved from `depart` (started within `debut`) to `lu` (read within `fin`) at `rate`
    // lies within what the two instants allow, give or take `marge` (the 600 scale's units and the watch).
    static void expectMoved(double moved, const Instant& debut, const Instant& fin, double rate, double marge)
    {
        const double court = std::chrono::duration<double>(fin.avant - debut.apres).count() * rate;
        const double long_ = std::chrono::duration<double>(fin.apres - debut.avant).count() * rate;
        EXPECT_GE(moved, court - marge) << "moved " << moved << " s in at least " << court << " s of play";
        EXPECT_LE(moved, long_ + marge) << "moved " << moved << " s in at most " << long_ << " s of play";
    }
};

TEST_F(PlayClockTest, PlayingAdvancesAtTheRate) {
    auto m = open(10.0);
    ASSERT_NE(m, nullptr);
    for (const std::int32_t rate : {65536, 131072, 32768}) {
        SCOPED_TRACE(rate);
        m->TimeMBS(600);  // 1 s
        const Instant debut = autour([&] { m->RateMBS(rate); });  // a non-zero rate makes it run
        EXPECT_TRUE(m->IsPlaying());
        EXPECT_EQ(m->RateMBS(), rate);
        orvtest::runFor(250ms);
        double lu = 0.0;
        const Instant fin = autour([&] { lu = m->Time(); });
        expectMoved(lu - 1.0, debut, fin, rate / 65536.0, 0.01);
        EXPECT_FALSE(m->UsesAudioDevice());
        m->StopMBS();
    }
}

TEST_F(PlayClockTest, RateChangeWhilePlayingAppliesFromWhereItStands) {
    auto m = open(10.0);
    ASSERT_NE(m, nullptr);
    m->PlayMBS();
    orvtest::runFor(100ms);
    double before = 0.0, at = 0.0;
    const Instant lu = autour([&] { before = m->Time(); });
    const Instant change = autour([&] { m->RateMBS(131072); });
    const Instant relu = autour([&] { at = m->Time(); });
    // No jump at the change: it went on at rate 1 up to the change, and at rate 2 from it.
    EXPECT_GE(at, before);
    const auto secondes = [](auto d) { return std::chrono::duration<double>(d).count(); };
    EXPECT_LE(at - before, secondes(change.apres - lu.avant) + 2.0 * secondes(relu.apres - change.avant) + 0.01);
    orvtest::runFor(150ms);
    double apres = 0.0;
    const Instant fin = autour([&] { apres = m->Time(); });
    expectMoved(apres - at, relu, fin, 2.0, 0.01);
    EXPECT_EQ(m->RateMBS(), 131072);
}

TEST_F(PlayClockTest, PauseAndStopHoldTheTime) {
    auto m = open(10.0);
    ASSERT_NE(m, nullptr);
    m->PlayMBS();
    orvtest::runFor(120ms);
    m->RateMBS(0);  // pause
    EXPECT_FALSE(m->IsPlaying());
    EXPECT_EQ(m->RateMBS(), 0);
    const std::int32_t held = m->TimeMBS();
    EXPECT_GT(held, 0);
    ASSERT_TRUE(orvtest::runTicks(20ms, 5));  // the clock's watch period
    EXPECT_EQ(m->TimeMBS(), held);

    m->PlayMBS();
    orvtest::runFor(100ms);
    m->StopMBS();
    const std::int32_t stopped = m->TimeMBS();
    EXPECT_GT(stopped, held);
    ASSERT_TRUE(orvtest::runTicks(20ms, 4));
    EXPECT_EQ(m->TimeMBS(), stopped);
    EXPECT_FALSE(m->IsPlaying());

    // Assigning a rate and stopping at once (a rate slider moved while not playing) moves the time by no more
    // than the moment between the two calls (a few units on a busy machine, far below 50 ms), and it holds.
    m->RateMBS(131072);
    m->StopMBS();
    const std::int32_t apres = m->TimeMBS();
    EXPECT_LE(apres - stopped, m->TimeScaleMBS() / 20);
    EXPECT_GE(apres, stopped);
    ASSERT_TRUE(orvtest::runTicks(20ms, 3));
    EXPECT_EQ(m->TimeMBS(), apres);
}

TEST_F(PlayClockTest, SeekWhilePlayingGoesOnFromTheNewTime) {
    auto m = open(10.0);
    ASSERT_NE(m, nullptr);
    m->PlayMBS();
    orvtest::runFor(100ms);
    const Instant saut = autour([&] { m->TimeMBS(3000); });  // 5 s
    EXPECT_TRUE(m->IsPlaying());
    orvtest::runFor(150ms);
    double lu = 0.0;
    const Instant fin = autour([&] { lu = m->Time(); });
    expectMoved(lu - 5.0, saut, fin, 1.0, 0.01);
    EXPECT_TRUE(m->IsPlaying());
    // Back to the start directly, as the stop command does.
    m->TimeMBS(0);
    EXPECT_LT(m->Time(), 0.5);  // at the start, not at 5 s (a busy machine may take a while between the calls)
    EXPECT_TRUE(m->IsPlaying());
}

TEST_F(PlayClockTest, PlayingToTheEndStopsThereAndTellsOnce) {
    auto m = open(0.3);
    ASSERT_NE(m, nullptr);
    int ends = 0;
    m->End = [&] { ++ends; };
    m->TimeMBS(60);  // 0.1 s
    m->PlayMBS();
    ASSERT_TRUE(orvtest::runUntil([&] { return ends > 0; }, 2s));
    orvtest::expectStoppedAtTheEnd(*m, ends);
    orvtest::expectPlayAtTheEndEndsAgain(*m, ends);
}

TEST_F(PlayClockTest, NegativeRateRunsBackToTheStart) {
    auto m = open(5.0);
    ASSERT_NE(m, nullptr);
    int ends = 0;
    m->End = [&] { ++ends; };
    m->TimeMBS(120);  // 0.2 s
    m->RateMBS(-65536);
    EXPECT_TRUE(orvtest::runUntil([&] { return m->Time() < 0.2; }));
    ASSERT_TRUE(orvtest::runUntil([&] { return ends > 0; }, 2s));
    EXPECT_EQ(m->TimeMBS(), 0);
    EXPECT_FALSE(m->IsPlaying());
}

TEST(PlayClockUnit, ClockWithoutSoundKeepsTimeInRange) {
    fw::PlayClock clock(QString(), 2.0);
    EXPECT_EQ(clock.position(), 0.0);
    clock.seek(-1.0);
    EXPECT_EQ(clock.position(), 0.0);
    clock.seek(3.0);
    EXPECT_EQ(clock.position(), 2.0);
    clock.seek(1.0);
    clock.setRate(1.0);
    EXPECT_TRUE(clock.running());
    EXPECT_FALSE(clock.usingDevice());
    clock.setRate(0.0);
    EXPECT_FALSE(clock.running());
    EXPECT_GE(clock.position(), 1.0);
    EXPECT_LT(clock.position(), 1.5);  // stopped where it was, however long between the two calls
}

// The call aimed at a time comes at that time, not before it and not a tick after it: at normal and double
// speed, aimed again after a seek and after a pause, once each, and never while the clock stands.
TEST_F(PlayClockTest, ACallAimedAtATimeComesWhenTheTimeReachesIt) {
    fw::PlayClock clock(QString(), 20.0);
    double vue = -1.0;
    int appels = 0;
    const auto viser = [&](double t) {
        clock.callAt(t, [&] {
            vue = clock.position();
            ++appels;
        });
    };
    for (const double rate : {1.0, 2.0}) {
        SCOPED_TRACE(rate);
        clock.seek(1.0);
        appels = 0;
        viser(1.3);
        EXPECT_DOUBLE_EQ(clock.callAtTime(), 1.3);
        const auto start = Clock::now();
        clock.setRate(rate);
        ASSERT_TRUE(orvtest::runUntil([&] { return appels > 0; }, 5s));
        const double mur = secondsSince(start);
        EXPECT_GE(vue, 1.3) << "never before its time";
        // A busy machine may hold the event loop (the allowance stretched as it stretches a thread now); the old
        // way, a 50 ms tick, is what this bound tells apart only on average, so the wall time is checked too:
        // about 0.3 s of play at the rate.
        const double lenteur = orvtest::lenteurMachine();
        EXPECT_LT(vue, 1.3 + 0.15 * lenteur) << "the machine " << lenteur << " × slower";
        EXPECT_GE(mur, 0.3 / rate - 0.002);
        EXPECT_DOUBLE_EQ(clock.callAtTime(), -1.0) << "gone once made";
        clock.setRate(0.0);
    }
    // Aimed before a seek past the time: made at once from there. Aimed while paused: waits for the play.
    appels = 0;
    clock.seek(2.0);
    viser(2.5);
    clock.setRate(1.0);
    clock.seek(3.0);
    ASSERT_TRUE(orvtest::runUntil([&] { return appels == 1; }, 2s));
    EXPECT_GE(vue, 3.0);
    clock.setRate(0.0);
    viser(3.2);
    ASSERT_TRUE(orvtest::runTicks(20ms, 15));
    EXPECT_EQ(appels, 1) << "a standing clock does not reach it";
    clock.setRate(1.0);
    ASSERT_TRUE(orvtest::runUntil([&] { return appels == 2; }, 2s));
    EXPECT_GE(vue, 3.2);
    // Replaced, then cancelled: neither comes.
    viser(3.5);
    viser(3.6);
    clock.cancelCallAt();
    ASSERT_TRUE(orvtest::runUntil([&] { return clock.position() > 3.8; }, 3s));
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(appels, 2);
}

}  // namespace

// Virtual time: the call aimed at a time runs within the advance that reaches it, at the exact step, and
// may aim the next one from there.
TEST(PlayClockVirtual, ACallAimedAtATimeRunsAtTheStepThatReachesIt) {
    fw::PlayClock::setVirtualTime(true);
    {
        fw::PlayClock c(QString(), 10.0);
        std::vector<double> vus;
        std::function<void()> suivant = [&] {
            vus.push_back(c.position());
            if (vus.size() < 3) c.callAt(c.position() + 0.123, suivant);
        };
        c.callAt(1.234, suivant);
        c.setRate(1.0);
        for (int i = 0; i < 200; ++i) fw::PlayClock::advanceVirtualTime(0.01);
        ASSERT_EQ(vus.size(), 3u);
        EXPECT_NEAR(vus[0], 1.24, 1e-9) << "the first 10 ms step at or past 1.234";
        EXPECT_NEAR(vus[1], 1.37, 1e-9);
        EXPECT_NEAR(vus[2], 1.50, 1e-9);
    }
    fw::PlayClock::setVirtualTime(false);
}

// Virtual time: the clock moves only when the test moves the time, exactly at the rate, with no device, and
// its end is told at the step that reaches it.
TEST(PlayClockVirtual, TheTimeMovesOnlyWithTheVirtualTimeAndExactlyAtTheRate) {
    fw::PlayClock::setVirtualTime(true);
    EXPECT_TRUE(fw::PlayClock::wallClockForced()) << "no device in virtual time";
    {
        fw::PlayClock c(QString(), 10.0);
        int fins = 0;
        c.End = [&] { ++fins; };
        c.setRate(2.0);
        ASSERT_TRUE(orvtest::runTicks(std::chrono::milliseconds(20), 2));
        EXPECT_DOUBLE_EQ(c.position(), 0.0) << "the wall clock does not move it";
        fw::PlayClock::advanceVirtualTime(1.5);
        EXPECT_DOUBLE_EQ(c.position(), 3.0);
        c.setRate(0.5);
        fw::PlayClock::advanceVirtualTime(2.0);
        EXPECT_DOUBLE_EQ(c.position(), 4.0);
        c.seek(9.0);
        fw::PlayClock::advanceVirtualTime(5.0);
        EXPECT_DOUBLE_EQ(c.position(), 10.0) << "held at the end";
        EXPECT_TRUE(orvtest::runUntil([&] { return fins == 1; }, std::chrono::seconds(2)));
        EXPECT_FALSE(c.running());
    }
    fw::PlayClock::setVirtualTime(false);
    EXPECT_FALSE(fw::PlayClock::virtualTime());
}
