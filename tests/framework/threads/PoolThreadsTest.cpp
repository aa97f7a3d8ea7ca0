// Work started on each of the threads of Qt's pool.
#include "framework/threads/PoolThreads.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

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

}  // namespace
