#pragma once
// Work done on a thread in whole steps (an import, an export): the end of the program lets it finish the step
// it is in, never cuts it in the middle. The body holds a ThreadWork for as long as it runs, with the way it is
// stopped (its own cancel: a flag its loop reads between steps):
//
//     fw::ThreadWork travail([this] { arret_ = true; });
//
// The thread is marked as one whose runs are work (mark), so that a quit that comes between its Run and its
// body's first turn waits for it as well.
//
// ThreadWork::stopAll() (the quit) asks every work under way, and every one started afterwards, to stop;
// whenNoneLeft then runs its call on the event loop once the last has ended, so that the quit closes the
// windows and the bases after the work, never under it. While stopping() holds, a work shows no box: its
// end says nothing (stopAsked() tells it why it ends).
//
// GUI thread only, like the threads themselves.

#include <functional>

namespace fw {

class Thread;

class ThreadWork {
public:
    explicit ThreadWork(std::function<void()> stop = {});
    ~ThreadWork();
    ThreadWork(const ThreadWork&) = delete;
    ThreadWork& operator=(const ThreadWork&) = delete;

    // The runs of `thread` are work: started and yet to take its first turn, it counts as under way.
    static void mark(const Thread& thread);

    // Asks every work to stop (each one's stop runs once); true while some is still under way.
    static bool stopAll();
    // The program asked its work to stop (and has not given the stop up).
    static bool stopAsked();
    // A stop is asked and some work has yet to end.
    static bool stopping();
    // The number of works under way.
    static int count();
    // `then` runs, posted to the event loop, once no work is under way (as stopAll counts them; at the next turn
    // when none is now).
    // One call waits at a time: a later one replaces it.
    static void whenNoneLeft(std::function<void()> then);
    // The stop given up (the quit did not take place): works started from now on run to their end.
    static void clearStop();
    // For the program's end once its event loop is left: every work asked to stop (as stopAll), then the event
    // loop turned here until none is under way, so that nothing a work uses goes under it. False at once, and
    // nothing waited for, where the works cannot go on: inside a thread's body or a loop opened there.
    static bool awaitNoneLeft();

private:
    std::function<void()> stop_;
    bool stopped_ = false;
};

}  // namespace fw
