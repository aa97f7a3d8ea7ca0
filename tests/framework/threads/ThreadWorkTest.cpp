// Work on threads asked to stop by the end of the program: each work's own stop runs once, a work started
// afterwards is stopped at its start, and the call that waits for the end runs on the event loop only once the
// last work has ended, never inside a thread's body.

#include "framework/threads/Thread.h"
#include "framework/threads/ThreadWork.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

class ThreadWorkTest : public ::testing::Test {
protected:
    void TearDown() override { fw::ThreadWork::clearStop(); }
};

TEST_F(ThreadWorkTest, EachWorkIsAskedOnceAndOneStartedWhileStoppingAtItsStart)
{
    int a = 0, b = 0, c = 0;
    EXPECT_FALSE(fw::ThreadWork::stopAll()) << "nothing under way";
    fw::ThreadWork::clearStop();
    {
        std::optional<fw::ThreadWork> premier(std::in_place, [&] { ++a; });
        fw::ThreadWork second([&] { ++b; });
        EXPECT_EQ(fw::ThreadWork::count(), 2);
        EXPECT_FALSE(fw::ThreadWork::stopAsked());
        EXPECT_FALSE(fw::ThreadWork::stopping());

        EXPECT_TRUE(fw::ThreadWork::stopAll());
        EXPECT_TRUE(fw::ThreadWork::stopAll());
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 1);
        EXPECT_TRUE(fw::ThreadWork::stopping());

        // The next step of a chain, begun while the program ends.
        fw::ThreadWork suivant([&] { ++c; });
        EXPECT_EQ(c, 1);
        premier.reset();
        EXPECT_TRUE(fw::ThreadWork::stopping());
    }
    EXPECT_EQ(fw::ThreadWork::count(), 0);
    EXPECT_TRUE(fw::ThreadWork::stopAsked());
    EXPECT_FALSE(fw::ThreadWork::stopping());

    // The quit given up: work runs to its end again.
    fw::ThreadWork::clearStop();
    fw::ThreadWork apres([&] { ++c; });
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(fw::ThreadWork::stopAsked());
}

TEST_F(ThreadWorkTest, TheWaitingCallRunsOnTheLoopOnceTheLastThreadHasEndedItsStep)
{
    // Two threads working in steps; each ends at the first step boundary after the stop.
    struct Fil {
        fw::Thread t;
        bool arret = false;
        int etapes = 0, apresArret = 0;
    };
    auto fils = std::make_unique<Fil[]>(2);
    for (int i = 0; i < 2; ++i) {
        Fil& f = fils[std::size_t(i)];
        f.t.Event_Run = [&f] {
            const fw::ThreadWork enCours([&f] { f.arret = true; });
            while (!f.arret) {
                ++f.etapes;
                f.t.Sleep(1);
            }
            ++f.apresArret;
        };
        f.t.Run();
    }
    ASSERT_TRUE(orvtest::runUntil([&] { return fils[0].etapes > 2 && fils[1].etapes > 2; }, 10s));

    int appels = 0;
    bool finis = false;
    ASSERT_TRUE(fw::ThreadWork::stopAll());
    fw::ThreadWork::whenNoneLeft([&] {
        ++appels;
        finis = fils[0].t.State() == fw::Thread::NotRunning && fils[1].t.State() == fw::Thread::NotRunning;
        EXPECT_EQ(fw::Thread::Current(), nullptr) << "run on the main context";
    });
    EXPECT_EQ(appels, 0);
    ASSERT_TRUE(orvtest::runUntil([&] { return appels > 0; }, 10s));
    EXPECT_TRUE(finis);
    EXPECT_EQ(fils[0].apresArret + fils[1].apresArret, 2) << "each thread ended its own way";
    ASSERT_TRUE(orvtest::runPosted());
    EXPECT_EQ(appels, 1);

    // With no work left it runs at the loop's next turn, not inside the call.
    fw::ThreadWork::whenNoneLeft([&] { ++appels; });
    EXPECT_EQ(appels, 1);
    ASSERT_TRUE(orvtest::runUntil([&] { return appels == 2; }, 5s));
}

// The quit may come in the turn a work was started, before its body has taken a turn and said it is a work:
// a work thread counts as under way, and the body, stopped at its start, ends before the waiting call runs.
// Another thread about to start holds no quit.
TEST_F(ThreadWorkTest, AWorkThreadStartedButNotBegunIsWaitedFor)
{
    fw::Thread dessin;
    dessin.Event_Run = [] {};
    dessin.Run();
    EXPECT_FALSE(fw::ThreadWork::stopAll());

    fw::Thread t;
    fw::ThreadWork::mark(t);
    bool arret = false, corpsFini = false;
    t.Event_Run = [&] {
        const fw::ThreadWork enCours([&] { arret = true; });
        while (!arret) t.Sleep(1);
        corpsFini = true;
    };
    t.Run();
    ASSERT_TRUE(fw::ThreadWork::stopAll());
    bool fini = false;
    fw::ThreadWork::whenNoneLeft([&] { fini = corpsFini; });
    ASSERT_TRUE(orvtest::runUntil([&] { return t.State() == fw::Thread::NotRunning; }, 5s));
    ASSERT_TRUE(orvtest::runUntil([&] { return fini; }, 5s)) << "the waiting call ran before the body";
}

// The program's end once its loop is left: the call itself turns the loop until the works have ended their
// step, so that what they use outlives them; called from a thread's body, where none of them could go on, it
// gives up at once.
TEST_F(ThreadWorkTest, TheEndAfterTheLoopWaitsForTheWorksStepAndGivesUpInsideAThread)
{
    fw::Thread t;
    bool arret = false, corpsFini = false;
    int etapes = 0;
    t.Event_Run = [&] {
        const fw::ThreadWork enCours([&] { arret = true; });
        while (!arret) {
            ++etapes;
            t.Sleep(1);
        }
        corpsFini = true;
    };
    t.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return etapes > 2; }, 10s));

    // From a thread's body: no wait (the work's thread would never be resumed under it).
    fw::Thread autre;
    std::optional<bool> dedans;
    autre.Event_Run = [&] { dedans = fw::ThreadWork::awaitNoneLeft(); };
    autre.Run();
    ASSERT_TRUE(orvtest::runUntil([&] { return dedans.has_value(); }, 10s));
    EXPECT_FALSE(*dedans);

    EXPECT_TRUE(fw::ThreadWork::awaitNoneLeft());
    EXPECT_TRUE(corpsFini) << "returned before the work's step ended";
    EXPECT_EQ(fw::ThreadWork::count(), 0);
    EXPECT_EQ(t.State(), fw::Thread::NotRunning);
    // Nothing under way: at once.
    EXPECT_TRUE(fw::ThreadWork::awaitNoneLeft());
}

}  // namespace
