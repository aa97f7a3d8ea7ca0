#pragma once
// Work started on threads of Qt's own pool, which the toolkit's raster engine also hands its larger fills to.

#include <cstddef>
#include <functional>

namespace fw {

// Starts `work` once on each of up to `threads` threads of Qt's pool that are free, and returns at once: what a
// thread keeps for itself (the toolkit's font engines, say) is made there before the work given to it later
// needs it. The runs wait a moment for one another, so that each lands on a thread of its own; a pool with
// fewer threads free takes fewer runs. With a work that does nothing, it starts the pool's threads ahead.
void startOnPoolThreads(int threads, std::function<void()> work);

// Runs `work` on up to `helpers` threads of Qt's pool at once, and on this thread too when `here`; returns with
// the number of runs the pool took (fewer when it has no thread free). Each run takes its share of the work
// itself (an atomic counter, say) and returns once nothing is left to take: from the first return on, a run
// that has not begun yet (its thread woken but not yet on a core, as on a busy machine) leaves at once, and the
// call waits only for the runs under way. It waits without giving way (fw::await on a cooperative thread would
// let other work run in the middle of a paint), hence Qt's pool rather than the worker pool.
int runOnPool(int helpers, bool here, const std::function<void()>& work);

// Runs `work` on a thread of Qt's pool and waits for it: a free one, or, when the pool has none, one it is given
// for the work alone (its bound raised by one while the work runs). A wait on the pool's other work (held for
// long, or waiting itself) would never end; a new thread only waits for a core.
void runOnPoolThread(const std::function<void()>& work);

namespace detail {
// runOnPoolThread with the pool's bound given: `raise` adds a thread to it (false when it cannot), `lower` takes
// one added away.
void runOnOwnPoolThread(const std::function<void()>& work, const std::function<bool(std::function<void()>)>& start,
                        const std::function<bool()>& raise, const std::function<void()>& lower);

// runOnPool with the way a run is started: `start` hands the run to a thread, false when it cannot.
int runShared(int helpers, bool here, const std::function<void()>& work,
              const std::function<bool(std::function<void()>)>& start);
}  // namespace detail

// How many of Qt's pool threads may share work of `shares` parts of `perHelper` parts at least each (every
// thread the pool may have for `kAnyShares`): none when the process may only use one core, where helpers would
// only take turns with the thread that waits for them.
constexpr std::size_t kAnyShares = std::size_t(-1);
int poolHelpers(std::size_t shares, std::size_t perHelper);

}  // namespace fw
