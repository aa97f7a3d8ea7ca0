#pragma once
// Internal: the fibers behind fw::Thread and the scheduler that resumes them from the Qt event loop. Everything
// here runs on the GUI thread, except Scheduler::wakeFromAnyThread.

#include "framework/threads/Thread.h"

#include <boost/context/fiber.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QTimer;

namespace fw::detail {

using Clock = std::chrono::steady_clock;

// The exception state of the C++ runtime (caught-exception stack, uncaught count) of one stack. It is per OS
// thread, so each fiber keeps its own and the scheduler swaps it at every switch; otherwise a fiber that gives
// way inside a catch block would pop another fiber's exception.
struct EhState {
    void* caught = nullptr;
    unsigned int uncaught = 0;
};

// One run of a Thread.
struct FiberTask {
    Thread* owner = nullptr;  // null once the Thread object is gone
    std::function<void()> body;
    std::size_t stackSize = 0;

    boost::context::fiber ctx;   // the parked fiber
    boost::context::fiber sink;  // whoever resumed it, while it runs

    int state = Thread::Running;
    bool started = false;        // its fiber exists
    bool active = false;         // on the stack of running contexts: never resumed from elsewhere
    bool finished = false;
    bool killRequested = false;  // sticky: every yield point throws once it is set
    bool restart = false;        // Run() came while a kill was pending
    bool ending = false;         // reporting an escaped exception

    Clock::time_point sliceEnd{};
    Clock::time_point wakeAt{};
    const std::atomic<bool>* waitDone = nullptr;  // Waiting: resumed once it is true
    bool waitTimed = false;                        // Waiting: resumed at wakeAt too

    double pass = 0;  // turns taken, weighted by priority (smallest goes next)
    int loopLevel = 0;     // event-loop depth when last resumed: deeper means a nested loop of ours
    int noYield = 0;       // EventScope depth, while parked
    EhState eh;

    // Stack bounds and fake stacks for AddressSanitizer builds.
    const void* stackBottom = nullptr;
    std::size_t stackBytes = 0;
    void* fakeStack = nullptr;
    const void* resumerBottom = nullptr;
    std::size_t resumerBytes = 0;
};

// A Thread object going away: the work threads' list forgets it (ThreadWork.cpp).
void forgetWorkThread(const Thread* t);

// The innermost running fiber of this OS thread (null on the main context, and on every thread but the one the
// fibers run on, which is not theirs), for loopYield's fast path.
extern thread_local FiberTask* g_running;
// Depth of EventScopes on the running stack.
extern int g_noYield;

class Scheduler {
public:
    static Scheduler& instance();

    // Time slice before loopYield gives way.
    static constexpr std::chrono::milliseconds kSlice{5};

    FiberTask* running() const { return g_running; }
    // f is running its own body code: not inside a nested loop or EventScope it opened.
    bool isThreadCode(const FiberTask* f) const;
    // f may switch away here.
    bool canSwitch(const FiberTask* f) const;

    void add(const std::shared_ptr<FiberTask>& f);
    void remove(const FiberTask* f);
    // Runs f until it gives way or ends.
    void resume(std::shared_ptr<FiberTask> f);
    // From inside f: parks it (its state says how long) and returns when resumed; throws if it was killed.
    void giveWay(FiberTask* f);
    // From inside f: throws the kill unwind.
    [[noreturn]] void throwKill();

    // Sets the wake-up timer for what is runnable. Deferred while a fiber runs.
    void arm();
    // Safe from any thread: some work finished, look at waiting fibers again.
    void wakeFromAnyThread();

    std::shared_ptr<FiberTask> find(const FiberTask* f) const;
    // Some thread that `which` names was started and has yet to take its first turn.
    bool startsPending(const std::function<bool(const Thread*)>& which) const;

private:
    Scheduler() = default;
    void tick();
    void ensureDriver();
    void finish(const std::shared_ptr<FiberTask>& f);
    void createFiber(const std::shared_ptr<FiberTask>& f);
    void switchOut(FiberTask* f);
    static void shutdown();

    std::vector<std::shared_ptr<FiberTask>> tasks_;
    QObject* driver_ = nullptr;
    QTimer* timer_ = nullptr;
    double vtime_ = 0;
    std::atomic<bool> wakePosted_{false};
    bool shutDown_ = false;
};

}  // namespace fw::detail
