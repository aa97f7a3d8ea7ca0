#pragma once
// A fixed pool of OS threads for pure number-crunching (FFT tiles, frame encoding, waveform peaks). A
// cooperative thread hands work over and waits for it with fw::await, which gives way meanwhile, so other
// threads, timers and the user interface keep running:
//
//     std::vector<float> peaks(n);
//     fw::await(fw::WorkerPool::instance().parallelFor(n, [&](std::size_t i) { peaks[i] = peakOf(block(i)); }));
//
// Work functions run on other OS threads: they read copies (or data nobody changes until the work is done),
// write only their own output, and never touch Qt widgets, the model or the database.
//
// A Task is the only handle on its work. Destroying it before the work is done (the awaiting thread was
// killed, or it was never awaited) cancels what has not begun and waits for what has, so work never outlives
// the stack data it refers to.
//
// Work is taken by whoever comes first, a job whole, a parallelFor chunk by chunk: a worker, or the one that
// awaits it. On a busy machine a woken worker may wait tens of milliseconds for a core, and the waiter, already
// on one, does not wait for a worker that has not begun; it waits only for what runs on workers, so a wait with
// no worker free at all ends in the time one core takes.
//
// fw::await inside a thread gives way until the work is done (the thread's State is Waiting meanwhile), and
// after a time slice of it with work still untaken does that work itself, a piece at each turn: the loop and
// the other threads get their turn first, and workers on a quiet machine take it long before. Outside a thread
// (the main context, event handlers, nested loops, a worker) it blocks, and first does itself whatever of the
// work nobody has taken. It rethrows what the work threw.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

class WorkerPool;

namespace detail {

// What a Task waits on.
class WorkState {
public:
    virtual ~WorkState() = default;
    bool isDone() const { return done.load(std::memory_order_acquire); }
    // Marks the work done and wakes whoever waits.
    void finishWork();
    // Does what no worker has taken yet, then blocks until done.
    void waitBlocking();
    // Drops the parts not begun; what runs goes on to its end.
    virtual void cancel() = 0;
    // Runs on the calling thread what of the work nobody has taken; returns once none is left to take.
    virtual void runUntaken() = 0;
    // Some of the work is not taken yet; runs one piece of it (the job, or a chunk) here.
    virtual bool untaken() const = 0;
    virtual void runUntakenPiece() { runUntaken(); }
    // runUntaken, its queued entries then let go; returns at once when a worker has it all.
    void runHereIfUntaken();

    std::atomic<bool> done{false};
    std::exception_ptr error;
};

template <class T>
class ResultState : public WorkState {
public:
    enum : int { Queued, Started, Cancelled };
    void cancel() override
    {
        int expected = Queued;
        if (phase.compare_exchange_strong(expected, Cancelled)) finishWork();
    }
    // Whoever claims the work first (a worker, or the waiter) runs it; nobody when it was cancelled first.
    void runUntaken() override
    {
        int expected = Queued;
        if (!phase.compare_exchange_strong(expected, Started)) return;
        try {
            if constexpr (std::is_void_v<T>)
                fn();
            else
                result.emplace(fn());
        } catch (...) {
            error = std::current_exception();
        }
        fn = nullptr;  // what the work holds goes before its waiter goes on
        finishWork();
    }

    bool untaken() const override { return phase.load(std::memory_order_relaxed) == Queued; }

    std::atomic<int> phase{Queued};
    std::function<T()> fn;
    std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>> result;
};

class BatchState : public WorkState {
public:
    void cancel() override { stop.store(true); }
    // Claims and runs chunks until none is left.
    void runUntaken() override
    {
        while (runChunk()) {}
    }
    bool untaken() const override { return next.load(std::memory_order_relaxed) < chunks; }
    void runUntakenPiece() override { runChunk(); }
    // Claims and runs one chunk; false when none was left.
    bool runChunk();

    std::function<void(std::size_t)> fn;
    std::size_t count = 0;
    std::size_t chunk = 1;
    std::size_t chunks = 0;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> finishedChunks{0};
    std::atomic<bool> stop{false};
    std::mutex errorMutex;
};

// Inside a thread: gives way until s is done. Elsewhere: blocks.
void awaitState(WorkState& s);

}  // namespace detail

template <class T>
class Task {
public:
    Task() = default;
    Task(Task&& other) noexcept = default;
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { release(); }

    bool valid() const { return state_ != nullptr; }
    bool ready() const { return state_ && state_->isDone(); }
    // Does here what of the work no worker has taken yet, and returns; waits for nothing a worker runs. For an
    // OS thread that waits for part of what the work gives (a piece it makes on the way), not for its end: on
    // a machine whose workers are all taken it goes on nonetheless.
    void runIfUntaken()
    {
        if (state_) state_->runHereIfUntaken();
    }

private:
    using State = std::conditional_t<std::is_void_v<T>, detail::WorkState, detail::ResultState<T>>;
    explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}
    void release()
    {
        if (!state_) return;
        state_->cancel();
        state_->waitBlocking();
        state_.reset();
    }

    std::shared_ptr<State> state_;

    friend class WorkerPool;
    template <class U>
    friend U await(Task<U>& task);
};

class WorkerPool {
public:
    // The pool, of up to one OS thread per hardware thread, each started when queued work finds every thread
    // busy, and ending once it has waited kIdleEnd for work: a thread that waits is not free, as the system
    // counts a thread new or lately at work as taking its core for a while (a few tens of milliseconds) in the
    // program's share of the cores, which the threads at work then lose on a busy machine.
    static WorkerPool& instance();
    static constexpr std::chrono::milliseconds kIdleEnd{20};
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The most threads it runs at once.
    int size() const { return int(capacity_); }

    // Runs fn() on a worker; the Task gives its result.
    template <class F>
    auto submit(F&& fn) -> Task<std::invoke_result_t<std::decay_t<F>&>>
    {
        using R = std::invoke_result_t<std::decay_t<F>&>;
        auto state = std::make_shared<detail::ResultState<R>>();
        state->fn = std::forward<F>(fn);
        enqueue(state);
        return Task<R>(std::shared_ptr<typename Task<R>::State>(std::move(state)));
    }

    // Runs fn(i) for every i in [0, count), spread over the workers. The first exception stops the indices not
    // yet begun and is rethrown by await.
    Task<void> parallelFor(std::size_t count, std::function<void(std::size_t)> fn);

    // Starts every thread the pool may run and keeps them, idle or not, until as many releaseThreads(): for
    // a time when a thread cannot start without a long wait (one that starts while a shared library loads
    // waits for the load to end).
    void holdThreads();
    void releaseThreads();

    // For the end of a large work (a project closed, an import or an export done): what every heap freed goes
    // back to the system (fw::giveBackFreeHeapPages), and the free tops of the workers' heaps as well, each
    // thread of the pool cutting its own once as soon as it is not at work (threads that left have handed their
    // heaps to the ones started for it). Waits a few milliseconds for the cuts, never longer: on a busy machine a
    // thread may wait long for its core, and cuts then. From any thread but a worker.
    void giveBackHeaps();
    // Whether threads of the last giveBackHeaps have not cut their heaps yet.
    bool heapCutsPending();

private:
    WorkerPool();
    void enqueue(std::shared_ptr<detail::WorkState> work, std::size_t copies = 1);
    // What is queued for `work` goes: its waiter took all of it.
    void forget(const detail::WorkState* work);
    friend class detail::WorkState;
    friend void detail::awaitState(detail::WorkState& s);
    // `round`: the cuts of giveBackHeaps the thread has no part in (those before it started).
    void workerLoop(unsigned round);
    // With the lock held: threads started until `free_` reaches `wanted`, as far as the pool goes.
    void startThreads(std::size_t wanted);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<detail::WorkState>> queue_;  // each entry a worker's call to its runUntaken
    std::vector<std::thread> workers_;
    std::vector<std::thread> ended_;  // threads that left, joined by the next start or the pool's end
    std::size_t capacity_ = 1;
    std::size_t free_ = 0;  // threads not running a job: waiting, or started and not yet waiting
    int holds_ = 0;         // while above 0, idle threads stay
    unsigned cutRound_ = 0;      // giveBackHeaps' calls: each thread cuts its heap's top once for the last one
    std::size_t cutsLeft_ = 0;   // threads that have not cut theirs for it yet
    std::condition_variable cutsDone_;
    bool stopping_ = false;
};

// Waits for the work (see above) and gives its result, or rethrows its exception. The task is spent afterwards.
template <class T>
T await(Task<T>& task)
{
    if (!task.state_) throw std::invalid_argument("fw::await of an empty task");
    detail::awaitState(*task.state_);
    auto state = std::move(task.state_);
    if (state->error) std::rethrow_exception(state->error);
    if constexpr (!std::is_void_v<T>) return std::move(*state->result);
}

template <class T>
T await(Task<T>&& task)
{
    return await(task);
}

// A mark that any OS thread raises when something the GUI thread waits for has happened (work of a thread of its
// own, not the pool's): a cooperative thread waiting for it with awaitRaised resumes at once, where a sleep
// would end at its own time. The waiter lowers it before it looks again at what it waits for, so that a raise
// in between is not lost.
class Flag {
public:
    void raise();
    void lower() { raised_.store(false, std::memory_order_relaxed); }
    bool raised() const { return raised_.load(std::memory_order_acquire); }

private:
    friend bool awaitRaised(const Flag& flag, std::chrono::milliseconds atMost);
    std::atomic<bool> raised_{false};
};

// Inside a thread: gives way until `flag` is raised or `atMost` has passed. Elsewhere: blocks as long. True when
// it was raised.
bool awaitRaised(const Flag& flag, std::chrono::milliseconds atMost);

}  // namespace fw
