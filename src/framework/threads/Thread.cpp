/*
 * Turns the calls on a Thread into changes of its current FiberTask, which the scheduler acts on.
 * Run() creates the task and queues it; Kill, Suspend and Sleep then ask canSwitch() whether the
 * thread is calling for itself. If so, they throw or park on the spot; if not, they mostly set the
 * state that the scheduler reads at its next turn. Each holds its own reference to the task,
 * because task_ can be reset before the call returns.
 */
#include "framework/threads/Thread.h"

#include "framework/threads/Scheduler.h"

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <atomic>

namespace fw {

using detail::Clock;
using detail::FiberTask;
using detail::Scheduler;

namespace {

// Ids start at 1, which leaves 0 for the default handler to print when the Thread object is gone.
std::atomic<int> g_nextThreadId{1};

#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kDefaultStack = 4u << 20;  // instrumented frames are several times larger
#else
constexpr std::size_t kDefaultStack = 1u << 20;
#endif
constexpr std::size_t kMinStack = 64u << 10;

}  // namespace

std::function<void(Thread*, const QString&)> Thread::UnhandledException = [](Thread* thread, const QString& message) {
    qWarning("fw::Thread %d ended by an exception: %s", thread ? thread->ThreadID() : 0, qUtf8Printable(message));
};

Thread::Thread() : id_(g_nextThreadId.fetch_add(1)) {}

Thread::~Thread()
{
    detail::forgetWorkThread(this);
    std::shared_ptr<FiberTask> t = task_;
    if (!t) return;
    // Keeps finish() from calling Run() on an object being destroyed.
    t->restart = false;
    if (t->active) {
        // Its stack is below us (it destroys its own object, or an event loop it opened does): it cannot be
        // unwound from here, so it stops at its next yield point, with no owner.
        t->killRequested = true;
        t->owner = nullptr;
        task_.reset();
        return;
    }
    Kill();
    // A parked run unwound by Kill() has already cleared task_ through finish(). A task still
    // there loses its owner, so that nothing reaches back into this object.
    if (task_) {
        task_->owner = nullptr;
        task_.reset();
    }
}

bool Thread::Run()
{
    if (task_) {
        if (task_->killRequested && !task_->finished) {
            // finish() reads this once the killed run has unwound, and calls Run() again.
            task_->restart = true;
            return true;
        }
        return false;
    }
    if (!Event_Run) return true;  // nothing to run: started and ended at once
    auto t = std::make_shared<FiberTask>();
    t->owner = this;
    t->body = Event_Run;
    // A StackSize of 1000 is raised to 65536 bytes; 0 or a negative value gives the default.
    t->stackSize = StackSize > 0 ? std::max<std::size_t>(std::size_t(StackSize), kMinStack) : kDefaultStack;
    task_ = t;
    Scheduler& s = Scheduler::instance();
    s.add(t);
    s.arm();
    return true;
}

void Thread::Kill()
{
    std::shared_ptr<FiberTask> t = task_;
    if (!t || t->finished) return;
    t->restart = false;
    Scheduler& s = Scheduler::instance();
    // No fiber exists yet, so there is no stack to unwind and the task is simply dropped.
    if (!t->started) {
        s.remove(t.get());
        t->finished = true;
        t->state = NotRunning;
        t->owner = nullptr;
        task_.reset();
        return;
    }
    t->killRequested = true;
    if (s.canSwitch(t.get())) s.throwKill();  // the thread kills itself
    // Returns once the fiber has thrown from its yield point and run its destructors.
    if (!t->active) s.resume(t);              // parked: unwind it now
    // Otherwise it is under a nested loop or an EventScope: it stops at its next yield point.
}

void Thread::Suspend()
{
    std::shared_ptr<FiberTask> t = task_;
    if (!t || t->finished) return;
    Scheduler& s = Scheduler::instance();
    if (s.canSwitch(t.get())) {
        // Tested before parking, as giveWay() looks at the flag only after it is resumed, and a
        // suspended task is not resumed by the timer.
        if (t->killRequested) s.throwKill();
        t->state = Suspended;
        s.giveWay(t.get());
        return;
    }
    t->state = Suspended;
}

void Thread::Resume()
{
    std::shared_ptr<FiberTask> t = task_;
    if (!t || t->finished) return;
    // A Waiting thread is left alone, so Resume() cannot cut an await short.
    if (t->state == Suspended || t->state == Sleeping) {
        t->state = Running;
        Scheduler::instance().arm();
    }
}

void Thread::Sleep(int ms)
{
    std::shared_ptr<FiberTask> t = task_;
    if (!t || t->finished) return;
    Scheduler& s = Scheduler::instance();
    const bool self = s.canSwitch(t.get());
    if (self && t->killRequested) s.throwKill();
    // With ms at 0 or below the state stays as it is, so a running thread that calls this is ready
    // again for the next tick.
    if (ms > 0) {
        t->state = Sleeping;
        t->wakeAt = Clock::now() + std::chrono::milliseconds(ms);
    }
    if (self)
        s.giveWay(t.get());
    else
        s.arm();
}

int Thread::State() const
{
    return task_ ? task_->state : NotRunning;
}

Thread* Thread::Current()
{
    FiberTask* f = detail::g_running;
    if (!f || !Scheduler::instance().isThreadCode(f)) return nullptr;
    // Null as well when the body outlives its destroyed Thread.
    return f->owner;
}

void loopYield()
{
    FiberTask* f = detail::g_running;
    if (!f) return;
    // The cheap tests come first, as this sits in tight loops. A killed thread does not wait for
    // its slice to run out.
    if (!f->killRequested && Clock::now() < f->sliceEnd) return;
    Scheduler& s = Scheduler::instance();
    if (!s.canSwitch(f)) return;
    if (f->killRequested) s.throwKill();
    s.giveWay(f);
}

bool onMainThread()
{
    const QCoreApplication* a = QCoreApplication::instance();
    return !a || QThread::currentThread() == a->thread();
}

EventScope::EventScope()
{
    // A count, not a flag: with two scopes nested, closing the inner one leaves 1, and yielding
    // stays off.
    ++detail::g_noYield;
}

EventScope::~EventScope()
{
    --detail::g_noYield;
}

}  // namespace fw
