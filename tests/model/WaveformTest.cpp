// The waveform data file: records from AIFF sounds of several formats, value by value.

#include "support/TestEnv.h"

#include "model/Waveform.h"

#include "app/App.h"
#include "framework/media/AiffWriter.h"
#include "framework/media/SoundConversion.h"

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using projet::NiveauxWF;

// Maps the high-order byte of a 16-bit sample to a level from 128 to 382. Bytes 0 to 127 come from
// samples of zero or more and move up by 255, so 0x00 gives 255 and 0x7f gives 382. Bytes 128 to
// 255 come from negative samples and stay as they are, so 0x80 gives 128 and 0xff gives 255. A
// zero sample and a slightly negative one therefore share level 255.
int niveauRef(int highByte) { return highByte < 128 ? highByte + 255 : highByte; }

// The records of interleaved 16-bit frames, straight from the rule: record j = steps 9j..9j+8, step s at frame
// floor(s * 4 * rate / 44100) (s below 11,025 Hz), upper level from channel 0, lower from channel 1 (0 when mono).
std::vector<NiveauxWF> attendu(const std::vector<std::int16_t>& v, int channels, int rate)
{
    // Counts frames, not samples: the vector holds one value per channel for each frame.
    const std::int64_t frames = std::int64_t(v.size()) / channels;
    // Integer division does the floor: at 48000 Hz step 1 lands on frame 4 and step 3 on frame 13.
    // At 8000 Hz the formula would advance by less than a frame a step and read some frames twice,
    // so there each step is simply the next frame.
    auto frameOf = [&](std::int64_t s) { return rate * 4 >= 44100 ? s * 4 * rate / 44100 : s; };
    std::vector<NiveauxWF> out;
    // A record counts only if the step after its last one starts no further than the end of the
    // sound. At 44100 Hz that means 36 whole frames a record: 71 frames give one, 72 give two. The
    // same condition keeps each index read below inside the vector, since the nine steps all fall
    // before that frame.
    for (std::int64_t j = 0; frameOf(9 * (j + 1)) <= frames; ++j) {
        // Levels start at 128, so the first step replaces the 0. The 255 is a real ceiling: a
        // channel that stays positive has levels of 255 or more, and its lower level remains 255.
        int haut = 0, bas = 255;
        for (int s = 0; s < 9; ++s) {
            const std::int64_t f = frameOf(9 * j + s);
            // The conversion to unsigned comes before the shift so that a negative sample yields
            // its plain top byte: -256 is 0xff00 and gives 0xff, level 255.
            haut = std::max(haut, niveauRef((std::uint16_t(v[f * channels]) >> 8) & 0xff));
            bas = std::min(bas, niveauRef((std::uint16_t(v[f * channels + (channels > 1 ? 1 : 0)]) >> 8) & 0xff));
        }
        out.push_back({std::int16_t(haut), std::int16_t(bas)});
    }
    return out;
}

// Builds `n` interleaved frames by asking `f` for each value with the frame index and the channel.
// The indexes are 64-bit, which lets the callers multiply them by large factors before taking the
// remainder.
std::vector<std::int16_t> frames(std::int64_t n, int channels, const std::function<std::int16_t(std::int64_t, int)>& f)
{
    std::vector<std::int16_t> v(std::size_t(n * channels));
    for (std::int64_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            v[std::size_t(i * channels + c)] = f(i, c);
    return v;
}

class WaveformFile : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        fs::create_directories(scratch());
    }

    QString path(const char* name) const { return QString::fromStdString((scratch() / name).string()); }

    // Writes interleaved samples to one fixed name and returns its path, so a second call in a
    // test replaces the sound of the first. The checks are EXPECT because ASSERT cannot be used in
    // a function that returns a value.
    QString writeAiff(const std::vector<std::int16_t>& v, int channels, int rate, int bits = 16)
    {
        const QString p = path("son.aif");
        fw::AiffWriter w;
        EXPECT_TRUE(w.open(p, channels, rate, bits).ok());
        EXPECT_TRUE(w.write(v.data(), std::int64_t(v.size()) / channels).ok());
        EXPECT_TRUE(w.finish().ok());
        return p;
    }
};

// One sound and what it must give. The levels come last with defaults, so a case can leave them
// out.
struct Cas {
    const char* nom;
    int channels;
    int rate;
    // Length in frames, whatever the number of channels.
    std::int64_t frames;
    std::function<std::int16_t(std::int64_t, int)> sample;
    // Worked out by hand for each case, so the count is checked apart from `attendu`.
    std::int64_t records;
    // Every record's levels when they are all the same (-1: compare with the rule only).
    int haut = -1, bas = -1;
};

TEST_F(WaveformFile, RecordsFollowTheLevelRuleForEveryFormat)
{
    // The lengths sit around record limits: 118 frames at 44100 Hz hold three records of 36, 89 at
    // 22050 Hz four of 18, and 35 at 8000 Hz three of 9. In "mono full scale" the sign changes
    // every four frames, which is one step, so a single record meets both extremes. In "small
    // positive second channel" 0x0500 is level 260, held down to 255.
    const std::vector<Cas> cas = {
        {"silence", 2, 44100, 36 * 3 + 10, [](std::int64_t, int) { return std::int16_t(0); }, 3, 255, 255},
        {"full scale", 2, 44100, 72, [](std::int64_t, int c) { return std::int16_t(c == 0 ? 32767 : -32768); }, 2,
         382, 128},
        {"negative first channel", 2, 44100, 36,
         [](std::int64_t, int c) { return std::int16_t(c == 0 ? -256 : 256); }, 1, 255, 255},
        {"small positive second channel", 2, 44100, 36,
         [](std::int64_t, int c) { return std::int16_t(c == 0 ? 0x0100 : 0x0500); }, 1, 256, 255},
        {"odd length, one frame short", 2, 44100, 71, [](std::int64_t i, int) { return std::int16_t(i * 300); }, 1},
        {"odd length, exact", 2, 44100, 72, [](std::int64_t i, int) { return std::int16_t(i * 300); }, 2},
        {"too short for a record", 2, 44100, 35, [](std::int64_t, int) { return std::int16_t(9000); }, 0},
        {"mono", 1, 44100, 36 * 5 + 3,
         [](std::int64_t i, int) { return std::int16_t((i * 2311) % 65536 - 32768); }, 5},
        {"mono full scale", 1, 44100, 36, [](std::int64_t i, int) { return std::int16_t((i / 4) % 2 ? 32767 : -32768); }, 1,
         382, 128},
        {"22050 Hz mono", 1, 22050, 18 * 4 + 17,
         [](std::int64_t i, int) { return std::int16_t((i * 7919) % 65536 - 32768); }, 4},
        {"8000 Hz mono", 1, 8000, 9 * 3 + 8,
         [](std::int64_t i, int) { return std::int16_t((i * 4001) % 65536 - 32768); }, 3},
        {"48000 Hz stereo", 2, 48000, 2000,
         [](std::int64_t i, int c) { return std::int16_t(((i + 1) * (c ? 4099 : 5381)) % 65536 - 32768); }, 51},
        {"distinct frames stereo", 2, 44100, 36 * 7,
         [](std::int64_t i, int c) { return std::int16_t(((i * 37 + c * 101) % 256 - 128) * 256); }, 7},
        {"four channels", 4, 44100, 36 * 2,
         [](std::int64_t i, int c) { return std::int16_t((c + 1) * 1000 - int(i) * 97); }, 2},
        // Records taken whole at one go and steps cut by the blocks, one after the other.
        {"long stereo", 2, 44100, 36 * 400 + 13,
         [](std::int64_t i, int c) { return std::int16_t((i * 7919 + c * 104729) % 65536 - 32768); }, 400},
        {"11025 Hz stereo", 2, 11025, 9 * 60 + 4,
         [](std::int64_t i, int c) { return std::int16_t((i * 4001 + c * 977) % 65536 - 32768); }, 60},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const auto v = frames(k.frames, k.channels, k.sample);
        const QString wf = path("projetSon.wf");
        const auto res = projet::ecrireWaveform(writeAiff(v, k.channels, k.rate), wf);
        ASSERT_TRUE(res.ok) << res.errorText.toStdString();
        EXPECT_EQ(res.records, k.records);
        // `longueurMax` is the index of the last record, so it is 0 both for one record and for
        // none.
        EXPECT_EQ(res.longueurMax, k.records > 0 ? k.records - 1 : 0);
        // Twelve bytes a record: an 8-byte number and two 2-byte levels.
        EXPECT_EQ(QFile(wf).size(), k.records * 12);
        const auto got = projet::lireWaveform(wf);
        EXPECT_EQ(got, attendu(v, k.channels, k.rate));
        // The same records from the frames given block by block, in blocks that cut steps and records.
        for (const std::int64_t bloc : {std::int64_t(1), std::int64_t(7), std::int64_t(1000)}) {
            // A fresh calculation for each block size, since it carries its place in the sound
            // from one call to the next. A block of 1000 frames ends 28 frames into a record at
            // 44100 Hz, and blocks of 1 or 7 cut steps as well.
            projet::CalculWF calcul(k.rate, k.channels);
            // The pointer moves in samples while the count is in frames, and the last block is cut
            // to the frames that remain.
            for (std::int64_t f = 0; f < k.frames; f += bloc)
                calcul.ajouter(v.data() + f * k.channels, std::min(bloc, k.frames - f));
            EXPECT_EQ(calcul.terminer(), got) << "blocks of " << bloc;
        }
        // Checks `got` against fixed levels too, so an error shared by the code and `attendu`
        // would still show in the uniform cases.
        if (k.haut >= 0) {
            for (const NiveauxWF& n : got)
                EXPECT_EQ(n, (NiveauxWF{std::int16_t(k.haut), std::int16_t(k.bas)}));
        }
    }
}

TEST_F(WaveformFile, RecordsAreNumberedBigEndianFromZero)
{
    // Channel 0 rises and channel 1 falls by one a frame, up to 10799, which stays within 16 bits.
    const auto v = frames(36 * 300, 2, [](std::int64_t i, int c) { return std::int16_t(c ? -int(i) : int(i)); });
    const QString wf = path("projetSon.wf");
    ASSERT_TRUE(projet::ecrireWaveform(writeAiff(v, 2, 44100), wf).ok);
    QFile f(wf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_EQ(b.size(), 300 * 12);
    // Records 255 and 256 stand on either side of the carry into the second byte: a number cut to
    // one byte or written low byte first would fail here.
    for (int j : {0, 1, 255, 256, 299}) {
        std::uint64_t n = 0;
        for (int k = 0; k < 8; ++k)
            n = (n << 8) | std::uint8_t(b[j * 12 + k]);
        EXPECT_EQ(n, std::uint64_t(j));
    }
    // Record 0 of a rising first channel: frames 0, 4 ... 32 have high bytes 0, upper level 255; the falling
    // second channel goes below zero at once (high byte 0xff), lower level 255 as well.
    EXPECT_EQ(std::uint8_t(b[8]), 0);
    // Bytes 8 and 9 are the upper level, high byte first: 255 is 0x00ff.
    EXPECT_EQ(std::uint8_t(b[9]), 255);
}

TEST_F(WaveformFile, SampleSizesUseTheHighOrderByte)
{
    // 32-bit input is left-justified, so its top byte is the sample's high-order byte at every size.
    struct Taille {
        int bits;
        std::int32_t value;
        int haut;
    };
    // 0x12 is 18, giving 273. The last value has top byte 0 followed by 0xff and must still give
    // 255: the lower bytes are dropped, not rounded up into the top one.
    for (const Taille& t : {Taille{8, 0x7f000000, 382}, Taille{24, std::int32_t(0x80000000u), 128},
                            Taille{32, 0x12345678, 0x12 + 255}, Taille{24, 0x00ff0000, 255}}) {
        SCOPED_TRACE(t.bits);
        // 72 mono frames, enough for two records at 44100 Hz.
        std::vector<std::int32_t> v(36 * 2, t.value);
        const QString p = path("son.aif");
        fw::AiffWriter w;
        ASSERT_TRUE(w.open(p, 1, 44100, t.bits).ok());
        ASSERT_TRUE(w.write(v.data(), std::int64_t(v.size())).ok());
        ASSERT_TRUE(w.finish().ok());
        const QString wf = path("projetSon.wf");
        ASSERT_TRUE(projet::ecrireWaveform(p, wf).ok);
        const auto got = projet::lireWaveform(wf);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].haut, t.haut);
        // A mono sound uses its one channel for both levels, and the lower one cannot pass 255:
        // 382 and 273 become 255, while 128 stays.
        EXPECT_EQ(got[1].bas, std::min(255, t.haut));
    }
}

TEST_F(WaveformFile, LongSoundAcrossBlocksMatchesTheRuleAndReportsProgress)
{
    // 590,021 frames: 16,389 whole records and 17 frames left over, which give no record.
    const std::int64_t n = 8192 * 36 * 2 + 36 * 5 + 17;
    // A different factor for each channel, so that exchanging the two would change the records.
    const auto v = frames(n, 2, [](std::int64_t i, int c) { return std::int16_t((i * (c ? 613 : 389)) % 65536 - 32768); });
    std::vector<int> seen;
    const QString wf = path("projetSon.wf");
    const auto res = projet::ecrireWaveform(writeAiff(v, 2, 44100), wf, [&](int p) { seen.push_back(p); });
    ASSERT_TRUE(res.ok);
    EXPECT_EQ(res.records, n / 36);
    EXPECT_EQ(projet::lireWaveform(wf), attendu(v, 2, 44100));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    // Repeated percentages are accepted; only a step backwards fails.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(WaveformFile, ConvertedToneGivesItsEnvelope)
{
    // The creation path: any sound converted to 44.1 kHz stereo 16-bit AIFF, then reduced.
    const fs::path wav = scratch() / "tone.wav";
    orvtest::writeWavTone(wav, {.seconds = 0.5, .sampleRate = 22050, .channels = 1, .frequency = 441, .amplitude = 0.9});
    const QString aif = path("projetSon.aif");
    ASSERT_TRUE(fw::convertSoundToAiff(QString::fromStdString(wav.string()), aif).ok());
    const QString wf = path("projetSon.wf");
    const auto res = projet::ecrireWaveform(aif, wf);
    ASSERT_TRUE(res.ok);
    // Half a second is 22,050 frames, or 612.5 records; the margin leaves room for a conversion
    // that ends a few frames early or late.
    EXPECT_NEAR(double(res.records), 0.5 * 44100 / 36, 3);
    const auto got = projet::lireWaveform(wf);
    ASSERT_EQ(std::int64_t(got.size()), res.records);
    // A record spans 0.8 ms, a third of a 441 Hz period: somewhere it reaches near the peaks of a 0.9 tone.
    const auto hautMax = std::max_element(got.begin(), got.end(), [](auto& a, auto& b) { return a.haut < b.haut; })->haut;
    const auto basMin = std::min_element(got.begin(), got.end(), [](auto& a, auto& b) { return a.bas < b.bas; })->bas;
    // A peak of 0.9 is about 29,490, high byte 115, level 370; the trough has high byte 140. The
    // bounds of 365 and 146 allow for steps that miss the exact peak.
    EXPECT_GE(hautMax, 255 + 110);
    EXPECT_LE(basMin, 128 + 18);
    for (const NiveauxWF& r : got) {
        EXPECT_GE(r.haut, 128);
        EXPECT_LE(r.haut, 382);
        EXPECT_GE(r.bas, 128);
        EXPECT_LE(r.bas, 255);
    }
}

// A new project's waveform comes from the samples as the conversion writes them: exactly the records the
// sound written gives when read back, whether the conversion went in pieces side by side (a long MP3) or in
// one go (a WAV at another rate, a short MP3). Written out, the file is the one read back byte for byte.
TEST_F(WaveformFile, RecordsFromTheConversionAreThoseReadBackFromItsSound)
{
    const fs::path tone = scratch() / "tone.wav";
    orvtest::writeWavTone(tone, {.seconds = 1.3, .sampleRate = 22050, .channels = 1, .frequency = 441, .amplitude = 0.9});
    // Makes a stereo MP3 of the given length from a tone mixed with noise. It needs ffmpeg on the
    // PATH: without it the process does not start and the check below fails.
    const auto mp3 = [&](const char* name, int seconds) {
        const fs::path out = scratch() / name;
        QProcess p;
        p.start(QStringLiteral("ffmpeg"),
                {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                 QStringLiteral("sine=frequency=330:sample_rate=44100:duration=%1").arg(seconds), "-f", "lavfi", "-i",
                 QStringLiteral("anoisesrc=color=pink:amplitude=0.4:sample_rate=44100:duration=%1").arg(seconds),
                 "-filter_complex", "[0][1]amix=inputs=2,aformat=channel_layouts=stereo", "-c:a", "libmp3lame",
                 "-q:a", "2", QString::fromStdString(out.string())});
        EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        return out;
    };
    for (const fs::path& source : {mp3("long.mp3", 35), mp3("short.mp3", 3), tone}) {
        SCOPED_TRACE(source.filename().string());
        const QString aif = path("projetSon.aif");
        // Rate and channels must match the format asked of the conversion below, because the steps
        // are counted from them.
        projet::CalculWF calcul(44100, 2);
        std::int64_t blocs = 0;
        ASSERT_TRUE(fw::convertSoundToAiff(QString::fromStdString(source.string()), aif, {44100, 2, 16}, {}, 0.0, -1.0,
                                           [&](const std::int16_t* f, std::int64_t n) {
                                               // Blocks must arrive in the order of the sound, even
                                               // when pieces are converted side by side: the
                                               // calculation has no position but the count of
                                               // frames already given.
                                               calcul.ajouter(f, n);
                                               ++blocs;
                                           })
                        .ok());
        EXPECT_GT(blocs, 0);
        const std::vector<NiveauxWF> niveaux = calcul.terminer();
        const QString relu = path("relu.wf"), calcule = path("calcule.wf");
        ASSERT_TRUE(projet::ecrireWaveform(aif, relu).ok);
        EXPECT_EQ(niveaux, projet::lireWaveform(relu));
        // Even the shortest source, 1.3 seconds, gives about 1,590 records, so the comparison
        // above cannot pass on two empty lists.
        EXPECT_GT(niveaux.size(), 1000u);
        const auto res = projet::ecrireNiveaux(niveaux, calcule);
        ASSERT_TRUE(res.ok);
        EXPECT_EQ(res.records, std::int64_t(niveaux.size()));
        QFile a(relu), b(calcule);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE, so a difference does not print both files whole.
        EXPECT_TRUE(a.readAll() == b.readAll());
    }
}

TEST_F(WaveformFile, EmptyAndUnreadableSounds)
{
    const QString wf = path("projetSon.wf");
    // No sample at all: a valid empty file.
    auto res = projet::ecrireWaveform(writeAiff({}, 2, 44100), wf);
    EXPECT_TRUE(res.ok);
    EXPECT_EQ(res.records, 0);
    EXPECT_EQ(res.longueurMax, 0);
    EXPECT_TRUE(QFile::exists(wf));
    EXPECT_EQ(QFile(wf).size(), 0);

    // Not a sound, or missing: an error and no file left behind.
    const QString bad = path("bad.aif");
    {
        // The inner block closes the file, which puts its bytes on disk before it is read as a
        // sound.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(500, 'x'));
    }
    for (const QString& src : {bad, path("missing.aif")}) {
        // The empty sound above left a valid file at this path; it has to go first, or the last
        // check would find that one.
        QFile::remove(wf);
        res = projet::ecrireWaveform(src, wf);
        EXPECT_FALSE(res.ok);
        EXPECT_FALSE(res.errorText.isEmpty());
        EXPECT_FALSE(QFile::exists(wf));
    }
    // A folder that cannot take the file.
    res = projet::ecrireWaveform(writeAiff(std::vector<std::int16_t>(72, 0), 2, 44100), path("nofolder/x.wf"));
    // The sound itself is good, 36 stereo frames for one record, so the failure can only come from
    // the destination, whose folder was not created.
    EXPECT_FALSE(res.ok);
}

// Adds the application object and a package folder, which `creationWF` works with: it writes into
// the package and sets `longueurMax` on the application.
class WaveformCreation : public WaveformFile {
protected:
    void SetUp() override
    {
        WaveformFile::SetUp();
        App::create();
        fs::create_directories(scratch() / "p.orv" / "SONS");
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the application goes before the temporary home
        // it was created in.
        App::destroy();
        WaveformFile::TearDown();
    }
};

TEST_F(WaveformCreation, WritesIntoThePackageAndSetsLongueurMax)
{
    const fw::FolderItem package(scratch() / "p.orv");
    // 720 samples are 360 stereo frames, so ten records: last index 9 and 120 bytes.
    const QString son = writeAiff(std::vector<std::int16_t>(36 * 10 * 2, 100), 2, 44100);
    // A value no result here could give, so that a count left unset shows.
    app().longueurMax = 1234;
    auto res = projet::creationWF(package, fw::FolderItem(son));
    ASSERT_TRUE(res.ok);
    EXPECT_EQ(app().longueurMax, 9);
    EXPECT_EQ(QFile(QString::fromStdString((scratch() / "p.orv/SONS/projetSon.wf").string())).size(), 120);

    // A sound too short for a record leaves no earlier count behind.
    res = projet::creationWF(package, fw::FolderItem(writeAiff(std::vector<std::int16_t>(20, 0), 2, 44100)));
    ASSERT_TRUE(res.ok);
    // 20 samples are 10 frames, less than a record: the 9 of the first call must be replaced by 0.
    EXPECT_EQ(app().longueurMax, 0);
}

}  // namespace
