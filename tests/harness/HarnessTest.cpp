/*
 * Checks the support code the other tests lean on: the offscreen screen's size, the folders of the
 * temporary home, the event-loop helpers and the tone writer. The loop tests queue Qt events and
 * timers, let a helper run the loop, then read flags that only handlers inside the loop set. The
 * home and tone tests share a fixture for their temporary folders.
 */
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
    // The generic locations carry no application name, so they can equal the bare roots.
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

TEST(Harness, RunPostedComesAfterWhatWasPostedAndRunTicksAfterTheTimersOfThatPeriod)
{
    // A paint's request and a deletion posted before are done; what they post in turn may come later.
    struct Suivi : QObject {
        bool& vu;
        explicit Suivi(bool& v) : vu(v) {}
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User) return QObject::event(e);
            vu = true;
            return true;
        }
    };
    bool vu = false, supprime = false;
    Suivi bas(vu);
    // Low priority queues this behind events of normal priority, so a helper that stops early
    // leaves vu false.
    QCoreApplication::postEvent(&bas, new QEvent(QEvent::User), Qt::LowEventPriority);
    auto* parti = new QObject;
    QObject::connect(parti, &QObject::destroyed, [&] { supprime = true; });
    // The deletion waits for the event loop; the destroyed signal reports it, since the pointer
    // can't be used afterwards.
    parti->deleteLater();
    EXPECT_TRUE(orvtest::runPosted());
    EXPECT_TRUE(vu);
    EXPECT_TRUE(supprime);

    int tics = 0;
    QTimer deja;
    QObject::connect(&deja, &QTimer::timeout, [&] { ++tics; });
    deja.start(5);
    EXPECT_TRUE(orvtest::runTicks(std::chrono::milliseconds(5), 3));
    // One tick fewer than the three periods is accepted.
    EXPECT_GE(tics, 2);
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
    // 0.5 s at 22050 gives 11025 frames of 2 channels and 2 bytes: 44100 bytes after the 44 of the
    // header.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 11025u * 2 * 2);
}

}  // namespace
