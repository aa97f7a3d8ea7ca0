#pragma once
// How much slower than an idle core the machine runs a thread of this process now: the wall time a fixed
// piece of processor work takes over the processor time it took. About 1 at rest; about 6 when every core is
// shared by six runnable threads. A bound on a wait that is processor work of the program's own (a whole step
// of an import, a window's first paint) is its time at rest times this, measured in the same run: a busy
// machine stretches it alike, a fault of the program's (a wait for the rest of the work, a timer) does not fit.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace orvtest {

namespace detail {
inline double secondesDuFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
}  // namespace detail

// The median of `fois` measures of `travail` of processor time each; never below 1.
inline double lenteurMachine(std::chrono::milliseconds travail = std::chrono::milliseconds(40), int fois = 5)
{
    std::vector<double> rapports;
    volatile unsigned long long x = 1;
    for (int i = 0; i < fois; ++i) {
        const auto debut = std::chrono::steady_clock::now();
        const double cpu = detail::secondesDuFil();
        double fait = 0;
        while ((fait = detail::secondesDuFil() - cpu) < std::chrono::duration<double>(travail).count())
            for (int k = 0; k < 10000; ++k) x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mur = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        rapports.push_back(mur / fait);
    }
    std::sort(rapports.begin(), rapports.end());
    return std::max(1.0, rapports[rapports.size() / 2]);
}

}  // namespace orvtest
