#pragma once
// Waiting for timers to tick: what the event loop runs on a period is awaited by its tick, not by a time.

#include "support/TestEnv.h"

#include "framework/ui/WindowTimer.h"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <vector>

namespace orvtest {

// Runs `pendant` (nothing when empty), then the event loop until each of `minuteurs` that runs has ticked
// once after it (their Actions run as usual); returns whether they all did.
inline bool runUntilTicked(std::initializer_list<fw::WindowTimer*> minuteurs, const std::function<void()>& pendant = {},
                           std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    struct Suivi {
        fw::WindowTimer* t;
        std::function<void()> action;
        bool tic = false;
    };
    std::vector<Suivi> suivis;
    suivis.reserve(minuteurs.size());
    for (fw::WindowTimer* t : minuteurs) suivis.push_back({t, t->Action});
    for (Suivi& s : suivis)
        s.t->Action = [&s] {
            s.tic = true;
            if (s.action) s.action();
        };
    if (pendant) pendant();
    const bool ok = runUntil(
        [&] {
            for (const Suivi& s : suivis)
                if (!s.tic && s.t->mode() != 0) return false;
            return true;
        },
        timeout);
    for (Suivi& s : suivis) s.t->Action = s.action;
    return ok;
}

}  // namespace orvtest
