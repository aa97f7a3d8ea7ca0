#pragma once
// Power spectrum and window functions over FFTW (single precision).
//
// Both functions are safe to call from several threads at once. A plan is made once per transform size and
// reused; each calling thread keeps its own aligned work buffers, so a steady stream of calls of one size
// allocates nothing.

#include <string>

namespace fw {

// Window codes, as the settings store them.
enum WindowCode : int {
    kWindowRectangle = 0,
    kWindowBartlett = 1,
    kWindowHamming = 2,
    kWindowHanning = 3,
    kWindowBlackman = 4,
};

// Writes into out[0 .. count/2 - 1] the power of bin k of in[0 .. count - 1]: Re(X_k)^2 + Im(X_k)^2 of the
// unnormalised forward transform X_k = sum_j in[j] e^(-2 pi i jk / count). `in` is left unchanged.
// Any count works; the system uses powers of two. Nothing happens when count < 2 or a pointer is null.
void PowerSpectrum(int count, const float* in, float* out);

// Makes the plan of `count` now. The first transform of a size makes it otherwise, and making one times the
// candidate algorithms (a tenth of a second or more, every thread wanting that size waiting meanwhile): called
// ahead, off the thread that will wait, it leaves the first transforms nothing to plan. Nothing for count < 2.
void PreparePowerSpectrum(int count);

// Where the plans are kept from run to run (the planner's record of what it chose, a small text file): a size
// planned in an earlier run is planned again at once and the same way, its transforms giving the same values.
// Read before the first plan is made, written again after each new one (replaced whole, never half written);
// a file that cannot be read or written keeps nothing. Empty (the default): plans last for the run alone.
void SetPlanStore(const std::string& path);

// Multiplies data[0 .. count - 1] in place by the window `code` taken over count points. The windows are
// symmetric and span count - 1 intervals (both end points included): 1 Bartlett (triangular, 0 at the ends),
// 2 Hamming, 3 Hanning, 4 Blackman. Code 0, a negative code, a code above 4, count < 1 or a null pointer
// leave the data unchanged.
void WindowFunc(int code, int count, float* data);

// The weight of window `code` at point i of count (the factor WindowFunc applies); 1 for unknown codes.
double WindowWeight(int code, int count, int i);

}  // namespace fw
