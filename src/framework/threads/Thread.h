#pragma once
// The old framework's cooperative threads. Each Thread runs its body on its own fiber on the GUI thread, so a
// body may touch controls and the model without locks. A body gives way only at fw::loopYield() (when its time
// slice is spent), in Sleep, Suspend or fw::await; between those points nothing else runs.
//
// The body is the event Event_Run, assigned by the owner:
//     convertSon.Event_Run = [this] { convertSon_Run(); };
// Run() takes a copy of Event_Run, so reassigning it, or destroying the Thread, never frees a running body.
//
// Scheduling: the scheduler resumes threads from the Qt event loop, one slice (about 5 ms) per turn, so timers,
// input and painting run between slices. Priority (default 5, at least 1) sets the share of turns: a thread of
// priority 10 gets twice the turns of one of priority 5 while both are runnable.
//
// Nested event loops: code that runs in an event loop opened inside a thread (a modal dialog, QEventLoop::exec)
// or inside an fw::EventScope is event-handler code, not thread code: there Thread::Current() is null, and
// loopYield, Sleep and await never switch fibers. While a thread sits in a nested loop, no other thread is
// resumed until that loop returns (its fiber holds the stack the loop runs on). A nested loop opened on the main
// context (a modal dialog shown by a menu command or a timer) lets threads keep running.
//
// Kill: the thread stops at its next yield point (loopYield, Sleep, Suspend, await) by an exception that unwinds
// its stack, so destructors run. A thread parked at a yield point is unwound at once, inside Kill. A thread that
// kills itself stops right there. A thread killed while it sits in a nested loop stops at its first yield
// point after that loop returns. Bodies that catch (...) must rethrow: the unwind is an exception of a private
// type, and so is Boost's forced_unwind; swallowing either lets a killed body run on (it is thrown again at the
// next yield point). During the unwind, yield points do nothing.
//
// Errors: an exception escaping a body ends that thread and is passed to Thread::UnhandledException (default:
// qWarning); the program goes on.

#include <QString>

#include <functional>
#include <memory>

namespace fw {

namespace detail {
struct FiberTask;
class Scheduler;
}  // namespace detail

class Thread {
public:
    // Values of State().
    enum : int { Running = 0, Waiting = 1, Suspended = 2, Sleeping = 3, NotRunning = 4 };

    Thread();
    // A thread still running is killed (and unwound) first.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The body.
    std::function<void()> Event_Run;

    // Share of turns while runnable (values below 1 count as 1). Read at every turn.
    int Priority = 5;
    // Stack size in bytes for the next Run (0: the default, 1 MiB; at least 64 KiB).
    int StackSize = 0;

    // Starts the body on a later turn of the event loop. Returns false and does nothing when the thread is
    // already running. A thread killed while in a nested loop, not yet unwound, starts again once it is.
    // Without a body the thread ends at once. GUI thread only, like every call here.
    bool Run();
    // Stops the thread (see above). Harmless on a thread that is not running.
    void Kill();
    // Called by the thread itself: gives way at once and stays parked until Resume. Called on another running
    // thread: that thread is not resumed again until Resume.
    void Suspend();
    // Makes a suspended or sleeping thread runnable again.
    void Resume();
    // Called by the thread itself: gives way and comes back after ms milliseconds (ms <= 0: just gives way).
    // Called on another running thread: that thread is not resumed for ms milliseconds.
    void Sleep(int ms);

    int State() const;
    int ThreadID() const { return id_; }

    // The thread whose body is running, or null on the main context and in event-handler code.
    static Thread* Current();

    // Where exceptions escaping a body go. thread is null when the Thread object was already destroyed.
    static std::function<void(Thread* thread, const QString& message)> UnhandledException;

private:
    friend class detail::Scheduler;
    std::shared_ptr<detail::FiberTask> task_;  // the current run, null when not running
    int id_;
};

// Inside a thread whose slice is spent: gives way to the event loop and other threads. Otherwise does nothing.
// Put one at the end of every long loop pass in thread bodies.
void loopYield();

// Whether the caller runs on the GUI thread (the application's), where windows may be touched; true too when no
// application exists yet (nothing to hand the work to). A system thread's work that touches a window hands it
// over (a queued call) when this is false.
bool onMainThread();

// Marks code that runs as an event handler (a Paint, an Action, a MouseDown...), even when it is called
// synchronously from a thread body: inside, Thread::Current() is null and yield points never switch fibers, so
// a handler never leaves a painter or an event half-done. The controls wrap their events in one; so does any
// direct QCoreApplication::processEvents call that thread code makes.
class EventScope {
public:
    EventScope();
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;
};

}  // namespace fw
