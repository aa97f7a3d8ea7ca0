/*
 * Owns memory obtained from mmap and gives it back when its owner goes. Anonymous pages can change
 * hands through release and adopt. A file mapping also holds a place in a fixed global table,
 * which a process-wide SIGBUS handler searches by address. When a read faults in a listed range,
 * the handler puts zero pages there and marks the place as cut, and truncated reads that mark.
 */
#include "framework/io/Mapping.h"

#include "framework/io/OpenFile.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace fw {

// ---- Anonymous pages

AnonymousMapping::AnonymousMapping(std::size_t bytes, bool populate)
{
    // mmap refuses a length of zero, so the object simply stays empty.
    if (bytes == 0) return;
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0),
                     -1, 0);
    // MAP_FAILED is not a null pointer; storing it would make operator bool true.
    if (p == MAP_FAILED) return;
    data_ = static_cast<std::uint8_t*>(p);
    size_ = bytes;
}

// The size must be the one the pages were mapped with, since reset unmaps exactly that many bytes.
AnonymousMapping AnonymousMapping::adopt(std::uint8_t* data, std::size_t bytes)
{
    AnonymousMapping m;
    if (data && bytes > 0) {
        m.data_ = data;
        m.size_ = bytes;
    }
    return m;
}

AnonymousMapping::~AnonymousMapping() { reset(); }

AnonymousMapping::AnonymousMapping(AnonymousMapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

AnonymousMapping& AnonymousMapping::operator=(AnonymousMapping&& other) noexcept
{
    // Without this test, a move onto itself would unmap the pages and leave the object empty.
    if (this != &other) {
        reset();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

std::uint8_t* AnonymousMapping::release()
{
    // The size is cleared here, so the caller has to read size() before calling release.
    size_ = 0;
    return std::exchange(data_, nullptr);
}

void AnonymousMapping::reset()
{
    if (data_) ::munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

// ---- Files, read only

namespace {

// The file mappings alive, where the bus error of a read past a file's end is looked up: fixed, so that the
// handler reads it without a lock or an allocation. A mapping that finds no free place is not made (its reader
// reads the file as it would without one).
struct Place {
    std::atomic<bool> taken{false};
    // A half-open address range; a begin of 0 marks a place the handler skips.
    std::atomic<std::uintptr_t> begin{0}, end{0};
    std::atomic<bool> cut{false};
};
// With 64 mappings alive, the next FileMapping comes out empty.
constexpr int kPlaces = 64;
Place gPlaces[kPlaces];
struct sigaction gBefore {};

// Runs inside a signal, possibly in the middle of any code, so it keeps to atomics and system
// calls.
void onBusError(int signal, siginfo_t* info, void* context)
{
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Place& p : gPlaces) {
        const std::uintptr_t b = p.begin.load(std::memory_order_acquire);
        const std::uintptr_t e = p.end.load(std::memory_order_acquire);
        if (b == 0 || at < b || at >= e) continue;
        // Zeros in place of the whole file, which the reader no longer relies on: the read goes on.
        if (::mmap(reinterpret_cast<void*>(b), e - b, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            // Once the handler returns, the read that faulted is tried again and finds the zero
            // pages.
            p.cut.store(true, std::memory_order_release);
            return;
        }
        // The range matched but could not be replaced, so the fault is handled as a foreign one.
        break;
    }
    // Not a mapped file's: as it was before.
    if ((gBefore.sa_flags & SA_SIGINFO) && gBefore.sa_sigaction) {
        gBefore.sa_sigaction(signal, info, context);
    } else if (!(gBefore.sa_flags & SA_SIGINFO) && gBefore.sa_handler != SIG_DFL && gBefore.sa_handler != SIG_IGN) {
        gBefore.sa_handler(signal);
    } else {
        // The fault comes again once this returns, and ends the program as it would have.
        struct sigaction d {};
        d.sa_handler = SIG_DFL;
        sigemptyset(&d.sa_mask);
        ::sigaction(signal, &d, nullptr);
    }
}

bool handlerInstalled()
{
    // A static local is set up once even when threads race for it. A failed installation is
    // remembered too, and file mappings then stay empty.
    static const bool installed = [] {
        struct sigaction a {};
        a.sa_sigaction = &onBusError;
        a.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
        sigemptyset(&a.sa_mask);
        return ::sigaction(SIGBUS, &a, &gBefore) == 0;
    }();
    return installed;
}

int takePlace(const void* data, std::size_t size)
{
    for (int i = 0; i < kPlaces; ++i) {
        bool libre = false;
        // The exchange claims the place for one thread; the others go on to the next.
        if (!gPlaces[i].taken.compare_exchange_strong(libre, true)) continue;
        gPlaces[i].cut.store(false);
        // The end is stored before the begin, so a handler that sees the new begin also sees its
        // end.
        gPlaces[i].end.store(reinterpret_cast<std::uintptr_t>(data) + size, std::memory_order_release);
        gPlaces[i].begin.store(reinterpret_cast<std::uintptr_t>(data), std::memory_order_release);
        return i;
    }
    return -1;
}

void leavePlace(int i)
{
    gPlaces[i].begin.store(0, std::memory_order_release);
    gPlaces[i].end.store(0, std::memory_order_release);
    // Given up last: a thread claiming the place earlier could have its new range wiped by the two
    // stores above.
    gPlaces[i].taken.store(false, std::memory_order_release);
}

}  // namespace

FileMapping::FileMapping(const std::filesystem::path& file, std::int64_t length)
{
    if (length <= 0 || !handlerInstalled()) return;
    std::int64_t size = 0;
    int error = 0;
    const int fd = detail::openFile(file, O_RDONLY, &size, &error);
    if (fd < 0) return;
    // For a file of 100 bytes, a length of 101 leaves the mapping empty, so no mapping starts out
    // reaching past the file's end.
    if (length <= size) {
        void* p = ::mmap(nullptr, std::size_t(length), PROT_READ, MAP_SHARED, fd, 0);
        if (p != MAP_FAILED) {
            // Without a place the handler could not find these pages, so they are unmapped again.
            // The descriptor is closed in each case, as a mapping outlives it.
            slot_ = takePlace(p, std::size_t(length));
            if (slot_ >= 0) {
                data_ = static_cast<const std::uint8_t*>(p);
                size_ = std::size_t(length);
            } else {
                ::munmap(p, std::size_t(length));
            }
        }
    }
    ::close(fd);
}

FileMapping::~FileMapping() { reset(); }

// The table holds addresses, not objects, so handing over the slot number is enough.
FileMapping::FileMapping(FileMapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      slot_(std::exchange(other.slot_, -1))
{
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept
{
    if (this != &other) {
        reset();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

// To be asked after reading, since a cut is noticed when a read faults, and before the mapping is
// reset or moved from, which gives up the slot.
bool FileMapping::truncated() const { return slot_ >= 0 && gPlaces[slot_].cut.load(std::memory_order_acquire); }

void FileMapping::reset()
{
    // The place is left before the pages go: the system may reuse these addresses at once, and a
    // stale range would let the handler put zeros over someone else's memory.
    if (slot_ >= 0) leavePlace(slot_);
    if (data_) ::munmap(const_cast<std::uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
    slot_ = -1;
}

}  // namespace fw
