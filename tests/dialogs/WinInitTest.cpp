#include "app/App.h"
#include "app/StartupHooks.h"
#include "dialogs/ImagesDialogues.h"
#include "dialogs/WinInit.h"
#include "support/TestEnv.h"
#include "texts/tradWinInit.h"

#include "framework/graphics/Picture.h"

#include <QImage>
#include <QProgressBar>
#include <QWidget>

#include <future>
#include <stdexcept>
#include <thread>

namespace {

class Splash : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        if (WinInit::isOpen()) WinInit::instance().Close();
        EXPECT_TRUE(orvtest::runPosted());
        TempHomeTest::TearDown();
    }
};

TEST_F(Splash, IsLaidOutAsDesigned)
{
    WinInit& w = WinInit::instance();
    EXPECT_EQ(w.Width(), 414);
    EXPECT_EQ(w.Height(), 78);
    EXPECT_EQ(w.Frame(), fw::FrameModalDialog);
    EXPECT_EQ(w.Title(), "Orvalune");
    EXPECT_FALSE(w.Resizeable());
    EXPECT_EQ(w.MinWidth(), 64);
    EXPECT_EQ(w.MaxHeight(), 32000);
    EXPECT_TRUE(w.HasBackColor());
    EXPECT_EQ(w.BackColor(), fw::Color(232, 232, 232));
    ASSERT_NE(w.Backdrop(), nullptr);
    EXPECT_EQ(w.Backdrop()->Width(), 414);
    EXPECT_EQ(w.Backdrop()->Height(), 78);

    // Creation order: the bar, then the label.
    ASSERT_EQ(w.ControlCount(), 2);
    EXPECT_EQ(w.Control(0), w.control("ProgressBar1"));
    EXPECT_EQ(w.Control(1), w.control("StaticText1"));
    EXPECT_EQ(w.ProgressBar1.bounds(), QRect(20, 44, 374, 20));
    EXPECT_EQ(w.StaticText1.bounds(), QRect(20, 12, 374, 20));
    EXPECT_EQ(w.ProgressBar1.Maximum(), 0);
    EXPECT_EQ(w.ProgressBar1.Value(), 0);
    EXPECT_TRUE(w.ProgressBar1.isIndeterminate());
    EXPECT_EQ(w.StaticText1.Text(), "Initialisation");
    EXPECT_EQ(w.StaticText1.TextAlign(), 2);
    EXPECT_EQ(w.StaticText1.TextColor(), fw::Color(0, 0, 0));
    EXPECT_FALSE(w.StaticText1.Bold());
    EXPECT_FALSE(w.StaticText1.Multiline());
    EXPECT_EQ(w.StaticText1.TextSize(), 0);  // the system's size
}

TEST_F(Splash, ShowsItsBackdropUnderTheControls)
{
    // As the start does it: the backdrop's decoding begun ahead (asked twice, it is done once), the splash built
    // while it may still run.
    WinInit::preparerFondAvance();
    WinInit::preparerFondAvance();
    WinInit& w = WinInit::instance();
    w.Show();
    const QImage shot = w.content()->grab().toImage();
    const QImage fond = ImagesDialogues::fondInit()->image();
    ASSERT_EQ(shot.size(), QSize(414, 78));
    // Outside the controls the window shows the backdrop's own pixels: the corners and the band at the bottom.
    for (const QPoint p : {QPoint(2, 2), QPoint(410, 40), QPoint(3, 75), QPoint(200, 70)})
        EXPECT_EQ(shot.pixelColor(p).rgb(), fond.pixelColor(p).rgb()) << p.x() << "," << p.y();
    EXPECT_NE(fond.pixelColor(3, 75).rgb(), fond.pixelColor(3, 40).rgb());  // the band is drawn, not plain grey
}

TEST_F(Splash, ProgressGoesToAnOpenSplashOnly)
{
    StartupHooks::progression(1, 10);
    EXPECT_FALSE(WinInit::isOpen());  // no splash is made for it

    StartupHooks::montrerSplash();
    StartupHooks::peindreSplash();
    ASSERT_TRUE(WinInit::isOpen());
    WinInit& w = WinInit::instance();
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.ProgressBar1.isIndeterminate());
    StartupHooks::progression();  // a repaint only
    EXPECT_TRUE(w.ProgressBar1.isIndeterminate());
    StartupHooks::progression(-1, 4);
    EXPECT_EQ(w.ProgressBar1.Maximum(), 4);
    for (int i = 1; i <= 4; ++i) {
        StartupHooks::progression(i);
        EXPECT_EQ(w.ProgressBar1.Value(), i);
        EXPECT_EQ(w.ProgressBar1.bar()->value(), i);
    }
    StartupHooks::progression(9);  // beyond the maximum: kept at it
    EXPECT_EQ(w.ProgressBar1.Value(), 4);

    StartupHooks::fermerSplash();
    EXPECT_FALSE(WinInit::isOpen());
    StartupHooks::fermerSplash();  // closing twice is harmless
}

// The stores are read on a thread under the splash: what that thread says of its progress reaches the bar from
// the main thread, which waits for its end; what it throws is thrown there.
TEST_F(Splash, TheProgressOfAnotherThreadShowsWhileTheSplashWaitsForIt)
{
    StartupHooks::montrerSplash();
    StartupHooks::peindreSplash();
    WinInit& w = WinInit::instance();
    std::promise<void> fin;
    std::future<void> travail = fin.get_future();
    std::thread([] { StartupHooks::progression(3, 8); }).join();
    EXPECT_TRUE(w.ProgressBar1.isIndeterminate()) << "the thread touches no window";
    fin.set_value();
    StartupHooks::attendreSousSplash(travail);
    EXPECT_EQ(w.ProgressBar1.Maximum(), 8);
    EXPECT_EQ(w.ProgressBar1.Value(), 3);

    std::future<void> echec = std::async(std::launch::async, [] { throw std::runtime_error("base illisible"); });
    EXPECT_THROW(StartupHooks::attendreSousSplash(echec), std::runtime_error);
    StartupHooks::fermerSplash();
}

TEST_F(Splash, ANewSplashAfterTheCleanUpTextReadsInitialisationAgain)
{
    WinInit& first = WinInit::instance();
    first.Show();
    first.StaticText1.setText(tradWinInit::Tinit3());
    first.ProgressBar1.setMaximum(3);
    first.Close();
    EXPECT_FALSE(WinInit::isOpen());
    EXPECT_TRUE(orvtest::runPosted());  // the closed one is destroyed

    WinInit& next = WinInit::instance();
    EXPECT_EQ(next.StaticText1.Text(), tradWinInit::Tinit1());
    EXPECT_EQ(next.ProgressBar1.Maximum(), 0);
}

}  // namespace
