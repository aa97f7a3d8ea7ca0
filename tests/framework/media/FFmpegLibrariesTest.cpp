// The FFmpeg libraries are not loaded with the program: the first media call loads them, and works.

#include "framework/media/AiffReader.h"
#include "framework/media/FFmpegLibraries.h"
#include "framework/media/SoundConversion.h"
#include "framework/threads/WorkerPool.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Whether a library whose file name starts with `name` is mapped into this process.
bool mapped(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream all;
    all << maps.rdbuf();
    return all.str().find("/" + name) != std::string::npos;
}

class FFmpegLibraries : public orvtest::TempHomeTest {};

TEST_F(FFmpegLibraries, AreLoadedByTheFirstMediaCallNotByTheProgram)
{
    // Each test runs in a process of its own: nothing has used media yet.
    for (const char* lib : {"libavutil.so", "libavcodec.so", "libavformat.so", "libavfilter.so", "libswresample.so"})
        EXPECT_FALSE(mapped(lib)) << lib;

    const auto wav = scratch() / "ton.wav";
    orvtest::writeWavTone(wav, {.seconds = 0.5, .sampleRate = 22050, .channels = 1});
    const fw::MediaResult r = fw::convertSoundToAiff(QString::fromStdString(wav.string()),
                                                     QString::fromStdString((scratch() / "ton.aif").string()));
    EXPECT_TRUE(r.ok()) << r.text.toStdString();
    for (const char* lib : {"libavutil.so", "libavcodec.so", "libavformat.so", "libswresample.so"})
        EXPECT_TRUE(mapped(lib)) << lib;
    fw::ffmpeg::load();  // loading again, or ahead of use, is harmless
}

// A plain MP3 (a new project's usual sound) is decoded by libmpg123: its conversion loads none of FFmpeg's
// libraries, some 170 that take tens of milliseconds to load.
TEST_F(FFmpegLibraries, APlainMp3IsConvertedWithoutThem)
{
    if (fw::WorkerPool::instance().size() < 2) GTEST_SKIP() << "one worker: decoded in one go with FFmpeg";
    const auto mp3 = scratch() / "ton.mp3";
    QProcess encodeur;
    encodeur.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                              "sine=frequency=440:sample_rate=44100:duration=12", "-ac", "2", "-c:a", "libmp3lame",
                              QString::fromStdString(mp3.string())});
    ASSERT_TRUE(encodeur.waitForFinished(60000) && encodeur.exitCode() == 0);
    EXPECT_FALSE(mapped("libmpg123.so"));
    const fw::MediaResult r = fw::convertSoundToAiff(QString::fromStdString(mp3.string()),
                                                     QString::fromStdString((scratch() / "ton.aif").string()));
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    EXPECT_EQ(fw::AiffReader(QString::fromStdString((scratch() / "ton.aif").string())).frameCount(), 12 * 44100);
    EXPECT_TRUE(mapped("libmpg123.so"));
    for (const char* lib : {"libavutil.so", "libavcodec.so", "libavformat.so", "libswresample.so"})
        EXPECT_FALSE(mapped(lib)) << lib;
}

// A new project's conversion asks for the decoders alone, ahead: the filters and the scaler are left for a later
// loadAhead, their loading no longer holding up the creation's new threads.
TEST_F(FFmpegLibraries, DecodersAheadLeaveTheFiltersForLaterLoading)
{
    fw::ffmpeg::loadDecodersAhead();
    fw::ffmpeg::loadDecoders();  // waits for the loading begun ahead
    for (const char* lib : {"libavutil.so", "libavcodec.so", "libavformat.so", "libswresample.so"})
        EXPECT_TRUE(mapped(lib)) << lib;
    fw::ffmpeg::loadDecodersAhead();  // asked again: nothing more
    for (const char* lib : {"libavfilter.so", "libswscale.so"}) EXPECT_FALSE(mapped(lib)) << lib;

    fw::ffmpeg::loadAhead();
    EXPECT_TRUE(orvtest::runUntil([] { return mapped("libavfilter.so") && mapped("libswscale.so"); },
                                  std::chrono::seconds(60)));
}

}  // namespace
