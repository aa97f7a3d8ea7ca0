#pragma once
// A full disk for the files this process writes from now on: a file size limit (writes past it fail with
// EFBIG, the signal they would raise ignored), put back when the guard goes.

#include <sys/resource.h>

#include <csignal>

namespace orvtest {

class DisquePlein {
public:
    explicit DisquePlein(rlim_t octets)
    {
        ok_ = ::getrlimit(RLIMIT_FSIZE, &avant_) == 0;
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit petite = avant_;
        petite.rlim_cur = octets;
        ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &petite) == 0;
    }
    ~DisquePlein() { liberer(); }
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;
    bool ok() const { return ok_; }
    // The disk free again before the guard goes.
    void liberer()
    {
        // The handler before may be the default one, a null pointer: a flag says whether the limit is on.
        if (!pose_) return;
        ::setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_);
        pose_ = false;
    }

private:
    rlimit avant_{};
    void (*signal_)(int) = nullptr;
    bool pose_ = true;
    bool ok_ = false;
};

}  // namespace orvtest
