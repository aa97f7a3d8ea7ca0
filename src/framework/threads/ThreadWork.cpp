#include "framework/threads/ThreadWork.h"

#include "framework/threads/Scheduler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace fw {

namespace {

struct Registre {
    std::vector<ThreadWork*> travaux;
    std::vector<const Thread*> fils;  // whose runs are work (mark)
    bool arret = false;
    std::function<void()> ensuite;
    bool guet = false;  // a look is posted
};

// Never destroyed: a Thread of static storage may go after it.
Registre& registre()
{
    static Registre* r = new Registre;
    return *r;
}

constexpr int kRegardMs = 5;

// A work thread started and not begun yet counts as under way: its body has still to say so.
bool enCours()
{
    const Registre& r = registre();
    return !r.travaux.empty() || detail::Scheduler::instance().startsPending([&r](const Thread* t) {
        return std::find(r.fils.begin(), r.fils.end(), t) != r.fils.end();
    });
}

// The waiting call runs on the main context, at a turn of the loop where no work is under way; until then it
// looks again at each turn (a work ending posts a look at once).
void regarder(int delaiMs)
{
    Registre& r = registre();
    if (!r.ensuite || r.guet || !QCoreApplication::instance()) return;
    r.guet = true;
    QTimer::singleShot(delaiMs, QCoreApplication::instance(), [] {
        Registre& r2 = registre();
        r2.guet = false;
        if (!r2.ensuite) return;
        if (enCours()) {
            regarder(kRegardMs);
            return;
        }
        std::function<void()> f = std::exchange(r2.ensuite, nullptr);
        f();
    });
}

}  // namespace

void ThreadWork::mark(const Thread& thread)
{
    auto& f = registre().fils;
    if (std::find(f.begin(), f.end(), &thread) == f.end()) f.push_back(&thread);
}

ThreadWork::ThreadWork(std::function<void()> stop) : stop_(std::move(stop))
{
    registre().travaux.push_back(this);
    // Started while the program ends (the next step of a chain): it stops at its first check.
    if (registre().arret) {
        stopped_ = true;
        if (stop_) stop_();
    }
}

ThreadWork::~ThreadWork()
{
    auto& v = registre().travaux;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (v.empty()) regarder(0);
}

bool ThreadWork::stopAll()
{
    Registre& r = registre();
    r.arret = true;
    // A stop may end its work at once (and so change the list): a copy is walked, each still there asked once.
    const std::vector<ThreadWork*> travaux = r.travaux;
    for (ThreadWork* t : travaux) {
        if (std::find(r.travaux.begin(), r.travaux.end(), t) == r.travaux.end() || t->stopped_) continue;
        t->stopped_ = true;
        if (t->stop_) t->stop_();
    }
    return enCours();
}

bool ThreadWork::stopAsked() { return registre().arret; }

bool ThreadWork::stopping() { return registre().arret && !registre().travaux.empty(); }

int ThreadWork::count() { return int(registre().travaux.size()); }

void ThreadWork::whenNoneLeft(std::function<void()> then)
{
    registre().ensuite = std::move(then);
    regarder(0);
}

bool ThreadWork::awaitNoneLeft()
{
    if (!stopAll()) return true;
    // A thread's stack lies under this call: no thread is resumed until it returns.
    if (detail::Scheduler::instance().running() || !QCoreApplication::instance()) return false;
    // Wakes the wait at each look, whatever else the loop has to do.
    QTimer regard;
    regard.start(kRegardMs);
    while (enCours()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

void ThreadWork::clearStop()
{
    Registre& r = registre();
    r.arret = false;
    r.ensuite = nullptr;
}

namespace detail {

void forgetWorkThread(const Thread* t)
{
    auto& f = registre().fils;
    f.erase(std::remove(f.begin(), f.end(), t), f.end());
}

}  // namespace detail

}  // namespace fw
