#include "app/App.h"
#include "app/MenuWinGen.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

class AppLifecycle : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        App::destroy();
        TempHomeTest::TearDown();
    }
};

TEST_F(AppLifecycle, OpensOnceInTheEventLoopAndQuitsCleanly)
{
    App& a = App::create();
    ASSERT_TRUE(App::exists());
    EXPECT_EQ(&a, &app());
    QTimer::singleShot(0, [&a] { a.Event_Open(); });
    QTimer::singleShot(20, [&a] {
        a.Event_Open();  // a second open changes nothing
        a.Quit();
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(a.isOpened());
    EXPECT_TRUE(a.isClosed());
    App::destroy();
    EXPECT_FALSE(App::exists());
}

// The floors below the application reach it only through the state and the caches it registers: while it
// lives they are its own, its menu bar among them; once it is gone nothing is left registered, so the next
// application starts from nothing.
TEST_F(AppLifecycle, TheStateAndTheCachesBelowAreTheApplicationsWhileItLives)
{
    for (int run = 0; run < 2; ++run) {
        App& a = App::create();
        ASSERT_TRUE(etatExiste() && cachesProjetExistent() && cachesSonagrammeExistent());
        EXPECT_EQ(&etat(), static_cast<AppState*>(&a));
        EXPECT_EQ(&cachesProjet(), static_cast<CachesProjet*>(&a));
        EXPECT_EQ(&cachesSonagramme(), static_cast<CachesSonagramme*>(&a));
        EXPECT_EQ(etat().barreMenus(), static_cast<fw::MenuBar*>(&a.menuBar()));
        App::destroy();
        EXPECT_FALSE(etatExiste() || cachesProjetExistent() || cachesSonagrammeExistent()) << "run " << run;
    }
}

}  // namespace
