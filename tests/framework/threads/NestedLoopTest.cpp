// Modal loops opened inside threads and on the main context.

#include "framework/threads/Thread.h"
#include "framework/threads/Timer.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>

#include <chrono>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

void spin(std::chrono::microseconds d)
{
    // The wait never gives way, so inside a cooperative thread nothing else gets a turn until the
    // deadline has passed.
    const auto end = Clock::now() + d;
    while (Clock::now() < end) {
    }
}

// A thread that counts its passes until told to stop.
struct Counter {
    int passes = 0;
    bool stop = false;
    fw::Thread thread;
    Counter()
    {
        // The body captures `this`, so a Counter must stay at its address while its thread runs.
        // `stop` and `passes` can be plain variables because cooperative threads share one OS
        // thread and switch only when they give way.
        thread.Event_Run = [this] {
            while (!stop) {
                ++passes;
                spin(100us);
                thread.Sleep(0);
            }
        };
    }
};

}  // namespace

TEST(NestedLoops, ModalDialogInsideAThreadReturnsAndTheThreadGoesOn)
{
    Counter other;
    // Starts at -1 so that a body that never got past the dialog cannot pass for one that counted
    // 0 passes.
    int passesDuringDialog = -1;
    int dialogResult = -1;
    bool currentNullInAction = false;
    bool finished = false;

    QDialog dialog;
    fw::Timer closer;
    closer.Period = 60;
    closer.Action = [&] {
        currentNullInAction = fw::Thread::Current() == nullptr;
        fw::loopYield();  // event-handler code: must not switch the dialog's fiber away
        dialog.done(7);
    };

    fw::Thread t;
    t.Event_Run = [&] {
        // Armed inside the body, right before the dialog opens, rather than before t.Run(), where
        // it could fire with no dialog to close.
        closer.Mode = 1;
        // No yield lies between this reading and exec(), nor between exec() and the subtraction,
        // so the difference holds only passes made while the dialog was open.
        const int before = other.passes;
        dialogResult = dialog.exec();
        passesDuringDialog = other.passes - before;
        EXPECT_EQ(fw::Thread::Current(), &t);
        for (int i = 0; i < 3; ++i) t.Sleep(1);
        finished = true;
    };
    other.thread.Run();
    // The counter must already be looping, otherwise 0 passes during the dialog would prove
    // nothing.
    ASSERT_TRUE(orvtest::runUntil([&] { return other.passes > 3; }, 2s));
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return finished; }, 3s));
    EXPECT_EQ(dialogResult, 7);
    EXPECT_TRUE(currentNullInAction);
    // While a thread sits in a modal loop, the others wait for it to return.
    EXPECT_EQ(passesDuringDialog, 0);
    const int after = other.passes;
    ASSERT_TRUE(orvtest::runUntil([&] { return other.passes > after + 3; }, 2s));
    other.stop = true;
}

TEST(NestedLoops, ThreadKilledInsideANestedLoopStopsWhenTheLoopReturns)
{
    bool destroyed = false;
    bool ranOn = false;
    bool loopReturned = false;
    struct Guard {
        bool& flag;
        ~Guard() { flag = true; }
    };
    // Points at a local of the body, so it may be used only while nested.exec() is running, which
    // is when the timer action uses it.
    QEventLoop* loop = nullptr;
    fw::Thread t;
    fw::Timer killer;
    killer.Period = 30;
    killer.Action = [&] {
        t.Kill();  // pending: the loop runs on t's stack
        // The nested loop's frames lie on t's stack, so Kill() cannot unwind it here and the state
        // stays Running until quit() lets exec() return.
        EXPECT_EQ(t.State(), fw::Thread::Running);
        loop->quit();
    };
    t.Event_Run = [&] {
        Guard g{destroyed};
        QEventLoop nested;
        loop = &nested;
        killer.Mode = 1;
        nested.exec();
        // Still reached, since exec() returns normally. The pending kill lands in the Sleep(1)
        // below, which unwinds the body, sets `destroyed` through the guard and leaves `ranOn`
        // false.
        loopReturned = true;
        t.Sleep(1);
        ranOn = true;
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return destroyed; }, 3s));
    EXPECT_TRUE(loopReturned);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(t.State(), fw::Thread::NotRunning);
}

TEST(NestedLoops, ThreadRunAgainWhileItsKillIsPendingRestartsOnceUnwound)
{
    int starts = 0;
    QEventLoop* loop = nullptr;
    fw::Thread t;
    fw::Timer restarter;
    restarter.Period = 20;
    restarter.Action = [&] {
        t.Kill();
        // Accepted although the body is still on its stack, because the kill is pending. The new
        // start has to wait until the first body has unwound.
        EXPECT_TRUE(t.Run());
        loop->quit();
    };
    t.Event_Run = [&] {
        // The first start gets 1 and goes on to the nested loop; the restarted body gets 2 and
        // returns at once, so the count settles at 2.
        if (++starts > 1) return;
        QEventLoop nested;
        loop = &nested;
        restarter.Mode = 1;
        nested.exec();
        // Gives the pending kill a yield to land on once the nested loop has returned.
        fw::Thread::Current()->Sleep(0);
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return starts == 2 && t.State() == fw::Thread::NotRunning; }, 3s));
}

TEST(NestedLoops, ModalLoopOnTheMainContextLetsThreadsRun)
{
    Counter c;
    c.thread.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return c.passes > 0; }, 2s));

    QEventLoop loop;
    fw::Timer quit;
    quit.Period = 80;
    quit.Action = [&] { loop.quit(); };
    quit.Mode = 1;
    const int before = c.passes;
    loop.exec();
    // Unlike a modal loop inside a thread, which holds the counter at 0 passes, a loop on the main
    // context keeps handing out turns.
    EXPECT_GT(c.passes - before, 10);
    c.stop = true;
    ASSERT_TRUE(orvtest::runUntil([&] { return c.thread.State() == fw::Thread::NotRunning; }, 2s));
}
