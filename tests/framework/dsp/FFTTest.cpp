#include "framework/dsp/FFT.h"

#include <fftw3.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <iterator>
#include <string>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

std::vector<float> sine(int n, double cyclesPerBlock, double amplitude, double phase = 0.0) {
    std::vector<float> v(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) v[static_cast<size_t>(j)] = static_cast<float>(amplitude * std::sin(2 * kPi * cyclesPerBlock * j / n + phase));
    return v;
}

std::vector<float> spectrum(const std::vector<float>& in) {
    std::vector<float> out(in.size() / 2, -1.0f);
    fw::PowerSpectrum(static_cast<int>(in.size()), in.data(), out.data());
    return out;
}

// The powers of the unnormalised forward transform of `in`, computed directly.
void expectDirectTransform(const std::vector<float>& in, const std::vector<float>& out) {
    const int n = static_cast<int>(in.size());
    for (int k = 0; k < n / 2; ++k) {
        std::complex<double> sum;
        for (int j = 0; j < n; ++j) sum += double(in[size_t(j)]) * std::polar(1.0, -2 * kPi * j * k / n);
        EXPECT_NEAR(out[size_t(k)], std::norm(sum), 1e-3 * (1 + std::norm(sum))) << "n=" << n << " k=" << k;
    }
}

TEST(PowerSpectrum, SinePeaksAtItsBinWithUnnormalisedPower) {
    struct Case { int n; int bin; double amplitude; };
    for (const Case c : {Case{512, 10, 1.0}, Case{1024, 100, 0.25}, Case{2048, 511, 0.5}, Case{2048, 3, 2.0}}) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " bin=" << c.bin);
        const auto in = sine(c.n, c.bin, c.amplitude, 0.3);
        const auto out = spectrum(in);
        ASSERT_EQ(out.size(), static_cast<size_t>(c.n / 2));
        // A sine of amplitude A that fits the block whole gives |X_k| = A n / 2 at its bin.
        const double expected = std::pow(c.amplitude * c.n / 2.0, 2);
        EXPECT_NEAR(out[static_cast<size_t>(c.bin)], expected, expected * 1e-4);
        for (size_t k = 0; k < out.size(); ++k)
            if (static_cast<int>(k) != c.bin) {
                ASSERT_LT(out[k], expected * 1e-6) << "bin " << k;
            }
    }
}

TEST(PowerSpectrum, MatchesDirectTransformAndKeepsInput) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int n : {8, 100, 512}) {  // also a size that is no power of two
        // Read once from an aligned block and once from a block one float off the SIMD alignment.
        std::vector<float> storage(static_cast<size_t>(n) + 1);
        for (float& x : storage) x = dist(rng);
        std::vector<float> in(storage.begin() + 1, storage.end());
        std::vector<float> shifted(static_cast<size_t>(n) / 2);
        fw::PowerSpectrum(n, storage.data() + 1, shifted.data());
        const auto copy = in;
        const auto out = spectrum(in);
        EXPECT_EQ(out, shifted);
        EXPECT_EQ(in, copy);
        expectDirectTransform(in, out);
    }
}

TEST(PowerSpectrum, DirectCurrentAndSilence) {
    const std::vector<float> dc(1024, 0.5f);
    const auto out = spectrum(dc);
    EXPECT_NEAR(out[0], 512.0 * 512.0, 1e-2);
    EXPECT_NEAR(out[1], 0.0, 1e-3);

    const auto quiet = spectrum(std::vector<float>(512, 0.0f));
    for (int code = 0; code <= 4; ++code) {
        auto w = quiet;
        fw::WindowFunc(code, static_cast<int>(w.size()), w.data());
        for (float v : w) ASSERT_EQ(v, 0.0f) << "window " << code;
    }
}

TEST(PowerSpectrum, IgnoresInvalidArguments) {
    float in[4] = {1, 2, 3, 4};
    float out[2] = {-1, -1};
    fw::PowerSpectrum(1, in, out);
    fw::PowerSpectrum(0, in, out);
    fw::PowerSpectrum(4, nullptr, out);
    fw::PowerSpectrum(4, in, nullptr);
    EXPECT_EQ(out[0], -1.0f);
    EXPECT_EQ(out[1], -1.0f);
}

TEST(PowerSpectrum, APlanMadeAheadOnOtherThreadsServesTheTransformsRacingIt) {
    // Sizes no other test plans; one thread plans each ahead while others transform at that size at once.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int n : {96, 384}) {
        std::vector<float> in(static_cast<size_t>(n));
        for (float& x : in) x = dist(rng);
        std::vector<std::vector<float>> outs(3);
        std::vector<std::thread> threads;
        threads.emplace_back([n] { fw::PreparePowerSpectrum(n); });
        for (auto& out : outs) threads.emplace_back([&in, &out] { out = spectrum(in); });
        for (auto& t : threads) t.join();
        for (const auto& out : outs) EXPECT_EQ(out, outs[0]) << "n=" << n;
        expectDirectTransform(in, outs[0]);
    }
    for (int n : {1, 0, -4}) fw::PreparePowerSpectrum(n);  // nothing to plan
}

TEST(PowerSpectrum, TheStoreKeepsTheRunsPlansWhereItCan) {
    namespace fs = std::filesystem;
    const fs::path dossier = fs::temp_directory_path() / ("orv-plans-" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    // Sizes no other test plans, one a case.
    struct Case { fs::path store; int n; bool kept; };
    for (const Case& c : {Case{dossier / "plans", 200, true}, Case{dossier / "absent" / "plans", 208, false}}) {
        SCOPED_TRACE(c.store.string());
        fw::SetPlanStore(c.store.string());
        fw::PreparePowerSpectrum(c.n);
        EXPECT_EQ(fs::exists(c.store), c.kept);
        if (c.kept) { EXPECT_EQ(fftwf_import_wisdom_from_filename(c.store.c_str()), 1) << "the planner reads it back"; }
    }
    fw::SetPlanStore({});
    // The file replaced whole: nothing written beside it is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), fs::directory_iterator()), 1);
    fs::remove_all(dossier);
}

TEST(WindowFunc, ValuesAtKnownPoints) {
    struct Case { int code; int count; int i; double weight; };
    const Case cases[] = {
        {1, 5, 0, 0.0},   {1, 5, 1, 0.5},    {1, 5, 2, 1.0},   {1, 5, 4, 0.0},
        {2, 5, 0, 0.08},  {2, 5, 2, 1.0},    {2, 5, 1, 0.54},
        {3, 5, 0, 0.0},   {3, 5, 1, 0.5},    {3, 5, 2, 1.0},
        {4, 5, 0, 0.0},   {4, 5, 2, 1.0},    {4, 5, 1, 0.34},
        {3, 1024, 0, 0.0}, {3, 1024, 1023, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code=" << c.code << " count=" << c.count << " i=" << c.i);
        std::vector<float> data(static_cast<size_t>(c.count), 2.0f);
        fw::WindowFunc(c.code, c.count, data.data());
        EXPECT_NEAR(data[static_cast<size_t>(c.i)], 2.0 * c.weight, 1e-6);
        EXPECT_NEAR(fw::WindowWeight(c.code, c.count, c.i), c.weight, 1e-12);
    }
}

TEST(WindowFunc, SymmetricAndNeutralCodesLeaveDataAlone) {
    for (int code = 1; code <= 4; ++code) {
        std::vector<float> w(1024, 1.0f);
        fw::WindowFunc(code, 1024, w.data());
        for (int i = 0; i < 512; ++i) ASSERT_FLOAT_EQ(w[size_t(i)], w[size_t(1023 - i)]) << "code " << code;
        EXPECT_GT(w[511], 0.99f);
    }
    for (int code : {0, -1, 5}) {
        std::vector<float> w(16, 3.0f);
        fw::WindowFunc(code, 16, w.data());
        EXPECT_EQ(w, std::vector<float>(16, 3.0f)) << "code " << code;
    }
    fw::WindowFunc(2, 16, nullptr);  // must not crash
}

TEST(PowerSpectrum, ConcurrentCallsGiveIdenticalResults) {
    // The threads start before any plan exists, so they also race to make the plans.
    const std::vector<int> sizes = {512, 1024, 2048, 4096};
    std::vector<std::vector<float>> inputs;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int i = 0; i < 8; ++i) {
        std::vector<float> in(static_cast<size_t>(sizes[size_t(i) % sizes.size()]));
        for (float& x : in) x = dist(rng);
        inputs.push_back(in);
    }
    auto compute = [&](size_t i) {
        auto out = spectrum(inputs[i]);
        fw::WindowFunc(int(i) % 5, static_cast<int>(out.size()), out.data());
        return out;
    };
    constexpr int kThreads = 8, kRounds = 100;
    std::vector<std::vector<std::vector<float>>> results(kThreads, std::vector<std::vector<float>>(kRounds));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) results[size_t(t)][size_t(round)] = compute(size_t(round + t) % inputs.size());
        });
    for (auto& th : threads) th.join();

    std::vector<std::vector<float>> reference;
    for (size_t i = 0; i < inputs.size(); ++i) reference.push_back(compute(i));
    for (int t = 0; t < kThreads; ++t)
        for (int round = 0; round < kRounds; ++round)
            ASSERT_EQ(results[size_t(t)][size_t(round)], reference[size_t(round + t) % inputs.size()]) << "thread " << t << " round " << round;
}

}  // namespace
