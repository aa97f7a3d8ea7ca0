#pragma once
// Work started on threads of Qt's own pool, which the toolkit's raster engine also hands its larger fills to.

#include <functional>

namespace fw {

// Starts `work` once on each of up to `threads` threads of Qt's pool that are free, and returns at once: what a
// thread keeps for itself (the toolkit's font engines, say) is made there before the work given to it later
// needs it. The runs wait a moment for one another, so that each lands on a thread of its own; a pool with
// fewer threads free takes fewer runs. With a work that does nothing, it starts the pool's threads ahead.
void startOnPoolThreads(int threads, std::function<void()> work);

}  // namespace fw
