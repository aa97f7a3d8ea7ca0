// What the sound path hands to the device: tempo with and without the pitch kept, the start time, the end.

#include "framework/media/AudioDevice.h"
#include "framework/media/AudioOutput.h"

#include "MovieTestFixtures.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <chrono>
#include <numbers>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using movietest::qpath;

namespace {

// Everything the render gives from `seconds` on, as mono frames.
std::vector<float> renderAll(fw::AudioRender& r, double seconds, double rate, bool keepPitch, int outRate) {
    EXPECT_TRUE(r.start(seconds, rate, keepPitch, outRate, 1));
    std::vector<float> all;
    std::vector<float> block(4096);
    for (;;) {
        const int got = r.read(block.data(), int(block.size()));
        all.insert(all.end(), block.begin(), block.begin() + got);
        if (got < int(block.size())) break;
    }
    EXPECT_TRUE(r.atEnd());
    return all;
}

// Dominant frequency from the rising zero crossings of the middle of the signal.
double frequencyOf(const std::vector<float>& s, int rate) {
    const size_t from = s.size() / 5, to = s.size() - s.size() / 5;
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return double(crossings - 1) * rate / double(last - first);
}

class AudioPathTest : public orvtest::TempHomeTest {
protected:
    fs::path tone(double seconds, int rate = 44100, int channels = 1) {
        const fs::path p = scratch() / "tone.wav";
        orvtest::writeWavTone(p, {.seconds = seconds, .sampleRate = rate, .channels = channels, .frequency = 440.0});
        return p;
    }
};

TEST_F(AudioPathTest, RateKeepsOrShiftsThePitch) {
    auto r = fw::AudioRender::open(qpath(tone(2.0)));
    ASSERT_NE(r, nullptr);
    struct Case { double rate; bool keep; double hz; double seconds; };
    const Case cases[] = {
        {1.0, true, 440.0, 2.0},  {2.0, true, 440.0, 1.0},   {0.5, true, 440.0, 4.0},
        {2.0, false, 880.0, 1.0}, {0.5, false, 220.0, 4.0},  {0.25, true, 440.0, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << (c.keep ? " keeping pitch" : " shifting pitch"));
        const auto out = renderAll(*r, 0.0, c.rate, c.keep, 48000);
        EXPECT_NEAR(double(out.size()) / 48000.0, c.seconds, 0.05 * c.seconds);
        EXPECT_NEAR(frequencyOf(out, 48000), c.hz, c.hz * 0.02);
    }
}

TEST_F(AudioPathTest, StartsAtTheAskedSample) {
    auto r = fw::AudioRender::open(qpath(tone(1.0, 8000)));
    ASSERT_NE(r, nullptr);
    for (const double t : {0.0, 0.2501, 0.5, 0.99}) {
        SCOPED_TRACE(t);
        const auto out = renderAll(*r, t, 1.0, true, 8000);
        EXPECT_NEAR(double(out.size()), (1.0 - t) * 8000, 1.5);
        for (int i = 0; i < 3 && i < int(out.size()); ++i)
            EXPECT_NEAR(out[size_t(i)], 0.5 * std::sin(2 * std::numbers::pi * 440.0 * (std::round(t * 8000) + i) / 8000), 2e-3);
    }
    // At or past the end: nothing, and no hang.
    EXPECT_TRUE(renderAll(*r, 5.0, 1.0, true, 8000).empty());
}

TEST_F(AudioPathTest, StereoSourceToMonoAndRateChecks) {
    auto r = fw::AudioRender::open(qpath(tone(0.5, 22050, 2)));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sourceChannels(), 2);
    EXPECT_EQ(r->sourceRate(), 22050);
    const auto out = renderAll(*r, 0.0, 1.0, false, 44100);
    EXPECT_NEAR(double(out.size()), 0.5 * 44100, 64);
    EXPECT_NEAR(frequencyOf(out, 44100), 440.0, 5.0);
    QString error;
    EXPECT_FALSE(r->start(0.0, 0.0, true, 44100, 2, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(r->start(0.0, -1.0, true, 44100, 2));
    EXPECT_FALSE(r->start(0.0, 1.0, true, 44100, 3));
}

TEST(FloatRing, WrapsAroundWithoutLoss) {
    fw::FloatRing ring(10);  // rounded up to 16
    EXPECT_EQ(ring.capacity(), 16u);
    std::vector<float> in(24), out(12);
    float next = 0, expect = 0;
    for (int round = 0; round < 5; ++round) {
        for (float& v : in) v = next++;
        ASSERT_EQ(ring.push(in.data(), 12), 12u);
        EXPECT_EQ(ring.push(in.data() + 12, 12), 4u);  // only the room left
        next -= 8;                                     // the 8 refused values come again next round
        ASSERT_EQ(ring.pop(out.data(), 12), 12u);
        for (float v : out) ASSERT_EQ(v, expect++);
        ASSERT_EQ(ring.pop(out.data(), 12), 4u);
        for (int i = 0; i < 4; ++i) ASSERT_EQ(out[size_t(i)], expect++);
    }
    EXPECT_EQ(ring.available(), 0u);
}

}  // namespace

namespace {

// The background feeding: what a device would pull, in small reads as a device does.
TEST_F(AudioPathTest, BackgroundFeedDeliversTheWholeSoundWithGain) {
    fw::AudioOutput out(qpath(tone(1.5, 44100)));
    struct Case { double from; double rate; float gain; double seconds; };
    for (const Case c : {Case{0.0, 2.0, 1.0f, 0.75}, Case{0.5, 1.0, 0.5f, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " gain " << c.gain);
        out.setGain(c.gain);
        ASSERT_TRUE(out.feed(c.from, c.rate, true, 48000, 2));
        std::vector<float> all, block(2 * 441);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!out.drained() && std::chrono::steady_clock::now() < deadline) {
            const size_t got = out.pull(block.data(), block.size());
            all.insert(all.end(), block.begin(), block.begin() + long(got));
            if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(out.drained());
        EXPECT_NEAR(double(all.size()) / 2 / 48000, c.seconds, 0.03);
        std::vector<float> left;
        float peak = 0.0f;
        for (size_t i = 0; i < all.size(); i += 2) {
            left.push_back(all[i]);
            peak = std::max(peak, std::fabs(all[i]));
        }
        EXPECT_NEAR(peak, 0.5f * c.gain, 0.02);
        EXPECT_NEAR(frequencyOf(left, 48000), 440.0, 9.0);
    }
    out.stop();
    EXPECT_FALSE(out.active());
}

// A loop hands over the sound up to its end sample, then from its start sample on, turn after turn: set
// before the feeding, and set once the ring holds sound past its end (the device has that far still to go:
// what it was handed stays, and the rest comes afresh).
TEST_F(AudioPathTest, ALoopTurnsAtItsEndSample) {
    constexpr int rate = 8000;
    fw::AudioOutput out(qpath(tone(2.0, rate)));
    const auto sample = [](long n) { return 0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(n) / rate); };
    struct Case { const char* what; double from, lo, hi; bool later; };
    for (const Case c : {Case{"set before", 0.6, 0.5, 0.7, false}, Case{"set with the ring past its end", 0.3, 0.35, 0.55, true},
                         Case{"ends between samples", 0.2, 0.10003, 0.25007, false}}) {
        SCOPED_TRACE(c.what);
        if (!c.later) out.setLoop(c.lo, c.hi);
        ASSERT_TRUE(out.feed(c.from, 1.0, true, rate, 1));
        std::vector<float> all, block(64);
        const auto pullFor = [&](size_t floats) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (all.size() < floats && std::chrono::steady_clock::now() < deadline) {
                const size_t got = out.pull(block.data(), std::min(block.size(), floats - all.size()));
                all.insert(all.end(), block.begin(), block.begin() + long(got));
                if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_EQ(all.size(), floats);
        };
        if (c.later) {
            ASSERT_TRUE(orvtest::runUntil([&] { return out.ringAvailable() >= size_t(0.45 * rate); }, std::chrono::seconds(5)));
            ASSERT_NO_FATAL_FAILURE(pullFor(size_t(0.1 * rate)));
            out.setLoop(c.lo, c.hi);
        }
        const long lo = std::lround(c.lo * rate), hi = std::lround(c.hi * rate);
        ASSERT_NO_FATAL_FAILURE(pullFor(size_t(std::lround(c.from * rate) < hi ? hi - std::lround(c.from * rate) : 0) +
                                        size_t(3 * (hi - lo))));
        long n = std::lround(c.from * rate);
        for (size_t i = 0; i < all.size(); ++i, ++n) {
            if (n == hi) n = lo;
            ASSERT_NEAR(all[i], sample(n), 2e-3) << "at " << i << " (sample " << n << " of the sound)";
        }
        out.stop();
        out.setLoop(-1.0, -1.0);
    }
}

// At any rate a loop's turns are heard one loop's length apart in the sound: the tempo step works in windows,
// and one made anew at each turn lost part of a window at either end, each turn some milliseconds short. The
// loop holds a tone and then a silence; where the tone comes back after the silence is the turn, placed by the
// tempo step within a window of where it is due, never drifting.
TEST_F(AudioPathTest, ALoopTurnLastsTheLoopAtEveryRate) {
    constexpr int outRate = 48000;
    const fs::path son = scratch() / "ton-silence.wav";
    orvtest::writeWavTone(son, {.seconds = 3.0, .sampleRate = 44100, .frequency = 440.0, .secondFrom = 1.0, .secondFrequency = 0.0});
    constexpr double lo = 0.6, hi = 1.2;
    constexpr int turns = 12;
    struct Case { double rate; bool keepPitch; };
    for (const Case c : {Case{0.5, true}, Case{0.74, true}, Case{1.0, true}, Case{2.0, true}, Case{0.5, false}}) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << (c.keepPitch ? " keeping" : " shifting") << " the pitch");
        fw::AudioOutput out(qpath(son));
        out.setLoop(lo, hi);
        ASSERT_TRUE(out.feed(lo, c.rate, c.keepPitch, outRate, 1));
        std::vector<float> all, block(480);
        const size_t wanted = size_t((turns + 0.5) * (hi - lo) / c.rate * outRate);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (all.size() < wanted && std::chrono::steady_clock::now() < deadline) {
            const size_t got = out.pull(block.data(), std::min(block.size(), wanted - all.size()));
            all.insert(all.end(), block.begin(), block.begin() + long(got));
            if (got == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        out.stop();
        ASSERT_EQ(all.size(), wanted);
        // The tone's returns, in seconds of the sound: 10 ms of sound after 20 ms of silence, in 1 ms steps
        // (the tempo step may sound a trace of the tone ahead of it in the silence).
        std::vector<double> returns;
        const size_t ms = outRate / 1000;
        int quiet = 0, loud = 0;
        size_t from = 0;
        for (size_t i = 0; i + ms <= all.size(); i += ms) {
            float peak = 0.0f;
            for (size_t k = i; k < i + ms; ++k) peak = std::max(peak, std::fabs(all[k]));
            if (peak < 0.02f) {
                loud = 0;
                ++quiet;
                continue;
            }
            if (loud++ == 0) from = i;
            if (loud == 10 && quiet >= 20) returns.push_back(double(from) / outRate * c.rate);
            if (loud >= 10) quiet = 0;
        }
        ASSERT_GE(returns.size(), size_t(turns - 1)) << "the tone came back after each turn";
        for (size_t k = 1; k < returns.size(); ++k)
            EXPECT_NEAR(returns[k] - returns[0], double(k) * (hi - lo), 0.025) << "turn " << k;
    }
}

}  // namespace

// The sound device module is found where the build puts it, and answers without a device too.
TEST(AudioDeviceModule, LoadsFromTheBuildAndAnswers)
{
    const fw::AudioDeviceModule* device = fw::audioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(fw::audioDevice(), device);  // loaded once
    int rate = 0, channels = 0;
    if (!device->available()) {
        EXPECT_FALSE(device->chooseFormat(44100, 2, &rate, &channels));
        EXPECT_EQ(device->open(44100, 2, nullptr), nullptr);
        return;
    }
    ASSERT_TRUE(device->chooseFormat(44100, 2, &rate, &channels));
    EXPECT_GT(rate, 0);
    EXPECT_GE(channels, 1);
}
