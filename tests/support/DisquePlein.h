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
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &avant_) == 0) {
            rlimit petite = avant_;
            petite.rlim_cur = octets;
            limite_ = true;
            ok_ = ::setrlimit(RLIMIT_FSIZE, &petite) == 0;
        }
        pose_ = true;
    }
    ~DisquePlein() { liberer(); }
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;
    bool ok() const { return ok_; }
    // The disk free again before the guard goes.
    void liberer()
    {
        // The saved handler is most often SIG_DFL, a null pointer: a flag, not the handler, says the limit is on.
        if (!pose_) return;
        pose_ = false;
        if (limite_) ::setrlimit(RLIMIT_FSIZE, &avant_);
        if (signal_ != SIG_ERR) std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit avant_{};
    void (*signal_)(int) = SIG_DFL;
    bool pose_ = false;
    bool limite_ = false;
    bool ok_ = false;
};

}  // namespace orvtest
