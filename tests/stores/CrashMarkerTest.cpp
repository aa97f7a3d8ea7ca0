#include "stores/StoresFixture.h"

namespace {

using orvtest::StoresTest;

class CrashMarker : public StoresTest {};

TEST_F(CrashMarker, TellsWhetherThePreviousRunEnded)
{
    struct Case {
        const char* what;
        bool present;
        QByteArray found;   // the file at start
        bool stat;          // what this run is told
        QByteArray during;  // the file while it runs
    };
    const Case cases[] = {
        {"first start", false, {}, false, QByteArray(1, 1)},
        {"after a normal end", true, QByteArray(1, 0), false, QByteArray(1, 1)},
        {"after a run that was killed", true, QByteArray(1, 1), true, QByteArray(1, 1)},
        {"any other status byte", true, QByteArray(1, char(255)), true, QByteArray(1, 1)},
        {"status 2", true, QByteArray(1, 2), true, QByteArray(1, 1)},
        {"longer file: only byte 0 counts", true, QByteArray("\x00\x07\x07", 3), false, QByteArray("\x01\x07\x07", 3)},
        {"longer file, killed", true, QByteArray("\x05\x00", 2), true, QByteArray("\x01\x00", 2)},
        {"empty file", true, QByteArray(), false, QByteArray(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(marker().parent_path());
        if (c.present) writeAll(marker(), c.found);
        App& a = start();
        EXPECT_EQ(a.dernierLancementInterrompu(), c.stat);
        EXPECT_EQ(readAll(marker()), c.during);
        quit();
        EXPECT_EQ(readAll(marker()), QByteArray(1, 0)) << "a normal end leaves the single byte 0";
        // The run after a normal end is told so.
        EXPECT_FALSE(start().dernierLancementInterrompu());
        quit();
    }
}

TEST_F(CrashMarker, AnUnclosedRunIsNoticedEvenOnTheFirstStart)
{
    // A run that never reaches its end leaves the armed marker behind.
    start();
    const QByteArray left = readAll(marker());
    App::destroy();
    writeAll(marker(), left);
    EXPECT_EQ(left, QByteArray(1, 1));
    EXPECT_TRUE(start().dernierLancementInterrompu());
}

TEST_F(CrashMarker, EachRunningProgramHasItsOwn)
{
    namespace fs = std::filesystem;
    const fs::path deux = marker().parent_path() / "MyExample_Frezz-2";
    App& premier = start();  // the first program, running
    EXPECT_FALSE(premier.dernierLancementInterrompu());
    {
        // A second program started while the first runs: the first one's 1 is a run going on, no crash.
        ImFrezze second(QStringLiteral("MyExample"));
        EXPECT_FALSE(second.Stat);
        EXPECT_EQ(readAll(deux), QByteArray(1, 1)) << "its own marker, armed";
        EXPECT_EQ(readAll(marker()), QByteArray(1, 1)) << "the first one's marker is left alone";
    }
    EXPECT_FALSE(fs::exists(deux)) << "its normal end removes its marker";

    // A second program that was killed left its armed marker, held by nobody: the next start is told, once.
    writeAll(deux, QByteArray(1, 1));
    {
        ImFrezze troisieme(QStringLiteral("MyExample"));
        EXPECT_TRUE(troisieme.Stat);
    }
    {
        ImFrezze quatrieme(QStringLiteral("MyExample"));
        EXPECT_FALSE(quatrieme.Stat);
    }
    // Killed while the first had ended: the first marker is taken again, and the extra one read and removed.
    quit();
    writeAll(deux, QByteArray(1, 1));
    EXPECT_TRUE(start().dernierLancementInterrompu());
    EXPECT_FALSE(fs::exists(deux));
    quit();
    EXPECT_EQ(readAll(marker()), QByteArray(1, 0));
    EXPECT_FALSE(start().dernierLancementInterrompu());
}

TEST_F(CrashMarker, AnUnusablePreferencesFolderDoesNotStopTheStart)
{
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& config)> make;
    };
    const Case cases[] = {
        {"the folder is a file", [](const std::filesystem::path& config) {
             std::filesystem::remove_all(config / "Orvalune");
             writeAll(config / "Orvalune", "x");
         }},
        {"the marker is a folder", [](const std::filesystem::path& config) {
             std::filesystem::create_directories(config / "Orvalune" / "MyExample_Frezz");
         }},
        {"the config home is a file", [](const std::filesystem::path& config) {
             std::filesystem::remove_all(config);
             writeAll(config, "x");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(configHome());
        App& a = start();
        EXPECT_FALSE(a.dernierLancementInterrompu());
        EXPECT_TRUE(a.dbPref->IsConnected());  // the rest of the start went on
        quit();
        std::filesystem::remove_all(configHome());
        std::filesystem::create_directories(configHome());
    }
}

}  // namespace
