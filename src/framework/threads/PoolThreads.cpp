#include "framework/threads/PoolThreads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace fw {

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

int runOnPool(int helpers, bool here, const std::function<void()>& work)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore done;
    int started = 0;
    for (int i = 0; pool && i < helpers; ++i) {
        if (!pool->tryStart([&] {
                work();
                done.release();
            }))
            break;
        ++started;
    }
    if (here)
        work();
    done.acquire(started);
    return started;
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
