// The FFmpeg libraries are not loaded with the program: the first media call loads them, and works.

#include "framework/media/FFmpegLibraries.h"
#include "framework/media/SoundConversion.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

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
