// fw::Timer: modes, Reset, Period changes, Actions that change or destroy their timer.

#include "framework/threads/Timer.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(Timer, ModesFireNeverOnceOrRepeatedly)
{
    struct Case {
        int mode;
        int fires;  // after a companion timer of the same period has fired five times; -1: at least six
        int modeAfter;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, -1, 2}}) {
        int fires = 0, companion = 0;
        fw::Timer timer;
        timer.Period = 10;
        timer.Action = [&] { ++fires; };
        timer.Mode = c.mode;
        // The companion measures the time in periods, however busy the machine is.
        fw::Timer clock;
        clock.Period = 10;
        clock.Action = [&] { ++companion; };
        clock.Mode = 2;
        if (c.fires < 0) {
            EXPECT_TRUE(orvtest::runUntil([&] { return fires >= 6; }, 10s)) << "mode " << c.mode;
        } else {
            ASSERT_TRUE(orvtest::runUntil([&] { return companion >= 5 && fires >= c.fires; }, 10s));
            EXPECT_EQ(fires, c.fires) << "mode " << c.mode;
        }
        EXPECT_EQ(int(timer.Mode), c.modeAfter) << "mode " << c.mode;
    }
}

TEST(Timer, NewTimerIsOffWithASecondPeriod)
{
    fw::Timer timer;
    EXPECT_EQ(int(timer.Mode), 0);
    EXPECT_EQ(int(timer.Period), 1000);
}

TEST(Timer, ResetStartsThePeriodAgain)
{
    const auto t0 = Clock::now();
    Clock::duration firedAt{};
    fw::Timer timer;
    timer.Period = 60;
    timer.Action = [&] { firedAt = Clock::now() - t0; };
    timer.Mode = 1;

    fw::Timer resetter;
    resetter.Period = 40;
    resetter.Action = [&] { timer.Reset(); };
    resetter.Mode = 1;

    ASSERT_TRUE(orvtest::runUntil([&] { return firedAt > Clock::duration::zero(); }, 2s));
    EXPECT_GE(firedAt, 95ms);  // 40 ms, then a whole new 60 ms

    // Reset of a timer that is off does not start it.
    int fires = 0;
    fw::Timer off;
    off.Period = 5;
    off.Action = [&] { ++fires; };
    off.Reset();
    ASSERT_TRUE(orvtest::runTicks(5ms));
    EXPECT_EQ(fires, 0);
}

TEST(Timer, ChangingThePeriodWhileRunningRestartsWithTheNewPeriod)
{
    const auto t0 = Clock::now();
    Clock::duration firedAt{};
    fw::Timer timer;
    timer.Period = 5000;
    timer.Action = [&] {
        if (firedAt == Clock::duration::zero()) firedAt = Clock::now() - t0;
    };
    timer.Mode = 2;
    orvtest::runFor(20ms);
    timer.Period = 30;
    ASSERT_TRUE(orvtest::runUntil([&] { return firedAt > Clock::duration::zero(); }, 2s));
    EXPECT_GE(firedAt, 48ms);
    EXPECT_LT(firedAt, 4000ms);  // well before the old period
}

TEST(Timer, SettingTheSameModeAgainKeepsTheCount)
{
    // A commit timer switched on at every step of a drag still fires while the steps go on.
    int fires = 0;
    fw::Timer commit;
    commit.Period = 40;
    commit.Action = [&] { ++fires; };
    fw::Timer drag;
    drag.Period = 5;
    drag.Action = [&] { commit.Mode = 2; };
    commit.Mode = 2;
    drag.Mode = 2;
    EXPECT_TRUE(orvtest::runUntil([&] { return fires >= 2; }, 10s));
}

TEST(Timer, ActionMayRearmOrDestroyItsOwnTimer)
{
    int fires = 0;
    fw::Timer again;
    again.Period = 5;
    again.Action = [&] {
        if (++fires < 3) again.Mode = 1;  // a once timer is off inside its Action and may be started again
    };
    again.Mode = 1;
    ASSERT_TRUE(orvtest::runUntil([&] { return fires == 3; }, 2s));
    ASSERT_TRUE(orvtest::runTicks(5ms));
    EXPECT_EQ(fires, 3);

    auto owned = std::make_unique<fw::Timer>();
    bool fired = false;
    owned->Period = 5;
    owned->Action = [&] {
        fired = true;
        owned.reset();
    };
    owned->Mode = 2;
    ASSERT_TRUE(orvtest::runUntil([&] { return fired; }, 2s));
    EXPECT_EQ(owned, nullptr);
    ASSERT_TRUE(orvtest::runTicks(5ms));
}
