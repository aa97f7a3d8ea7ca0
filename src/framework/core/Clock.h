#pragma once
// Monotonic time since the program started.

#include <cstdint>

namespace fw {

// Microseconds since start, as a double (the old framework's type).
double Microseconds();
// 60ths of a second since start.
std::int64_t Ticks();

}  // namespace fw
