// AIFF reading: files of our writer, of outside writers and hand-made ones with odd layouts or damage.

#include "ConversionTestTools.h"
#include "support/TestEnv.h"

#include "framework/media/AiffReader.h"
#include "framework/media/AiffWriter.h"

#include <QByteArray>
#include <QFile>

#include <cmath>
#include <cstring>
#include <sys/stat.h>

using namespace mconvtest;
namespace fs = std::filesystem;

namespace {

// Builds AIFF and AIFC images byte by byte in memory, writes them to the scratch folder and checks
// what AiffReader makes of them. The helpers nest: comm and chunk give single chunks, form wraps
// them into a whole file, and write puts that on disk for the reader. One table of cases holds
// unusual but valid layouts that must all give the same ten frames; the other holds damaged or
// unsupported files with the error each must give. The remaining tests read back files of
// AiffWriter, sox and ffmpeg, or paths that are no regular file.
class AiffReaderTest : public orvtest::TempHomeTest {
protected:
    // The file is closed when f goes out of scope, so the bytes are complete before a reader gets
    // the path. A second call with the same name replaces the content. A failed open is only
    // recorded: the path is still returned.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString p = q(scratch() / name.toStdString());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
};

// Takes the length from the list, so zero bytes inside are kept where a C string would end at the
// first one.
QByteArray bytes(std::initializer_list<char> b) { return QByteArray(b.begin(), int(b.size())); }
QByteArray be16(int v) { return bytes({char((v >> 8) & 0xff), char(v & 0xff)}); }
QByteArray be32(std::uint32_t v)
{
    return bytes({char(v >> 24), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)});
}
// The size field holds the body's length without the pad byte: "ANNO" with "odd" says 3 but takes
// 4 + 4 + 3 + 1 = 12 bytes. A reader that trusts the size alone lands one byte early on the next
// chunk.
QByteArray chunk(const char* id, const QByteArray& body)
{
    QByteArray c = QByteArray(id, 4) + be32(std::uint32_t(body.size())) + body;
    if (body.size() & 1)
        c += '\0';
    return c;
}
// Uses the writer's own encoder, so the rates in the hand-made files depend on what
// ExtendedRatesRoundTrip checks.
QByteArray extended(double rate)
{
    unsigned char e[10];
    fw::AiffWriter::encodeExtended(rate, e);
    return QByteArray(reinterpret_cast<const char*>(e), 10);
}
// The body is 2 + 4 + 2 + 10 = 18 bytes, or 23 with a compression code and name, which chunk then
// pads. The name is "none" whatever the code, so the cases differ by the four-character code
// alone.
QByteArray comm(int channels, std::uint32_t frames, int bits, double rate, const char* compression = nullptr)
{
    QByteArray b = be16(channels) + be32(frames) + be16(bits) + extended(rate);
    if (compression)
        b += QByteArray(compression, 4) + QByteArray("\x04none", 5);  // pascal string, odd length: padded
    return chunk("COMM", b);
}
// The FORM size counts the type's four bytes as well as the chunks, but not its own eight-byte
// header.
QByteArray form(const char* type, const QByteArray& chunks)
{
    return QByteArray("FORM") + be32(std::uint32_t(4 + chunks.size())) + QByteArray(type, 4) + chunks;
}
// Stereo frames (i, -i) for i = 0..n-1 scaled, big- or little-endian 16-bit.
QByteArray frames16(int n, bool little)
{
    QByteArray d;
    for (int i = 0; i < n; ++i)
        for (int v : {i * 100, -i * 100}) {
            // The mask turns a negative sample into its 16-bit two's complement: -300 becomes FE
            // D4.
            const QByteArray b = be16(v & 0xffff);
            d += little ? bytes({b[1], b[0]}) : b;
        }
    return d;
}

// One channel read alone gives what the interleaved read gives for it, clipped alike at the end; a channel the
// file does not have reads nothing.
void expectChannelsAsInterleaved(fw::AiffReader& r, std::int64_t first, std::int64_t count)
{
    // Asks for 7 frames more than count, so that a range ending at the last frame also tests the
    // clipping. With 1001 frames, first 3 and count 998, 1005 are asked for and 998 come back.
    const std::vector<std::int16_t> tout = r.readInt16(first, count + 7);
    const std::int64_t frames = std::int64_t(tout.size()) / r.channels();
    std::vector<std::int16_t> seul(std::size_t(count + 7));
    for (int c = 0; c < r.channels(); ++c) {
        // A failed ASSERT leaves only this helper, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(r.readChannelInt16(first, count + 7, c, seul.data()), frames);
        for (std::int64_t i = 0; i < frames; ++i)
            ASSERT_EQ(seul[std::size_t(i)], tout[std::size_t(i * r.channels() + c)]) << "channel " << c << ", frame " << i;
    }
    // Channels count from 0, so channels() itself is the first index that does not exist.
    EXPECT_EQ(r.readChannelInt16(first, count, r.channels(), seul.data()), 0);
}

TEST_F(AiffReaderTest, ExtendedRatesRoundTrip)
{
    // Compared exactly, without a tolerance: the format's 64-bit mantissa holds every bit of a
    // double's. 44099.5 has a fraction, which an encoder working in whole hertz would lose.
    for (double rate : {44100.0, 22050.0, 48000.0, 8000.0, 96000.0, 11025.0, 1.0, 44099.5}) {
        unsigned char e[10];
        fw::AiffWriter::encodeExtended(rate, e);
        EXPECT_EQ(fw::AiffReader::decodeExtended(e), rate);
    }
    // 44,100 Hz as every AIFF writer stores it.
    const unsigned char known[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    // A fixed pattern is needed besides the round trip, which would also pass if encoder and
    // decoder shared the same mistake.
    EXPECT_EQ(fw::AiffReader::decodeExtended(known), 44100.0);
}

TEST_F(AiffReaderTest, ReadsWhatTheWriterWroteAtEverySampleSize)
{
    for (int bits : {8, 16, 24, 32}) {
        const QString p = q(scratch() / QStringLiteral("w%1.aif").arg(bits).toStdString());
        fw::AiffWriter w;
        ASSERT_TRUE(w.open(p, 2, 22050, bits).ok());
        std::vector<std::int16_t> in;
        for (int i = 0; i < 1001; ++i)  // odd count: 8-bit mono would need a pad byte; stereo checks order
            in.insert(in.end(), {std::int16_t(i * 32), std::int16_t(-i * 32)});
        ASSERT_TRUE(w.write(in.data(), 1001).ok());
        // The writer is still alive when the reader opens the file, so finish() must have
        // completed it on disk by then.
        ASSERT_TRUE(w.finish().ok());

        fw::AiffReader r(p);
        ASSERT_TRUE(r.isOpen()) << r.errorText().toStdString();
        EXPECT_EQ(r.sampleSize(), bits);
        EXPECT_EQ(r.frameCount(), 1001);
        const std::vector<std::int16_t> out = r.readInt16(0, 1001);
        ASSERT_EQ(out.size(), in.size());
        // 8-bit samples keep only the upper byte of a 16-bit value, whose steps are 256 apart; the
        // larger sizes hold it exactly.
        const int tolerance = bits == 8 ? 256 : 0;
        for (std::size_t i = 0; i < in.size(); ++i)
            ASSERT_NEAR(out[i], in[i], tolerance) << bits << " bits, value " << i;
        ASSERT_NO_FATAL_FAILURE(expectChannelsAsInterleaved(r, 3, 998));
        const std::vector<float> f = r.readFloat(1000, 5);  // clipped to the last frame
        ASSERT_EQ(f.size(), 2u);
        // Frame 1000 holds 1000 * 32 = 32000 on the left. One 8-bit step is 1/128, about 0.008,
        // hence the wider tolerance.
        EXPECT_NEAR(f[0], 32000 / 32768.0, bits == 8 ? 0.01 : 1e-6);
        EXPECT_EQ(QFileInfo(p).size() % 2, 0);
    }
}

TEST_F(AiffReaderTest, OddMonoFileIsPaddedAndReadByOutsideTools)
{
    const QString p = q(scratch() / "odd.aif");
    fw::AiffWriter w;
    ASSERT_TRUE(w.open(p, 1, 44100, 8).ok());
    std::vector<std::int16_t> in(44101, 1000);
    ASSERT_TRUE(w.write(in.data(), 44101).ok());
    ASSERT_TRUE(w.finish().ok());
    // The header is 12 bytes of FORM, 26 of COMM and 16 of SSND up to the samples, 54 in all; the
    // odd 44101 sample bytes then need one pad byte.
    EXPECT_EQ(QFileInfo(p).size(), 54 + 44101 + 1);
    const QJsonObject st = firstStream(probe(p), "audio");
    EXPECT_EQ(st["codec_name"].toString(), "pcm_s8");
    // The outside tool must not count the pad byte as a sample.
    EXPECT_EQ(st["duration_ts"].toInt(), 44101);
}

struct LayoutCase {
    const char* name;
    QByteArray bytes;
    bool little;
};
// GoogleTest finds this by argument lookup and names the case in its messages; otherwise it would
// dump the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class AiffLayoutTest : public AiffReaderTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AiffLayoutTest, FindsTheSamplesChunkByChunk)
{
    const LayoutCase& c = GetParam();
    fw::AiffReader r(write("layout.aif", c.bytes));
    ASSERT_TRUE(r.isOpen()) << r.errorText().toStdString();
    EXPECT_EQ(r.channels(), 2);
    EXPECT_EQ(r.sampleRate(), 44100.0);
    EXPECT_EQ(r.frameCount(), 10);
    EXPECT_EQ(r.littleEndian(), c.little);
    // Starts inside the sound, so a wrong start of the samples or a wrong frame size gives other
    // values than frames 3 and 4.
    const std::vector<std::int16_t> s = r.readInt16(3, 2);
    EXPECT_EQ(s, (std::vector<std::int16_t>{300, -300, 400, -400}));
    ASSERT_NO_FATAL_FAILURE(expectChannelsAsInterleaved(r, 3, 5));
}

const QByteArray kData = frames16(10, false);
// SSND starts with an offset and a block size, four bytes each, before the samples.
// SoundWithOffset says 6 and puts the six bytes "pad..." there, which must be skipped.
// ExtraOddChunkBeforeSound needs the pad byte after "odd" stepped over to find the chunks behind
// it. SoundBeforeComm gives the samples before their format is known. WrongFormSize claims far
// more than the file holds and must still open, so the FORM size cannot be relied on.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AiffLayoutTest,
    ::testing::Values(
        LayoutCase{"Plain", form("AIFF", comm(2, 10, 16, 44100) + chunk("SSND", be32(0) + be32(0) + kData)), false},
        LayoutCase{"ExtraOddChunkBeforeSound",
                   form("AIFF", comm(2, 10, 16, 44100) + chunk("ANNO", "odd") + chunk("MARK", be16(0)) +
                                    chunk("SSND", be32(0) + be32(0) + kData)),
                   false},
        LayoutCase{"SoundBeforeComm",
                   form("AIFF", chunk("SSND", be32(0) + be32(0) + kData) + comm(2, 10, 16, 44100)), false},
        LayoutCase{"SoundWithOffset",
                   form("AIFF", comm(2, 10, 16, 44100) + chunk("SSND", be32(6) + be32(0) + "pad..." + kData)),
                   false},
        LayoutCase{"AifcNone",
                   form("AIFC", chunk("FVER", be32(0xA2805140)) + comm(2, 10, 16, 44100, "NONE") +
                                    chunk("SSND", be32(0) + be32(0) + kData)),
                   false},
        LayoutCase{"AifcSowt",
                   form("AIFC", comm(2, 10, 16, 44100, "sowt") +
                                    chunk("SSND", be32(0) + be32(0) + frames16(10, true))),
                   true},
        LayoutCase{"WrongFormSize",
                   QByteArray("FORM") + be32(0xFFFFFF00) + "AIFF" + comm(2, 10, 16, 44100) +
                       chunk("SSND", be32(0) + be32(0) + kData),
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
    const char* name;
    QByteArray bytes;
    const char* expected;  // part of the error text
    fw::AiffReader::Error kind;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class AiffDamageTest : public AiffReaderTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(AiffDamageTest, GivesAClearError)
{
    const DamageCase& c = GetParam();
    fw::AiffReader r(write("damaged.aif", c.bytes));
    EXPECT_FALSE(r.isOpen());
    EXPECT_TRUE(r.errorText().contains(c.expected)) << r.errorText().toStdString();
    EXPECT_EQ(r.error(), c.kind);
    // Room for the 4 stereo frames asked for. A reader that did not open answers -1, unlike the 0
    // for a channel that does not exist.
    std::int16_t buf[8];
    EXPECT_EQ(r.readInt16(0, 4, buf), -1);
}

using enum fw::AiffReader::Error;
// Must stay below kData: globals of one source file are initialised in order, and this one copies
// its bytes. The whole is 12 + 26 + 56 = 94 bytes.
const QByteArray kGood = form("AIFF", comm(2, 10, 16, 44100) + chunk("SSND", be32(0) + be32(0) + kData));
// Cutting 9 bytes off kGood leaves 31 of its 40 sample bytes, and left(24) leaves 4 of COMM's 18.
// The 40 million frames would need 160 MB of samples, so the count must be checked against the
// file. Missing sound is Truncated, while broken structure is Damaged. The rates 7999 and 384001
// lie just outside the accepted range, whose ends RatesAtTheLimitsOpen covers.
INSTANTIATE_TEST_SUITE_P(
    Damage, AiffDamageTest,
    ::testing::Values(
        DamageCase{"Empty", QByteArray(), "not an AIFF", Damaged},
        DamageCase{"Wave", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), "not an AIFF", Damaged},
        DamageCase{"TruncatedInSound", kGood.left(kGood.size() - 9), "truncated", Truncated},
        DamageCase{"ClaimsMillionsOfFrames",
                   form("AIFF", comm(2, 40'000'000, 16, 44100) + chunk("SSND", be32(0) + be32(0) + kData)),
                   "truncated", Truncated},
        DamageCase{"TruncatedInComm", kGood.left(24), "COMM", Damaged},
        DamageCase{"NoSoundChunk", form("AIFF", comm(2, 10, 16, 44100)), "no SSND", Damaged},
        DamageCase{"HugeCommChunk", form("AIFF", QByteArray("COMM") + be32(0x7FFFFFF0) + comm(2, 10, 16, 44100)),
                   "COMM", Damaged},
        DamageCase{"OffsetPastChunk",
                   form("AIFF", comm(2, 10, 16, 44100) + chunk("SSND", be32(0x7FFFFFFF) + be32(0) + kData)),
                   "SSND", Damaged},
        DamageCase{"ZeroChannels",
                   form("AIFF", comm(0, 10, 16, 44100) + chunk("SSND", be32(0) + be32(0) + kData)), "channel",
                   Unsupported},
        DamageCase{"ZeroRate", form("AIFF", comm(2, 10, 16, 0) + chunk("SSND", be32(0) + be32(0) + kData)),
                   "rate", SampleRate},
        // A header claiming 1 Hz would make every second of sound a day of project.
        DamageCase{"OneHertz", form("AIFF", comm(2, 10, 16, 1) + chunk("SSND", be32(0) + be32(0) + kData)),
                   "rate", SampleRate},
        DamageCase{"BelowEightKilohertz",
                   form("AIFF", comm(2, 10, 16, 7999) + chunk("SSND", be32(0) + be32(0) + kData)), "rate",
                   SampleRate},
        DamageCase{"AboveThreeHundredEightyFourKilohertz",
                   form("AIFF", comm(2, 10, 16, 384001) + chunk("SSND", be32(0) + be32(0) + kData)), "rate",
                   SampleRate},
        DamageCase{"UnknownCompression",
                   form("AIFC", comm(2, 10, 16, 44100, "ima4") + chunk("SSND", be32(0) + be32(0) + kData)),
                   "ima4", Unsupported}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiffReaderTest, RatesAtTheLimitsOpen)
{
    // Both ends are inclusive. The second pass overwrites the first one's file, whose reader is
    // gone by then.
    for (double rate : {8000.0, 384000.0}) {
        fw::AiffReader r(write("limite.aif", form("AIFF", comm(2, 10, 16, rate) +
                                                              chunk("SSND", be32(0) + be32(0) + kData))));
        EXPECT_TRUE(r.isOpen()) << r.errorText().toStdString();
        EXPECT_EQ(r.sampleRate(), rate);
    }
}

// What is no file is refused before anything waits on it: a FIFO would block the open for ever.
TEST_F(AiffReaderTest, OnlyRegularFilesAreOpened)
{
    const fs::path fifo = scratch() / "tube.aif";
    // Fatal, since without the FIFO the path would be reported as Missing and the case would test
    // something else.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(scratch() / "dossier.aif");
    const struct {
        fs::path p;
        fw::AiffReader::Error kind;
    } cas[] = {{fifo, NotAFile}, {scratch() / "dossier.aif", NotAFile}, {scratch() / "absent.aif", Missing}};
    for (const auto& c : cas) {
        fw::AiffReader r(q(c.p));
        EXPECT_FALSE(r.isOpen()) << c.p;
        EXPECT_EQ(r.error(), c.kind) << c.p;
        // The message must begin with the path, so that it tells which file was refused.
        EXPECT_TRUE(r.errorText().startsWith(q(c.p))) << r.errorText().toStdString();
    }
}

TEST_F(AiffReaderTest, ReadsFilesOfOutsideWriters)
{
    const QString sox = q(scratch() / "sox.aif");
    runTool("sox", {"-n", "-r", "22050", "-c", "2", "-b", "16", sox, "synth", "0.5", "sine", "440", "vol", "0.5"});
    const QString aifc = q(scratch() / "ff.aifc");
    // Little-endian samples asked for in an AIFF container make ffmpeg write AIFC, which gives the
    // reader an outside file in the swapped byte order, checked at the end of the test.
    runTool("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=0.5",
                       "-c:a", "pcm_s16le", "-f", "aiff", aifc});
    for (const QString& p : {sox, aifc}) {
        fw::AiffReader r(p);
        ASSERT_TRUE(r.isOpen()) << r.errorText().toStdString();
        const std::vector<std::int16_t> s = r.readInt16(0, r.frameCount());
        EXPECT_NEAR(r.duration(), 0.5, 0.01) << p.toStdString();
        // A 440 Hz tone crosses zero twice per period: 0.5 s holds 220 periods, so 440 crossings.
        // Samples read in the wrong byte order would be noise with a far different count.
        EXPECT_NEAR(zeroCrossings(s, r.channels(), 0), 440, 4) << p.toStdString();
        ASSERT_NO_FATAL_FAILURE(expectChannelsAsInterleaved(r, 0, r.frameCount()));
    }
    EXPECT_TRUE(fw::AiffReader(aifc).littleEndian());
}

}  // namespace
