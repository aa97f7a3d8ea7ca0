// PowerSpectrum over a 10-minute mono 44.1 kHz sound in blocks of 2048 points, side by side with a bare
// FFTW loop over the same data (one plan, one aligned buffer, the same power computation).

#include "framework/dsp/FFT.h"

#include "BenchTools.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 600;
constexpr int kPoints = 2048;
constexpr int kRuns = 3;

using bench::Clock;
using bench::secondsSince;

}  // namespace

int main() {
    const size_t total = size_t(kRate) * kSeconds;
    std::vector<float> sound(total);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    for (size_t i = 0; i < total; ++i)
        sound[i] = 0.5f * float(std::sin(2 * std::numbers::pi * 440.0 * double(i) / kRate)) + noise(rng);
    const size_t blocks = total / kPoints;
    std::vector<float> spectrum(kPoints / 2);
    double checkA = 0, checkB = 0;

    // The framework's call, warmed up once so that the plan is made outside the timing.
    fw::PowerSpectrum(kPoints, sound.data(), spectrum.data());
    double bestA = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        for (size_t b = 0; b < blocks; ++b) {
            fw::PowerSpectrum(kPoints, sound.data() + b * kPoints, spectrum.data());
            checkA += spectrum[20];
        }
        bestA = std::min(bestA, secondsSince(start));
    }

    // Bare FFTW.
    float* in = fftwf_alloc_real(kPoints);
    fftwf_complex* out = fftwf_alloc_complex(kPoints / 2 + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(kPoints, in, out, FFTW_MEASURE);
    double bestB = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = Clock::now();
        for (size_t b = 0; b < blocks; ++b) {
            std::memcpy(in, sound.data() + b * kPoints, sizeof(float) * kPoints);
            fftwf_execute(plan);
            for (int k = 0; k < kPoints / 2; ++k) spectrum[size_t(k)] = out[k][0] * out[k][0] + out[k][1] * out[k][1];
            checkB += spectrum[20];
        }
        bestB = std::min(bestB, secondsSince(start));
    }
    fftwf_destroy_plan(plan);
    fftwf_free(in);
    fftwf_free(out);

    std::printf("PowerSpectrum, %d min mono %d Hz, %d points, %zu blocks (best of %d runs)\n", kSeconds / 60, kRate,
                kPoints, blocks, kRuns);
    std::printf("  fw::PowerSpectrum : %8.1f ms  (%.2f us per block)\n", bestA * 1e3, bestA * 1e6 / double(blocks));
    std::printf("  bare FFTW loop    : %8.1f ms  (%.2f us per block)\n", bestB * 1e3, bestB * 1e6 / double(blocks));
    std::printf("  ratio fw / bare   : %8.3f\n", bestA / bestB);
    std::printf("  (checksums %.6g %.6g)\n", checkA, checkB);
    return 0;
}
