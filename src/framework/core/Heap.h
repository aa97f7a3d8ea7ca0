#pragma once
// How the C library's allocator grows its heaps. By default each thread's heap is extended a page range at a
// time, each step changing the process's memory map under a lock every thread shares, the page faults of the
// other threads included: when many threads allocate at once (the model read on several workers, pictures drawn
// on every core), they queue behind each other's steps.

namespace fw {

// Once, at the program's entry, before any other thread starts: a thread's new heap made ready 16 MiB at once and
// the main heap grown (and kept) by 16 MiB steps, where the opening of a big project made some 12,000 small
// steps; blocks up to 32 MiB (a large picture) served from the heap and reused rather than mapped afresh for
// each. Address space never touched costs no memory.
void growHeapsInLargeSteps();
// Whether the above was done and the allocator took it.
bool heapsGrowInLargeSteps();

// The pages of the heaps' free blocks given back to the system, in every thread's heap. A block freed by any
// thread stays in its heap, ready for the next request there, and keeps its pages: after work spread over many
// threads (a movie drawn and encoded on every core, each thread with a heap of its own), the peak of that work
// stays resident once it is over. For the end of such work; a few milliseconds. Whether pages were given back.
bool giveBackFreeHeapPages();

// The top of a heap other than the main one keeps its free pages past malloc_trim, up to the 16 MiB step above
// (after a long score's pages, or a PDF import, some of the workers' heaps kept that much each). While a
// HeapTopsCut lasts, a heap keeps no pad at its top, and giveBackThisThreadsHeapTop, on a thread, gives back the
// free top of that thread's heap. Any thread, several at once (the pad comes back with the last); a no-op unless
// the heaps grow in large steps (their pad is then known). WorkerPool::giveBackHeaps does it on every worker.
class HeapTopsCut {
public:
    HeapTopsCut();
    ~HeapTopsCut();
    HeapTopsCut(const HeapTopsCut&) = delete;
    HeapTopsCut& operator=(const HeapTopsCut&) = delete;
};
void giveBackThisThreadsHeapTop();

}  // namespace fw
