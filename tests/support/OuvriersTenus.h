#pragma once
// Every worker of the pool (and, when asked, every thread of Qt's pool) kept at a job of its own while the object
// lives, as on a machine whose cores are all taken and whose woken threads wait for one: work handed to them
// waits, and only a waiter that does it itself goes on. Header-only: the tests that use it link the pool.

#include "framework/threads/WorkerPool.h"

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orvtest {

class OuvriersTenus {
public:
    // A held thread lets go by itself after `borne`, so that a wait on one ends the test instead of hanging it;
    // tousTenus() then says so.
    explicit OuvriersTenus(bool poolQt = false, std::chrono::seconds borne = std::chrono::seconds(90))
        : etat_(std::make_shared<Etat>()), borne_(borne)
    {
        fw::WorkerPool& pool = fw::WorkerPool::instance();
        for (int i = 0; i < pool.size(); ++i) taches_.push_back(pool.submit([e = etat_, b = borne_] { e->tenir(b); }));
        int attendus = pool.size();
        if (poolQt) {
            // A thread just done with a run counts as taken until it is back waiting: tried again until every
            // thread the pool may have is held (within the bound, should another run keep one).
            QThreadPool* q = QThreadPool::globalInstance();
            const auto fin = std::chrono::steady_clock::now() + borne_;
            for (int tenus = 0; tenus < q->maxThreadCount() && std::chrono::steady_clock::now() < fin;) {
                if (q->tryStart([e = etat_, b = borne_] { e->tenir(b); })) {
                    ++tenus;
                    ++attendus;
                } else {
                    std::this_thread::yield();
                }
            }
        }
        std::unique_lock l(etat_->verrou);
        commences_ = etat_->change.wait_for(l, borne_, [&] { return etat_->commences >= attendus; });
    }
    ~OuvriersTenus()
    {
        {
            std::lock_guard l(etat_->verrou);
            etat_->libres = true;
        }
        etat_->change.notify_all();
        taches_.clear();
        QThreadPool::globalInstance()->waitForDone();
    }
    OuvriersTenus(const OuvriersTenus&) = delete;
    OuvriersTenus& operator=(const OuvriersTenus&) = delete;

    // Every thread began its job, and none has let go yet.
    bool tousTenus() const
    {
        std::lock_guard l(etat_->verrou);
        return commences_ && !etat_->lache;
    }

private:
    struct Etat {
        mutable std::mutex verrou;
        std::condition_variable change;
        int commences = 0;
        bool libres = false;
        bool lache = false;  // a thread let go at its bound
        void tenir(std::chrono::seconds borne)
        {
            std::unique_lock l(verrou);
            ++commences;
            change.notify_all();
            if (!change.wait_for(l, borne, [&] { return libres; })) lache = true;
        }
    };
    std::shared_ptr<Etat> etat_;
    std::chrono::seconds borne_;
    std::vector<fw::Task<void>> taches_;
    bool commences_ = false;
};

}  // namespace orvtest
