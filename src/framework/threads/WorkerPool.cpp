#include "framework/threads/WorkerPool.h"

#include "framework/threads/Scheduler.h"

#include <algorithm>

namespace fw {

namespace detail {

void WorkState::finishWork()
{
    done.store(true, std::memory_order_release);
    done.notify_all();
    Scheduler::instance().wakeFromAnyThread();
}

void WorkState::waitBlocking()
{
    while (!isDone()) {
        if (WorkerPool::instance().runOne()) continue;
        done.wait(false, std::memory_order_acquire);
    }
}

void BatchState::runChunks()
{
    for (;;) {
        const std::size_t c = next.fetch_add(1);
        if (c >= chunks) return;
        if (!stop.load(std::memory_order_relaxed)) {
            const std::size_t end = std::min(count, (c + 1) * chunk);
            try {
                for (std::size_t i = c * chunk; i < end; ++i) fn(i);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!error) error = std::current_exception();
                stop.store(true);
            }
        }
        if (finishedChunks.fetch_add(1) + 1 == chunks) finishWork();
    }
}

void awaitState(WorkState& s)
{
    Scheduler& sch = Scheduler::instance();
    FiberTask* f = sch.running();
    if (!f || !sch.canSwitch(f)) {
        s.waitBlocking();
        return;
    }
    if (f->killRequested) sch.throwKill();
    struct Reset {
        FiberTask* f;
        ~Reset() { f->waitDone = nullptr; }
    } reset{f};
    while (!s.isDone()) {
        f->state = Thread::Waiting;
        f->waitDone = &s.done;
        sch.giveWay(f);
    }
}

}  // namespace detail

WorkerPool& WorkerPool::instance()
{
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool()
{
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    workers_.reserve(n);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { workerLoop(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

void WorkerPool::enqueue(std::function<void()> job, std::size_t copies)
{
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 1; i < copies; ++i) queue_.push_back(job);
        queue_.push_back(std::move(job));
    }
    if (copies == 1)
        wake_.notify_one();
    else
        wake_.notify_all();
}

bool WorkerPool::runOne()
{
    std::function<void()> job;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        job = std::move(queue_.front());
        queue_.pop_front();
    }
    job();
    return true;
}

void WorkerPool::workerLoop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job();
    }
}

Task<void> WorkerPool::parallelFor(std::size_t count, std::function<void(std::size_t)> fn)
{
    auto state = std::make_shared<detail::BatchState>();
    if (count == 0 || !fn) {
        state->done.store(true);
        return Task<void>(std::move(state));
    }
    const std::size_t workers = workers_.size();
    state->fn = std::move(fn);
    state->count = count;
    // A few chunks per worker evens out uneven items without a lock per item.
    state->chunk = std::max<std::size_t>(1, count / (workers * 4));
    state->chunks = (count + state->chunk - 1) / state->chunk;
    enqueue([state] { state->runChunks(); }, std::min(workers, state->chunks));
    return Task<void>(std::move(state));
}

}  // namespace fw
