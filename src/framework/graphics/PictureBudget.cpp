/*
 * Keeps one running total of the bytes charged by every account and brings it back under a bound
 * by asking accounts to let pictures go. A charge updates the account's count and the total, then
 * compares the total with the bound; if it is passed, post() queues one settle() on the
 * application's event loop. settle() repeatedly asks each account for its oldest stamp and lets
 * the smallest go. Restraints tighten the bound through limit_, which is recomputed under lock_
 * whenever a restraint or the bound changes.
 */
#include "framework/graphics/PictureBudget.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <limits>

namespace fw {

namespace {

std::atomic<std::uint64_t> clock_{0};

// The thread of the event loop, where pictures may go between events; any thread when there is no loop.
bool onSettlingThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

}  // namespace

PictureBudget& PictureBudget::instance()
{
    // Never destroyed: keepers held by other statics release into it at exit.
    static auto* b = new PictureBudget;
    return *b;
}

PictureBudget::PictureBudget(std::size_t bound) : bound_(bound), limit_(bound) {}

// Destroying alive_ expires the weak pointer held by a queued settle, which then returns before
// touching a member.
PictureBudget::~PictureBudget() = default;

// The first stamp is 1, which leaves 0 free to mean "none" in settle().
std::uint64_t PictureBudget::use() { return clock_.fetch_add(1, std::memory_order_relaxed) + 1; }

PictureBudget::Account::Account(PictureBudget& budget, const char* name, std::function<std::uint64_t()> oldest,
                                std::function<bool()> letGoOldest)
    : budget_(budget), name_(name), oldest_(std::move(oldest)), letGoOldest_(std::move(letGoOldest))
{
    // Registration comes last, with the callbacks already in place, because settle() may call them
    // as soon as the lock is free.
    std::lock_guard hold(budget_.lock_);
    budget_.accounts_.push_back(this);
}

PictureBudget::Account::~Account()
{
    std::lock_guard hold(budget_.lock_);
    budget_.accounts_.erase(std::find(budget_.accounts_.begin(), budget_.accounts_.end(), this));
    // Whatever is still charged leaves the total with the account.
    budget_.total_.fetch_sub(bytes_.load(), std::memory_order_relaxed);
}

void PictureBudget::Account::charge(std::size_t bytes)
{
    if (!bytes) return;
    bytes_.fetch_add(bytes, std::memory_order_relaxed);
    budget_.total_.fetch_add(bytes, std::memory_order_relaxed);
    budget_.charged();
}

void PictureBudget::Account::release(std::size_t bytes)
{
    // Never below nothing: a keeper that releases what it never charged (a count started over) counts none.
    std::size_t had = bytes_.load(std::memory_order_relaxed);
    std::size_t now;
    do {
        // A failed exchange reloads `had`, so `now` is worked out again from the fresh count.
        now = had > bytes ? had - bytes : 0;
    } while (!bytes_.compare_exchange_weak(had, now, std::memory_order_relaxed));
    // Only what was really taken off leaves the total: releasing 150 from an account holding 100
    // subtracts 100.
    budget_.total_.fetch_sub(had - now, std::memory_order_relaxed);
}

void PictureBudget::Account::setBytes(std::size_t bytes)
{
    const std::size_t had = bytes_.load(std::memory_order_relaxed);
    if (bytes > had)
        charge(bytes - had);
    else
        release(had - bytes);
}

PictureBudget::Restraint::Restraint(PictureBudget& budget, std::size_t extra) : budget_(budget)
{
    const std::size_t held = budget_.total();
    // The sum saturates at the largest size instead of wrapping round to a tiny limit.
    limit_ = held > std::numeric_limits<std::size_t>::max() - extra ? std::numeric_limits<std::size_t>::max()
                                                                      : held + extra;
    std::lock_guard hold(budget_.lock_);
    budget_.restraints_.push_back(limit_);
    budget_.limit_.store(std::min(budget_.limit_.load(), limit_));
}

PictureBudget::Restraint::~Restraint()
{
    std::lock_guard hold(budget_.lock_);
    auto& r = budget_.restraints_;
    // Restraints with equal limits are interchangeable, so erasing the first match is enough.
    r.erase(std::find(r.begin(), r.end(), limit_));
    std::size_t limit = budget_.bound();
    // With a bound of 384 and restraints of 200 and 250, ending the 200 one raises the limit to
    // 250, not 384.
    for (const std::size_t l : r) limit = std::min(limit, l);
    budget_.limit_.store(limit);
}

std::size_t PictureBudget::boundNow() const { return std::min(bound(), limit_.load(std::memory_order_relaxed)); }

void PictureBudget::setBound(std::size_t bytes)
{
    {
        std::lock_guard hold(lock_);
        bound_.store(bytes);
        std::size_t limit = bytes;
        for (const std::size_t l : restraints_) limit = std::min(limit, l);
        limit_.store(limit);
    }
    // A lowered bound may already be passed, so it is checked as after a charge.
    charged();
}

std::vector<std::pair<const char*, std::size_t>> PictureBudget::accounts() const
{
    std::vector<std::pair<const char*, std::size_t>> out;
    std::lock_guard hold(lock_);
    for (const Account* a : accounts_) {
        // Names are compared by their text, as equal names may sit at different addresses.
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](const auto& o) { return std::strcmp(o.first, a->name()) == 0; });
        if (same == out.end())
            out.emplace_back(a->name(), a->bytes());
        else
            same->second += a->bytes();
    }
    return out;
}

void PictureBudget::charged()
{
    if (total() <= boundNow()) return;
    post();
}

void PictureBudget::post()
{
    // The charge may come under its keeper's lock, which letting go takes: never settled there, always later.
    QCoreApplication* app = QCoreApplication::instance();
    // The application is tested first, so posted_ is not left set with no event loop to clear it.
    // While it is set, further charges queue nothing more.
    if (!app || posted_.exchange(true)) return;
    std::weak_ptr<bool> alive = alive_;
    QMetaObject::invokeMethod(
        app,
        [this, alive] {
            if (alive.expired()) return;
            // Cleared before settling, so that a charge made meanwhile can queue another run.
            posted_.store(false);
            settle();
        },
        Qt::QueuedConnection);
}

int PictureBudget::settle()
{
    if (!onSettlingThread()) {
        post();
        return 0;
    }
    // Returning before the lock is taken matters: lock_ is not recursive, and a nested call would
    // block on it.
    if (settling_) return 0;  // a picture let go that let another go
    settling_ = true;
    int gone = 0;
    // Under the list's lock (an account does not go meanwhile); charges take no lock of the budget's.
    std::lock_guard hold(lock_);
    // Accounts that failed to let go are set aside for this run only; otherwise the loop would
    // keep choosing the same one.
    std::vector<Account*> refused;
    while (total() > boundNow()) {
        Account* oldest = nullptr;
        std::uint64_t when = std::numeric_limits<std::uint64_t>::max();
        for (Account* a : accounts_) {
            if (!a->oldest_ || !a->bytes() || std::find(refused.begin(), refused.end(), a) != refused.end())
                continue;
            const std::uint64_t w = a->oldest_();
            // With stamps 7, 0 and 3 the third account is chosen; 0 means it has nothing to give.
            if (w && w < when) {
                when = w;
                oldest = a;
            }
        }
        if (!oldest) break;
        if (oldest->letGoOldest_())
            ++gone;
        else
            refused.push_back(oldest);
    }
    lettingsGo_.fetch_add(std::uint64_t(gone), std::memory_order_relaxed);
    settling_ = false;
    return gone;
}

}  // namespace fw
