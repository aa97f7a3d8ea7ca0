#pragma once
// Waiting for the scheduler of the cooperative threads: a check that a thread does nothing (held, suspended,
// stopped) waits for turns in which it would have run, not for a time.

#include "support/TestEnv.h"

#include "framework/threads/Thread.h"

#include <chrono>

namespace orvtest {

// Runs the event loop until a probe thread of the lowest priority has been resumed `tours` times: in those
// turns every other thread ready to run has run at least as often.
inline bool runSchedulerTurns(int tours = 3, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    fw::Thread sonde;
    sonde.Priority = 1;
    int n = 0;
    sonde.Event_Run = [&] {
        for (;;) {
            ++n;
            sonde.Sleep(0);
        }
    };
    sonde.Run();
    const bool ok = runUntil([&] { return n > tours; }, timeout);
    sonde.Kill();
    return ok;
}

}  // namespace orvtest
