// Work started on each of the threads of Qt's pool.
#include "framework/threads/PoolThreads.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace fw;

TEST(PoolThreads, WorkStartedOnEachThreadRunsOnThreadsOfItsOwnWithoutBeingWaitedFor)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->waitForDone();
    const int threads = std::min(4, pool->maxThreadCount());
    std::mutex lock;
    std::condition_variable changed;
    std::set<std::thread::id> ran;
    bool released = false;
    startOnPoolThreads(threads, [&] {
        std::unique_lock<std::mutex> hold(lock);
        ran.insert(std::this_thread::get_id());
        changed.notify_all();
        // Held until the caller has its hand back: a start that waited for the work would never return.
        changed.wait(hold, [&] { return released; });
    });
    std::unique_lock<std::mutex> hold(lock);
    released = true;
    changed.notify_all();
    EXPECT_TRUE(changed.wait_for(hold, std::chrono::seconds(10), [&] { return int(ran.size()) == threads; }))
        << ran.size() << " of " << threads;
    EXPECT_EQ(ran.count(std::this_thread::get_id()), 0u);
    hold.unlock();
    pool->waitForDone();
}

// Runs of a shared work handed to threads that only take them up later, as woken threads wait for a core on a
// busy machine: each is run when the test says.
struct LateThreads {
    std::vector<std::function<void()>> runs;
    std::function<bool(std::function<void()>)> start()
    {
        return [this](std::function<void()> run) {
            runs.push_back(std::move(run));
            return true;
        };
    }
};

TEST(PoolThreads, RunsThatBeginOnceTheWorkIsAllTakenLeaveAtOnceAndAreNotWaitedFor)
{
    // The caller's run takes everything; helpers taken up afterwards find nothing to do and never touch the work
    // (the call's frame is gone by then).
    for (const bool here : {true, false}) {
        SCOPED_TRACE(here ? "this thread works too" : "helpers alone");
        LateThreads late;
        std::atomic<int> items{0}, runs{0};
        auto work = std::make_unique<std::function<void()>>([&] {
            ++runs;
            while (items.fetch_add(1) < 100) {}
        });
        std::function<bool(std::function<void()>)> start = late.start();
        if (!here) {
            // One helper begins at once on a thread of its own, the other two only later.
            start = [&late, first = true](std::function<void()> run) mutable {
                if (!std::exchange(first, false)) return late.start()(std::move(run));
                std::thread(std::move(run)).detach();
                return true;
            };
        }
        EXPECT_EQ(detail::runShared(3, here, *work, start), 3);
        EXPECT_GE(items.load(), 100);
        EXPECT_EQ(runs.load(), 1);
        work.reset();
        for (auto& run : late.runs) run();
        EXPECT_EQ(runs.load(), 1) << "a late run took up the work";
    }
}

TEST(PoolThreads, TheCallWaitsForEveryRunUnderWayAndWithNoThreadRunsHereAlone)
{
    // A helper in the middle of its part when this thread's own run ends: the call returns after it.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> order;
    bool helperIn = false;
    std::thread helper;
    const auto note = [&](const char* what) {
        std::lock_guard<std::mutex> hold(lock);
        order.emplace_back(what);
        changed.notify_all();
    };
    const std::function<void()> work = [&] {
        if (std::this_thread::get_id() == helper.get_id()) {
            // The helper's part, ended only once this thread's run has found nothing left.
            {
                std::unique_lock<std::mutex> hold(lock);
                helperIn = true;
                changed.notify_all();
                changed.wait(hold, [&] { return std::find(order.begin(), order.end(), "caller done") != order.end(); });
            }
            note("helper done");
        } else {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [&] { return helperIn; });
            order.emplace_back("caller done");
            changed.notify_all();
        }
    };
    std::mutex started;
    started.lock();
    const int taken = detail::runShared(1, true, work, [&](std::function<void()> run) {
        helper = std::thread([&started, run = std::move(run)] {
            started.lock();  // the thread's id is known first
            started.unlock();
            run();
        });
        started.unlock();
        return true;
    });
    note("returned");
    helper.join();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"caller done", "helper done", "returned"}));

    // No thread to start: the work runs here, alone, and the call says so.
    int here = 0;
    EXPECT_EQ(detail::runShared(4, true, [&] { ++here; }, [](std::function<void()>) { return false; }), 0);
    EXPECT_EQ(here, 1);
    EXPECT_EQ(detail::runShared(4, false, [&] { ++here; }, [](std::function<void()>) { return false; }), 0);
    EXPECT_EQ(here, 1);
}

TEST(PoolThreads, WorkThatMustRunOnThePoolGetsAThreadAddedWhenNoneIsFreeAndTheBoundComesBack)
{
    // A pool of `free` threads free, each raise of its bound one thread more; the first `queued` threads added go
    // to work queued before, as the pool hands a grown bound to what waits.
    struct Case {
        const char* name;
        int free, queued;
        bool canRaise;
        int raises;  // the bound raised, then lowered as often
        bool onAThread;
    };
    for (const Case& c : {Case{"a thread free", 1, 0, true, 0, true}, Case{"none free", 0, 0, true, 1, true},
                          Case{"the first added taken by work queued", 0, 2, true, 3, true},
                          Case{"no thread to be had", 0, 0, false, 0, false}}) {
        SCOPED_TRACE(c.name);
        int free = c.free, queued = c.queued, raised = 0, lowered = 0;
        std::vector<std::thread> threads;
        std::thread::id ranOn;
        bool ran = false;
        detail::runOnOwnPoolThread(
            [&] {
                ranOn = std::this_thread::get_id();
                ran = true;
            },
            [&](std::function<void()> run) {
                if (free == 0) return false;
                --free;
                threads.emplace_back(std::move(run));
                return true;
            },
            [&] {
                if (!c.canRaise) return false;
                ++raised;
                if (queued > 0) --queued;
                else ++free;
                return true;
            },
            [&] { ++lowered; });
        for (std::thread& t : threads) t.join();
        EXPECT_TRUE(ran);
        EXPECT_EQ(ranOn != std::this_thread::get_id(), c.onAThread);
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(lowered, c.raises);
    }
}

}  // namespace
