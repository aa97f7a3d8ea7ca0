/*
 * Checks that a window timer can be found by name on its window, repeats its Action while Mode is
 * 2, and goes quiet once Mode is 0 or the window closes.
 */
#include "framework/ui/WindowTimer.h"

#include "ControlTestKit.h"

namespace {

using uitest::UiControls;

TEST_F(UiControls, WindowTimerIsANamedTimerOfItsWindow)
{
    fw::WindowTimer t(*window, "tCompteur");
    // Lower case on purpose: the lookup must ignore the capital in tCompteur.
    EXPECT_EQ(window->control("tcompteur"), &t);
    EXPECT_EQ(int(t.Mode), 0);
    int ticks = 0;
    t.Period = 5;
    t.Action = [&] { ++ticks; };
    t.Mode = 2;
    EXPECT_TRUE(orvtest::runUntil([&] { return ticks >= 3; }, std::chrono::seconds(2)));
    t.Mode = 0;
    // Read after Mode is cleared, since the count may already have passed 3.
    const int stopped = ticks;
    ASSERT_TRUE(orvtest::runTicks(std::chrono::milliseconds(5)));
    EXPECT_EQ(ticks, stopped);
}

TEST_F(UiControls, WindowTimerStopsOnceItsWindowIsClosed)
{
    fw::WindowTimer t(*window, "t");
    int ticks = 0;
    t.Period = 5;
    t.Action = [&] { ++ticks; };
    t.Mode = 2;
    window->Close();
    // The first tick after the close turns it off without its Action.
    ASSERT_TRUE(orvtest::runUntil([&] { return int(t.Mode) == 0; }));
    EXPECT_EQ(ticks, 0);
}

}  // namespace
