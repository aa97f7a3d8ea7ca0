// A long step on the main thread that the user may stop: its window answers meanwhile, the others wait.

#include "framework/ui/CloseKeys.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/StoppableRun.h"
#include "framework/ui/Window.h"

#include "support/Souris.h"
#include "support/TestEnv.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The step: keepGoing() called until it says stop (or 10 s, a failed test); `pendant` put on the loop before,
// so that it comes in the step's middle as the user's events do.
fw::StoppableRun::Stop derouler(fw::Window& w, fw::PushButton& b, const std::function<void(fw::StoppableRun&)>& pendant)
{
    fw::StoppableRun run(w, b, QStringLiteral("Arrêter"));
    EXPECT_EQ(fw::StoppableRun::running(), &run);
    QMetaObject::invokeMethod(qApp, [&] { pendant(run); }, Qt::QueuedConnection);
    QElapsedTimer t;
    t.start();
    while (run.keepGoing() && t.elapsed() < 10000) {
    }
    EXPECT_LT(t.elapsed(), 10000) << "stopped";
    return run.stopped();
}

// The button (captioned for the stop) or Escape stops it; the window's own keys do not close it meanwhile,
// another window takes no click and no close, and the timers wait for the end. The button gets its action and
// caption back.
TEST(StoppableRun, TheButtonOrEscapeStopsItAndOnlyItsWindowAnswers)
{
    fw::Window w;
    fw::PushButton b(w, "b");
    b.setBounds(10, 10, 80, 22);
    b.setCaption(QStringLiteral("Lancer"));
    int lance = 0;
    b.Action = [&] { ++lance; };
    fw::closeOnKeys(w);
    fw::Window autre;
    fw::PushButton bAutre(autre, "bAutre");
    bAutre.setBounds(10, 10, 80, 22);
    int autreClics = 0;
    bAutre.Action = [&] { ++autreClics; };
    autre.Show();
    w.Show();
    w.activate();
    ASSERT_TRUE(orvtest::runUntil([&] { return w.Visible() && autre.Visible(); }));

    // The timers wait for the step's end.
    bool minuteur = false;
    QTimer::singleShot(1, [&] { minuteur = true; });
    EXPECT_EQ(derouler(w, b, [&](fw::StoppableRun& run) { run.stop(); }), fw::StoppableRun::Stop::User);
    EXPECT_FALSE(minuteur);
    EXPECT_TRUE(orvtest::runUntil([&] { return minuteur; }));

    QString legende;
    EXPECT_EQ(derouler(w, b, [&](fw::StoppableRun& run) {
                  legende = b.Caption();
                  orvtest::cliquerSur(bAutre.widget());
                  QCloseEvent fermeture;
                  QCoreApplication::sendEvent(autre.widget(), &fermeture);
                  EXPECT_EQ(run.stopped(), fw::StoppableRun::Stop::None);
                  orvtest::cliquerSur(b.widget());
              }),
              fw::StoppableRun::Stop::User);
    EXPECT_EQ(legende, QStringLiteral("Arrêter"));
    EXPECT_EQ(autreClics, 0) << "the other window took no click";
    EXPECT_FALSE(autre.isClosed());
    EXPECT_EQ(lance, 0);
    EXPECT_EQ(b.Caption(), QStringLiteral("Lancer"));
    EXPECT_EQ(fw::StoppableRun::running(), nullptr);

    EXPECT_EQ(derouler(w, b, [&](fw::StoppableRun&) { orvtest::frapper(w.widget(), Qt::Key_Escape); }),
              fw::StoppableRun::Stop::User);
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_FALSE(w.isClosed()) << "Escape stopped the step, it did not close the window";

    // A quit asked meanwhile is told as such.
    EXPECT_EQ(derouler(w, b, [&](fw::StoppableRun& run) { run.stop(fw::StoppableRun::Stop::Quit); }),
              fw::StoppableRun::Stop::Quit);

    // Afterwards the keys and the button are the window's own again.
    orvtest::cliquerSur(b.widget());
    EXPECT_EQ(lance, 1);
    orvtest::frapper(w.widget(), Qt::Key_Escape);
    EXPECT_TRUE(orvtest::runUntil([&] { return w.isClosed(); }));
    autre.Close();
}

}  // namespace
