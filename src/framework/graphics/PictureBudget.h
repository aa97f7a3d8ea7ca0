#pragma once
// One bound for every picture the run keeps for speed: the shapes' kept pictures, the stretched copies, the
// decoded pictures of the project, the slides' backgrounds, the frames drawn ahead, the thumbnails, the
// export's frames in flight. Each keeper holds an account and charges it the bytes it keeps and releases them
// when it lets them go; each keeps its own order and its own floor (what the screen needs now). When the total
// passes the bound, the least recently used picture of all accounts goes first, whichever account holds it,
// until the total is within the bound again or no account has anything more it may let go.
//
// Charging and releasing are counts only, on any thread, under any lock of the keeper's. The letting go runs
// on the thread of the application's event loop, between events (posted by the charge that passed the bound),
// where no painting is laying kept pictures down; settle() runs it at once from that thread. An account's
// callbacks run under the budget's lock: a keeper never makes or ends an account under a lock they take.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace fw {

class PictureBudget {
public:
    // What the run keeps of pictures together: within what a 4 GB machine holds beside the project and the
    // program (some 40 score pages decoded and what is drawn of them).
    static constexpr std::size_t kDefaultBound = std::size_t(384) << 20;

    // The run's budget, the one every keeper draws from.
    static PictureBudget& instance();

    explicit PictureBudget(std::size_t bound = kDefaultBound);
    ~PictureBudget();
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;

    // A stamp for a picture used now: later uses have larger ones (one clock for every account).
    static std::uint64_t use();

    class Account {
    public:
        // `oldest`: the use stamp of the least recently used picture the keeper may let go now (0: none, its
        // floor reached); `letGoOldest`: lets that one go, releasing its bytes; false when it could not. Both are
        // called on the settling thread and may take the keeper's own lock. A keeper without them only charges.
        Account(PictureBudget& budget, const char* name, std::function<std::uint64_t()> oldest = {},
                std::function<bool()> letGoOldest = {});
        explicit Account(const char* name, std::function<std::uint64_t()> oldest = {},
                         std::function<bool()> letGoOldest = {})
            : Account(PictureBudget::instance(), name, std::move(oldest), std::move(letGoOldest))
        {
        }
        ~Account();
        Account(const Account&) = delete;
        Account& operator=(const Account&) = delete;

        void charge(std::size_t bytes);
        void release(std::size_t bytes);
        // Charges or releases the difference to `bytes` held in all.
        void setBytes(std::size_t bytes);
        std::size_t bytes() const { return bytes_.load(std::memory_order_relaxed); }
        const char* name() const { return name_; }

    private:
        friend class PictureBudget;
        PictureBudget& budget_;
        const char* name_;
        std::function<std::uint64_t()> oldest_;
        std::function<bool()> letGoOldest_;
        std::atomic<std::size_t> bytes_{0};
    };

    // While one lives, the bound is at most what was held at its making and `extra` more: a road that draws
    // each picture once and goes on (a movie export, a print) lets the least recently used go as it draws,
    // rather than keeping all it drew up to the bound.
    class Restraint {
    public:
        Restraint(PictureBudget& budget, std::size_t extra);
        explicit Restraint(std::size_t extra) : Restraint(PictureBudget::instance(), extra) {}
        ~Restraint();
        Restraint(const Restraint&) = delete;
        Restraint& operator=(const Restraint&) = delete;
        std::size_t limit() const { return limit_; }

    private:
        PictureBudget& budget_;
        std::size_t limit_;
    };

    // The bound as set, and as it stands now (the tightest restraint's limit when one is tighter).
    std::size_t bound() const { return bound_.load(std::memory_order_relaxed); }
    std::size_t boundNow() const;
    void setBound(std::size_t bytes);
    std::size_t total() const { return total_.load(std::memory_order_relaxed); }
    // What each account holds, by name (an account's bytes summed with those of others of its name).
    std::vector<std::pair<const char*, std::size_t>> accounts() const;
    // Lets the least recently used pictures of all accounts go until the total is within the bound now (or
    // nothing more may go); on the settling thread only (elsewhere it is posted there). Returns how many went.
    int settle();
    // How many pictures the budget let go so far.
    std::uint64_t lettingsGo() const { return lettingsGo_.load(std::memory_order_relaxed); }

private:
    void charged();
    void post();

    mutable std::mutex lock_;  // the accounts and restraints lists
    std::vector<Account*> accounts_;
    std::vector<std::size_t> restraints_;
    std::atomic<std::size_t> bound_;
    std::atomic<std::size_t> limit_;  // the tightest restraint's, or the bound
    std::atomic<std::size_t> total_{0};
    std::atomic<bool> posted_{false};
    std::atomic<std::uint64_t> lettingsGo_{0};
    bool settling_ = false;
    // A settle posted to the event loop runs only while this lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fw
