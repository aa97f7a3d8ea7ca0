// AAC sound export of a time range.

#include "ConversionTestTools.h"
#include "support/TestEnv.h"

#include "framework/media/SoundExport.h"

#include <cerrno>

using namespace mconvtest;
namespace fs = std::filesystem;

namespace {

// Exports time ranges of a generated WAV tone with fw::exportSoundAac, then probes the result or
// checks the error returned. Each failure must also leave the scratch folder as it was. The forced
// write failure is static, so TearDown clears it for whatever runs next in the process.
class ExportSoundTest : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        fw::av::OutputFile::failWritesAfterForTest(-1, 0);
        orvtest::TempHomeTest::TearDown();
    }
    QString tone(double seconds, int channels = 1, int rate = 44100)
    {
        const fs::path p = scratch() / "sound.wav";
        orvtest::ToneSpec spec;
        spec.seconds = seconds;
        spec.channels = channels;
        spec.sampleRate = rate;
        orvtest::writeWavTone(p, spec);
        return q(p);
    }
};

struct RangeCase {
    const char* name;
    const char* file;
    // The expected length can differ from the duration asked for: a negative duration runs to the
    // end, and a range past the end is cut there.
    double start, duration, expected;
    const char* brand;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class ExportSoundRangeTest : public ExportSoundTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ExportSoundRangeTest, WritesTheRangeAsAac)
{
    const RangeCase& c = GetParam();
    // The source is mono at 22050 Hz while the checks below expect stereo at 44100 Hz, so the
    // export has to convert both.
    const QString src = tone(3.0, 1, 22050);
    const QString dest = q(scratch() / c.file);
    const fw::MediaResult r = fw::exportSoundAac(src, dest, c.start, c.duration);
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    const QJsonObject p = probe(dest);
    const QJsonObject a = firstStream(p, "audio");
    EXPECT_EQ(a["codec_name"].toString(), "aac");
    EXPECT_EQ(a["sample_rate"].toString().toInt(), 44100);
    EXPECT_EQ(a["channels"].toInt(), 2);
    EXPECT_NEAR(a["duration"].toString().toDouble(), c.expected, 0.03);
    EXPECT_EQ(countStreams(p, "video"), 0);
    EXPECT_EQ(p["format"].toObject()["tags"].toObject()["major_brand"].toString(), c.brand);
}

// The tone lasts 3 s, so 5 s asked for from 2.5 s leaves 0.5 s. The extension picks the brand, and
// a name without one gets the same brand as .mp4.
INSTANTIATE_TEST_SUITE_P(Ranges, ExportSoundRangeTest,
                         ::testing::Values(RangeCase{"Whole", "all.m4a", 0.0, -1.0, 3.0, "M4A "},
                                           RangeCase{"Middle", "fichieraudio.mp4", 0.5, 1.5, 1.5, "isom"},
                                           RangeCase{"PastTheEnd", "tail.mov", 2.5, 5.0, 0.5, "qt  "},
                                           RangeCase{"NoExtension", "sound", 1.0, 1.0, 1.0, "isom"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportSoundTest, ErrorsAndCancelLeaveNoFile)
{
    const QString src = tone(2.0);
    const QString movie = q(scratch() / "silent.mp4");
    ASSERT_TRUE(makeMovie(movie, {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", "1", "-c:v", "mpeg4"}));
    // Listed once the sources exist, so the last check shows that no failed export added or
    // removed a file.
    const QStringList before = entries(scratch());
    const QString dest = q(scratch() / "out.m4a");

    EXPECT_EQ(fw::exportSoundAac(movie, dest).error, fw::MediaError::NoSound);
    EXPECT_EQ(fw::exportSoundAac(q(scratch() / "none.wav"), dest).error, fw::MediaError::Unreadable);
    EXPECT_EQ(fw::exportSoundAac(src, dest, 5.0, 1.0).error, fw::MediaError::NoSound);  // range after the end
    EXPECT_EQ(fw::exportSoundAac(src, dest, -1.0, 1.0).error, fw::MediaError::InvalidArgument);
    // The progress callback cancels the export by returning false.
    EXPECT_EQ(fw::exportSoundAac(src, dest, 0, -1, {}, [](double) { return false; }).error,
              fw::MediaError::Cancelled);
    // Armed last, since it would affect the writes of the cases above as well.
    fw::av::OutputFile::failWritesAfterForTest(3000, ENOSPC);
    const fw::MediaResult full = fw::exportSoundAac(src, dest);
    EXPECT_EQ(full.error, fw::MediaError::DiskFull) << full.text.toStdString();
    EXPECT_EQ(entries(scratch()), before);
}

}  // namespace
