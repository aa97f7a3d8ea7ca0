#include "support/TestEnv.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <fstream>

namespace {

TEST(Harness, OffscreenScreenIsLargeEnoughForTheProgram)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_GE(screen->geometry().width(), 1024);
    EXPECT_GE(screen->geometry().height(), 768);
}

class HarnessHome : public orvtest::TempHomeTest {};

TEST_F(HarnessHome, UserFoldersPointIntoTheTemporaryHome)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(data.toStdString(), dataHome().string());
    EXPECT_EQ(config.toStdString(), configHome().string());
}

TEST(Harness, RunUntilReturnsWhenTheConditionHoldsOrTimesOut)
{
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    EXPECT_TRUE(orvtest::runUntil([&] { return fired; }, std::chrono::seconds(2)));
    EXPECT_FALSE(orvtest::runUntil([] { return false; }, std::chrono::milliseconds(20)));
}

TEST_F(HarnessHome, WavToneHasTheHeaderAndSizeOfItsSpec)
{
    const auto path = scratch() / "tone.wav";
    orvtest::writeWavTone(path, {.seconds = 0.5, .sampleRate = 22050, .channels = 2});
    std::ifstream in(path, std::ios::binary);
    char head[44];
    in.read(head, 44);
    EXPECT_EQ(std::string(head, 4), "RIFF");
    EXPECT_EQ(std::string(head + 8, 8), "WAVEfmt ");
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 11025u * 2 * 2);
}

}  // namespace
