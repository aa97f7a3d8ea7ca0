#include "framework/core/Clock.h"

#include <chrono>

namespace fw {

namespace {

using Steady = std::chrono::steady_clock;

Steady::time_point start() {
    static const Steady::time_point t = Steady::now();
    return t;
}

// Fixes the start at load time rather than at the first call.
const Steady::time_point startAtLoad = start();

}  // namespace

double Microseconds() {
    return std::chrono::duration<double, std::micro>(Steady::now() - start()).count();
}

std::int64_t Ticks() {
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 60>>>(Steady::now() - start())
        .count();
}

}  // namespace fw
