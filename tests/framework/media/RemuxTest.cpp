// Copy of a movie without its sound: tracks kept, stream copy, names, errors.

#include "ConversionTestTools.h"
#include "support/TestEnv.h"

#include "framework/media/MovieRemux.h"

#include <QFileInfo>

#include <cerrno>
#include <fstream>

using namespace mconvtest;
namespace fs = std::filesystem;

namespace {

// Generates short movies in the scratch folder, runs fw::copyMovieWithoutSound on them and
// compares what probe reports for the source and for the copy. Each TrackCase goes through
// generation, copy and comparison, while the plain test provokes refusals, a simulated full disk
// and a cancel, and checks the folder listing against one taken beforehand. The simulated write
// failure is static state shared by the whole process, so the fixture switches it off after each
// test.
class RemuxTest : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        // Runs even when a test body leaves early, so an armed write failure cannot reach the next
        // test. The value -1 disarms it.
        fw::av::OutputFile::failWritesAfterForTest(-1, 0);
        orvtest::TempHomeTest::TearDown();
    }
};

// The lavfi generators have no end of their own, so whoever uses these inputs must add a -t. At 10
// pictures a second, a 2 s movie holds about 20 frames.
const QStringList kPicture{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10"};
const QStringList kSine{"-f", "lavfi", "-i", "sine=frequency=440"};
const QStringList kSine2{"-f", "lavfi", "-i", "sine=frequency=660"};

struct TrackCase {
    const char* name;
    const char* file;  // source file name (its extension picks the container)
    QStringList args;  // ffmpeg arguments after the inputs
    // May hold the placeholder SUBS, which the test replaces with the path of its subtitle file,
    // since the scratch folder is not known when the cases are built.
    QStringList inputs;
    int videos;        // video streams of the source, all to be kept
    int subtitles;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TrackCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class RemuxTrackTest : public RemuxTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(RemuxTrackTest, KeepsEveryPictureTrackAndNoSound)
{
    const TrackCase& c = GetParam();
    const fs::path dir = scratch();
    {
        // The inner block closes the stream, so the text is on disk before ffmpeg reads it.
        std::ofstream srt(dir / "subs.srt");
        srt << "1\n00:00:00,000 --> 00:00:01,000\nHello\n\n2\n00:00:01,000 --> 00:00:02,000\nWorld\n";
    }
    QStringList args = c.inputs;
    for (QString& a : args)
        a.replace("SUBS", q(dir / "subs.srt"));
    // Placed after the inputs, -t limits the output to 2 s whatever the case adds.
    args << c.args << "-t" << "2";
    const QString src = q(dir / c.file);
    ASSERT_TRUE(makeMovie(src, args));
    const QJsonObject before = probe(src);

    // The copy keeps the chosen file's name: spaces, several dots or no extension.
    fs::create_directory(dir / "VIDEO");
    // The suffix .final names no container, so the format has to come from the source. The folder
    // of its own lets the later listing show anything left beside the copy.
    const QString dest = q(dir / "VIDEO" / "my movie.v1.final");
    fw::RemuxInfo info;
    const fw::MediaResult r = fw::copyMovieWithoutSound(src, dest, {}, &info);
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    const QJsonObject after = probe(dest);
    EXPECT_EQ(countStreams(after, "audio"), 0);
    EXPECT_EQ(countStreams(after, "video"), c.videos);
    EXPECT_EQ(countStreams(after, "subtitle"), c.subtitles);
    // The count is that of the source: 2 for PictureAndTwoSounds, 0 for NoSound.
    EXPECT_EQ(info.soundsRemoved, countStreams(before, "audio"));
    // Same container family, same pictures: no re-encoding.
    EXPECT_EQ(after["format"].toObject()["format_name"], before["format"].toObject()["format_name"]);
    // ffprobe gives MP4 and QuickTime the same format_name, so the brand is what tells them apart.
    // Matroska has no brand: both sides are then undefined, which compares equal.
    EXPECT_EQ(after["format"].toObject()["tags"].toObject()["major_brand"],
              before["format"].toObject()["tags"].toObject()["major_brand"]);
    const QJsonObject v0 = firstStream(before, "video"), v1 = firstStream(after, "video");
    EXPECT_EQ(v1["codec_name"], v0["codec_name"]);
    // An unchanged frame count and bit rate show that the pictures were copied, where a new
    // encoding would normally change the rate.
    EXPECT_EQ(v1["nb_frames"], v0["nb_frames"]);
    EXPECT_EQ(v1["bit_rate"], v0["bit_rate"]);
    EXPECT_NEAR(v1["duration"].toString().toDouble(), v0["duration"].toString().toDouble(), 0.001);
    EXPECT_EQ(entries(dir / "VIDEO"), QStringList({"my movie.v1.final"}));
    // The source keeps its sound.
    EXPECT_EQ(countStreams(probe(src), "audio"), countStreams(before, "audio"));
}

// SoundThenPicture maps input 1 first, so the sound is stream 0 and the picture has to move down
// an index in the copy. The last argument names each test after its case, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tracks, RemuxTrackTest,
    ::testing::Values(
        TrackCase{"PictureThenSound", "a.mp4", {"-c:v", "mpeg4", "-c:a", "aac"}, kPicture + kSine, 1, 0},
        TrackCase{"SoundThenPicture", "b.mov", {"-map", "1", "-map", "0", "-c:v", "mpeg4", "-c:a", "aac"},
                  kPicture + kSine, 1, 0},
        TrackCase{"PictureAndTwoSounds", "c.mov",
                  {"-map", "0", "-map", "1", "-map", "2", "-c:v", "mjpeg", "-c:a", "pcm_s16le"},
                  kPicture + kSine + kSine2, 1, 0},
        TrackCase{"NoSound", "d.mp4", {"-c:v", "libx264"}, kPicture, 1, 0},
        TrackCase{"TextTrack", "e.mov",
                  {"-map", "0", "-map", "1", "-map", "2", "-c:v", "mpeg4", "-c:a", "aac", "-c:s", "mov_text"},
                  kPicture + kSine + QStringList{"-i", "SUBS"}, 1, 1},
        TrackCase{"Matroska", "f.mkv", {"-c:v", "mpeg4", "-c:a", "libvorbis"}, kPicture + kSine, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemuxTest, ErrorsLeaveNoFile)
{
    const fs::path dir = scratch();
    const QString soundOnly = q(dir / "sound.m4a");
    ASSERT_TRUE(makeMovie(soundOnly, kSine + QStringList{"-t", "1", "-c:a", "aac"}));
    { std::ofstream(dir / "text.mov") << "no movie here"; }
    const QString movie = q(dir / "movie.mp4");
    ASSERT_TRUE(makeMovie(movie, kPicture + kSine + QStringList{"-t", "2", "-c:v", "mpeg4", "-c:a", "aac"}));
    // Taken once all the sources exist, so any later difference comes from a copy.
    const QStringList before = entries(dir);

    struct Case {
        QString source, destination;
        fw::MediaError expected;
    };
    // The folder no/folder does not exist and must not be created either, or the listing would
    // show it. The last case gives the movie as its own destination.
    for (const Case& c : {Case{soundOnly, q(dir / "out.m4a"), fw::MediaError::NoVideo},
                          Case{q(dir / "text.mov"), q(dir / "out.mov"), fw::MediaError::Unreadable},
                          Case{q(dir / "missing.mov"), q(dir / "out.mov"), fw::MediaError::Unreadable},
                          Case{movie, q(dir / "no/folder/out.mp4"), fw::MediaError::WriteFailed},
                          Case{movie, movie, fw::MediaError::InvalidArgument}}) {
        const fw::MediaResult r = fw::copyMovieWithoutSound(c.source, c.destination);
        EXPECT_EQ(r.error, c.expected) << c.source.toStdString() << " -> " << c.destination.toStdString() << ": "
                                       << r.text.toStdString();
        EXPECT_EQ(entries(dir), before);
    }

    // ENOSPC is the system's error for a full disk. It has to come out as DiskFull, distinct from
    // the WriteFailed of a missing folder.
    fw::av::OutputFile::failWritesAfterForTest(4000, ENOSPC);
    const fw::MediaResult full = fw::copyMovieWithoutSound(movie, q(dir / "out.mp4"));
    EXPECT_EQ(full.error, fw::MediaError::DiskFull) << full.text.toStdString();
    // Disarmed before the next copy, which would otherwise meet the same failure.
    fw::av::OutputFile::failWritesAfterForTest(-1, 0);
    int calls = 0;
    const fw::MediaResult cancelled =
        fw::copyMovieWithoutSound(movie, q(dir / "out.mp4"), [&](double) { return ++calls > 1000; });
    EXPECT_EQ(cancelled.error, fw::MediaError::Cancelled);
    // One check for both the full disk and the cancel: neither may leave a partial out.mp4.
    EXPECT_EQ(entries(dir), before);
}

}  // namespace
