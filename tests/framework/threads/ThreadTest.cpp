// Cooperative threads: slices, kill and unwinding, suspend/resume/sleep, interleaving, priorities, errors.

#include "framework/core/Exceptions.h"
#include "framework/threads/Thread.h"
#include "framework/threads/Timer.h"
#include "support/TestEnv.h"
#include "support/Tours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Busy work that spends about `d` without giving way.
void spin(std::chrono::microseconds d)
{
    const auto end = Clock::now() + d;
    while (Clock::now() < end) {
    }
}

// Shows that a body's stack was really unwound: a local of this type sets the flag when its scope
// is left, by return or by exception. The flag is held by reference and must outlive the body.
struct SetOnDestroy {
    bool& flag;
    ~SetOnDestroy() { flag = true; }
};

// Keeps the default error hook for the tests that replace it.
class ThreadTest : public ::testing::Test {
protected:
    void TearDown() override { fw::Thread::UnhandledException = saved_; }
    // Read when the fixture is built, before the test's body runs. TearDown puts it back because a
    // test may install a hook that captures its own locals, which are gone once the test ends.
    decltype(fw::Thread::UnhandledException) saved_ = fw::Thread::UnhandledException;
};

}  // namespace

TEST_F(ThreadTest, LongYieldingThreadNeverHoldsUpARepeatingTimer)
{
    // The thread never ends by itself: it stops once the timer has ticked often enough while it ran. A thread
    // that held the loop up would only meet its far safety bound, with too few ticks.
    constexpr int kTicks = 30;
    int ticks = 0;
    fw::Timer timer;
    timer.Period = 10;
    timer.Action = [&] { ++ticks; };

    int ticksWhileRunning = 0;
    bool done = false;
    fw::Thread t;
    t.Event_Run = [&] {
        // This bound of 60 s is shorter than the 90 s allowed outside, so a starved timer shows up
        // as too few ticks and not as a wait that ran out.
        const auto bound = Clock::now() + 60s;
        while (ticks < kTicks && Clock::now() < bound) {
            spin(200us);
            fw::loopYield();
        }
        // Taken in the body itself, so ticks that arrive after the thread has ended are not
        // counted.
        ticksWhileRunning = ticks;
        done = true;
    };
    timer.Mode = 2;
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return done; }, 90s));
    timer.Mode = 0;
    EXPECT_GE(ticksWhileRunning, kTicks);
}

TEST_F(ThreadTest, LoopYieldOutsideAThreadDoesNothing)
{
    EXPECT_EQ(fw::Thread::Current(), nullptr);
    fw::loopYield();  // must simply return
    fw::Thread t;
    EXPECT_EQ(t.State(), fw::Thread::NotRunning);
}

// A cooperative thread's body runs on the GUI thread; a system thread does not.
TEST_F(ThreadTest, OnlyTheGuiThreadAndItsCooperativeThreadsAreTheMainThread)
{
    EXPECT_TRUE(fw::onMainThread());
    // Both flags start at the opposite of what is expected, so a body that never ran fails the
    // test.
    bool dansLeCorps = false, ailleurs = true;
    fw::Thread t;
    t.Event_Run = [&] { dansLeCorps = fw::onMainThread(); };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return t.State() == fw::Thread::NotRunning; }));
    std::thread([&] { ailleurs = fw::onMainThread(); }).join();
    EXPECT_TRUE(dansLeCorps);
    EXPECT_FALSE(ailleurs);
}

TEST_F(ThreadTest, CurrentIsTheRunningThreadAndIdsDiffer)
{
    fw::Thread a, b;
    fw::Thread* seenA = nullptr;
    fw::Thread* seenB = nullptr;
    a.Event_Run = [&] { seenA = fw::Thread::Current(); };
    b.Event_Run = [&] { seenB = fw::Thread::Current(); };
    a.Run();
    b.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return seenA && seenB; }, 2s));
    EXPECT_EQ(seenA, &a);
    EXPECT_EQ(seenB, &b);
    EXPECT_NE(a.ThreadID(), b.ThreadID());
    // Between turns the main context is in no thread again, even after two bodies have run.
    EXPECT_EQ(fw::Thread::Current(), nullptr);
}

// While a cooperative thread runs, another OS thread (a conversion's writer) is in none: asked there, Current
// gives nothing, and an await there blocks instead of switching the running one away from under it.
TEST_F(ThreadTest, AnotherOsThreadIsInNoCooperativeThread)
{
    fw::Thread a;
    bool fini = false;
    // Starts at &a so that the null checked at the end can only have been written by the OS
    // thread.
    fw::Thread* vu = &a;
    a.Event_Run = [&] {
        // join() blocks the body without giving way, so `a` is still the running cooperative
        // thread at the moment the other OS thread asks.
        std::thread([&] { vu = fw::Thread::Current(); }).join();
        fini = true;
    };
    a.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return fini; }, 2s));
    EXPECT_EQ(vu, nullptr);
}

enum class KillFrom { Main, OtherThread, Itself };

// The same body runs once for each origin of the kill. The test reads GetParam() to choose who
// calls Kill(), and the outcome must be the same in each case.
class ThreadKillTest : public ThreadTest, public ::testing::WithParamInterface<KillFrom> {};

TEST_P(ThreadKillTest, StopsAtItsNextYieldAndRunsDestructors)
{
    bool destroyed = false;
    bool ranOn = false;
    int passes = 0;
    fw::Thread victim;
    victim.Event_Run = [&] {
        SetOnDestroy guard{destroyed};
        for (;;) {
            ++passes;
            if (GetParam() == KillFrom::Itself && passes == 3) {
                // A thread that kills itself is unwound from within this call: on the third pass
                // Kill() does not return, so `ranOn` stays false and the guard is destroyed.
                victim.Kill();
                ranOn = true;
            }
            fw::Thread::Current()->Sleep(0);
        }
    };
    fw::Thread killer;
    // Started only in the OtherThread case; in the other two this thread never runs.
    killer.Event_Run = [&] { victim.Kill(); };

    victim.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return passes >= 3 || destroyed; }, 2s));
    if (GetParam() == KillFrom::Main) victim.Kill();
    if (GetParam() == KillFrom::OtherThread) killer.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return destroyed; }, 2s));
    // The count is frozen after the unwinding. Any later growth during the scheduler's turns would
    // mean that the body had been resumed.
    const int at = passes;
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    EXPECT_EQ(passes, at);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(victim.State(), fw::Thread::NotRunning);
}

INSTANTIATE_TEST_SUITE_P(Sources, ThreadKillTest,
                         ::testing::Values(KillFrom::Main, KillFrom::OtherThread, KillFrom::Itself),
                         [](const ::testing::TestParamInfo<KillFrom>& info) {
                             switch (info.param) {
                             case KillFrom::Main: return std::string("FromMain");
                             case KillFrom::OtherThread: return std::string("FromOtherThread");
                             case KillFrom::Itself: return std::string("Itself");
                             }
                             return std::string("Unknown");
                         });

TEST_F(ThreadTest, KillOfAParkedThreadUnwindsItBeforeReturning)
{
    bool destroyed = false;
    fw::Thread t;
    t.Event_Run = [&] {
        SetOnDestroy guard{destroyed};
        t.Sleep(10000);
    };
    t.Run();
    // The body has to be inside its Sleep before the kill. Killed before its first turn it would
    // never have built the guard, and `destroyed` would stay false.
    ASSERT_TRUE(orvtest::runUntil([&] { return t.State() == fw::Thread::Sleeping; }, 2s));
    t.Kill();
    // Checked without turning the event loop: Kill() itself runs the parked thread's destructors
    // before it returns.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(t.State(), fw::Thread::NotRunning);
}

TEST_F(ThreadTest, KillIsHarmlessOnThreadsNotRunning)
{
    fw::Thread never;
    never.Kill();
    EXPECT_EQ(never.State(), fw::Thread::NotRunning);

    int runs = 0;
    fw::Thread ended;
    ended.Event_Run = [&] { ++runs; };
    ended.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return ended.State() == fw::Thread::NotRunning; }, 2s));
    ended.Kill();
    EXPECT_EQ(runs, 1);

    // Started but killed before its first turn: the body never runs.
    fw::Thread early;
    early.Event_Run = [&] { ++runs; };
    early.Run();
    // No turn of the loop lies between Run() and Kill(), so the body has not begun. `runs` stays
    // at the 1 left by the thread before it.
    early.Kill();
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    EXPECT_EQ(runs, 1);
}

TEST_F(ThreadTest, StopThenStartRunsTheBodyAfreshAndRunWhileRunningIsIgnored)
{
    int starts = 0;
    int cleanups = 0;
    // Counts unwindings where `starts` counts beginnings, so the two together show whether an old
    // body was cleaned up before a new one ran.
    struct Count {
        int& n;
        ~Count() { ++n; }
    };
    fw::Thread t;
    t.Event_Run = [&] {
        ++starts;
        Count c{cleanups};
        for (;;) t.Sleep(5);
    };
    EXPECT_TRUE(t.Run());
    ASSERT_TRUE(orvtest::runUntil([&] { return starts == 1; }, 2s));
    // The body is parked in its loop, which still counts as running: Run() refuses and reports
    // false, and no second body is started.
    EXPECT_FALSE(t.Run());

    // The program's pattern: look the thread up, stop it in case it runs, start it.
    t.Kill();
    EXPECT_TRUE(t.Run());
    ASSERT_TRUE(orvtest::runUntil([&] { return starts == 2; }, 2s));
    // Two starts but one cleanup: the first body was unwound by Kill(), while the second is still
    // in its loop until the last Kill() makes it 2.
    EXPECT_EQ(cleanups, 1);
    t.Kill();
    EXPECT_EQ(cleanups, 2);
}

TEST_F(ThreadTest, DestroyingARunningThreadKillsItCleanly)
{
    bool destroyed = false, entered = false;
    auto t = std::make_unique<fw::Thread>();
    t->Event_Run = [&] {
        SetOnDestroy guard{destroyed};
        entered = true;
        for (;;) {
            spin(100us);
            fw::loopYield();
        }
    };
    t->Run();
    // Without this wait the thread could be destroyed before its first turn, with no guard on its
    // stack to observe.
    ASSERT_TRUE(orvtest::runUntil([&] { return entered; }, 10s));
    // The destructor has to finish the unwinding before it returns, as the body refers to locals
    // of this test.
    t.reset();
    EXPECT_TRUE(destroyed);
    ASSERT_TRUE(orvtest::runSchedulerTurns());  // nothing left to resume
}

TEST_F(ThreadTest, ABodyThatDestroysItsOwnThreadStopsAtItsNextYield)
{
    bool destroyed = false;
    bool ranOn = false;
    auto holder = std::make_unique<fw::Thread>();
    holder->Event_Run = [&] {
        SetOnDestroy guard{destroyed};
        holder.reset();  // as a window closing itself from its thread
        // The Thread object is gone while its body's frames are still on the stack, so Current()
        // must give null and not a dangling pointer.
        EXPECT_EQ(fw::Thread::Current(), nullptr);
        fw::loopYield();
        // A hundred rounds of 200 us make at least 20 ms of work with a yield after each, so the
        // stop has many places to land before `ranOn` could be set.
        for (int i = 0; i < 100; ++i) {
            spin(200us);
            fw::loopYield();
        }
        ranOn = true;
    };
    holder->Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return destroyed; }, 2s));
    EXPECT_FALSE(ranOn);
}

TEST_F(ThreadTest, SuspendResumeSleepAndTheirStates)
{
    int passes = 0;
    bool suspendedItself = false;
    fw::Thread t;
    t.Event_Run = [&] {
        suspendedItself = true;
        // Called from its own body, Suspend() parks the thread right here, so `passes` stays 0
        // until Resume().
        t.Suspend();
        for (;;) {
            ++passes;
            t.Sleep(0);
        }
    };
    EXPECT_EQ(t.State(), fw::Thread::NotRunning);
    t.Run();
    // Run() changes the state at once, before the loop has given the body its first turn.
    EXPECT_EQ(t.State(), fw::Thread::Running);
    ASSERT_TRUE(orvtest::runUntil([&] { return suspendedItself; }, 2s));
    EXPECT_EQ(t.State(), fw::Thread::Suspended);
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    EXPECT_EQ(passes, 0);

    t.Resume();
    EXPECT_EQ(t.State(), fw::Thread::Running);
    ASSERT_TRUE(orvtest::runUntil([&] { return passes > 5; }, 2s));

    // Suspended from outside while parked at a yield point.
    t.Suspend();
    EXPECT_EQ(t.State(), fw::Thread::Suspended);
    int at = passes;
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    EXPECT_EQ(passes, at);

    // Sleeping from outside, then woken early by Resume.
    t.Resume();
    // Called from the main context, Sleep() puts `t` to sleep and returns immediately; it is not
    // the caller that waits.
    t.Sleep(10000);
    EXPECT_EQ(t.State(), fw::Thread::Sleeping);
    at = passes;
    ASSERT_TRUE(orvtest::runSchedulerTurns());
    EXPECT_EQ(passes, at);
    t.Resume();
    // The sleep asked for was 10000 ms and this wait allows 2 s, so a new pass can only come from
    // Resume() having cut the sleep short.
    ASSERT_TRUE(orvtest::runUntil([&] { return passes > at; }, 2s));
    t.Kill();
    EXPECT_EQ(t.State(), fw::Thread::NotRunning);
}

TEST_F(ThreadTest, SleepGivesWayForItsTime)
{
    int timerTicks = 0;
    fw::Timer timer;
    timer.Period = 5;
    timer.Action = [&] { ++timerTicks; };
    timer.Mode = 2;

    // Zero means that the sleeper has not woken yet. Both the watcher and the final wait rely on
    // this, so it is written last in the body.
    Clock::duration slept{};
    int ticksWhileAsleep = -1;
    int stateWhileAsleep = -1;
    fw::Thread t;
    t.Event_Run = [&] {
        const auto t0 = Clock::now();
        const int before = timerTicks;
        t.Sleep(80);
        ticksWhileAsleep = timerTicks - before;
        slept = Clock::now() - t0;
    };
    fw::Thread watcher;
    watcher.Event_Run = [&] {
        // Looks until the sleeper is seen asleep or has woken.
        while (slept == Clock::duration::zero() && t.State() != fw::Thread::Sleeping) watcher.Sleep(1);
        // If the sleeper had woken unseen, the watcher's loop would end too, but the state
        // recorded here would not be Sleeping and the check below would fail.
        stateWhileAsleep = t.State();
    };
    t.Run();
    watcher.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return slept > Clock::duration::zero() && stateWhileAsleep >= 0; }, 10s));
    // Only a lower bound is checked: a busy machine may wake the thread late, but never early.
    EXPECT_GE(slept, 80ms);
    EXPECT_EQ(stateWhileAsleep, fw::Thread::Sleeping);
    // The event loop ran while the thread slept.
    EXPECT_GT(ticksWhileAsleep, 0);
}

TEST_F(ThreadTest, TwoThreadsInterleave)
{
    std::vector<int> order;
    bool doneA = false, doneB = false;
    auto body = [&](int id, bool& done) {
        // Each runs until the turns have changed hands a dozen times (or gives up after a long while).
        const auto end = Clock::now() + 8s;
        // The loops end once 13 entries are in, which satisfies the check for more than 10. The
        // limit of 8 s falls before the 10 s allowed outside, so threads that do not alternate
        // fail on the length.
        while (order.size() <= 12 && Clock::now() < end) {
            // An id is added only when the turn has changed hands, so rounds run by 1, 1, 2, 2, 1
            // leave 1, 2, 1. The length of `order` thus counts alternations and not rounds.
            if (order.empty() || order.back() != id) order.push_back(id);
            spin(300us);
            fw::loopYield();
        }
        done = true;
    };
    fw::Thread a, b;
    a.Event_Run = [&] { body(1, doneA); };
    b.Event_Run = [&] { body(2, doneB); };
    a.Run();
    b.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return doneA && doneB; }, 10s));
    // Side by side: the turns alternate many times.
    EXPECT_GT(order.size(), 10u);
}

TEST_F(ThreadTest, HigherPriorityGetsMoreTurns)
{
    int turnsHigh = 0, turnsLow = 0;
    bool stop = false;
    fw::Thread high, low;
    // `low` keeps the default priority; the ratio checked below compares this value with that
    // default.
    high.Priority = 10;
    high.Event_Run = [&] {
        while (!stop) {
            ++turnsHigh;
            // Each pass gives way once, so the number of passes stands for the number of turns
            // received.
            high.Sleep(0);
        }
    };
    low.Event_Run = [&] {
        while (!stop) {
            ++turnsLow;
            low.Sleep(0);
        }
    };
    high.Run();
    low.Run();
    // Waiting on the thread expected to be slower gives both counts a fair size. With 201 low
    // turns, the accepted range for `high` is 302 to 522.
    ASSERT_TRUE(orvtest::runUntil([&] { return turnsLow > 200; }, 10s));
    stop = true;
    ASSERT_TRUE(orvtest::runUntil([&] { return high.State() == 4 && low.State() == 4; }, 2s));
    ASSERT_GT(turnsLow, 20);
    const double ratio = double(turnsHigh) / turnsLow;
    EXPECT_GT(ratio, 1.5);
    EXPECT_LT(ratio, 2.6);
}

TEST_F(ThreadTest, ExceptionsEscapingABodyAreReportedAndTheProgramGoesOn)
{
    struct Case {
        std::function<void()> body;
        QString expected;
    };
    // Three kinds of throw: a standard exception and one of the framework's own, both reported
    // with their message, and a plain int, which carries no text and gets a fixed one.
    const std::vector<Case> cases = {
        {[] { throw std::runtime_error("boom"); }, "boom"},
        {[] { throw fw::OutOfBoundsException("index 7 outside"); }, "index 7 outside"},
        {[] { throw 42; }, "unknown exception"},
    };
    for (const Case& c : cases) {
        fw::Thread* reportedThread = nullptr;
        QString reported;
        // Replaced in each round, because the hook captures that round's locals by reference.
        fw::Thread::UnhandledException = [&](fw::Thread* th, const QString& m) {
            reportedThread = th;
            reported = m;
        };
        fw::Thread t;
        t.Event_Run = [&] {
            // Gives way first, so that the exception escapes from a body that has already been
            // parked and resumed, not from its very first turn.
            t.Sleep(0);
            c.body();
        };
        t.Run();
        ASSERT_TRUE(orvtest::runUntil([&] { return !reported.isEmpty(); }, 2s)) << c.expected.toStdString();
        EXPECT_EQ(reported.toStdString(), c.expected.toStdString());
        EXPECT_EQ(reportedThread, &t);
        // Waited for separately, since the report may be made while the thread is still ending.
        ASSERT_TRUE(orvtest::runUntil([&] { return t.State() == fw::Thread::NotRunning; }, 2s));
    }
    // Threads still work afterwards.
    bool ran = false;
    fw::Thread after;
    after.Event_Run = [&] { ran = true; };
    after.Run();
    EXPECT_TRUE(orvtest::runUntil([&] { return ran; }, 2s));
}

TEST_F(ThreadTest, GivingWayInsideCatchBlocksKeepsEachThreadsException)
{
    QString rethrownA, rethrownB;
    auto body = [](fw::Thread& self, const char* what, QString& out) {
        try {
            try {
                throw std::runtime_error(what);
            } catch (const std::runtime_error&) {
                for (int i = 0; i < 5; ++i) self.Sleep(1);  // the other thread throws and catches meanwhile
                // A bare throw takes the exception the C++ runtime holds as currently caught, and
                // it keeps that per OS thread. Both bodies share one OS thread, so unless this
                // state is switched along with them, A could rethrow "from B".
                throw;
            }
        } catch (const std::exception& e) {
            out = QString::fromLatin1(e.what());
        }
    };
    fw::Thread a, b;
    a.Event_Run = [&] { body(a, "from A", rethrownA); };
    b.Event_Run = [&] { body(b, "from B", rethrownB); };
    a.Run();
    b.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return !rethrownA.isEmpty() && !rethrownB.isEmpty(); }, 2s));
    EXPECT_EQ(rethrownA.toStdString(), "from A");
    EXPECT_EQ(rethrownB.toStdString(), "from B");
    // The count of uncaught exceptions is also kept per OS thread, so the switches must leave it
    // balanced on the main context.
    EXPECT_EQ(std::uncaught_exceptions(), 0);
}

TEST_F(ThreadTest, CatchAllThatSwallowsTheKillIsKilledAgainAtTheNextYield)
{
    int swallowed = 0;
    bool destroyed = false;
    fw::Thread t;
    t.Event_Run = [&] {
        SetOnDestroy guard{destroyed};
        for (;;) {
            try {
                t.Sleep(1);
            } catch (...) {  // wrong, but must not keep the thread alive forever
                ++swallowed;
                // The first kill is swallowed and the loop goes round; the next Sleep(1) throws
                // again, `swallowed` becomes 2 and the exception is let out, which ends the body.
                if (swallowed > 1) throw;
            }
        }
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return t.State() == fw::Thread::Sleeping; }, 10s));
    t.Kill();
    // Both rounds took place inside Kill(): no turn of the loop lies between that call and these
    // checks.
    EXPECT_EQ(swallowed, 2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(t.State(), fw::Thread::NotRunning);
}

TEST_F(ThreadTest, EventScopeCodeNeverSwitches)
{
    bool sawNullCurrent = false;
    bool finished = false;
    fw::Thread t;
    t.Event_Run = [&] {
        {
            // Marks the rest of this block as event-handler code. Current() gives null until the
            // closing brace, and &t again after it.
            fw::EventScope handler;
            sawNullCurrent = fw::Thread::Current() == nullptr;
            // Long enough to use up the thread's slice, so that loopYield() is called when it
            // would otherwise switch away.
            const auto end = Clock::now() + 30ms;
            while (Clock::now() < end) fw::loopYield();  // spent slice, but no switch
        }
        EXPECT_EQ(fw::Thread::Current(), &t);
        finished = true;
    };
    t.Run();
    // The whole body ran in one turn: after one pass of the event loop it has finished.
    ASSERT_TRUE(orvtest::runUntil([&] { return finished; }, 2s));
    EXPECT_TRUE(sawNullCurrent);
}
