// Sound conversion to AIFF: formats, movie sound, ranges, errors, full disk and cancel.

#include "ConversionTestTools.h"
#include "support/OuvriersTenus.h"
#include "support/TestEnv.h"

#include "framework/media/AiffReader.h"
#include "framework/media/AiffWriter.h"
#include "framework/media/SoundConversion.h"
#include "framework/threads/Thread.h"
#include "framework/threads/WorkerPool.h"

#include <QTimer>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fstream>
#include <random>
#include <thread>
#include <utility>

using namespace mconvtest;
namespace fs = std::filesystem;

namespace {

class ConversionTest : public orvtest::TempHomeTest {
protected:
    void TearDown() override
    {
        fw::av::OutputFile::failWritesAfterForTest(-1, 0);
        fw::SoundConversion::setPieceFramesForTest(0);
        fw::SoundConversion::setForetellingOffForTest(false);
        orvtest::TempHomeTest::TearDown();
    }
    fs::path tone(int rate, int channels, double seconds = 1.0, const char* name = "in.wav")
    {
        const fs::path p = scratch() / name;
        orvtest::ToneSpec spec;
        spec.sampleRate = rate;
        spec.channels = channels;
        spec.seconds = seconds;
        orvtest::writeWavTone(p, spec);
        return p;
    }
};

struct FormatCase {
    int inRate, inChannels, outRate, outChannels;
};
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.inRate << "x" << c.inChannels << " to " << c.outRate << "x" << c.outChannels;
}

// The samples handed on, appended as the file holds them (16 bits, big-endian).
void ajouterEchantillons(QByteArray& donnes, const std::int16_t* frames, std::int64_t count, int channels = 2)
{
    for (std::int64_t i = 0; i < channels * count; ++i) {
        const auto v = static_cast<std::uint16_t>(frames[i]);
        donnes.append(char(v >> 8)).append(char(v & 0xff));
    }
}

// What the conversions in `dossier` have written so far (under names of their own until they are done), besides
// their source.
qint64 octetsEcrits(const fs::path& dossier)
{
    qint64 n = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(dossier))
        if (e.path().filename() != "in.mp3" && e.is_regular_file()) n += qint64(e.file_size());
    return n;
}

// The file converted in pieces, `a`, is the single decoding's `b` to the byte and holds more than `minimum`
// bytes; the samples handed on along the way are the file's own, after its header.
void comparerAUneDecodage(const fs::path& a, const fs::path& b, const QByteArray& donnes, qint64 minimum)
{
    QFile fa(q(a)), fb(q(b));
    ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QByteArray da = fa.readAll(), db = fb.readAll();
    EXPECT_GT(da.size(), minimum);
    EXPECT_EQ(da.size(), db.size());
    EXPECT_TRUE(da == db);
    EXPECT_TRUE(donnes == da.right(donnes.size()) && da.size() - donnes.size() == 54)
        << donnes.size() << " bytes of samples given, " << da.size() << " in the file";
}

// The sound of `in` converted whole in a single piece: its decoding from the start in one go, by the decoder its
// pieces are decoded with.
fw::MediaResult enUnePiece(const QString& in, const fs::path& out, const fw::SoundFormat& format)
{
    fw::SoundConversion::setPieceFramesForTest(std::size_t(1) << 30);
    const fw::MediaResult r = fw::convertSoundToAiff(in, q(out), format);
    fw::SoundConversion::setPieceFramesForTest(0);
    return r;
}

// `a` and `b` hold as many frames of the same format, no sample of `a` more than `ecart` from `b`'s: two faithful
// decodings of one MP3 (decoders round their last bit each their own way).
void memesEchantillons(const fs::path& a, const fs::path& b, int ecart)
{
    fw::AiffReader x, y;
    ASSERT_TRUE(x.open(q(a)) && y.open(q(b)));
    ASSERT_EQ(x.frameCount(), y.frameCount());
    ASSERT_EQ(x.channels(), y.channels());
    ASSERT_EQ(x.sampleRate(), y.sampleRate());
    std::vector<std::int16_t> p(std::size_t(x.frameCount() * x.channels())), r(p.size());
    ASSERT_EQ(x.readInt16(0, x.frameCount(), p.data()), x.frameCount());
    ASSERT_EQ(y.readInt16(0, y.frameCount(), r.data()), y.frameCount());
    int pire = 0;
    for (std::size_t i = 0; i < p.size(); ++i) pire = std::max(pire, std::abs(int(p[i]) - int(r[i])));
    EXPECT_LE(pire, ecart);
}

class ConversionFormatTest : public ConversionTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ConversionFormatTest, WritesTheAskedFormatWithTheToneIntact)
{
    const FormatCase c = GetParam();
    const double seconds = 1.0;
    const fs::path in = tone(c.inRate, c.inChannels, seconds);
    const fs::path out = scratch() / "out.aif";
    const fw::MediaResult r = fw::convertSoundToAiff(q(in), q(out), {c.outRate, c.outChannels, 16});
    ASSERT_TRUE(r.ok()) << r.text.toStdString();

    fw::AiffReader aiff(q(out));
    ASSERT_TRUE(aiff.isOpen()) << aiff.errorText().toStdString();
    EXPECT_EQ(aiff.channels(), c.outChannels);
    EXPECT_EQ(aiff.sampleRate(), c.outRate);
    EXPECT_EQ(aiff.sampleSize(), 16);
    EXPECT_NEAR(double(aiff.frameCount()), seconds * c.outRate, 2.0);

    // The tone keeps its pitch (byte order, rate) and its level (remixing) on every channel.
    const std::vector<std::int16_t> s = aiff.readInt16(0, aiff.frameCount());
    for (int ch = 0; ch < c.outChannels; ++ch)
        EXPECT_NEAR(zeroCrossings(s, c.outChannels, ch), 2 * 440 * seconds, 4) << "channel " << ch;
    EXPECT_NEAR(peak(s), 0.5 * 32767, 0.05 * 32767);

    // Outside readers agree.
    const QString sox = runTool("sox", {"--i", q(out)});
    EXPECT_TRUE(sox.contains(QString("Channels       : %1").arg(c.outChannels))) << sox.toStdString();
    EXPECT_TRUE(sox.contains(QString("Sample Rate    : %1").arg(c.outRate))) << sox.toStdString();
    EXPECT_TRUE(sox.contains("16-bit")) << sox.toStdString();
    const QJsonObject st = firstStream(probe(q(out)), "audio");
    EXPECT_EQ(st["codec_name"].toString(), "pcm_s16be");
    EXPECT_EQ(st["sample_rate"].toString().toInt(), c.outRate);
    EXPECT_EQ(st["channels"].toInt(), c.outChannels);
}

INSTANTIATE_TEST_SUITE_P(MonoStereoRates, ConversionFormatTest,
                         ::testing::Values(FormatCase{44100, 1, 44100, 2}, FormatCase{44100, 2, 44100, 1},
                                           FormatCase{44100, 2, 22050, 2}, FormatCase{22050, 1, 44100, 2},
                                           FormatCase{22050, 2, 22050, 1}, FormatCase{48000, 2, 44100, 2},
                                           FormatCase{44100, 2, 44100, 2}),
                         [](const auto& info) {
                             const FormatCase& c = info.param;
                             return std::to_string(c.inRate) + "x" + std::to_string(c.inChannels) + "_to_" +
                                    std::to_string(c.outRate) + "x" + std::to_string(c.outChannels);
                         });

TEST_F(ConversionTest, ConvertsTheSoundOfAMovie)
{
    const QString movie = q(scratch() / "movie.mp4");
    ASSERT_TRUE(makeMovie(movie, {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-f", "lavfi", "-i",
                                  "sine=frequency=440:sample_rate=48000", "-t", "2", "-c:v", "mpeg4", "-c:a", "aac"}));
    const fs::path out = scratch() / "projetSon.aif";
    const fw::MediaResult r = fw::convertSoundToAiff(movie, q(out));
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    fw::AiffReader aiff(q(out));
    ASSERT_TRUE(aiff.isOpen()) << aiff.errorText().toStdString();
    EXPECT_EQ(aiff.channels(), 2);
    EXPECT_EQ(aiff.sampleRate(), 44100);
    // AAC frames may round the end by a frame of 1024 samples.
    EXPECT_NEAR(aiff.duration(), 2.0, 0.03);
    const std::vector<std::int16_t> s = aiff.readInt16(4410, 44100);
    EXPECT_NEAR(zeroCrossings(s, 2, 0), 880, 6);
}

TEST_F(ConversionTest, ConvertsATimeRangeAndWiderSamples)
{
    const fs::path in = tone(44100, 2, 2.0);
    const fs::path out = scratch() / "range.aif";
    const fw::MediaResult r = fw::convertSoundToAiff(q(in), q(out), {22050, 1, 24}, {}, 0.5, 1.0);
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    fw::AiffReader aiff(q(out));
    ASSERT_TRUE(aiff.isOpen()) << aiff.errorText().toStdString();
    EXPECT_EQ(aiff.sampleSize(), 24);
    EXPECT_NEAR(double(aiff.frameCount()), 22050, 2);
    const QJsonObject st = firstStream(probe(q(out)), "audio");
    EXPECT_EQ(st["codec_name"].toString(), "pcm_s24be");
}

TEST_F(ConversionTest, ReportsProgressUpToOneAndReplacesAnEarlierFile)
{
    const fs::path in = tone(44100, 2, 4.0);
    const fs::path out = scratch() / "out.aif";
    { std::ofstream(out) << "old"; }
    std::vector<double> seen;
    const fw::MediaResult r = fw::convertSoundToAiff(q(in), q(out), {}, [&](double f) {
        seen.push_back(f);
        return true;
    });
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
    EXPECT_TRUE(fw::AiffReader(q(out)).isOpen());
    EXPECT_EQ(entries(scratch()), QStringList({"in.wav", "out.aif"}));
}

TEST_F(ConversionTest, CancelLeavesNoFileAndKeepsTheEarlierOne)
{
    const fs::path in = tone(44100, 2, 4.0);
    const fs::path out = scratch() / "out.aif";
    { std::ofstream(out) << "old"; }
    int calls = 0;
    const fw::MediaResult r = fw::convertSoundToAiff(q(in), q(out), {}, [&](double) { return ++calls < 2; });
    EXPECT_EQ(r.error, fw::MediaError::Cancelled);
    EXPECT_EQ(entries(scratch()), QStringList({"in.wav", "out.aif"}));
    EXPECT_EQ(fs::file_size(out), 3u);
}

// MP3 is decoded in pieces side by side: the samples must be exactly those of one decoding from the start (the
// encoder's delay and padding trimmed the same way, every piece boundary seamless), whatever the bit rate,
// channels or MPEG version; and the same length as FFmpeg's decoding, each sample within its last bit (the
// pieces' decoder is libmpg123). An MPEG-2 sound, and a stereo sound made mono, are decoded by FFmpeg in pieces:
// then their samples are FFmpeg's to the byte. The references are the sound in a single piece, and a conversion
// given a range, which always decodes in one go with FFmpeg.
TEST_F(ConversionTest, Mp3InPiecesGivesExactlyTheSamplesOfOneDecoding)
{
    if (fw::WorkerPool::instance().size() < 2) GTEST_SKIP() << "one worker: decoded in one go anyway";
    struct Case {
        const char* name;
        QStringList encode;
        int rate;
        int channels = 2;   // the AIFF's
        int ecartFFmpeg = 1;  // from FFmpeg's decoding
    };
    const QStringList music{"-f", "lavfi", "-i", "sine=frequency=330:sample_rate=%1:duration=35", "-f", "lavfi",
                            "-i", "anoisesrc=color=pink:amplitude=0.3:sample_rate=%1:duration=35", "-filter_complex",
                            "[0][1]amix=inputs=2,aformat=channel_layouts=stereo"};
    const Case cases[] = {
        {"stereo VBR MP3", {"-c:a", "libmp3lame", "-q:a", "2"}, 44100},
        {"mono 32 kbit/s MP3", {"-c:a", "libmp3lame", "-b:a", "32k", "-ac", "1"}, 44100},
        {"MPEG-2 MP3 at 22.05 kHz", {"-c:a", "libmp3lame", "-b:a", "64k"}, 22050, 2, 0},
        {"stereo MP3 made mono", {"-c:a", "libmp3lame", "-b:a", "128k"}, 44100, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args;
        for (const QString& a : music) args << QString(a).replace("%1", QString::number(c.rate));
        const QString in = q(scratch() / "in.mp3");
        ASSERT_TRUE(makeMovie(in, args + c.encode));
        int inPieces = 0, inOneGo = 0;
        const fs::path a = scratch() / "pieces.aif", b = scratch() / "one.aif", f = scratch() / "ffmpeg.aif";
        const fw::SoundFormat format{c.rate, c.channels, 16};
        // The samples handed on as they are written (the waveform's): every one, in order, beside the file.
        QByteArray donnes;
        const fw::MediaResult ra = fw::convertSoundToAiff(
            in, q(a), format,
            [&](double) {
                ++inPieces;
                return true;
            },
            0.0, -1.0,
            [&](const std::int16_t* frames, std::int64_t count) {
                ajouterEchantillons(donnes, frames, count, c.channels);
            });
        const fw::MediaResult rf = fw::convertSoundToAiff(in, q(f), format, [&](double) {
            ++inOneGo;
            return true;
        }, 0.0, 1e7);
        const fw::MediaResult rb = enUnePiece(in, b, format);
        ASSERT_TRUE(ra.ok() && rb.ok() && rf.ok()) << ra.text.toStdString() << rb.text.toStdString() << rf.text.toStdString();
        // Pieces report once per batch of pieces, one decoding once per block: the two ways were taken.
        EXPECT_LT(inPieces, inOneGo);
        ASSERT_NO_FATAL_FAILURE(comparerAUneDecodage(a, b, donnes, 35 * c.rate * 2 * c.channels * 9 / 10));
        ASSERT_NO_FATAL_FAILURE(memesEchantillons(a, f, c.ecartFFmpeg));
        fs::remove(f);
        QFile fb(q(b));
        ASSERT_TRUE(fb.open(QIODevice::ReadOnly));
        const QByteArray db = fb.readAll();
        fb.close();
        {
            // Begun ahead and written later, while another one begun is dropped unfinished: the same samples,
            // and nothing of the dropped one on disk.
            const fs::path e = scratch() / "ahead.aif";
            fw::SoundConversion ahead(in, q(e), format);
            ahead.begin();
            {
                fw::SoundConversion dropped(in, q(scratch() / "dropped.aif"), format);
                dropped.begin();
            }
            const fw::MediaResult re = ahead.finish();
            ASSERT_TRUE(re.ok()) << re.text.toStdString();
            QFile fe(q(e));
            ASSERT_TRUE(fe.open(QIODevice::ReadOnly));
            EXPECT_TRUE(fe.readAll() == db);
            fe.close();
            fs::remove(e);
        }
        // Cancelled after its first pieces: nothing is left behind.
        const fw::MediaResult rc =
            fw::convertSoundToAiff(in, q(scratch() / "cancelled.aif"), format, [](double) { return false; });
        EXPECT_EQ(rc.error, fw::MediaError::Cancelled);
        EXPECT_EQ(entries(scratch()), QStringList({"in.mp3", "one.aif", "pieces.aif"}));
    }
}

// The samples handed on slowly (the waveform's reduction on a busy machine): the writing goes on ahead of the
// hand-over by more than the pieces started at once, and every piece is still in the file and handed on whole.
TEST_F(ConversionTest, AnMp3InPiecesHandedOnSlowlyIsWrittenWhole)
{
    const int workers = fw::WorkerPool::instance().size();
    if (workers < 2) GTEST_SKIP() << "one worker: decoded in one go anyway";
    // Five seconds a piece (192 frames of 1,152 samples); four pieces more than are started at once (those of a
    // plain MP3 keep only their samples once written: four times the workers, up to eight).
    const int fenetre = 4 * std::min(workers, 8);
    const int secondes = 5 * (fenetre + 4);
    const QString in = q(scratch() / "in.mp3");
    ASSERT_TRUE(makeMovie(in, {"-f", "lavfi", "-i",
                               QStringLiteral("anoisesrc=color=pink:amplitude=0.3:sample_rate=44100:duration=%1")
                                   .arg(secondes),
                               "-ac", "1", "-c:a", "libmp3lame", "-b:a", "32k"}));
    const fs::path a = scratch() / "pieces.aif", b = scratch() / "one.aif";
    QByteArray donnes;
    bool premier = true, devance = false;
    int inPieces = 0;
    fw::MediaResult ra;
    {
        fw::SoundConversion conversion(in, q(a), {44100, 2, 16});
        conversion.beginWriting([&](const std::int16_t* frames, std::int64_t count) {
            // The first piece held until the writing has gone a window of pieces past it (the pieces it wrote,
            // not the file's size, which its reservation gives at once).
            if (std::exchange(premier, false)) {
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!(devance = conversion.piecesWritten() >= std::size_t(fenetre - 1)) &&
                       std::chrono::steady_clock::now() < limite)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ajouterEchantillons(donnes, frames, count);
        });
        ra = conversion.finish([&](double) {
            ++inPieces;
            return true;
        });
    }
    int inOneGo = 0;
    const fw::MediaResult rf = fw::convertSoundToAiff(in, q(scratch() / "ffmpeg.aif"), {44100, 2, 16}, [&](double) {
        ++inOneGo;
        return true;
    }, 0.0, 1e7);
    fs::remove(scratch() / "ffmpeg.aif");
    const fw::MediaResult rb = enUnePiece(in, b, {44100, 2, 16});
    ASSERT_TRUE(ra.ok() && rb.ok() && rf.ok()) << ra.text.toStdString() << rb.text.toStdString();
    EXPECT_TRUE(devance) << "the writing never went a window past the hand-over";
    // Pieces report once a piece, one decoding once a block: the pieces' way was taken.
    EXPECT_LT(inPieces, inOneGo);
    comparerAUneDecodage(a, b, donnes, qint64(secondes) * 44100 * 4 * 9 / 10);
}

// The writing begun ahead goes on while the caller's thread is busy elsewhere (finish comes later): the file
// grows meanwhile, and is still the one decoding's to the byte, its samples handed on whole. Dropped before its
// finish, a conversion whose writing had begun leaves nothing.
TEST_F(ConversionTest, AnMp3WrittenAheadWhileTheCallerIsBusy)
{
    if (fw::WorkerPool::instance().size() < 2) GTEST_SKIP() << "one worker: decoded in one go anyway";
    const QString in = q(scratch() / "in.mp3");
    ASSERT_TRUE(makeMovie(in, {"-f", "lavfi", "-i", "anoisesrc=color=pink:amplitude=0.3:sample_rate=44100:duration=40",
                               "-ac", "2", "-c:a", "libmp3lame", "-b:a", "64k"}));
    const auto attendreEcriture = [&](qint64 octets) {
        return orvtest::runUntil([&] { return octetsEcrits(scratch()) >= octets; }, std::chrono::seconds(60));
    };
    const fs::path a = scratch() / "pieces.aif", b = scratch() / "one.aif";
    QByteArray donnes;
    {
        fw::SoundConversion c(in, q(a), {44100, 2, 16});
        c.beginWriting([&](const std::int16_t* frames, std::int64_t count) { ajouterEchantillons(donnes, frames, count); });
        // Most of the sound written before finish is called; its length known from its reading meanwhile (the
        // file has its whole size reserved at once: its size says little of what was written).
        ASSERT_TRUE(attendreEcriture(qint64(30) * 44100 * 4));
        ASSERT_TRUE(orvtest::runUntil([&] { return c.secondsAhead() > 0; }, std::chrono::seconds(60)));
        EXPECT_NEAR(c.secondsAhead(), 40.0, 0.1);
        const fw::MediaResult r = c.finish([](double) { return true; });
        ASSERT_TRUE(r.ok()) << r.text.toStdString();
    }
    const fw::MediaResult rb = enUnePiece(in, b, {44100, 2, 16});
    ASSERT_TRUE(rb.ok()) << rb.text.toStdString();
    comparerAUneDecodage(a, b, donnes, qint64(38) * 44100 * 4);
    {
        fw::SoundConversion dropped(in, q(scratch() / "dropped.aif"), {44100, 2, 16});
        dropped.beginWriting();
        ASSERT_TRUE(attendreEcriture(qint64(fs::file_size(a) + fs::file_size(b)) + 44100 * 4));
    }
    EXPECT_EQ(entries(scratch()), QStringList({"in.mp3", "one.aif", "pieces.aif"}));
}

// Every worker held (and Qt's pool with them, as on a machine whose cores are all taken): a conversion still
// ends, its reading and its pieces' decoding done by the threads that wait for them, the file the one
// decoding's to the byte, its samples handed on whole; all before any held thread lets go.
TEST_F(ConversionTest, AConversionEndsWithEveryWorkerHeld)
{
    struct Cas {
        const char* nom;
        const char* fichier;
        QStringList encodage;
        bool devance;  // written ahead (beginWriting, then finish), as a new project's sound is
    };
    const QStringList bruit{"-f", "lavfi", "-i", "anoisesrc=color=pink:amplitude=0.3:sample_rate=44100:duration=20",
                            "-ac", "2"};
    const Cas cas[] = {
        {"MP3 written ahead", "in.mp3", {"-c:a", "libmp3lame", "-b:a", "64k"}, true},
        {"MP3 at its finish", "in.mp3", {"-c:a", "libmp3lame", "-b:a", "64k"}, false},
        {"WAV written ahead", "in.wav", {"-c:a", "pcm_s16le"}, true},
    };
    for (const bool poolQt : {false, true})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (poolQt ? ", Qt's pool held too" : ""));
            const QString in = q(scratch() / c.fichier);
            ASSERT_TRUE(makeMovie(in, bruit + c.encodage));
            const fs::path a = scratch() / "pieces.aif", b = scratch() / "one.aif";
            const fw::MediaResult rb = enUnePiece(in, b, {44100, 2, 16});
            ASSERT_TRUE(rb.ok()) << rb.text.toStdString();
            QByteArray donnes;
            const auto recevoir = [&](const std::int16_t* frames, std::int64_t count) {
                ajouterEchantillons(donnes, frames, count);
            };
            {
                const orvtest::OuvriersTenus tenus(poolQt, std::chrono::seconds(120));
                ASSERT_TRUE(tenus.tousTenus());
                fw::MediaResult r;
                if (c.devance) {
                    fw::SoundConversion conversion(in, q(a), {44100, 2, 16});
                    conversion.beginWriting(recevoir);
                    r = conversion.finish([](double) { return true; });
                } else {
                    r = fw::convertSoundToAiff(in, q(a), {44100, 2, 16}, {}, 0.0, -1.0, recevoir);
                }
                ASSERT_TRUE(r.ok()) << r.text.toStdString();
                EXPECT_TRUE(tenus.tousTenus()) << "the conversion waited for a held thread to let go";
            }
            comparerAUneDecodage(a, b, donnes, qint64(19) * 44100 * 4);
            fs::remove(a);
            fs::remove(b);
            fs::remove(scratch() / c.fichier);
        }
}

// Pieces go to their places in the file from their workers, in whatever order they are decoded; one that comes
// out shorter than its frames foretold (a damaged frame) moves every piece after it, those already in place
// included: the file is still the one decoding's to the byte, its samples handed on whole. Writes refused from
// half way on (a full disk) fail the conversion and leave nothing.
TEST_F(ConversionTest, AnMp3sPiecesPutInPlaceAsTheyComeEndWhereTheyBelong)
{
    if (fw::WorkerPool::instance().size() < 2) GTEST_SKIP() << "one worker: decoded in one go anyway";
    const QString in = q(scratch() / "in.mp3");
    ASSERT_TRUE(makeMovie(in, {"-f", "lavfi", "-i", "anoisesrc=color=pink:amplitude=0.3:sample_rate=44100:duration=30",
                               "-ac", "2", "-c:a", "libmp3lame", "-b:a", "64k"}));
    const fs::path b = scratch() / "one.aif";
    ASSERT_TRUE(enUnePiece(in, b, {44100, 2, 16}).ok());
    // Many small pieces, decoded side by side.
    fw::SoundConversion::setPieceFramesForTest(16);
    for (const bool faux : {false, true}) {
        SCOPED_TRACE(faux ? "foretold wrong" : "foretold right");
        fw::SoundConversion::setForetellingOffForTest(faux);
        const fs::path a = scratch() / "pieces.aif";
        QByteArray donnes;
        const fw::MediaResult r = fw::convertSoundToAiff(
            in, q(a), {44100, 2, 16}, {}, 0.0, -1.0,
            [&](const std::int16_t* frames, std::int64_t count) { ajouterEchantillons(donnes, frames, count); });
        ASSERT_TRUE(r.ok()) << r.text.toStdString();
        ASSERT_NO_FATAL_FAILURE(comparerAUneDecodage(a, b, donnes, qint64(29) * 44100 * 4));
        fs::remove(a);
    }
    fw::SoundConversion::setForetellingOffForTest(false);
    fw::av::OutputFile::failWritesAfterForTest(qint64(15) * 44100 * 4, ENOSPC);
    const fw::MediaResult r = fw::convertSoundToAiff(in, q(scratch() / "full.aif"), {44100, 2, 16});
    EXPECT_EQ(r.error, fw::MediaError::DiskFull) << r.text.toStdString();
    EXPECT_EQ(entries(scratch()), QStringList({"in.mp3", "one.aif"}));
}

// A plain MP3 is decoded from its file in place: cut short by another program once its frames are found, it
// neither ends the program nor gives a sound claimed whole; nothing is left.
TEST_F(ConversionTest, AnMp3CutShortWhileItIsDecodedFailsAndLeavesNothing)
{
    if (fw::WorkerPool::instance().size() < 2) GTEST_SKIP() << "one worker: decoded in one go anyway";
    const fs::path in = scratch() / "in.mp3";
    ASSERT_TRUE(makeMovie(q(in), {"-f", "lavfi", "-i", "anoisesrc=color=pink:amplitude=0.3:sample_rate=44100:duration=60",
                                  "-ac", "1", "-c:a", "libmp3lame", "-b:a", "32k"}));
    // Small pieces: most of them are begun only once the first is handed on, which waits for the cut.
    fw::SoundConversion::setPieceFramesForTest(16);
    bool coupe = false;
    fw::SoundConversion c(q(in), q(scratch() / "out.aif"), {44100, 2, 16});
    c.beginWriting([&](const std::int16_t*, std::int64_t) {
        if (!std::exchange(coupe, true)) fs::resize_file(in, fs::file_size(in) / 2);
    });
    const fw::MediaResult r = c.finish();
    EXPECT_TRUE(coupe);
    EXPECT_EQ(r.error, fw::MediaError::ConversionFailed) << r.text.toStdString();
    EXPECT_EQ(entries(scratch()), QStringList({"in.mp3"}));
}

// An MP3 converted in pieces from a cooperative thread, killed at each of its moments: waiting for its first
// pieces (the reading still on), between two pieces written, and while a conversion begun ahead is finished.
// The unwind leaves no file, and the work on the workers ends with it.
TEST_F(ConversionTest, AnMp3InPiecesKilledAtAnyMomentLeavesNothing)
{
    if (fw::WorkerPool::instance().size() < 2) GTEST_SKIP() << "one worker: decoded in one go anyway";
    const QString in = q(scratch() / "in.mp3");
    ASSERT_TRUE(makeMovie(in, {"-f", "lavfi", "-i", "anoisesrc=color=pink:amplitude=0.3:duration=60", "-ac", "2",
                               "-c:a", "libmp3lame", "-b:a", "128k"}));
    const fs::path out = scratch() / "out.aif";
    struct Moment {
        const char* name;
        int calls;  // progress calls before the kill (0: at the thread's first yield)
        bool ahead;
    };
    for (const Moment m : {Moment{"waiting for the first pieces", 0, false}, Moment{"between pieces", 3, false},
                           Moment{"begun ahead", 2, true}}) {
        SCOPED_TRACE(m.name);
        fw::Thread thread;
        int calls = 0;
        bool started = false;
        thread.Event_Run = [&] {
            started = true;
            const fw::MediaProgress progress = [&](double) {
                ++calls;
                fw::Thread::Current()->Sleep(1);
                return true;
            };
            if (m.ahead) {
                fw::SoundConversion c(in, q(out), {44100, 2, 16});
                c.begin();
                fw::Thread::Current()->Sleep(1);
                c.finish(progress, [](const std::int16_t*, std::int64_t) {});
            } else {
                fw::convertSoundToAiff(in, q(out), {44100, 2, 16}, progress, 0.0, -1.0,
                                       [](const std::int16_t*, std::int64_t) {});
            }
        };
        ASSERT_TRUE(thread.Run());
        ASSERT_TRUE(orvtest::runUntil([&] { return started && calls >= m.calls; }));
        thread.Kill();
        ASSERT_TRUE(orvtest::runUntil([&] { return thread.State() == fw::Thread::NotRunning; }));
        EXPECT_EQ(entries(scratch()), QStringList({"in.mp3"}));
    }
}

struct ErrorCase {
    const char* name;
    std::function<QString(const fs::path&)> makeSource;  // in the scratch folder
    std::function<QString(const fs::path&)> destination;
    fw::MediaError expected;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ConversionErrorTest : public ConversionTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ConversionErrorTest, FailsClearlyAndLeavesNothing)
{
    const ErrorCase& c = GetParam();
    const fs::path dir = scratch();
    const QString src = c.makeSource(dir);
    const QString dest = c.destination(dir);
    const QStringList before = entries(dir);
    const fw::MediaResult r = fw::convertSoundToAiff(src, dest);
    EXPECT_EQ(r.error, c.expected) << r.text.toStdString();
    EXPECT_FALSE(r.text.isEmpty());
    EXPECT_FALSE(QFileInfo(dest).isFile());
    EXPECT_EQ(entries(dir), before);
    // The same through the conversion a project's creation begins ahead and finishes later.
    fw::SoundConversion ahead(src, dest);
    const fw::MediaResult a = ahead.finish();
    EXPECT_EQ(a.error, c.expected) << a.text.toStdString();
    EXPECT_FALSE(QFileInfo(dest).isFile());
    EXPECT_EQ(entries(dir), before);
}

QString textAsWav(const fs::path& d)
{
    std::ofstream(d / "notes.wav") << "These are not samples, only words.\n";
    return q(d / "notes.wav");
}
// Bytes of no format under a sound's name: what the decoder takes for a stream is no sound of a movie.
QString randomAsMp3(const fs::path& d)
{
    std::mt19937 bruit(7);
    std::string octets(1 << 20, '\0');
    for (char& c : octets) c = char(bruit() & 0xff);
    std::ofstream(d / "bruit.mp3", std::ios::binary) << octets;
    return q(d / "bruit.mp3");
}
QString emptyFile(const fs::path& d)
{
    std::ofstream(d / "empty.wav");
    return q(d / "empty.wav");
}
QString silentMovie(const fs::path& d)
{
    const QString p = q(d / "silent.mp4");
    makeMovie(p, {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-t", "1", "-c:v", "mpeg4"});
    return p;
}
QString goodTone(const fs::path& d)
{
    orvtest::ToneSpec spec;
    spec.seconds = 0.5;
    orvtest::writeWavTone(d / "tone.wav", spec);
    return q(d / "tone.wav");
}
QString outHere(const fs::path& d) { return q(d / "out.aif"); }
// An AIFF whose header claims `rate`: a second of it at 1 Hz is a day of 44.1 kHz output.
QString aiffAt(const fs::path& d, double rate)
{
    const QString p = q(d / "rate.aif");
    fw::AiffWriter w;
    std::vector<std::int16_t> s(2 * 4000, 1000);
    EXPECT_TRUE(w.open(p, 2, rate, 16).ok() && w.write(s.data(), 4000).ok() && w.finish().ok());
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ConversionErrorTest,
    ::testing::Values(
        ErrorCase{"TextRenamedWav", textAsWav, outHere, fw::MediaError::Unreadable},
        ErrorCase{"EmptyFile", emptyFile, outHere, fw::MediaError::Unreadable},
        ErrorCase{"RandomBytesNamedMp3", randomAsMp3, outHere, fw::MediaError::Unreadable},
        ErrorCase{"MissingFile", [](const fs::path& d) { return q(d / "nothing.wav"); }, outHere,
                  fw::MediaError::Unreadable},
        ErrorCase{"MovieWithoutSound", silentMovie, outHere, fw::MediaError::NoSound},
        ErrorCase{"OneHertzHeader", [](const fs::path& d) { return aiffAt(d, 1.0); }, outHere,
                  fw::MediaError::SampleRate},
        ErrorCase{"RateAboveRecordings", [](const fs::path& d) { return aiffAt(d, 400000.0); }, outHere,
                  fw::MediaError::SampleRate},
        ErrorCase{"MissingFolder", goodTone, [](const fs::path& d) { return q(d / "no/such/out.aif"); },
                  fw::MediaError::WriteFailed},
        ErrorCase{"FolderIsAFile", goodTone,
                  [](const fs::path& d) {
                      std::ofstream(d / "plain") << "x";
                      return q(d / "plain/out.aif");
                  },
                  fw::MediaError::WriteFailed},
        ErrorCase{"DestinationIsAFolder", goodTone,
                  [](const fs::path& d) {
                      fs::create_directory(d / "out.aif");
                      return q(d / "out.aif");
                  },
                  fw::MediaError::WriteFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionTest, FullDiskIsReportedAndLeavesNothing)
{
    const fs::path in = tone(44100, 2, 2.0);
    const fs::path out = scratch() / "out.aif";
    // Fail both inside the first block and on the header patch at the end.
    for (std::int64_t limit : {std::int64_t(100000), std::int64_t(20)}) {
        fw::av::OutputFile::failWritesAfterForTest(limit, ENOSPC);
        const fw::MediaResult r = fw::convertSoundToAiff(q(in), q(out));
        EXPECT_EQ(r.error, fw::MediaError::DiskFull) << limit << ": " << r.text.toStdString();
        EXPECT_EQ(r.code, ENOSPC);
        EXPECT_EQ(entries(scratch()), QStringList({"in.wav"}));
    }
}

TEST_F(ConversionTest, FullDiskOnARealSmallFilesystem)
{
    const fs::path mnt = scratch() / "small";
    fs::create_directory(mnt);
    QProcess mount;
    mount.start("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", q(mnt)});
    if (!mount.waitForFinished(5000) || mount.exitCode() != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    // A sound in one go, and an MP3 in pieces, whose writer sets the disk aside for all its frames first (which
    // the full disk refuses): both told, neither leaving anything.
    const fs::path wav = tone(44100, 2, 2.0);
    const QString mp3 = q(scratch() / "in.mp3");
    ASSERT_TRUE(makeMovie(mp3, {"-f", "lavfi", "-i", "sine=frequency=330:sample_rate=44100:duration=20", "-ac", "2",
                                "-c:a", "libmp3lame", "-b:a", "128k"}));
    std::vector<std::pair<fw::MediaResult, QStringList>> faits;
    for (const QString& in : {q(wav), mp3}) {
        const fw::MediaResult r = fw::convertSoundToAiff(in, q(mnt / "out.aif"));
        faits.emplace_back(r, entries(mnt));
    }
    QProcess::execute("umount", {q(mnt)});
    for (const auto& [r, left] : faits) {
        EXPECT_EQ(r.error, fw::MediaError::DiskFull) << r.text.toStdString();
        EXPECT_TRUE(left.isEmpty()) << left.join(",").toStdString();
    }
}

TEST_F(ConversionTest, RejectsUnsupportedFormats)
{
    const fs::path in = tone(44100, 1, 0.2);
    for (fw::SoundFormat f : {fw::SoundFormat{44100, 0, 16}, fw::SoundFormat{44100, 2, 12}, fw::SoundFormat{0, 2, 16}}) {
        const fw::MediaResult r = fw::convertSoundToAiff(q(in), q(scratch() / "out.aif"), f);
        EXPECT_EQ(r.error, fw::MediaError::InvalidArgument);
    }
    EXPECT_EQ(entries(scratch()), QStringList({"in.wav"}));
}

TEST_F(ConversionTest, RunsInACooperativeThreadAndAKillLeavesNothing)
{
    const fs::path in = tone(44100, 2, 20.0);
    const fs::path out = scratch() / "out.aif";
    // A whole conversion: the event loop keeps running between its blocks.
    fw::Thread thread;
    fw::MediaResult result = fw::MediaResult::failure(fw::MediaError::InvalidArgument, "not run");
    bool done = false;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(0);
    thread.Event_Run = [&] {
        result = fw::convertSoundToAiff(q(in), q(out), {}, [](double) {
            fw::loopYield();
            return true;
        });
        done = true;
    };
    ASSERT_TRUE(thread.Run());
    ASSERT_TRUE(orvtest::runUntil([&] { return done; }, std::chrono::seconds(20)));
    EXPECT_TRUE(result.ok()) << result.text.toStdString();
    EXPECT_GT(ticks, 0);
    fs::remove(out);

    // Killed inside the callback: the unwind removes the temporary file.
    int calls = 0;
    thread.Event_Run = [&] {
        fw::convertSoundToAiff(q(in), q(out), {}, [&](double) {
            ++calls;
            fw::Thread::Current()->Sleep(1);
            return true;
        });
    };
    ASSERT_TRUE(thread.Run());
    ASSERT_TRUE(orvtest::runUntil([&] { return calls >= 3; }));
    thread.Kill();
    ASSERT_TRUE(orvtest::runUntil([&] { return thread.State() == fw::Thread::NotRunning; }));
    EXPECT_EQ(entries(scratch()), QStringList({"in.wav"}));
}

}  // namespace
