// The sonogram's hot loop: PowerSpectrum over a 10-minute mono 44.1 kHz sound in blocks of 2048 points, side by
// side with a bare FFTW loop over the same data (one plan, one aligned buffer, the same power computation);
// interleaved, medians.

#include "framework/dsp/FFT.h"

#include "support/Bench.h"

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
constexpr int kPasses = 3;  // over the whole sound per timed run, so that one run outlasts the scheduler's noise
using bench::Clock;
using bench::secondsSince;

}  // namespace

int main()
{
    bench::Home home(QStringLiteral("fft_powerspectrum"));
    const size_t total = size_t(kRate) * kSeconds;
    std::vector<float> sound(total);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    for (size_t i = 0; i < total; ++i)
        sound[i] = 0.5f * float(std::sin(2 * std::numbers::pi * 440.0 * double(i) / kRate)) + noise(rng);
    const size_t blocks = total / kPoints;
    std::vector<float> spectrum(kPoints / 2);
    double checkA = 0, checkB = 0;

    // The reference's plan first; the framework's, made by its first, uncounted run for the same transform, then
    // comes from FFTW's wisdom: both sides run the same algorithm.
    float* in = fftwf_alloc_real(kPoints);
    fftwf_complex* out = fftwf_alloc_complex(kPoints / 2 + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(kPoints, in, out, FFTW_MEASURE);
    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            const auto start = Clock::now();
            for (int pass = 0; pass < kPasses; ++pass)
                for (size_t b = 0; b < blocks; ++b) {
                    fw::PowerSpectrum(kPoints, sound.data() + b * kPoints, spectrum.data());
                    checkA += spectrum[20];
                }
            return secondsSince(start) / kPasses;
        },
        [&] {
            const auto start = Clock::now();
            for (int pass = 0; pass < kPasses; ++pass)
                for (size_t b = 0; b < blocks; ++b) {
                    std::memcpy(in, sound.data() + b * kPoints, sizeof(float) * kPoints);
                    fftwf_execute(plan);
                    for (int k = 0; k < kPoints / 2; ++k)
                        spectrum[size_t(k)] = out[k][0] * out[k][0] + out[k][1] * out[k][1];
                    checkB += spectrum[20];
                }
            return secondsSince(start) / kPasses;
        });
    fftwf_destroy_plan(plan);
    fftwf_free(in);
    fftwf_free(out);

    std::printf("PowerSpectrum: %d min mono %d Hz, %zu blocks of %d points (checksums %.6g %.6g)\n",
                kSeconds / 60, kRate, blocks, kPoints, checkA, checkB);
    // The framework's call may cost a little beside the bare loop, no more.
    bench::report(QStringLiteral("sonogram FFT, 10 min in blocks of 2048 points"),
                  QStringLiteral("a bare FFTW loop, same power computation"), s, 1.2, QStringLiteral("ms"));
    return 0;
}
