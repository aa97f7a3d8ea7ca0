// Work handed from cooperative threads to the pool of OS threads.

#include "framework/core/Heap.h"
#include "framework/threads/Thread.h"
#include "framework/threads/Timer.h"
#include "framework/threads/WorkerPool.h"
#include "support/OuvriersTenus.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <numeric>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

TEST(WorkerPool, AwaitInsideAThreadLetsTimersFireMeanwhile)
{
    // The task only finishes once the timer has ticked and the watcher has seen the awaiting thread wait: both
    // can happen only while the await gives the loop away.
    constexpr int kTicks = 5;
    std::atomic<int> ticks{0};
    std::atomic<bool> seen{false};
    fw::Timer timer;
    timer.Period = 10;
    timer.Action = [&] { ++ticks; };
    timer.Mode = 2;

    int result = 0;
    int ticksWhileWaiting = -1;
    int stateWhileWaiting = -1;
    bool done = false;
    fw::Thread watcher;
    fw::Thread t;
    t.Event_Run = [&] {
        const int before = ticks;
        std::atomic<bool> taken{false};
        bool awaiting = false;
        auto task = fw::WorkerPool::instance().submit([&ticks, &seen, &taken, before] {
            taken = true;
            const auto bound = std::chrono::steady_clock::now() + 60s;
            while (!(seen && ticks - before >= kTicks)) {
                if (std::chrono::steady_clock::now() > bound) return -1;
                std::this_thread::sleep_for(1ms);
            }
            return 42;
        });
        watcher.Event_Run = [&] {
            // Looked at once the thread is inside the await (a pool slow to take the job keeps it sleeping before).
            while (ticks - before < 1 || !awaiting) watcher.Sleep(5);
            stateWhileWaiting = t.State();
            seen = true;
        };
        watcher.Run();
        // Taken by a worker first: a job left untaken for a while is done by its waiter, and this one needs the loop.
        while (!taken) t.Sleep(1);
        awaiting = true;
        result = fw::await(task);
        ticksWhileWaiting = ticks - before;
        EXPECT_FALSE(task.valid());
        done = true;
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return done; }, 90s));
    EXPECT_EQ(result, 42);
    EXPECT_GE(ticksWhileWaiting, kTicks);
    EXPECT_EQ(stateWhileWaiting, fw::Thread::Waiting);
}

// A flag raised by an OS thread of its own resumes the thread waiting for it at once, long before its bound;
// one never raised ends the wait at the bound, inside a thread or outside one.
TEST(WorkerPool, AFlagRaisedFromAnotherThreadEndsTheWaitAtOnce)
{
    fw::Flag flag;
    bool raised = false, done = false;
    std::chrono::steady_clock::duration waited{};
    std::thread raiser;
    fw::Thread t;
    t.Event_Run = [&] {
        const auto from = std::chrono::steady_clock::now();
        raiser = std::thread([&flag] { flag.raise(); });
        raised = fw::awaitRaised(flag, 60s);
        waited = std::chrono::steady_clock::now() - from;
        done = true;
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return done; }, 90s));
    raiser.join();
    EXPECT_TRUE(raised);
    EXPECT_LT(waited, 30s);

    flag.lower();
    done = false;
    t.Event_Run = [&] {
        raised = fw::awaitRaised(flag, 20ms);
        done = true;
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return done; }, 90s));
    EXPECT_FALSE(raised);
    const auto from = std::chrono::steady_clock::now();
    EXPECT_FALSE(fw::awaitRaised(flag, 20ms));
    EXPECT_GE(std::chrono::steady_clock::now() - from, 20ms);
}

TEST(WorkerPool, ParallelForVisitsEveryIndexOnce)
{
    for (std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(10007)}) {
        std::vector<std::atomic<int>> hits(count);
        std::vector<double> out(count, -1);
        bool done = false;
        fw::Thread t;
        t.Event_Run = [&] {
            fw::await(fw::WorkerPool::instance().parallelFor(count, [&](std::size_t i) {
                hits[i].fetch_add(1);
                out[i] = double(i) * i;
            }));
            done = true;
        };
        t.Run();
        ASSERT_TRUE(orvtest::runUntil([&] { return done; }, 3s)) << count;
        for (std::size_t i = 0; i < count; ++i) {
            ASSERT_EQ(hits[i].load(), 1) << "index " << i << " of " << count;
            ASSERT_EQ(out[i], double(i) * i);
        }
    }
}

TEST(WorkerPool, AwaitOnTheMainContextBlocksAndGivesTheResult)
{
    std::vector<int> data(5000);
    std::iota(data.begin(), data.end(), 1);
    auto& pool = fw::WorkerPool::instance();
    const long long sum = fw::await(pool.submit([copy = data] { return std::accumulate(copy.begin(), copy.end(), 0LL); }));
    EXPECT_EQ(sum, 5000LL * 5001 / 2);

    std::vector<int> squares(data.size());
    fw::await(pool.parallelFor(data.size(), [&](std::size_t i) { squares[i] = data[i] * data[i]; }));
    EXPECT_EQ(squares[4999], 5000 * 5000);
    EXPECT_GE(pool.size(), 1);
}

// With every worker held at another job, as woken workers wait for a core on a busy machine, each wait still ends,
// its work done by the waiter alone (on the main context, on a cooperative thread, or nested in work the waiter
// took), and the waiter runs its own work only: a job queued before it, which would hold it, is left alone.
TEST(WorkerPool, WithEveryWorkerHeldEachWaitEndsOnItsOwnWorkDoneByTheWaiter)
{
    fw::WorkerPool& pool = fw::WorkerPool::instance();
    orvtest::OuvriersTenus tenus;
    ASSERT_TRUE(tenus.tousTenus());
    std::atomic<bool> autreLibre{false}, autreFait{false};
    auto autre = pool.submit([&] {
        const auto borne = std::chrono::steady_clock::now() + 60s;
        while (!autreLibre && std::chrono::steady_clock::now() < borne) std::this_thread::sleep_for(1ms);
        autreFait = true;
    });

    std::mutex lock;
    std::set<std::thread::id> ou;  // where the work ran
    const auto noter = [&] {
        std::lock_guard l(lock);
        ou.insert(std::this_thread::get_id());
    };
    const auto somme = [&](std::size_t n) {
        std::vector<std::atomic<int>> vus(n);
        fw::await(pool.parallelFor(n, [&](std::size_t i) {
            noter();
            vus[i].fetch_add(1);
        }));
        long long s = 0;
        for (std::size_t i = 0; i < n; ++i) s += vus[i] * (long long)(i + 1);
        return s;
    };
    const auto job = [&] {
        return fw::await(pool.submit([&] {
            noter();
            return 7;
        }));
    };
    const auto imbrique = [&] { return fw::await(pool.submit([&] { return somme(500); })); };
    struct Cas {
        const char* nom;
        bool dansUnFil;
        std::function<long long()> attendre;
        long long attendu;
    };
    const Cas cas[] = {
        {"a job, main context", false, job, 7},
        {"a parallelFor, main context", false, [&] { return somme(10007); }, 10007LL * 10008 / 2},
        {"a job, in a thread", true, job, 7},
        {"a parallelFor, in a thread", true, [&] { return somme(10007); }, 10007LL * 10008 / 2},
        {"a job awaiting its own parallelFor, in a thread", true, imbrique, 500LL * 501 / 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ou.clear();
        long long r = -1;
        if (c.dansUnFil) {
            bool fini = false;
            fw::Thread t;
            t.Event_Run = [&] {
                r = c.attendre();
                fini = true;
            };
            t.Run();
            ASSERT_TRUE(orvtest::runUntil([&] { return fini; }, 30s));
        } else {
            r = c.attendre();
        }
        EXPECT_EQ(r, c.attendu);
        EXPECT_EQ(ou, std::set<std::thread::id>{std::this_thread::get_id()});
        EXPECT_TRUE(tenus.tousTenus()) << "the wait lasted until a held worker let go";
        EXPECT_FALSE(autreFait) << "the waiter ran a job that was not its own";
    }
    autreLibre = true;
    fw::await(autre);
}

// The process's threads, as the system lists them.
static int threadsOfTheProcess()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

TEST(WorkerPool, ThreadsStartAsTheWorkNeedsThemAndJobsThatMeetRunAtOnce)
{
    const int atFirst = threadsOfTheProcess();
    auto& pool = fw::WorkerPool::instance();
    // Jobs that each wait for all the others: they end only if every one has a thread at the same time.
    const int k = std::min(4, pool.size());
    const auto meet = [&] {
        std::atomic<int> arrived{0};
        fw::await(pool.parallelFor(std::size_t(k), [&](std::size_t) {
            arrived.fetch_add(1);
            const auto bound = std::chrono::steady_clock::now() + 60s;
            while (arrived.load() < k && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
        }));
        return arrived.load();
    };
    EXPECT_EQ(meet(), k);
    EXPECT_LE(threadsOfTheProcess() - atFirst, k) << "threads started beyond the jobs";

    // Work handed over one job at a time finds a thread free: none is started for it but the first, when every
    // thread of the meeting has already ended idle (a busy machine may let more than their idle time pass here).
    const int before = std::max(threadsOfTheProcess(), atFirst + 1);
    ASSERT_GT(before, 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(fw::await(pool.submit([i] { return i * 2; })), i * 2);
    EXPECT_LE(threadsOfTheProcess(), before);

    // Threads left without work end, and the pool starts others when work comes again.
    EXPECT_TRUE(orvtest::runUntil([&] { return threadsOfTheProcess() <= atFirst; }, 30s)) << "idle threads stay";
    EXPECT_EQ(meet(), k);
}

TEST(WorkerPool, HeldThreadsAreAllStartedAndStayIdleUntilReleased)
{
    auto& pool = fw::WorkerPool::instance();
    const int before = threadsOfTheProcess();
    pool.holdThreads();
    const int held = threadsOfTheProcess();
    EXPECT_GE(held - before, 0);
    EXPECT_GE(held, pool.size()) << "every thread the pool may run started";
    // Nothing to wait for here: an idle thread that ended would show within a few of its idle times.
    std::this_thread::sleep_for(fw::WorkerPool::kIdleEnd * 5);
    EXPECT_EQ(threadsOfTheProcess(), held) << "held threads ended";
    EXPECT_EQ(fw::await(pool.submit([] { return 3; })), 3);
    EXPECT_LE(threadsOfTheProcess(), held) << "no thread started beyond those held";
    pool.releaseThreads();
    EXPECT_TRUE(orvtest::runUntil([&] { return threadsOfTheProcess() < held; }, 30s)) << "threads stay once released";
}

TEST(WorkerPool, ExceptionsOfTheWorkAreRethrownByAwait)
{
    auto& pool = fw::WorkerPool::instance();
    EXPECT_THROW(fw::await(pool.submit([]() -> int { throw std::runtime_error("bad tile"); })), std::runtime_error);

    std::atomic<int> ran{0};
    bool caught = false;
    bool done = false;
    fw::Thread t;
    t.Event_Run = [&] {
        try {
            fw::await(pool.parallelFor(1000, [&](std::size_t i) {
                ran.fetch_add(1);
                if (i == 3) throw std::invalid_argument("index 3");
            }));
        } catch (const std::invalid_argument& e) {
            caught = std::string(e.what()) == "index 3";
        }
        done = true;
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return done; }, 3s));
    EXPECT_TRUE(caught);
    EXPECT_GE(ran.load(), 1);
}

TEST(WorkerPool, KillingAnAwaitingThreadWaitsForWorkThatUsesItsStack)
{
    std::atomic<bool> workFinished{false};
    std::atomic<bool> started{false};
    bool unwound = false;
    fw::Thread t;
    t.Event_Run = [&] {
        std::vector<int> out(1000, 0);  // the work writes here: it must end before this goes away
        struct Flag {
            bool& f;
            ~Flag() { f = true; }
        } flag{unwound};
        auto task = fw::WorkerPool::instance().submit([&] {
            started = true;
            std::this_thread::sleep_for(80ms);
            for (int& v : out) v = 1;
            workFinished = true;
        });
        while (!started) t.Sleep(1);  // on a worker, not left for this thread to do
        fw::await(task);
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return started.load() && t.State() == fw::Thread::Waiting; }, 2s));
    t.Kill();
    EXPECT_TRUE(unwound);
    EXPECT_TRUE(workFinished.load());
    EXPECT_EQ(t.State(), fw::Thread::NotRunning);
}

TEST(WorkerPool, ADroppedTaskNeverRunsAfterItsHandleIsGone)
{
    auto& pool = fw::WorkerPool::instance();
    // Fill every worker so the next job stays queued.
    std::atomic<bool> release{false};
    std::vector<fw::Task<void>> blockers;
    for (int i = 0; i < pool.size(); ++i)
        blockers.push_back(pool.submit([&] {
            while (!release) std::this_thread::sleep_for(1ms);
        }));
    std::atomic<bool> ran{false};
    {
        auto dropped = pool.submit([&] { ran = true; });
    }  // cancelled while queued (or, if a worker got to it first, waited for)
    const bool ranBeforeRelease = ran.load();
    release = true;
    blockers.clear();
    // Then every worker takes one job at the same time: none of them still holds the dropped one.
    std::atomic<int> started{0};
    std::vector<fw::Task<void>> together;
    for (int i = 0; i < pool.size(); ++i)
        together.push_back(pool.submit([&] {
            ++started;
            const auto bound = std::chrono::steady_clock::now() + 30s;
            while (started < pool.size() && std::chrono::steady_clock::now() < bound)
                std::this_thread::sleep_for(1ms);
        }));
    ASSERT_TRUE(orvtest::runUntil(
        [&] { return std::all_of(together.begin(), together.end(), [](const auto& t) { return t.ready(); }); }, 40s));
    EXPECT_EQ(started.load(), pool.size());
    EXPECT_EQ(ran.load(), ranBeforeRelease);
}

// Four workers at once each take 12 MB in blocks of 128 KB, write them and free them, as the pages of a score are
// read on the workers; the blocks merge into the tops of their heaps, which the allocator keeps up to its 16 MB
// step, past malloc_trim and past the workers' ends. giveBackHeaps gives them back: the workers idle by then, or
// still at work when it is called (it does not wait for them, and each cuts its heap once its job is over). On
// a busy machine a worker may get its core only after the call has returned, and cuts then.
TEST(WorkerPool, GiveBackHeapsReturnsTheFreeTopsOfTheWorkersHeaps)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the C library's own allocator only";
#endif
    fw::growHeapsInLargeSteps();
    ASSERT_TRUE(fw::heapsGrowInLargeSteps());
    fw::WorkerPool& pool = fw::WorkerPool::instance();
    if (pool.size() < 4) GTEST_SKIP() << "four workers at once";
    for (const bool aLOeuvre : {false, true}) {
        SCOPED_TRACE(aLOeuvre ? "the workers at work during the call" : "the workers idle");
        const double avant = orvtest::resident();
        std::mutex lock;
        std::condition_variable tous;
        int arrives = 0, libres = 0;
        bool rendre = false;
        std::vector<fw::Task<void>> travaux;
        for (int w = 0; w < 4; ++w)
            travaux.push_back(pool.submit([&] {
                // Nothing taken above the blocks once they are: they end in the top of the heap.
                std::vector<void*> blocs;
                blocs.reserve(96);
                std::unique_lock l(lock);
                ++arrives;
                tous.notify_all();
                tous.wait(l, [&] { return arrives == 4; });
                l.unlock();
                for (int i = 0; i < 96; ++i) {
                    void* b = std::malloc(128 * 1024);
                    std::memset(b, 1, 128 * 1024);
                    blocs.push_back(b);
                }
                for (auto it = blocs.rbegin(); it != blocs.rend(); ++it) {
                    asm volatile("" : : "r"(*it) : "memory");
                    std::free(*it);
                }
                l.lock();
                ++libres;
                tous.notify_all();
                tous.wait(l, [&] { return rendre; });
            }));
        {
            std::unique_lock l(lock);
            tous.wait(l, [&] { return libres == 4; });
        }
        bool fini = false;
        const auto finir = [&] {
            if (std::exchange(fini, true)) return;
            {
                const std::lock_guard l(lock);
                rendre = true;
            }
            tous.notify_all();
            for (auto& t : travaux) fw::await(t);
        };
        // The workers let go whatever this test meets.
        const struct Fin {
            std::function<void()> f;
            ~Fin() { f(); }
        } fin{finir};
        if (!aLOeuvre) finir();
        fw::giveBackFreeHeapPages();
        const double gardes = orvtest::resident() - avant;
        ASSERT_GT(gardes, 30.0) << "MB the tops of the heaps keep past malloc_trim";
        pool.giveBackHeaps();
        if (aLOeuvre) finir();
        EXPECT_TRUE(orvtest::runUntil([&] { return !pool.heapCutsPending(); }, 60s)) << "threads never cut their heaps";
        EXPECT_LT(orvtest::resident() - avant, 8.0) << "MB left of the " << gardes << " the tops kept";
    }
}
