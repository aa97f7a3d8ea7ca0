#include "framework/core/Heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace fw {

namespace {
std::atomic<bool> largeSteps{false};
constexpr int kTopPad = 16 << 20;
}  // namespace

void growHeapsInLargeSteps()
{
#if defined(M_TOP_PAD) && defined(M_MMAP_THRESHOLD)
    // Fixed where the allocator's own adaptive threshold would end up: setting the pad freezes that threshold at
    // its start, 128 KiB, which would map and fault in every large picture afresh.
    if (mallopt(M_TOP_PAD, kTopPad) == 1 && mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1)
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

namespace {
// The cuts under way: the pad goes with the first and comes back with the last.
std::mutex cutsLock;
int cuts = 0;
}  // namespace

HeapTopsCut::HeapTopsCut()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && defined(M_TOP_PAD)
    if (!heapsGrowInLargeSteps()) return;
    const std::lock_guard guard(cutsLock);
    if (cuts++ == 0) mallopt(M_TOP_PAD, 0);
#endif
}

HeapTopsCut::~HeapTopsCut()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && defined(M_TOP_PAD)
    if (!heapsGrowInLargeSteps()) return;
    const std::lock_guard guard(cutsLock);
    if (--cuts == 0) mallopt(M_TOP_PAD, kTopPad);
#endif
}

void giveBackThisThreadsHeapTop()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    if (!heapsGrowInLargeSteps()) return;
    // A block freed of 64 KiB and more makes the allocator cut the top of its heap down to the pad, none now. The
    // pointer is kept where the compiler cannot see through, or it would drop the pair.
    void* volatile block = std::malloc(std::size_t(256) << 10);
    std::free(block);
#endif
}

}  // namespace fw
