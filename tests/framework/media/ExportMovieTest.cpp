// Movie export: formats, sizes and limits of the portable-player movie, sound range, held frames, cancel
// and write failures.

#include "ConversionTestTools.h"
#include "support/TestEnv.h"

#include "framework/media/MovieExport.h"
#include "framework/media/MovieUserData.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cerrno>

using namespace mconvtest;
namespace fs = std::filesystem;

namespace {

// Runs fw::MovieExporter from open to finish or cancel and judges the outcome from outside: the
// finished file is probed, and the scratch folder is listed to show that nothing else was left.
// Tests draw numbered pictures, hand them over with appendPicture or pushPicture, and may add a
// generated WAV tone as the sound. The forced write failure and the frame tap are static, shared
// by every exporter in the process, so whoever sets one must clear it again.
class ExportMovieTest : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        // Disarms the write failure that some tests set. It is done here rather than in the test
        // bodies because TearDown also runs after a failed ASSERT has left the body early.
        fw::av::OutputFile::failWritesAfterForTest(-1, 0);
        orvtest::TempHomeTest::TearDown();
    }
    // Makes each k recognisable, so that a lost or swapped frame shows: k = 3 gives hue 51 and a
    // black bar over columns 3 to 12. The same arguments draw the same pixels, which lets a test
    // redraw the picture it expects.
    static QImage picture(int w, int h, int k)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(QColor::fromHsv((k * 17) % 360, 200, 220));
        QPainter p(&img);
        p.fillRect(k % w, 0, 10, h, Qt::black);
        return img;
    }
    // The file name is fixed: a second call in one test writes to the same path, and the folder
    // listings below count on "sound.wav".
    QString tone(double seconds)
    {
        const fs::path p = scratch() / "sound.wav";
        orvtest::ToneSpec spec;
        spec.seconds = seconds;
        spec.channels = 2;
        orvtest::writeWavTone(p, spec);
        return q(p);
    }
};

struct FormatCase {
    const char* name;
    const char* file;
    fw::MovieExportSettings settings;
    const char* videoCodec;
    const char* brand;       // the file's major brand
    // The size expected in the file, which may differ from the one asked for in the settings.
    int width, height;
    const char* profile;     // expected H.264 profile, or empty
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// Fields not given here keep their defaults, and tests add sound or encoder choices afterwards. At
// the default 20 frames a second one picture lasts 0.05 s.
fw::MovieExportSettings settings(int w, int h, fw::MovieCodec codec, bool iPod = false, double fps = 20.0)
{
    fw::MovieExportSettings s;
    s.width = w;
    s.height = h;
    s.codec = codec;
    s.iPod = iPod;
    s.frameRate = fps;
    return s;
}

class ExportFormatTest : public ExportMovieTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ExportFormatTest, WritesAReadableMovieWithSound)
{
    const FormatCase& c = GetParam();
    fw::MovieExportSettings s = c.settings;
    // The tone is longer than the range taken from it, 0.5 s to 1.5 s, so a range that was ignored
    // would show as 3 s of sound instead of 1 s.
    s.soundFile = tone(3.0);
    s.soundStart = 0.5;
    s.soundDuration = 1.0;
    s.metadata = {{"copyright", "Someone"}, {"comment", "Notes"}};
    const QString dest = q(scratch() / c.file);
    fw::MovieExporter movie;
    ASSERT_TRUE(movie.open(dest, s).ok());
    // The rate is read from the opened movie, not from the settings: the iPod case asks for 60 and
    // gets 30, and 60 pictures would then last two seconds.
    const int frames = int(movie.frameRate());  // one second of pictures
    for (int k = 0; k < frames; ++k)
        ASSERT_TRUE(movie.appendPicture(picture(s.width, s.height, k)).ok());
    ASSERT_TRUE(movie.finish().ok());

    const QJsonObject p = probe(dest);
    EXPECT_EQ(p["format"].toObject()["tags"].toObject()["major_brand"].toString(), c.brand);
    const QJsonObject v = firstStream(p, "video"), a = firstStream(p, "audio");
    EXPECT_EQ(v["codec_name"].toString(), c.videoCodec);
    EXPECT_EQ(v["width"].toInt(), c.width);
    EXPECT_EQ(v["height"].toInt(), c.height);
    if (*c.profile) {
        EXPECT_EQ(v["profile"].toString(), c.profile);
    }
    // ffprobe writes this count as a JSON string, on which toInt() alone would give 0; hence
    // toString() first.
    EXPECT_EQ(v["nb_frames"].toString().toInt(), frames);
    // The margin is wider than one frame at 20 a second (0.05 s), so it is the exact count above
    // that catches a lost frame.
    EXPECT_NEAR(v["duration"].toString().toDouble(), 1.0, 0.06);
    EXPECT_EQ(a["codec_name"].toString(), "aac");
    EXPECT_NEAR(a["duration"].toString().toDouble(), 1.0, 0.05);
    EXPECT_EQ(p["format"].toObject()["tags"].toObject()["copyright"].toString(), "Someone");
    // The whole folder is compared, so a temporary file left beside the movie fails the test too.
    EXPECT_EQ(entries(scratch()), QStringList({QString(c.file), "sound.wav"}));
}

// The sizes cover three rules: H.264 drops an odd last column and row (801x601 gives 800x600), PNG
// keeps 161x121, and the iPod movie is scaled by 0.625 from 1024x768 to 640x480. Brands are four
// characters long, so the trailing spaces count.
INSTANTIATE_TEST_SUITE_P(
    Formats, ExportFormatTest,
    ::testing::Values(
        FormatCase{"QuickTimeH264", "plan.mov", settings(320, 240, fw::MovieCodec::H264), "h264", "qt  ", 320, 240,
                   ""},
        FormatCase{"Mp4H264OddSize", "plan.mp4", settings(801, 601, fw::MovieCodec::H264), "h264", "isom", 800, 600,
                   ""},
        FormatCase{"IPodScaledDown", "plan.m4v", settings(1024, 768, fw::MovieCodec::H264, true, 60.0), "h264",
                   "M4V ", 640, 480, "Constrained Baseline"},
        FormatCase{"MotionJpeg", "plan.mov", settings(320, 240, fw::MovieCodec::MotionJpeg), "mjpeg", "qt  ", 320,
                   240, ""},
        FormatCase{"Png", "plan.mov", settings(161, 121, fw::MovieCodec::Png), "png", "qt  ", 161, 121, ""},
        FormatCase{"Mpeg4", "plan.mp4", settings(320, 240, fw::MovieCodec::Mpeg4), "mpeg4", "isom", 320, 240, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportMovieTest, IPodMovieKeepsAtMostThirtyFramesASecond)
{
    fw::MovieExporter movie;
    // Motion JPEG is asked for on purpose: the iPod setting overrides the codec, as the encoder
    // name below shows.
    ASSERT_TRUE(movie.open(q(scratch() / "fast.m4v"), settings(320, 240, fw::MovieCodec::MotionJpeg, true, 60)).ok());
    EXPECT_EQ(movie.frameRate(), 30.0);
    EXPECT_EQ(movie.encoderName(), "libx264");
    movie.cancel();
    EXPECT_TRUE(entries(scratch()).isEmpty());
}

TEST_F(ExportMovieTest, PushedPicturesHoldUntilTheNextAndSoundRunsToItsEnd)
{
    fw::MovieExportSettings s = settings(160, 120, fw::MovieCodec::H264);
    s.soundFile = tone(2.0);
    const QString dest = q(scratch() / "held.mov");
    fw::MovieExporter movie;
    ASSERT_TRUE(movie.open(dest, s).ok());
    // Times summed in steps of 0.05 s, as the frame loop does: 0.3 is just under 6 frames.
    double t = 0;
    for (int i = 0; i < 6; ++i)
        t += 0.05;
    ASSERT_TRUE(movie.pushPicture(picture(160, 120, 0), 0.0).ok());
    ASSERT_TRUE(movie.pushPicture(picture(160, 120, 1), t).ok());
    // At 20 frames a second, time 0.3 is frame 6: the first picture fills frames 0 to 5 and the
    // second adds one, making 7. Cutting the summed time down to frame 5 would give 6.
    EXPECT_EQ(movie.framesWritten(), 7);
    ASSERT_TRUE(movie.repeatLast(13).ok());
    EXPECT_EQ(movie.framesWritten(), 20);
    EXPECT_DOUBLE_EQ(movie.duration(), 1.0);
    ASSERT_TRUE(movie.finish().ok());
    const QJsonObject p = probe(dest);
    EXPECT_EQ(firstStream(p, "video")["nb_frames"].toString().toInt(), 20);
    // With no soundDuration set, the sound is not cut at the last picture: the 2 s tone outlasts
    // the 1 s of pictures.
    EXPECT_NEAR(firstStream(p, "audio")["duration"].toString().toDouble(), 2.0, 0.05);
}

TEST_F(ExportMovieTest, CancelAndFailuresLeaveNoFile)
{
    const QString dest = q(scratch() / "movie.mov");
    {
        fw::MovieExporter movie;
        ASSERT_TRUE(movie.open(dest, settings(160, 120, fw::MovieCodec::H264)).ok());
        ASSERT_TRUE(movie.appendPicture(picture(160, 120, 0)).ok());
        movie.cancel();
        EXPECT_FALSE(movie.isOpen());
        // After cancel the exporter is closed, and a further picture is refused with an error.
        EXPECT_EQ(movie.appendPicture(picture(160, 120, 1)).error, fw::MediaError::InvalidArgument);
    }
    {
        fw::MovieExporter movie;  // dropped without finish
        ASSERT_TRUE(movie.open(dest, settings(160, 120, fw::MovieCodec::Png)).ok());
        ASSERT_TRUE(movie.appendPicture(picture(160, 120, 0)).ok());
    }
    // One check serves both blocks above: the cancelled movie and the one discarded by its
    // destructor.
    EXPECT_TRUE(entries(scratch()).isEmpty());

    fw::av::OutputFile::failWritesAfterForTest(20000, ENOSPC);
    fw::MovieExporter movie;
    ASSERT_TRUE(movie.open(dest, settings(320, 240, fw::MovieCodec::Png)).ok());
    fw::MediaResult r;
    // Which call meets the full disk depends on how much output is held back, so the loop stops at
    // the first error, and finish() has to report it if all 40 pictures were accepted.
    for (int k = 0; k < 40 && r.ok(); ++k)
        r = movie.appendPicture(picture(320, 240, k));
    if (r.ok())
        r = movie.finish();
    EXPECT_EQ(r.error, fw::MediaError::DiskFull) << r.text.toStdString();
    // The disk error is reported once; afterwards the exporter refuses pictures as if it were not
    // open, and cancel() may still be called.
    EXPECT_EQ(movie.appendPicture(picture(320, 240, 0)).error, fw::MediaError::InvalidArgument);
    movie.cancel();
    EXPECT_TRUE(entries(scratch()).isEmpty());
}

TEST_F(ExportMovieTest, RejectsBadSettingsAndSounds)
{
    // One exporter serves all the attempts, so each refused open must leave it ready for the next.
    fw::MovieExporter movie;
    EXPECT_EQ(movie.open(q(scratch() / "a.mov"), settings(0, 240, fw::MovieCodec::H264)).error,
              fw::MediaError::InvalidArgument);
    EXPECT_EQ(movie.open(q(scratch() / "a.mov"), settings(320, 240, fw::MovieCodec::H264, false, 0)).error,
              fw::MediaError::InvalidArgument);
    fw::MovieExportSettings s = settings(320, 240, fw::MovieCodec::H264);
    s.soundFile = q(scratch() / "missing.wav");
    EXPECT_EQ(movie.open(q(scratch() / "a.mov"), s).error, fw::MediaError::Unreadable);
    // The exporter does not create missing folders.
    EXPECT_EQ(movie.open(q(scratch() / "no/folder/a.mov"), settings(320, 240, fw::MovieCodec::H264)).error,
              fw::MediaError::WriteFailed);
    EXPECT_EQ(movie.finish().error, fw::MediaError::InvalidArgument);
    EXPECT_TRUE(entries(scratch()).isEmpty());
}

}  // namespace

namespace {

// The export window's codecs by name with their quality option, encoded on the worker pool, with the sound kept
// as 16-bit PCM or as AAC, and QuickTime user data of any type after the muxer's own.
TEST_F(ExportMovieTest, NamedEncodersInTheBackgroundWithPcmOrAacSoundAndUserData)
{
    // Each row names an encoder with that encoder's own quality option, then the codec names the
    // probe should report: libx264, for instance, writes h264.
    const struct {
        const char* encodeur;
        const char* option;
        int valeur;
        bool pcm;
        const char *codec, *son;
    } cas[] = {
        {"libx264", "crf", 12, false, "h264", "aac"},
        {"mpeg4", "qscale", 8, true, "mpeg4", "pcm_s16be"},
        {"rpza", "sixteen_color_thresh", 6, true, "rpza", "pcm_s16be"},
    };
    const QString son = tone(3.0);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.encodeur);
        fw::MovieExportSettings s = settings(320, 240, fw::MovieCodec::H264);
        // The named encoder wins over the H264 codec given just above: the mpeg4 and rpza rows
        // come out in their own codecs.
        s.encoder = c.encodeur;
        s.qualityOption = c.option;
        s.qualityValue = c.valeur;
        s.background = true;
        // The container wins over the file's extension: the .m4v name below still gets the
        // QuickTime brand.
        s.container = "mov";
        s.soundFile = son;
        s.soundStart = 1.0;
        s.soundDuration = 1.0;
        s.sound.pcm = c.pcm;
        // The literals are split because a hex escape takes every hex digit that follows: unsplit,
        // the c of "cpy" would become part of the escape.
        s.userData = {{"\xA9" "cpy", QString::fromUtf8("Anne Ré")}, {"\xA9" "inf", "Notes"}};
        const QString dest = q(scratch() / "plan.m4v");
        fw::MovieExporter movie;
        ASSERT_TRUE(movie.open(dest, s).ok());
        for (int k = 0; k < 20; ++k)
            ASSERT_TRUE(movie.appendPicture(picture(320, 240, k)).ok());
        ASSERT_TRUE(movie.finish().ok());
        EXPECT_EQ(movie.encoderName(), QString());  // closed

        const QJsonObject p = probe(dest);
        EXPECT_EQ(p["format"].toObject()["tags"].toObject()["major_brand"].toString(), "qt  ");
        const QJsonObject v = firstStream(p, "video"), a = firstStream(p, "audio");
        EXPECT_EQ(v["codec_name"].toString(), c.codec);
        EXPECT_EQ(v["nb_frames"].toString().toInt(), 20);
        EXPECT_EQ(a["codec_name"].toString(), c.son);
        EXPECT_NEAR(a["duration"].toString().toDouble(), 1.0, 0.05);
        const QJsonObject tags = p["format"].toObject()["tags"].toObject();
        EXPECT_EQ(tags["copyright"].toString(), QString::fromUtf8("Anne Ré"));
        EXPECT_EQ(tags["comment"].toString(), "Notes");
        const auto donnees = fw::quickTimeUserData(dest);
        // The entries are looked up from the end because the muxer's own come first. This check
        // must stop the test, as at(size - 2) needs two entries.
        ASSERT_GE(donnees.size(), 2);
        EXPECT_EQ(donnees.at(donnees.size() - 2).first, QByteArray("\xA9" "cpy"));
        EXPECT_EQ(donnees.last(), (QPair<QByteArray, QString>{"\xA9" "inf", "Notes"}));
        EXPECT_EQ(entries(scratch()), QStringList({"plan.m4v", "sound.wav"}));
        // Each round writes the same name, so the movie is removed to keep the next round from
        // finding an old one.
        QFile::remove(dest);
    }
}

TEST_F(ExportMovieTest, ABackgroundFailureIsToldAtTheNextStepAndLeavesNoFile)
{
    fw::av::OutputFile::failWritesAfterForTest(20000, ENOSPC);
    fw::MovieExportSettings s = settings(320, 240, fw::MovieCodec::Png);
    s.background = true;
    fw::MovieExporter movie;
    ASSERT_TRUE(movie.open(q(scratch() / "movie.mov"), s).ok());
    fw::MediaResult r;
    // In the background a picture may be accepted before its write fails, so the error can come
    // with a later picture, or at the latest from finish().
    for (int k = 0; k < 40 && r.ok(); ++k)
        r = movie.appendPicture(picture(320, 240, k));
    if (r.ok())
        r = movie.finish();
    EXPECT_EQ(r.error, fw::MediaError::DiskFull) << r.text.toStdString();
    movie.cancel();
    EXPECT_TRUE(entries(scratch()).isEmpty());
}

}  // namespace

namespace {

// The pictures in flight are converted side by side: the movie holds them in order with the very pixels a
// one-at-a-time export writes (the encoders are deterministic), and the frame tap sees each frame in order,
// repeats included.
TEST_F(ExportMovieTest, PicturesInFlightAreWrittenInOrderWithTheSamePixels)
{
    constexpr int kW = 320, kH = 240, kImages = 30;
    // Exports the same 30 pictures plus two repeats and returns the movie's path. It uses EXPECT,
    // not ASSERT, because ASSERT returns no value and would not compile in a lambda that returns
    // one.
    const auto ecrire = [&](const char* nom, bool arrierePlan, const QByteArray& encodeur,
                            std::vector<QImage>* vues) {
        fw::MovieExportSettings s = settings(kW, kH, fw::MovieCodec::Png);
        s.background = arrierePlan;
        s.container = "mov";
        if (!encodeur.isEmpty()) {
            s.encoder = encodeur;
            s.qualityOption = "crf";
            s.qualityValue = 12;
        }
        if (vues) fw::MovieExporter::setFrameTap([vues](const QImage& im) { vues->push_back(im); });
        const QString dest = q(scratch() / nom);
        fw::MovieExporter movie;
        EXPECT_TRUE(movie.open(dest, s).ok());
        for (int k = 0; k < kImages; ++k) EXPECT_TRUE(movie.appendPicture(picture(kW, kH, k)).ok());
        // The count covers the pictures accepted so far, even while the workers may still be
        // encoding them.
        EXPECT_EQ(movie.framesWritten(), kImages);
        EXPECT_TRUE(movie.repeatLast(2).ok());
        EXPECT_TRUE(movie.finish().ok());
        // The tap holds a pointer to the caller's vector and is static, so it must be cleared
        // before that vector goes away.
        fw::MovieExporter::setFrameTap({});
        return dest;
    };

    // Lossless: each frame read back is its picture.
    std::vector<QImage> vues;
    const QString png = ecrire("png.mov", true, {}, &vues);
    QProcess ffmpeg;
    // On a little-endian machine, bgra is the byte order of Format_RGB32, so the raw output can be
    // compared without conversion.
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", png, "-f", "rawvideo", "-pix_fmt", "bgra", "-"});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    const QByteArray brut = ffmpeg.readAllStandardOutput();
    // 32 frames of 320x240 at 4 bytes a pixel make 9,830,400 bytes. It must be an ASSERT: the loop
    // below reads through pointers into this buffer.
    ASSERT_EQ(brut.size(), qsizetype(kImages + 2) * kW * kH * 4);
    ASSERT_EQ(vues.size(), std::size_t(kImages + 2));
    for (int k = 0; k < kImages + 2; ++k) {
        SCOPED_TRACE(k);
        // Frames 30 and 31 are the repeats, so both are compared with picture 29.
        const QImage attendue = picture(kW, kH, std::min(k, kImages - 1));
        // This QImage only wraps the bytes, so brut has to outlive it.
        const QImage lue(reinterpret_cast<const uchar*>(brut.constData()) + qsizetype(k) * kW * kH * 4, kW, kH,
                         QImage::Format_RGB32);
        EXPECT_TRUE(lue == attendue);
        EXPECT_TRUE(vues[std::size_t(k)] == attendue);
    }

    // H.264: the same frames as a one-at-a-time export, bit for bit once decoded.
    const auto empreintes = [](const QString& film) {
        // framemd5 writes one checksum line per frame, starting with the stream index. The filter
        // keeps those of stream 0 and drops the header lines, which start with #.
        return runTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", film, "-map", "0:v", "-f", "framemd5", "-"})
            .split(QLatin1Char('\n'))
            .filter(QRegularExpression(QStringLiteral("^0,")));
    };
    const QStringList uneAUne = empreintes(ecrire("seule.mov", false, "libx264", nullptr));
    // Without this count, two empty lists from a failed ffmpeg run would compare equal.
    EXPECT_EQ(uneAUne.size(), kImages + 2);
    EXPECT_EQ(empreintes(ecrire("ensemble.mov", true, "libx264", nullptr)), uneAUne);
}

}  // namespace
