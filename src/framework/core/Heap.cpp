#include "framework/core/Heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <atomic>

namespace fw {

namespace {
std::atomic<bool> largeSteps{false};
}  // namespace

void growHeapsInLargeSteps()
{
#if defined(M_TOP_PAD) && defined(M_MMAP_THRESHOLD)
    // Fixed where the allocator's own adaptive threshold would end up: setting the pad freezes that threshold at
    // its start, 128 KiB, which would map and fault in every large picture afresh.
    if (mallopt(M_TOP_PAD, 16 << 20) == 1 && mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1)
        largeSteps.store(true, std::memory_order_relaxed);
#endif
}

bool heapsGrowInLargeSteps() { return largeSteps.load(std::memory_order_relaxed); }

bool giveBackFreeHeapPages()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // The main heap is cut down to its last block in use; in the others, whose tops are left as they are, the
    // pages inside free blocks are dropped (they come back zeroed when used again).
    return malloc_trim(0) == 1;
#else
    return false;
#endif
}

}  // namespace fw
