// The remote's own handling: with no project window open, a press is ignored and creates no main window.

#include "app/App.h"
#include "mainwindow/playback/MyAppleRemote.h"
#include "mainwindow/WinGen.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

class MyAppleRemoteTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        App::create();
    }
    void TearDown() override
    {
        App::destroy();
        TempHomeTest::TearDown();
    }
};

TEST_F(MyAppleRemoteTest, APressWithoutAProjectWindowIsIgnored)
{
    MyAppleRemote remote;
    ASSERT_TRUE(remote.ButtonPressed);
    for (int b : {int(MyAppleRemote::PlayPause), int(MyAppleRemote::Suivant), int(MyAppleRemote::Precedent),
                  int(MyAppleRemote::Stop), 0, 99}) {
        EXPECT_FALSE(remote.ButtonPressed(b)) << b;
        EXPECT_FALSE(WinGen::isOpen()) << b;
    }
}

}  // namespace
