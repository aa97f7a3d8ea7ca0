// The frames of a plain MP3 found by their headers: exactly the demuxer's packets and trims, or nothing.

#include "ConversionTestTools.h"
#include "support/TestEnv.h"

#include "framework/media/FFmpegCommon.h"
#include "framework/media/Mp3Frames.h"

#include <QFile>

extern "C" {
#include <libavcodec/packet.h>
#include <libavformat/avformat.h>
}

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

struct Paquet {
    std::int64_t pos = 0;
    int size = 0;
    std::int64_t saut = 0, fin = 0;  // the skip side data
    friend bool operator==(const Paquet&, const Paquet&) = default;
};
std::ostream& operator<<(std::ostream& os, const Paquet& p)
{
    return os << "{pos " << p.pos << ", size " << p.size << ", skip " << p.saut << ", discard " << p.fin << "}";
}

std::uint32_t le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

// The packets the demuxer gives, with their trims.
std::vector<Paquet> duDemuxeur(const QString& path)
{
    std::vector<Paquet> v;
    fw::av::InputFormatPtr in = fw::av::openInput(path);
    if (!in) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return v;
    }
    fw::av::PacketPtr p = fw::av::makePacket();
    while (av_read_frame(in.get(), p.get()) >= 0) {
        Paquet x{p->pos, p->size};
        for (int i = 0; i < p->side_data_elems; ++i)
            if (p->side_data[i].type == AV_PKT_DATA_SKIP_SAMPLES && p->side_data[i].size >= 8) {
                x.saut = le32(p->side_data[i].data);
                x.fin = le32(p->side_data[i].data + 4);
            }
        v.push_back(x);
        av_packet_unref(p.get());
    }
    return v;
}

std::vector<Paquet> duScan(const mp3::Stream& s)
{
    std::vector<Paquet> v;
    for (std::size_t k = 0; k < s.frames.size(); ++k)
        v.push_back({std::int64_t(s.frames[k].offset), s.frames[k].size, k == 0 ? s.startSkip : 0, s.discardAfter(k)});
    return v;
}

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
    EXPECT_EQ(duScan(*morceaux), duScan(*entier));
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
        const std::vector<Paquet> attendus = duDemuxeur(chemin(k.nom));
        ASSERT_GT(attendus.size(), 100u);
        EXPECT_EQ(duScan(*s), attendus);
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
    struct Cas {
        const char* nom;
        QByteArray bytes;
    };
    const std::vector<Cas> cas = {
        {"cut inside its last frame", b.left(b.size() - 100)},
        {"junk between two frames", b.left(milieu) + QByteArray("junk!!!") + b.mid(milieu)},
        {"bytes after the last frame", b + QByteArray(40, '\0')},
        {"a frame of another rate", b.left(milieu) + trame48 + b.mid(milieu)},
        {"no frame at all", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(64, '\0')},
        {"empty", QByteArray()},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_FALSE(scan(k.bytes));
        for (const std::size_t taille : kTaillesParties) enPartiesCommeEntier(k.bytes, taille);
    }
}
