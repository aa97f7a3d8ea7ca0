// The movie file of a media item: the last picture stream and the last sound stream of any movie, sound or still
// picture copied packet for packet into a QuickTime file.

#include "ConversionTestTools.h"
#include "support/TestEnv.h"

#include "framework/media/Movie.h"
#include "framework/media/MovieRemux.h"

#include <QImage>

using namespace mconvtest;
namespace fs = std::filesystem;

namespace {

class MediaCopyTest : public orvtest::TempHomeTest {};

struct CopyCase {
    const char* name;
    const char* file;
    QStringList args;  // ffmpeg arguments making the source
    int videos, sounds;  // streams of the copy
    const char* videoCodec;
    int width, height;
    bool still;  // a still picture: lasts under 0.1 s
    const char* rate = "";  // of the sound copied
};
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class MediaCopyCaseTest : public MediaCopyTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(MediaCopyCaseTest, TakesTheLastPictureAndSoundStreamsUnchanged)
{
    const CopyCase& c = GetParam();
    const fs::path dir = scratch();
    const QString src = q(dir / c.file);
    if (QString(c.file).endsWith(".png")) {
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(src));
    } else {
        ASSERT_TRUE(makeMovie(src, c.args));
    }
    const QString dest = q(dir / "1.mov");
    fw::MediaCopyInfo info;
    const fw::MediaResult r = fw::copyLastVideoAndSound(src, dest, &info);
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    const QJsonObject after = probe(dest);
    EXPECT_TRUE(after["format"].toObject()["format_name"].toString().contains("mov"));
    EXPECT_EQ(countStreams(after, "video"), c.videos);
    EXPECT_EQ(countStreams(after, "audio"), c.sounds);
    EXPECT_EQ(info.video, c.videos > 0);
    EXPECT_EQ(info.sound, c.sounds > 0);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.duration < 0.1, c.still);
    if (c.videos) {
        const QJsonObject v = firstStream(after, "video");
        EXPECT_EQ(v["codec_name"].toString(), c.videoCodec);
        EXPECT_EQ(v["width"].toInt(), c.width);
    }
    // The last sound stream: the one at 22050 Hz when the source has two.
    if (c.sounds) {
        EXPECT_EQ(firstStream(after, "audio")["sample_rate"].toString(), c.rate);
    }
    QStringList attendus{"1.mov", c.file};
    attendus.sort();
    EXPECT_EQ(entries(dir), attendus) << "no temporary file left";
}

const QStringList kTest{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10"};
const QStringList kTest2{"-f", "lavfi", "-i", "testsrc=size=96x64:rate=10"};
const QStringList kSine{"-f", "lavfi", "-i", "sine=frequency=440"};
const QStringList kSine2{"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=22050"};
QStringList avec(QStringList a, const QStringList& b) { return a << b; }

INSTANTIATE_TEST_SUITE_P(
    Sources, MediaCopyCaseTest,
    ::testing::Values(
        CopyCase{"H264Aac", "a.mp4", avec(kTest + kSine, {"-c:v", "libx264", "-c:a", "aac", "-t", "1"}), 1, 1, "h264",
                 160, 120, false, "44100"},
        CopyCase{"SoundOnly", "s.m4a", avec(kSine, {"-c:a", "aac", "-t", "1"}), 0, 1, "", 0, 0, false, "44100"},
        CopyCase{"TwoVideosTwoSounds", "m.mkv",
                 avec(kTest + kSine + kTest2 + kSine2,
                      {"-map", "0", "-map", "1", "-map", "2", "-map", "3", "-c:v", "mpeg4", "-c:a", "aac", "-t", "1"}),
                 1, 1, "mpeg4", 96, 64, false, "22050"},
        CopyCase{"StillPicture", "p.png", {}, 1, 0, "png", 40, 30, true}),
    [](const ::testing::TestParamInfo<CopyCase>& i) { return std::string(i.param.name); });

TEST_F(MediaCopyTest, AFileThatIsNoMediaIsRefusedAndLeavesNoFile)
{
    const fs::path dir = scratch();
    {
        std::FILE* f = std::fopen((dir / "notes.txt").c_str(), "w");
        std::fputs("no movie here", f);
        std::fclose(f);
    }
    const fw::MediaResult r = fw::copyLastVideoAndSound(q(dir / "notes.txt"), q(dir / "1.mov"));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(fs::exists(dir / "1.mov"));
}



// A palette picture copied into a movie as it is, as a media item's drop copies it, reaches the player with its
// pixels past its palette however else it is written: the movie is refused as a damaged picture's; the same
// picture within its palette plays.
TEST_F(MediaCopyTest, AMovieHoldingADamagedPalettePictureIsRefusedAsADamagedPicture)
{
    const struct {
        const char* name;
        orvtest::PngEnPlus enPlus;
        bool horsPalette;
    } cas[] = {
        {"past its palette", orvtest::PngEnPlus::Rien, true},
        {"1 KB window", orvtest::PngEnPlus::Fenetre1Ko, true},
        {"text chunk's check wrong", orvtest::PngEnPlus::TexteCrcFaux, true},
        {"bytes after the stream", orvtest::PngEnPlus::OctetsApresFlux, true},
        {"within its palette", orvtest::PngEnPlus::Rien, false},
    };
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.name);
        const fs::path png = scratch() / ("page" + std::to_string(++n) + ".png");
        ASSERT_NO_FATAL_FAILURE(orvtest::writePngPastItsPalette(png, 24, 16, c.enPlus, c.horsPalette));
        const QString film = q(scratch() / (std::to_string(n) + ".mov"));
        ASSERT_TRUE(fw::copyLastVideoAndSound(q(png), film).ok());
        EXPECT_EQ(firstStream(probe(film), "video")["codec_name"].toString(), "png") << "the picture copied as it is";
        QString why;
        bool damaged = true;
        const auto movie = fw::Movie::Open(film, &why, &damaged);
        EXPECT_EQ(movie == nullptr, c.horsPalette) << why.toStdString();
        EXPECT_EQ(damaged, c.horsPalette);
    }
}

}  // namespace
