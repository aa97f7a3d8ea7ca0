#pragma once
// What every play clock must do at the end of a movie, checked the same way whichever clock runs it. Header-only
// and needs fw_media: only the media tests include it.

#include "support/TestEnv.h"

#include "framework/media/Movie.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <filesystem>
#include <memory>

namespace orvtest {

using SteadyClock = std::chrono::steady_clock;

// Wall-clock seconds since t.
inline double secondsSince(SteadyClock::time_point t)
{
    return std::chrono::duration<double>(SteadyClock::now() - t).count();
}

// A tone of that length written as `file` and opened with the 600 time scale the clock tests count in.
inline std::shared_ptr<fw::Movie> openTone(const std::filesystem::path& file, double seconds, int sampleRate,
                                           int channels = 1)
{
    writeWavTone(file, {.seconds = seconds, .sampleRate = sampleRate, .channels = channels});
    auto m = fw::Movie::Open(QString::fromStdString(file.string()));
    if (m) m->TimeScaleMBS(600);
    return m;
}

// A play that has reached the end: told once (`ends` counts End), stopped there, at the very end.
inline void expectStoppedAtTheEnd(fw::Movie& m, const int& ends)
{
    // Ticks of the clock's watch, where a second End would come from.
    EXPECT_TRUE(runTicks(std::chrono::milliseconds(20)));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(m.IsPlaying());
    EXPECT_EQ(m.RateMBS(), 0);
    EXPECT_EQ(m.TimeMBS(), m.DurationMBS());
    EXPECT_DOUBLE_EQ(m.Time(), m.Duration());
}

// A start at the end is not rewound: it ends again at once.
inline void expectPlayAtTheEndEndsAgain(fw::Movie& m, const int& ends)
{
    m.PlayMBS();
    EXPECT_FALSE(m.IsPlaying());
    ASSERT_TRUE(runUntil([&] { return ends > 1; }, std::chrono::seconds(1)));
    EXPECT_EQ(m.TimeMBS(), m.DurationMBS());
}

}  // namespace orvtest
