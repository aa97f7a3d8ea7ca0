/*
 * Runs each task's body on a fiber with a guarded stack, one slice at a time, driven by a
 * single-shot Qt timer. arm() scans the task list and sets the timer, tick() picks the runnable
 * task with the smallest pass, and resume() switches into it until the fiber parks in giveWay() or
 * its body ends. g_running, g_noYield and the C++ exception state belong to whichever stack is
 * running, so resume() swaps them around every switch. A kill is only a flag until the fiber is
 * back on its own stack, where it throws.
 */
#include "framework/threads/Scheduler.h"

#include "framework/core/Exceptions.h"

#include <boost/context/protected_fixedsize_stack.hpp>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <cxxabi.h>

#include <algorithm>
#include <exception>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#define ORV_FIBER_ASAN 1
#endif

namespace fw::detail {

thread_local FiberTask* g_running = nullptr;
int g_noYield = 0;

namespace {

// Thrown at a yield point of a killed thread; caught at the fiber's entry. Not a std::exception, so bodies that
// catch std::exception let it through.
struct KillUnwind {};

// Guards Scheduler::driver_ against workers posting a wake-up while the GUI thread deletes it.
std::mutex g_driverMutex;

#if defined(__GLIBCXX__) && !defined(__ARM_EABI_UNWINDER__)
// Layout of libsupc++'s __cxa_eh_globals on this platform.
struct EhGlobalsMirror {
    void* caughtExceptions;
    unsigned int uncaughtExceptions;
};

EhState saveEh()
{
    auto* g = reinterpret_cast<EhGlobalsMirror*>(abi::__cxa_get_globals());
    return {g->caughtExceptions, g->uncaughtExceptions};
}

// Writes straight into the runtime's per-thread record, so the mirror's field order and types must
// match it exactly.
void loadEh(const EhState& s)
{
    auto* g = reinterpret_cast<EhGlobalsMirror*>(abi::__cxa_get_globals());
    g->caughtExceptions = s.caught;
    g->uncaughtExceptions = s.uncaught;
}
#else
EhState saveEh() { return {}; }
void loadEh(const EhState&) {}
#endif

// AddressSanitizer must be told about every stack switch.
inline void asanStart(void** fakeSave, const void* bottom, std::size_t size)
{
#ifdef ORV_FIBER_ASAN
    __sanitizer_start_switch_fiber(fakeSave, bottom, size);
#else
    (void)fakeSave, (void)bottom, (void)size;
#endif
}

inline void asanFinish(void* fake, const void** bottomOld, std::size_t* sizeOld)
{
#ifdef ORV_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fake, bottomOld, sizeOld);
#else
    (void)fake, (void)bottomOld, (void)sizeOld;
#endif
}

int currentLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

// A guarded stack that tells its task where it lies.
struct RecordingStack {
    boost::context::protected_fixedsize_stack inner;
    FiberTask* task;

    boost::context::stack_context allocate()
    {
        boost::context::stack_context sc = inner.allocate();
#ifdef ORV_FIBER_ASAN
        // A mapping reused from an earlier fiber can keep that fiber's frame poison (it may have been
        // dropped mid-call); the new stack starts clean.
        __asan_unpoison_memory_region(static_cast<char*>(sc.sp) - sc.size, sc.size);
#endif
        // sp is the high end, as the stack grows down: with sp at 0x30000 and a size of 0x10000,
        // the bottom is 0x20000. The fiber's constructor calls this, so the bounds are known
        // before the first switch needs them.
        task->stackBottom = static_cast<const char*>(sc.sp) - sc.size;
        task->stackBytes = sc.size;
        return sc;
    }
    void deallocate(boost::context::stack_context& sc) noexcept
    {
#ifdef ORV_FIBER_ASAN
        // Unmapped with its poison cleared: the next mapping of these pages (a font file, another stack) is
        // nobody's stack frame.
        __asan_unpoison_memory_region(static_cast<char*>(sc.sp) - sc.size, sc.size);
#endif
        inner.deallocate(sc);
    }
};

// With `ending` set, canSwitch() refuses, so a handler that reaches a yield point cannot park the
// fiber halfway through its report. What the handler throws is dropped here, since it must not
// leave the fiber's entry function.
void report(FiberTask* f, const QString& message)
{
    f->ending = true;
    try {
        if (Thread::UnhandledException) Thread::UnhandledException(f->owner, message);
    } catch (...) {
    }
}

boost::context::fiber fiberEntry(FiberTask* f, boost::context::fiber&& sink)
{
    f->sink = std::move(sink);
    asanFinish(nullptr, &f->resumerBottom, &f->resumerBytes);
    try {
        if (!f->killRequested) f->body();
    } catch (const KillUnwind&) {
    } catch (const boost::context::detail::forced_unwind&) {
        // Boost throws this to unwind a fiber destroyed while parked, and needs it back at its own
        // entry code.
        throw;
    } catch (const RuntimeException& e) {
        report(f, e.Message());
    } catch (const std::exception& e) {
        report(f, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report(f, QStringLiteral("unknown exception"));
    }
    // A null save slot tells the sanitizer that this stack is left for good.
    asanStart(nullptr, f->resumerBottom, f->resumerBytes);
    // Returning the resumer's context ends the fiber; resume() then receives an empty ctx, its
    // sign that the body is over.
    return std::move(f->sink);
}

}  // namespace

Scheduler& Scheduler::instance()
{
    // Never destroyed: fibers may still be parked when static destructors run.
    static Scheduler* s = new Scheduler;
    return *s;
}

// The loop level tells body code from handlers: a fiber resumed at level 1 that opens a dialog has
// its handlers run at level 2, where this is false.
bool Scheduler::isThreadCode(const FiberTask* f) const
{
    return f && f == g_running && g_noYield == 0 && currentLoopLevel() == f->loopLevel;
}

// Also refuses during an unwind: a destructor that reaches a yield point must neither park nor
// throw a second exception.
bool Scheduler::canSwitch(const FiberTask* f) const
{
    return isThreadCode(f) && !f->ending && std::uncaught_exceptions() == 0;
}

void Scheduler::add(const std::shared_ptr<FiberTask>& f)
{
    // A newcomer starts level with the current turn count. Starting from 0, it would take every
    // turn until it caught up with the others.
    f->pass = vtime_;
    tasks_.push_back(f);
}

void Scheduler::remove(const FiberTask* f)
{
    std::erase_if(tasks_, [f](const std::shared_ptr<FiberTask>& t) { return t.get() == f; });
}

std::shared_ptr<FiberTask> Scheduler::find(const FiberTask* f) const
{
    for (const auto& t : tasks_)
        if (t.get() == f) return t;
    return nullptr;
}

bool Scheduler::startsPending(const std::function<bool(const Thread*)>& which) const
{
    for (const auto& t : tasks_)
        if (!t->started && !t->finished && t->owner && which(t->owner)) return true;
    return false;
}

// The fiber captures a raw pointer because the task owns the fiber through ctx, and a shared one
// would keep both alive forever. Only the stack is allocated here; the body starts at the first
// switch.
void Scheduler::createFiber(const std::shared_ptr<FiberTask>& f)
{
    FiberTask* raw = f.get();
    f->ctx = boost::context::fiber(std::allocator_arg,
                                   RecordingStack{boost::context::protected_fixedsize_stack(f->stackSize), raw},
                                   [raw](boost::context::fiber&& sink) { return fiberEntry(raw, std::move(sink)); });
    f->started = true;
}

// Takes the task by value, so it outlives its removal from the list and its owner's reset. Calls
// can nest, as when one thread kills another that is parked: `prev` then puts the outer fiber back
// as the running one.
void Scheduler::resume(std::shared_ptr<FiberTask> f)
{
    if (!f || f->active || f->finished) return;
    if (!f->started) createFiber(f);

    FiberTask* prev = g_running;
    const EhState mine = saveEh();
    loadEh(f->eh);
    const int myNoYield = g_noYield;
    // A handler inside an EventScope may resume a parked thread to kill it: its depth of 1 is set
    // aside while the fiber runs with its own, then restored.
    g_noYield = f->noYield;
    f->active = true;
    f->loopLevel = currentLoopLevel();
    f->sliceEnd = Clock::now() + kSlice;
    g_running = f.get();

    void* fake = nullptr;
    asanStart(&fake, f->stackBottom, f->stackBytes);
    // The handle is used up by the switch; the one that comes back stands for the fiber's new
    // parking place, or is empty if it ended.
    f->ctx = std::move(f->ctx).resume();
    asanFinish(fake, nullptr, nullptr);

    g_running = prev;
    f->active = false;
    f->noYield = g_noYield;
    g_noYield = myNoYield;
    f->eh = saveEh();
    loadEh(mine);

    // Comes after the resumer's state is restored, because finish() may start the thread again.
    if (!f->ctx) finish(f);
    if (!g_running) arm();
}

void Scheduler::switchOut(FiberTask* f)
{
    asanStart(&f->fakeStack, f->resumerBottom, f->resumerBytes);
    // The next resumer may be another context than the last, so both the sink and the stack bounds
    // are taken afresh on return.
    f->sink = std::move(f->sink).resume();
    asanFinish(f->fakeStack, &f->resumerBottom, &f->resumerBytes);
}

void Scheduler::giveWay(FiberTask* f)
{
    switchOut(f);
    // Kill() sets the flag and then resumes the fiber, so the test belongs after the switch, where
    // the throw unwinds the fiber's own stack.
    if (f->killRequested && std::uncaught_exceptions() == 0) throwKill();
}

void Scheduler::throwKill()
{
    throw KillUnwind{};
}

void Scheduler::finish(const std::shared_ptr<FiberTask>& f)
{
    f->finished = true;
    f->state = Thread::NotRunning;
    remove(f.get());
    Thread* owner = f->owner;
    // The owner's task is cleared before Run(), which refuses to start while one is set.
    if (owner && owner->task_ == f) {
        owner->task_.reset();
        f->owner = nullptr;
        if (f->restart) owner->Run();
    }
}

// Does nothing until an application exists, so each arm() tries again. After shutdown it never
// builds a second driver.
void Scheduler::ensureDriver()
{
    if (driver_ || shutDown_ || !QCoreApplication::instance()) return;
    auto* driver = new QObject;
    timer_ = new QTimer(driver);
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, driver, [this] { tick(); });
    {
        std::lock_guard lock(g_driverMutex);
        driver_ = driver;
    }
    qAddPostRoutine(&Scheduler::shutdown);
}

void Scheduler::arm()
{
    // The chain of running fibers holds the stack the event loop would run on; re-armed when it returns.
    if (g_running) return;
    ensureDriver();
    if (!timer_) return;

    const auto now = Clock::now();
    bool ready = false;
    bool haveWake = false;
    Clock::time_point wake{};
    for (const auto& t : tasks_) {
        if (t->finished || t->active) continue;
        if (t->state == Thread::Running ||
            (t->state == Thread::Waiting && t->waitDone && t->waitDone->load(std::memory_order_acquire))) {
            ready = true;
            break;
        }
        if ((t->state == Thread::Sleeping || (t->state == Thread::Waiting && t->waitTimed)) &&
            (!haveWake || t->wakeAt < wake)) {
            wake = t->wakeAt;
            haveWake = true;
        }
    }
    if (ready) {
        timer_->start(0);
    } else if (haveWake) {
        // Rounded up: a wake 2.3 ms away gives 3 ms, where 2 would fire too early and find nothing
        // to run. A wake already past gives 0, and the cap keeps the value within an int.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        timer_->start(int(std::clamp<long long>(ms, 0, 1 << 30)));
    } else {
        // Suspended tasks and waits without a deadline need no timer; Resume() or a worker's
        // wake-up arms it again.
        timer_->stop();
    }
}

void Scheduler::tick()
{
    if (g_running) return;
    const auto now = Clock::now();
    std::shared_ptr<FiberTask> best;
    for (const auto& t : tasks_) {
        if (t->finished || t->active) continue;
        if (t->state == Thread::Sleeping && t->wakeAt <= now)
            t->state = Thread::Running;
        else if (t->state == Thread::Waiting && ((t->waitDone && t->waitDone->load(std::memory_order_acquire)) ||
                                                 (t->waitTimed && t->wakeAt <= now)))
            t->state = Thread::Running;
        if (t->state != Thread::Running) continue;
        // A thread back from a long sleep gets no credit for the turns it missed.
        if (t->pass < vtime_) t->pass = vtime_;
        if (!best || t->pass < best->pass) best = t;
    }
    if (best) {
        vtime_ = best->pass;
        const int priority = best->owner ? std::max(1, best->owner->Priority) : 5;
        // Priority 10 adds 0.1 a turn and priority 5 adds 0.2, so while pass grows by 1 they get
        // ten turns and five. A task without an owner counts as priority 5.
        best->pass += 1.0 / priority;
        resume(best);
    }
    arm();
}

void Scheduler::wakeFromAnyThread()
{
    // Wake-ups that come while one is already posted are folded into it.
    if (wakePosted_.exchange(true)) return;
    std::lock_guard lock(g_driverMutex);
    if (!driver_) {
        wakePosted_.store(false);
        return;
    }
    // Posted under the lock, so shutdown() cannot delete the driver in the middle of the call.
    QMetaObject::invokeMethod(
        driver_,
        [this] {
            // Cleared before the scan: work that finishes during arm() can then post another look.
            wakePosted_.store(false);
            arm();
        },
        Qt::QueuedConnection);
}

void Scheduler::shutdown()
{
    // The application is going away: unwind every thread still alive while Qt still works.
    Scheduler& s = instance();
    s.shutDown_ = true;
    // A copy is walked, since each task that ends removes itself from the list.
    const auto tasks = s.tasks_;
    for (const auto& t : tasks) {
        if (t->finished) continue;
        t->restart = false;
        t->killRequested = true;
        if (!t->started) {
            s.remove(t.get());
            t->finished = true;
            t->state = Thread::NotRunning;
            if (t->owner && t->owner->task_ == t) t->owner->task_.reset();
            t->owner = nullptr;
        } else if (!t->active) {
            s.resume(t);
        }
    }
    QObject* driver = nullptr;
    {
        std::lock_guard lock(g_driverMutex);
        driver = s.driver_;
        s.driver_ = nullptr;
    }
    // Cleared before the delete, which takes the timer with it, so a later arm() returns early.
    s.timer_ = nullptr;
    delete driver;
}

}  // namespace fw::detail
