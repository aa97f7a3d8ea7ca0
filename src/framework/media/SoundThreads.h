#pragma once
// The threads that feed the sound device (the stream's and the decoder's) run above the program's other work
// where the system allows it, as the sound server's own threads do: their work is small and due on time, and
// on a busy machine a turn that comes late breaks the sound. Where it does not allow it (an ordinary user may
// not raise a thread above the default), nothing changes.

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace fw {

// Raises the calling thread alone.
inline void raiseSoundThread()
{
#if defined(__linux__)
    constexpr int kSoundNice = -11;  // the sound server's own
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    if (::getpriority(PRIO_PROCESS, tid) > kSoundNice) (void)::setpriority(PRIO_PROCESS, tid, kSoundNice);
#endif
}

}  // namespace fw
