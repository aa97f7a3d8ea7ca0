#include "framework/threads/WorkerPool.h"

#include "framework/core/Heap.h"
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
    // Only this work, not other queued jobs: one of those could outlast it.
    runUntaken();
    WorkerPool::instance().forget(this);
    while (!isDone()) done.wait(false, std::memory_order_acquire);
}

void WorkState::runHereIfUntaken()
{
    if (!untaken()) return;
    runUntaken();
    if (!untaken()) WorkerPool::instance().forget(this);
}

bool BatchState::runChunk()
{
    if (next.load(std::memory_order_relaxed) >= chunks) return false;
    const std::size_t c = next.fetch_add(1);
    if (c >= chunks) return false;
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
    if (finishedChunks.fetch_add(1) + 1 == chunks) {
        // Every chunk claimed and ended: nobody is in fn any more, and copies of the job still queued only find
        // none left. What it holds goes before the waiter goes on.
        fn = nullptr;
        finishWork();
    }
    return true;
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
        ~Reset()
        {
            f->waitDone = nullptr;
            f->waitTimed = false;
        }
    } reset{f};
    const Clock::time_point from = Clock::now();
    while (!s.isDone()) {
        if (s.untaken() && Clock::now() - from >= Scheduler::kSlice) {
            // Nobody took it in a slice: done here in this thread's slices, the loop having its turns between.
            do
                s.runUntakenPiece();
            while (!s.isDone() && s.untaken() && Clock::now() < f->sliceEnd);
            if (!s.untaken()) WorkerPool::instance().forget(&s);
            if (!s.isDone() && s.untaken()) {
                f->state = Thread::Running;
                sch.giveWay(f);
            }
            continue;
        }
        f->state = Thread::Waiting;
        f->waitDone = &s.done;
        f->waitTimed = s.untaken();
        f->wakeAt = from + Scheduler::kSlice;
        sch.giveWay(f);
    }
}

}  // namespace detail

void Flag::raise()
{
    raised_.store(true, std::memory_order_release);
    detail::Scheduler::instance().wakeFromAnyThread();
}

bool awaitRaised(const Flag& flag, std::chrono::milliseconds atMost)
{
    using detail::Clock;
    detail::Scheduler& sch = detail::Scheduler::instance();
    detail::FiberTask* f = sch.running();
    const Clock::time_point until = Clock::now() + atMost;
    if (!f || !sch.canSwitch(f)) {
        while (!flag.raised() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::microseconds(100));
        return flag.raised();
    }
    if (f->killRequested) sch.throwKill();
    if (flag.raised()) return true;
    struct Reset {
        detail::FiberTask* f;
        ~Reset()
        {
            f->waitDone = nullptr;
            f->waitTimed = false;
        }
    } reset{f};
    f->state = Thread::Waiting;
    f->waitDone = &flag.raised_;
    f->waitTimed = true;
    f->wakeAt = until;
    sch.giveWay(f);
    return flag.raised();
}

WorkerPool& WorkerPool::instance()
{
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool() : capacity_(std::max(1u, std::thread::hardware_concurrency()))
{
    workers_.reserve(capacity_);
}

WorkerPool::~WorkerPool()
{
    std::vector<std::thread> all;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        all = std::move(workers_);
        for (auto& t : ended_) all.push_back(std::move(t));
        ended_.clear();
    }
    wake_.notify_all();
    for (auto& w : all) w.join();
}

void WorkerPool::enqueue(std::shared_ptr<detail::WorkState> work, std::size_t copies)
{
    std::vector<std::thread> ended;
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 1; i < copies; ++i) queue_.push_back(work);
        queue_.push_back(std::move(work));
        ended.swap(ended_);
        // A thread for each job no free thread will take.
        startThreads(queue_.size());
    }
    if (copies == 1)
        wake_.notify_one();
    else
        wake_.notify_all();
    // Threads that left have ended or are about to; joined without the lock, which what ends with a thread (its
    // thread-local values) might want.
    for (auto& t : ended) t.join();
}

void WorkerPool::forget(const detail::WorkState* work)
{
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [work](const std::shared_ptr<detail::WorkState>& w) { return w.get() == work; });
}

void WorkerPool::startThreads(std::size_t wanted)
{
    while (!stopping_ && free_ < wanted && workers_.size() < capacity_) {
        workers_.emplace_back([this, round = cutRound_] { workerLoop(round); });
        ++free_;
    }
}

void WorkerPool::holdThreads()
{
    std::lock_guard lock(mutex_);
    ++holds_;
    startThreads(capacity_);
}

void WorkerPool::releaseThreads()
{
    {
        std::lock_guard lock(mutex_);
        if (holds_ > 0) --holds_;
    }
    // The threads held idle end now: they have waited long enough.
    wake_.notify_all();
}

void WorkerPool::workerLoop(unsigned round)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (round != cutRound_) {
            // giveBackHeaps asked each thread to cut its heap's top.
            round = cutRound_;
            lock.unlock();
            {
                const HeapTopsCut cut;
                giveBackThisThreadsHeapTop();
            }
            lock.lock();
            if (cutsLeft_ > 0 && --cutsLeft_ == 0) cutsDone_.notify_all();
            continue;
        }
        bool work;
        const auto cutAsked = [this, &round] { return round != cutRound_; };
        if (holds_ > 0) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || holds_ == 0 || cutAsked(); });
            work = !queue_.empty();
        } else {
            work = wake_.wait_for(lock, kIdleEnd, [&] { return stopping_ || !queue_.empty() || cutAsked(); });
        }
        if (stopping_) return;
        if (cutAsked()) continue;
        if (!work && holds_ > 0) continue;  // held while it waited
        if (!work) {
            // Left idle: the thread ends, its handle kept for the next start to take away.
            --free_;
            const auto self = std::find_if(workers_.begin(), workers_.end(),
                                           [](const std::thread& t) { return t.get_id() == std::this_thread::get_id(); });
            ended_.push_back(std::move(*self));
            workers_.erase(self);
            return;
        }
        std::shared_ptr<detail::WorkState> job = std::move(queue_.front());
        queue_.pop_front();
        --free_;
        lock.unlock();
        job->runUntaken();
        job.reset();  // what it holds goes before the lock is taken again
        lock.lock();
        ++free_;
    }
}

void WorkerPool::giveBackHeaps()
{
    giveBackFreeHeapPages();
    if (!heapsGrowInLargeSteps()) return;
    // Every thread of the pool cuts its own heap once, at its next turn of the loop: an idle one at once, one at
    // work after its job, one started now first (a heap a thread left is taken up again by a thread started
    // after). Most cuts fall within the wait below, under its cut of the pads; nobody waits for the others.
    const HeapTopsCut cut;
    std::unique_lock lock(mutex_);
    startThreads(capacity_);
    ++cutRound_;
    cutsLeft_ = workers_.size();
    wake_.notify_all();
    // Waited for here without giving way: the caller may be a thread's last step while it is killed.
    cutsDone_.wait_for(lock, std::chrono::milliseconds(40), [this] { return cutsLeft_ == 0 || stopping_; });
}

bool WorkerPool::heapCutsPending()
{
    std::lock_guard lock(mutex_);
    return cutsLeft_ > 0 && !stopping_;
}

Task<void> WorkerPool::parallelFor(std::size_t count, std::function<void(std::size_t)> fn)
{
    auto state = std::make_shared<detail::BatchState>();
    if (count == 0 || !fn) {
        state->done.store(true);
        return Task<void>(std::move(state));
    }
    const std::size_t workers = capacity_;
    state->fn = std::move(fn);
    state->count = count;
    // A few chunks per worker evens out uneven items without a lock per item.
    state->chunk = std::max<std::size_t>(1, count / (workers * 4));
    state->chunks = (count + state->chunk - 1) / state->chunk;
    enqueue(state, std::min(workers, state->chunks));
    return Task<void>(std::move(state));
}

}  // namespace fw
