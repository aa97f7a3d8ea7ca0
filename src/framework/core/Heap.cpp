#include "framework/core/Heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace fw {

void growHeapsInLargeSteps()
{
#if defined(M_TOP_PAD) && defined(M_MMAP_THRESHOLD)
    mallopt(M_TOP_PAD, 16 << 20);
    // Fixed where the allocator's own adaptive threshold would end up: setting the pad freezes that threshold at
    // its start, 128 KiB, which would map and fault in every large picture afresh.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

}  // namespace fw
