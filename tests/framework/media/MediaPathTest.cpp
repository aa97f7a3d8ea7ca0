// Paths given to the media libraries are local files only, whatever characters their names hold.

#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"
#include "framework/media/SoundConversion.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class MediaPath : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        orvtest::TempHomeTest::SetUp();
        fw::PlayClock::setForceWallClock(true);
    }
};

TEST_F(MediaPath, NamesWithColonsAndSpacesOpenAsFiles)
{
    // The protocol-like prefix, the space, the question mark and the percent escape all sit in the
    // last path component. Decoding %20 or cutting the name at the question mark would look for a
    // file that was never written.
    const fs::path p = scratch() / "concat:Sonate no. 2 ?%20.wav";
    orvtest::writeWavTone(p, {.seconds = 0.3});
    QString error;
    auto movie = fw::Movie::Open(QString::fromStdString(p.string()), &error);
    ASSERT_TRUE(movie) << error.toStdString();
    EXPECT_NEAR(movie->Duration(), 0.3, 0.01);
}

TEST_F(MediaPath, StoredPathsNeverReachOtherProtocols)
{
    const fs::path a = scratch() / "a.wav";
    orvtest::writeWavTone(a, {.seconds = 0.2});
    const QString local = QString::fromStdString(a.string());
    // Three of the four strings wrap a.wav, which exists, so a refusal cannot come from a missing
    // target: the whole string has to count as one file name, and no file bears it.
    for (const QString& path : {QString("concat:%1|%1").arg(local), QString("subfile:,start,0,end,100,:%1").arg(local),
                                QString("http://127.0.0.1:9/x.wav"), QString("file:%1").arg(local)}) {
        QString error;
        EXPECT_FALSE(fw::Movie::Open(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
        const fs::path out = scratch() / "out.aif";
        EXPECT_FALSE(fw::convertSoundToAiff(path, QString::fromStdString(out.string()), fw::SoundFormat{44100, 2, 16}, {}).ok())
            << path.toStdString();
        // Each round uses the same out.aif, so one left by a refused conversion would fail the
        // later rounds too.
        EXPECT_FALSE(fs::exists(out));
    }
}

// A FIFO or a device given as a sound is refused at once, its code telling why; opened, it would block.
TEST_F(MediaPath, OnlyRegularFilesAreOpened)
{
    const fs::path tube = scratch() / "tube.aif";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    // Both paths exist, so the refusal has to come from the kind of file. The device would never
    // run out of bytes to read.
    for (const fs::path& p : {tube, fs::path("/dev/zero")}) {
        const QString path = QString::fromStdString(p.string());
        QString error;
        EXPECT_FALSE(fw::Movie::Open(path, &error)) << p;
        EXPECT_FALSE(error.isEmpty());
        const fs::path out = scratch() / "out.aif";
        const fw::MediaResult r = fw::convertSoundToAiff(path, QString::fromStdString(out.string()), fw::SoundFormat{44100, 2, 16}, {});
        EXPECT_EQ(r.error, fw::MediaError::Unreadable) << p;
        // AVERROR gives the negated errno value FFmpeg uses; ENODEV sets this refusal apart from a
        // missing file, which the system reports as ENOENT.
        EXPECT_EQ(r.code, AVERROR(ENODEV)) << p;
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
