// The frames of a plain MP3 found by their headers: exactly the demuxer's packets and trims, or nothing.

#include "ConversionTestTools.h"
#include "support/PaquetsMp3.h"
#include "support/TestEnv.h"

#include "framework/media/Mp3Frames.h"

#include <QFile>

using namespace mconvtest;
namespace fs = std::filesystem;
namespace mp3 = fw::mp3;

namespace {

class Mp3Frames : public orvtest::TempHomeTest {
protected:
    QByteArray mp3(const char* name, const QStringList& encoding, double seconds = 12)
    {
        const QString path = q(scratch() / name);
        QStringList args{"-f", "lavfi", "-i",
                         QStringLiteral("anoisesrc=color=pink:amplitude=0.4:sample_rate=44100:duration=%1").arg(seconds),
                         "-c:a", "libmp3lame"};
        EXPECT_TRUE(makeMovie(path, args + encoding));
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString chemin(const char* name) { return q(scratch() / name); }
};

using orvtest::paquetsDuDemuxeur;
using orvtest::paquetsDuScan;

// `b` scanned in parts of `taille` bytes (the last one longer) is `b` scanned whole, taken or not.
void enPartiesCommeEntier(const QByteArray& b, std::size_t taille)
{
    SCOPED_TRACE(taille);
    const auto* d = reinterpret_cast<const std::uint8_t*>(b.constData());
    const std::size_t n = std::size_t(b.size());
    std::vector<mp3::Part> parts;
    std::size_t from = 0;
    do {
        const std::size_t to = n - from < 2 * taille ? n : from + taille;
        parts.push_back(mp3::walkPart(d, n, from, to));
        from = to;
    } while (from < n);
    const std::optional<mp3::Stream> entier = mp3::scan(d, n), morceaux = mp3::scan(d, n, parts);
    ASSERT_EQ(entier.has_value(), morceaux.has_value());
    if (!entier) return;
    EXPECT_EQ(paquetsDuScan(*morceaux), paquetsDuScan(*entier));
    EXPECT_EQ(morceaux->sampleRate, entier->sampleRate);
    EXPECT_EQ(morceaux->channels, entier->channels);
}

// Parts smaller than a frame, about as long, and many frames long.
constexpr std::size_t kTaillesParties[] = {100, 417, 4000, 65536};

}  // namespace

TEST_F(Mp3Frames, APlainStreamGivesTheDemuxersPacketsAndTrims)
{
    struct Cas {
        const char* nom;
        QStringList encodage;
        int rate, channels;
    };
    const std::vector<Cas> cas = {
        {"vbr.mp3", {"-ac", "2", "-q:a", "2"}, 44100, 2},
        {"cbr-mono.mp3", {"-ac", "1", "-b:a", "32k"}, 44100, 1},
        {"mpeg2.mp3", {"-ac", "2", "-ar", "22050"}, 22050, 2},
        {"mpeg25.mp3", {"-ar", "8000", "-ac", "1"}, 8000, 1},
        {"id3v1.mp3", {"-ac", "2", "-write_id3v1", "1", "-metadata", "title=Essai"}, 44100, 2},
        {"no-info-frame.mp3", {"-ac", "2", "-write_xing", "0"}, 44100, 2},
        {"no-id3v2.mp3", {"-ac", "2", "-id3v2_version", "0"}, 44100, 2},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const QByteArray b = mp3(k.nom, k.encodage);
        const std::optional<mp3::Stream> s =
            mp3::scan(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size()));
        ASSERT_TRUE(s) << "not taken";
        EXPECT_EQ(s->sampleRate, k.rate);
        EXPECT_EQ(s->channels, k.channels);
        const std::vector<orvtest::PaquetMp3> attendus = paquetsDuDemuxeur(chemin(k.nom));
        ASSERT_GT(attendus.size(), 100u);
        EXPECT_EQ(paquetsDuScan(*s), attendus);
        for (const std::size_t taille : kTaillesParties) enPartiesCommeEntier(b, taille);
    }
    // Frames of the stream inside its ID3v2 tag (a picture's bytes could hold such a run): the parts walking the
    // tag find a chain there, which is not the stream's.
    const QByteArray sans = mp3("leurre.mp3", {"-ac", "2", "-id3v2_version", "0"});
    const std::optional<mp3::Stream> s =
        mp3::scan(reinterpret_cast<const std::uint8_t*>(sans.constData()), std::size_t(sans.size()));
    ASSERT_TRUE(s);
    // Ending inside a frame: that chain runs on past the tag out of step with the stream's.
    const QByteArray run =
        sans.mid(qsizetype(s->frames[10].offset), qsizetype(s->frames[40].offset - s->frames[10].offset) - 7);
    const int n = int(run.size());
    QByteArray tag("ID3\x04\0\0", 6);
    for (const int shift : {21, 14, 7, 0}) tag.append(char((n >> shift) & 0x7f));
    const QByteArray leurre = tag + run + sans;
    ASSERT_TRUE(mp3::scan(reinterpret_cast<const std::uint8_t*>(leurre.constData()), std::size_t(leurre.size())));
    for (const std::size_t taille : kTaillesParties) enPartiesCommeEntier(leurre, taille);
}

// Anything the demuxer would have to resynchronise over, or cut, is left to it.
TEST_F(Mp3Frames, AStreamThatIsNotPlainIsLeftToTheDemuxer)
{
    const QByteArray b = mp3("in.mp3", {"-q:a", "4"}, 3);
    const auto scan = [](const QByteArray& x) {
        return mp3::scan(reinterpret_cast<const std::uint8_t*>(x.constData()), std::size_t(x.size())).has_value();
    };
    ASSERT_TRUE(scan(b));
    const std::optional<mp3::Stream> s =
        mp3::scan(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size()));
    const qsizetype milieu = qsizetype(s->frames[s->frames.size() / 2].offset);
    const QByteArray autre = mp3("other.mp3", {"-ar", "48000"}, 1);
    const std::optional<mp3::Stream> so =
        mp3::scan(reinterpret_cast<const std::uint8_t*>(autre.constData()), std::size_t(autre.size()));
    ASSERT_TRUE(so);
    const QByteArray trame48 = autre.mid(qsizetype(so->frames[0].offset), so->frames[0].size);
    // The first frame's "original" flag unlike the next frame's: the demuxer begins at the next one.
    QByteArray autreDebut = b;
    const qsizetype drapeaux = qsizetype(s->frames[0].offset) + 3;
    autreDebut[drapeaux] = char(autreDebut[drapeaux] ^ 0x04);
    {
        QFile f(chemin("autre-debut.mp3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(autreDebut) == autreDebut.size());
    }
    const std::vector<orvtest::PaquetMp3> passe = paquetsDuDemuxeur(chemin("autre-debut.mp3"));
    ASSERT_FALSE(passe.empty());
    EXPECT_EQ(passe.front().pos, std::int64_t(s->frames[1].offset)) << "the demuxer passes over the first frame";
    struct Cas {
        const char* nom;
        QByteArray bytes;
    };
    const std::vector<Cas> cas = {
        {"cut inside its last frame", b.left(b.size() - 100)},
        {"junk between two frames", b.left(milieu) + QByteArray("junk!!!") + b.mid(milieu)},
        {"bytes after the last frame", b + QByteArray(40, '\0')},
        {"a frame of another rate", b.left(milieu) + trame48 + b.mid(milieu)},
        {"a first frame whose flags are not the next one's", autreDebut},
        {"no frame at all", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(64, '\0')},
        {"empty", QByteArray()},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_FALSE(scan(k.bytes));
        for (const std::size_t taille : kTaillesParties) enPartiesCommeEntier(k.bytes, taille);
    }
}
