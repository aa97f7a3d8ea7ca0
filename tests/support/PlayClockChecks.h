#pragma once
// What every play clock must do at the end of a movie, checked the same way whichever clock runs it. Header-only
// and needs fw_media: only the media tests include it.

#include "support/TestEnv.h"

#include "framework/media/Movie.h"

#include <gtest/gtest.h>

#include <chrono>

namespace orvtest {

// A play that has reached the end: told once (`ends` counts End), stopped there, at the very end.
inline void expectStoppedAtTheEnd(fw::Movie& m, const int& ends)
{
    runFor(std::chrono::milliseconds(60));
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
