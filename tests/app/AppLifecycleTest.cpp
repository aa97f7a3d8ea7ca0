#include "app/App.h"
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

}  // namespace
