#include "framework/threads/PoolThreads.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

namespace fw {

namespace {

// The thread sanitizer does not see the pool's own locks: a run handed to the pool is told to it as a hand-off,
// so that what the starter wrote before is seen as written before the run (and only real races are shown).
[[maybe_unused]] char handOff;

void handingOver()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(&handOff);
#endif
}

void handedOver()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(&handOff);
#endif
}

bool tryStartOn(QThreadPool* pool, std::function<void()> run)
{
    handingOver();
    return pool->tryStart(std::move(run));
}

}  // namespace

void startOnPoolThreads(int threads, std::function<void()> work)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool || threads <= 0)
        return;
    struct Meeting {
        std::mutex lock;
        std::condition_variable met;
        int arrived = 0;
        int expected = 0;
        std::function<void()> work;
    };
    auto m = std::make_shared<Meeting>();
    m->expected = threads;
    m->work = std::move(work);
    int started = 0;
    while (started < threads && pool->tryStart([m] {
        {
            // A run that ended before the next one started would leave its thread free for that one.
            std::unique_lock<std::mutex> hold(m->lock);
            ++m->arrived;
            m->met.notify_all();
            m->met.wait_for(hold, std::chrono::milliseconds(2), [&] { return m->arrived >= m->expected; });
        }
        if (m->work)
            m->work();
    }))
        ++started;
    if (started < threads) {
        std::lock_guard<std::mutex> hold(m->lock);
        m->expected = started;
        m->met.notify_all();
    }
}

namespace detail {

int runShared(int helpers, bool here, const std::function<void()>& work,
              const std::function<bool(std::function<void()>)>& start)
{
    // Kept by the runs that begin after the call returned: they find it closed and never touch `work`.
    struct Share {
        std::mutex lock;
        std::condition_variable quiet;
        int running = 0;
        bool closed = false;  // a run has returned: nothing is left to take
    };
    auto share = std::make_shared<Share>();
    const auto run = [share, &work] {
        handedOver();
        {
            std::lock_guard<std::mutex> hold(share->lock);
            if (share->closed)
                return;
            ++share->running;
        }
        work();
        std::lock_guard<std::mutex> hold(share->lock);
        share->closed = true;
        if (--share->running == 0)
            share->quiet.notify_all();
    };
    int started = 0;
    while (started < helpers && start(run))
        ++started;
    if (here)
        run();
    std::unique_lock<std::mutex> hold(share->lock);
    share->quiet.wait(hold, [&] { return share->running == 0 && (share->closed || started == 0); });
    return started;
}

void runOnOwnPoolThread(const std::function<void()>& work, const std::function<bool(std::function<void()>)>& start,
                        const std::function<bool()>& raise, const std::function<void()>& lower)
{
    // A thread added may go at once to work queued before (the pool starts threads for it as its bound grows):
    // another is added then, each a thread at work, until the run has one of its own.
    constexpr int kMostRaises = 64;
    int raised = 0;
    while (runShared(1, false, work, start) == 0) {
        if (raised == kMostRaises || !raise()) {
            // No thread to be had at all: done here, where the raster engine may hand fills to the pool.
            work();
            break;
        }
        ++raised;
    }
    for (; raised > 0; --raised)
        lower();
}

}  // namespace detail

void runOnPoolThread(const std::function<void()>& work)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool) {
        work();
        return;
    }
    // Several threads may raise and lower the bound at once: each step made whole under one lock.
    static std::mutex bound;
    detail::runOnOwnPoolThread(
        work, [pool](std::function<void()> run) { return tryStartOn(pool, std::move(run)); },
        [pool] {
            std::lock_guard<std::mutex> hold(bound);
            pool->setMaxThreadCount(pool->maxThreadCount() + 1);
            return true;
        },
        [pool] {
            std::lock_guard<std::mutex> hold(bound);
            pool->setMaxThreadCount(std::max(1, pool->maxThreadCount() - 1));
        });
}

int runOnPool(int helpers, bool here, const std::function<void()>& work)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    return detail::runShared(pool ? helpers : 0, here, work,
                             [pool](std::function<void()> run) { return tryStartOn(pool, std::move(run)); });
}

int poolHelpers(std::size_t shares, std::size_t perHelper)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int cores = QThread::idealThreadCount();
    if (!pool || cores <= 1 || perHelper == 0)
        return 0;
    return int(std::min<std::size_t>({std::size_t(pool->maxThreadCount()), std::size_t(cores), shares / perHelper}));
}

}  // namespace fw
