#include "framework/core/Heap.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// 48 MB taken and written on a thread of its own, as a worker draws, and freed there but for a small block
// taken last: the freed blocks lie below one still in use, where the heap cannot shrink on its own. The
// thread then ends, as an idle worker does.
void* travailSurUnFil()
{
    void* reste = nullptr;
    std::thread fil([&] {
        std::vector<void*> blocs;
        blocs.reserve(512);
        for (int i = 0; i < 512; ++i) {
            void* b = std::malloc(96 * 1024);
            std::memset(b, 1, 96 * 1024);
            blocs.push_back(b);
        }
        reste = std::malloc(64);
        asm volatile("" : : "r"(reste) : "memory");
        for (void* b : blocs) {
            asm volatile("" : : "r"(b) : "memory");
            std::free(b);
        }
    });
    fil.join();
    return reste;
}

TEST(Heap, TheFreeBlocksOfAnEndedThreadsHeapGoBackToTheSystem)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the C library's own allocator only";
#endif
    const double avant = orvtest::resident();
    void* reste = travailSurUnFil();
    const double apres = orvtest::resident();
    ASSERT_GT(apres - avant, 40.0) << "the freed blocks stay resident";
    EXPECT_TRUE(fw::giveBackFreeHeapPages());
    EXPECT_LT(orvtest::resident() - avant, 8.0);
    std::free(reste);
}

}  // namespace
