#include "framework/dsp/FFT.h"

#include <fftw3.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <utility>
#include <cstring>
#include <mutex>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace fw {

namespace {

// Plans are shared by every thread and live until the process ends; executing a plan is thread-safe, making
// one is not (FFTW's planner keeps global state), hence the mutex.
std::mutex gPlannerMutex;
std::unordered_map<int, fftwf_plan>& planTable() {
    static auto* table = new std::unordered_map<int, fftwf_plan>();  // never destroyed: workers may outlive main
    return *table;
}

// The file of SetPlanStore (never destroyed, like the plans), and whether it was read since it was set.
std::string& planStore() {
    static auto* store = new std::string();
    return *store;
}
bool gStoreRead = false;

fftwf_plan sharedPlan(int count) {
    std::lock_guard lock(gPlannerMutex);
    auto& table = planTable();
    auto it = table.find(count);
    if (it != table.end()) return it->second;
    const std::string& store = planStore();
    if (!store.empty() && !std::exchange(gStoreRead, true)) fftwf_import_wisdom_from_filename(store.c_str());
    // Plan on scratch arrays of the same (SIMD) alignment as every thread's buffers; FFTW_MEASURE overwrites
    // them while it times the candidates.
    float* in = fftwf_alloc_real(static_cast<size_t>(count));
    fftwf_complex* out = fftwf_alloc_complex(static_cast<size_t>(count / 2 + 1));
    // Free to overwrite its input: FFTW's fastest real transforms do, and callers' blocks are copied in first.
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(count, in, out, FFTW_MEASURE);
    fftwf_free(in);
    fftwf_free(out);
    table.emplace(count, plan);
    if (!store.empty()) {
        // Beside it, then in its place: another run reading it meanwhile finds the old file or the new one.
        const std::string ecrit = store + "." + std::to_string(::getpid());
        if (fftwf_export_wisdom_to_filename(ecrit.c_str()) && std::rename(ecrit.c_str(), store.c_str()) == 0) return plan;
        std::remove(ecrit.c_str());
    }
    return plan;
}

// Each thread's work buffers for the size it used last.
struct ThreadWork {
    int count = 0;
    fftwf_plan plan = nullptr;
    float* in = nullptr;
    fftwf_complex* out = nullptr;

    ~ThreadWork() { release(); }
    void release() {
        fftwf_free(in);
        fftwf_free(out);
        in = nullptr;
        out = nullptr;
    }
    void prepare(int n) {
        if (n == count) return;
        release();
        plan = sharedPlan(n);
        in = fftwf_alloc_real(static_cast<size_t>(n));
        out = fftwf_alloc_complex(static_cast<size_t>(n / 2 + 1));
        count = n;
    }
};

thread_local ThreadWork tWork;

// The last window table each thread used.
struct WindowTable {
    int code = -1;
    int count = 0;
    std::vector<float> weights;
};

thread_local WindowTable tWindow;

}  // namespace

void PowerSpectrum(int count, const float* in, float* out) {
    if (count < 2 || in == nullptr || out == nullptr) return;
    ThreadWork& w = tWork;
    w.prepare(count);
    // The plan may overwrite its input: the caller's block goes to the thread's aligned buffer first (a copy of
    // a few kilobytes, far less than what preserving the input costs the transform).
    std::memcpy(w.in, in, sizeof(float) * static_cast<size_t>(count));
    fftwf_execute_dft_r2c(w.plan, w.in, w.out);
    const int bins = count / 2;
    for (int k = 0; k < bins; ++k) {
        const float re = w.out[k][0];
        const float im = w.out[k][1];
        out[k] = re * re + im * im;
    }
}

void SetPlanStore(const std::string& path) {
    std::lock_guard lock(gPlannerMutex);
    planStore() = path;
    gStoreRead = false;
}

void PreparePowerSpectrum(int count) {
    if (count >= 2) sharedPlan(count);
}

double WindowWeight(int code, int count, int i) {
    if (count <= 1) return 1.0;
    const double span = count - 1;
    const double x = 2.0 * std::numbers::pi * i / span;
    switch (code) {
    case kWindowBartlett: return 1.0 - std::fabs((i - span / 2.0) / (span / 2.0));
    case kWindowHamming: return 0.54 - 0.46 * std::cos(x);
    case kWindowHanning: return 0.5 - 0.5 * std::cos(x);
    case kWindowBlackman: return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x);
    default: return 1.0;
    }
}

void WindowFunc(int code, int count, float* data) {
    if (data == nullptr || count < 1 || code < kWindowBartlett || code > kWindowBlackman) return;
    WindowTable& t = tWindow;
    if (t.code != code || t.count != count) {
        t.weights.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) t.weights[static_cast<size_t>(i)] = static_cast<float>(WindowWeight(code, count, i));
        t.code = code;
        t.count = count;
    }
    const float* wgt = t.weights.data();
    for (int i = 0; i < count; ++i) data[i] *= wgt[i];
}

}  // namespace fw
