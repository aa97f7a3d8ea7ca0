/*
 * Checks the main window's frame: its time texts, the repainting of its canvases, its closing, the
 * question asked after an interrupted run and the media keys. Apart from the time test, each case
 * starts the application and then takes WinGen::instance(), which makes the window if there is
 * none; isOpen() is the way to ask without making it. Showing the window sets App's WinGenOpen and
 * starts the remote, and closing it brings the start window back unless the application is ending.
 * Paints and timer ticks come from the event loop, so the tests turn it with runUntil or runPosted
 * before looking at the result.
 */
#include "stores/StoresFixture.h"
#include "support/BureauDeTest.h"

#include "mainwindow/playback/MyAppleRemote.h"
#include "app/StartupHooks.h"
#include "dialogs/WinInit.h"
#include "framework/ui/WinTestEvents.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinInit.h"

#include "framework/graphics/Graphics.h"
#include "framework/ui/Dialogs.h"

namespace {


using MainWindowFrame = orvtest::FenetresTest;

TEST(WinGenTime, SecondsAndTimeTextsFollowTheirExamples)
{
    // Minutes, seconds and hundredths, with no hours: 75.5 is 1 min, 15 s and 50 hundredths, and
    // 6000 s gives three digits of minutes. 0.29 matters because 0.29 * 100 falls just under 29 in
    // a double, so cutting instead of rounding would give 28.
    const std::pair<double, const char*> toText[] = {
        {5.0, "00:05:00"}, {75.5, "01:15:50"}, {0.0, "00:00:00"},   {59.99, "00:59:99"},
        {600.0, "10:00:00"}, {3599.99, "59:59:99"}, {0.29, "00:00:29"}, {61.07, "01:01:07"},
        {6000.0, "100:00:00"}};
    for (const auto& [t, text] : toText) EXPECT_EQ(WinGen::timeDoubleString(t), text) << t;

    // A group is read up to its first non-digit: 1a:2b:3c is 1 min, 2 s and 3 hundredths. In 02:30
    // the 30 counts twice, as seconds and as hundredths, while the lone 7 of 00:00:7 counts for
    // nothing; both fit hundredths taken from the last two characters.
    const std::pair<const char*, double> toSeconds[] = {
        {"00:05:00", 5.0}, {"01:15:50", 75.5}, {"59:59:99", 3599.99}, {"1a:2b:3c", 60 + 2 + 0.03},
        {"ab:cd:ef", 0.0}, {"", 0.0},          {"00:00:7", 0.0},     {"02:30", 120 + 30 + 0.30},
        // From 100 minutes on, the minutes run up to the first colon.
        {"100:00:00", 6000.0}, {"123:45:67", 123 * 60 + 45 + 0.67}};
    for (const auto& [text, t] : toSeconds) EXPECT_DOUBLE_EQ(WinGen::timeStringDouble(text), t) << text;

    // Every hundredth of the first minutes reads back to itself.
    for (int c = 0; c < 12000; c += 7) {
        // Divided from a whole number each time, so that no error builds up as it would by adding
        // 0.07 again and again.
        const double t = c / 100.0;
        EXPECT_DOUBLE_EQ(WinGen::timeStringDouble(WinGen::timeDoubleString(t)), t) << t;
    }
}

TEST_F(MainWindowFrame, CanvasesAreReachedByNameAndRepaintedAfterPreferencesOnlyWhenOpen)
{
    start();
    StartupHooks::rafraichirApresPreferences();
    EXPECT_FALSE(WinGen::isOpen()) << "no main window is made to be repainted";

    WinGen& w = WinGen::instance();
    EXPECT_EQ(w.control("cPlan"), &w.cPlan);
    EXPECT_EQ(w.control("cScenario"), &w.cScenario);
    EXPECT_TRUE(w.cPlan.EraseBackground());
    bool plan = false, scenario = false;
    w.cPlan.Paint = [&](fw::Graphics&) { plan = true; };
    w.cScenario.Paint = [&](fw::Graphics&) { scenario = true; };
    w.Show();
    ASSERT_TRUE(orvtest::runUntil([&] { return plan && scenario; })) << "the first display";
    // Lets repaints left over from the first display go by, as one of them could raise the flags
    // again and pass for the refresh.
    ASSERT_TRUE(orvtest::runPosted());
    plan = scenario = false;
    StartupHooks::rafraichirApresPreferences();
    EXPECT_TRUE(orvtest::runUntil([&] { return plan && scenario; }));
}

TEST_F(MainWindowFrame, ClosingHandsTheRunBackToTheStartWindow)
{
    App& a = start();
    WinGen& w = WinGen::instance();
    w.Show();
    EXPECT_TRUE(a.WinGenOpen);
    EXPECT_TRUE(a.AppleR->isListening()) << "the remote listens once the main window is open";

    // The project's database (with the info rows the closing writes), with a change not yet committed.
    const auto base = scratch() / "P.orvalune" / "base";
    std::filesystem::create_directories(base.parent_path());
    // Stands in for opening a project: the closing works on whatever database App holds here.
    a.dbProjet = std::make_shared<fw::Database>(base);
    ASSERT_TRUE(a.dbProjet->CreateDatabaseFile());
    a.dbProjet->SQLExecute("create table t (v varchar); create table info (id integer primary key, valeur varchar)");
    a.dbProjet->Commit();
    // Comes after the commit, so the row is lost unless the closing commits it.
    a.dbProjet->SQLExecute("insert into t values ('pending')");

    // The splash the closing shows: what it reads when the closing puts it away.
    WinInit& splash = WinInit::instance();
    QString splashText;
    bool projectOpenMeanwhile = false;
    // The order can be seen only from inside the closing. Once Close() returns, the splash is gone
    // and dbProjet is null, whichever went first.
    splash.closedHooks.push_back([&] {
        splashText = splash.StaticText1.Text();
        projectOpenMeanwhile = a.dbProjet != nullptr;
    });

    ASSERT_TRUE(w.Close());
    EXPECT_EQ(splashText, tradWinInit::Tinit3());
    EXPECT_FALSE(projectOpenMeanwhile) << "the splash goes once the project is closed";
    EXPECT_FALSE(WinGen::isOpen());
    EXPECT_FALSE(a.WinGenOpen);
    EXPECT_EQ(a.dbProjet, nullptr);
    // The file is opened again, now that App has let its own connection go, to find the row on
    // disk.
    EXPECT_EQ(rows(*open(base), "select v from t")[0][0], "pending");
    EXPECT_FALSE(WinInit::isOpen()) << "the splash went again";
    EXPECT_TRUE(WinOpen::isOpen() && WinOpen::instance().Visible());
}

TEST_F(MainWindowFrame, QuittingWithTheMainWindowOpenDoesNotBringTheStartWindowBack)
{
    start();
    WinGen::instance().Show();
    App::destroy();
    // The list covers the windows of the whole program, so a start window brought back by the main
    // window's closing would keep it from emptying until the ten seconds run out.
    EXPECT_TRUE(orvtest::runUntil([] { return fw::Window::windows().isEmpty(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(fw::Window::windows().isEmpty());
}

TEST_F(MainWindowFrame, TheUncleanEndQuestionComesAtEveryAppearanceAfterAKilledRun)
{
    orvtest::BureauDeTest bureau;  // the report, the second answer, opens its form in the browser
    // Must be written before start(), which reads the previous run's mark and then sets its own.
    writeAll(marker(), QByteArray(1, 1));  // the last run never ended
    App& a = start();
    ASSERT_TRUE(a.dernierLancementInterrompu());
    WinGen& w = WinGen::instance();
    w.Show();

    const fw::DialogAnswer answers[] = {fw::DialogAnswer::press(fw::DialogButton::Cancel),
                                        fw::DialogAnswer::press(fw::DialogButton::Action)};
    for (const fw::DialogAnswer& answer : answers) {
        // Clears the previous round's record, so that the count of 1 below means one question for
        // this appearance.
        fw::DialogService::reset();
        w.setOpacity(0.0);
        fw::DialogService::answerNext(answer);
        // Sets the timer going on a transparent window. It is back at 0 once the window is opaque
        // and the question answered, which is what the next line waits for.
        w.apparition.Mode = 2;
        ASSERT_TRUE(orvtest::runUntil([&] { return int(w.apparition.Mode) == 0; }));
        EXPECT_DOUBLE_EQ(w.Opacity(), 1.0);
        ASSERT_EQ(fw::DialogService::history().size(), 1u);
        const fw::DialogRecord& r = fw::DialogService::history()[0];
        EXPECT_EQ(r.icon, 1);  // caution
        EXPECT_EQ(r.text, tradGeneral::Tbog1());
        EXPECT_EQ(r.explanation, tradGeneral::Tbog2());
        EXPECT_EQ(r.buttons, (QStringList{tradGeneral::Tbog3(), tradGeneral::Tbog4()}));
        EXPECT_TRUE(a.dernierLancementInterrompu()) << "the marker is left as it is";
    }
    // Cancel opened nothing and the action button opened one address, over both rounds.
    EXPECT_EQ(bureau.adresses.size(), 1) << "the report's form, once";

    // A tick that finds the window opaque does nothing.
    fw::DialogService::reset();
    w.apparition_Action();
    EXPECT_TRUE(fw::DialogService::history().empty());
}

TEST_F(MainWindowFrame, NoQuestionAfterACleanEnd)
{
    start();
    quit();
    start();
    WinGen& w = WinGen::instance();
    w.setOpacity(0.2);
    // Called directly instead of waiting for the timer: one tick takes the window from 0.2 to
    // fully opaque, and with a clean last run no question follows.
    w.apparition_Action();
    EXPECT_DOUBLE_EQ(w.Opacity(), 1.0);
    EXPECT_TRUE(fw::DialogService::history().empty());
    EXPECT_EQ(int(w.apparition.Mode), 0);
}

TEST_F(MainWindowFrame, MediaKeysReachTheRemoteWhileItListens)
{
    App& a = start();
    std::vector<int> buttons;
    // Replaces the remote's handler, so that the keys are recorded here and not acted upon.
    a.AppleR->ButtonPressed = [&](int b) {
        buttons.push_back(b);
        return true;
    };
    // The start window put away as an opening puts it away: it is modal, nothing reaches the main window under it.
    WinOpen::instance().Close();
    WinGen& w = WinGen::instance();
    w.Show();
    w.cPlan.SetFocus();
    // 0 marks a key that is not the remote's and must give no call.
    const std::pair<int, int> keys[] = {{Qt::Key_MediaTogglePlayPause, MyAppleRemote::PlayPause},
                                        {Qt::Key_MediaNext, MyAppleRemote::Suivant},
                                        {Qt::Key_MediaPrevious, MyAppleRemote::Precedent},
                                        {Qt::Key_MediaStop, MyAppleRemote::Stop},
                                        {Qt::Key_A, 0}};
    // Filled in the order the keys are sent, so comparing the two lists catches a key lost,
    // doubled or out of turn.
    std::vector<int> expected;
    for (const auto& [key, button] : keys) {
        wintest::key(w.cPlan.widget(), QEvent::KeyPress, key);
        if (button) expected.push_back(button);
    }
    EXPECT_EQ(buttons, expected) << "each key once, other keys left alone";

    a.AppleR->stopListening();
    // The same key as above, with the focus unchanged: the remote having stopped listening is the
    // one difference.
    wintest::key(w.cPlan.widget(), QEvent::KeyPress, Qt::Key_MediaNext);
    EXPECT_EQ(buttons.size(), expected.size());
}

}  // namespace
