#include "framework/media/Mp3Frames.h"

#include <algorithm>
#include <cstring>

namespace fw::mp3 {

namespace {

std::uint32_t be32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

struct Header {
    bool lsf = false;   // MPEG-2 or 2.5
    int sampleRate = 0;
    int channels = 0;
    int size = 0;
    std::uint32_t same = 0;  // what every frame of the stream shares: version, layer, rate, mono or not
};

// A Layer III header with a bit rate of the table (no free format); nothing otherwise.
std::optional<Header> header(std::uint32_t h)
{
    if ((h & 0xffe00000u) != 0xffe00000u) return std::nullopt;
    const int version = int(h >> 19) & 3;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
    const int layer = int(h >> 17) & 3;    // 1 Layer III
    const int debit = int(h >> 12) & 15;
    const int frequence = int(h >> 10) & 3;
    if (version == 1 || layer != 1 || debit == 0 || debit == 15 || frequence == 3) return std::nullopt;
    static constexpr int kDebits[2][15] = {
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    };
    static constexpr int kFrequences[3] = {44100, 48000, 32000};
    Header r;
    r.lsf = version != 3;
    r.sampleRate = kFrequences[frequence] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    r.channels = ((h >> 6) & 3) == 3 ? 1 : 2;
    const int kbits = kDebits[r.lsf ? 1 : 0][debit];
    r.size = (r.lsf ? 72000 : 144000) * kbits / r.sampleRate + int((h >> 9) & 1);
    r.same = (h & (0xffe00000u | 3u << 19 | 3u << 17 | 3u << 10)) | (r.channels == 1 ? 1u : 0u);
    return r;
}

// The length of the ID3v2 tag at p (with its footer), 0 when there is none.
std::size_t id3v2(const std::uint8_t* p, std::size_t left)
{
    if (left < 10 || std::memcmp(p, "ID3", 3) != 0 || p[3] == 0xff || p[4] == 0xff ||
        ((p[6] | p[7] | p[8] | p[9]) & 0x80))
        return 0;
    std::size_t n = (std::size_t(p[6]) << 21 | std::size_t(p[7]) << 14 | std::size_t(p[8]) << 7 | p[9]) + 10;
    if (p[5] & 0x10) n += 10;
    return n;
}

}  // namespace

std::int64_t Stream::discardAfter(std::size_t k) const
{
    if (firstDiscard == 0) return 0;
    const std::int64_t debut = std::int64_t(k) * samplesPerFrame;
    const std::int64_t fin = debut + samplesPerFrame;
    if (fin >= firstDiscard && debut < lastDiscard) return std::min<std::int64_t>(fin - firstDiscard, samplesPerFrame);
    return 0;
}

namespace {

// The stream's fields from its first frame and its info frame, and where its frames of sound begin.
struct Debut {
    Stream s;
    std::uint32_t same = 0;
    std::size_t at = 0;
    int firstSize = 0;
};

std::optional<Debut> debut(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t at = 0;
    while (const std::size_t tag = id3v2(bytes + at, size - at)) {
        at += tag;
        if (at > size) return std::nullopt;
    }
    if (size - at < 4) return std::nullopt;
    const std::optional<Header> premier = header(be32(bytes + at));
    if (!premier || at + std::size_t(premier->size) > size) return std::nullopt;
    Debut d;
    Stream& s = d.s;
    s.sampleRate = premier->sampleRate;
    s.channels = premier->channels;
    s.samplesPerFrame = premier->lsf ? 576 : 1152;
    d.same = premier->same;
    d.firstSize = premier->size;

    // The info frame: "Xing" or "Info" after the side information, "VBRI" (left to the demuxer) at 32 bytes.
    const std::size_t base = at;
    const auto lisible = [&](std::size_t p, std::size_t n) { return p + n <= size; };
    if (lisible(base + 40, 0) && std::memcmp(bytes + base + 36, "VBRI", 4) == 0) return std::nullopt;
    static constexpr std::size_t kPlaceInfo[2][2] = {{32, 17}, {17, 9}};
    std::size_t p = base + 4 + kPlaceInfo[premier->lsf ? 1 : 0][premier->channels == 1 ? 1 : 0];
    if (lisible(p, 8) && (std::memcmp(bytes + p, "Xing", 4) == 0 || std::memcmp(bytes + p, "Info", 4) == 0)) {
        const std::uint32_t drapeaux = be32(bytes + p + 4);
        p += 8;
        std::uint32_t trames = 0, octets = 0;
        if (drapeaux & 1) {
            if (!lisible(p, 4)) return std::nullopt;
            trames = be32(bytes + p);
            p += 4;
        }
        if (drapeaux & 2) {
            if (!lisible(p, 4)) return std::nullopt;
            octets = be32(bytes + p);
            p += 4;
        }
        // A count of bytes far from the file's: a stream joined to another, or one still growing.
        const std::uint64_t reste = size - (base + 4);
        if (octets && (std::max<std::uint64_t>(reste, octets) - std::min<std::uint64_t>(reste, octets)) >
                          (std::min<std::uint64_t>(reste, octets) >> 4))
            return std::nullopt;
        // Without a count the frame is sound to the demuxer.
        if (!trames && !octets) return std::nullopt;
        if (drapeaux & 4) p += 100;
        if (drapeaux & 8) p += 4;
        // The encoder's name, then its delay and padding after 12 bytes of levels and settings.
        if (!lisible(p, 24)) return std::nullopt;
        if (std::memcmp(bytes + p, "LAME", 4) == 0 || std::memcmp(bytes + p, "Lavf", 4) == 0 ||
            std::memcmp(bytes + p, "Lavc", 4) == 0) {
            const std::uint32_t v = std::uint32_t(bytes[p + 21]) << 16 | std::uint32_t(bytes[p + 22]) << 8 | bytes[p + 23];
            const std::int64_t avant = v >> 12, apres = v & 4095;
            // The decoder's own delay, 528 samples and one, comes on top of the encoder's.
            s.startSkip = avant + 528 + 1;
            if (trames) {
                s.lastDiscard = std::int64_t(trames) * s.samplesPerFrame;
                s.firstDiscard = s.lastDiscard - apres + 528 + 1;
            }
        }
        at = base + std::size_t(premier->size);
    }
    // The demuxer begins at a frame whose next one agrees with it on more than the stream's kind: its channel
    // mode and its flags too. A first frame that does not is passed over by it, so such a start is left to it.
    constexpr std::uint32_t kDebutDuDemuxeur = 0xfffe0ccfu;
    if (size - at < 4) return std::nullopt;
    const std::optional<Header> son = header(be32(bytes + at));
    if (!son || size - at < std::size_t(son->size) + 4 ||
        ((be32(bytes + at) ^ be32(bytes + at + std::size_t(son->size))) & kDebutDuDemuxeur) != 0)
        return std::nullopt;
    d.at = at;
    s.frames.reserve((size - at) / std::size_t(premier->size) + 16);
    return d;
}

enum class Pas { Fini, Limite, Rompu };

// The frames from `at` on, one after the other, until a header that is none (Fini) or the first at or past
// `limit` (Limite); Rompu when one is of another kind than `same` or reaches past the end. `at` is left after
// the last.
Pas walk(const std::uint8_t* bytes, std::size_t size, std::uint32_t same, std::size_t& at, std::vector<Frame>& frames,
         std::size_t limit = SIZE_MAX)
{
    // Each header lies a frame after the last one, far apart in memory just filled by other cores: the ones a
    // few frames on are asked for ahead, or every frame would wait for its line.
    constexpr std::size_t kAvance = 16;
    while (size - at >= 4) {
        if (at >= limit) return Pas::Limite;
        const std::optional<Header> h = header(be32(bytes + at));
        if (!h) break;
        if (const std::size_t loin = at + kAvance * std::size_t(h->size); loin < size) __builtin_prefetch(bytes + loin);
        if (h->same != same || at + std::size_t(h->size) > size) return Pas::Rompu;
        frames.push_back({at, h->size});
        at += std::size_t(h->size);
    }
    return Pas::Fini;
}

// What follows the last frame: nothing, or an ID3v1 tag.
std::optional<Stream> fin(const std::uint8_t* bytes, std::size_t size, std::size_t at, Stream& s)
{
    if (!(at == size || (size - at == 128 && std::memcmp(bytes + at, "TAG", 3) == 0))) return std::nullopt;
    if (s.frames.empty()) return std::nullopt;
    return std::move(s);
}

}  // namespace

std::optional<Stream> scan(const std::uint8_t* bytes, std::size_t size)
{
    std::optional<Debut> d = debut(bytes, size);
    if (!d) return std::nullopt;
    std::size_t at = d->at;
    if (walk(bytes, size, d->same, at, d->s.frames) == Pas::Rompu) return std::nullopt;
    return fin(bytes, size, at, d->s);
}

Part walkPart(const std::uint8_t* bytes, std::size_t size, std::size_t from, std::size_t to)
{
    Part p;
    p.from = from;
    p.to = to = std::min(to, size);
    // A few frames one after the other, alike: where the chain begins (a sync pattern inside a frame's data does
    // not begin one; should it, the join finds the part's frames off the stream's and walks that part again).
    constexpr int kChain = 4;
    const auto enChaine = [&](std::size_t at) {
        std::uint32_t same = 0;
        for (int i = 0; i < kChain && size - at >= 4; ++i) {
            const std::optional<Header> h = header(be32(bytes + at));
            if (!h || (i > 0 && h->same != same) || at + std::size_t(h->size) > size) return false;
            same = h->same;
            at += std::size_t(h->size);
        }
        return same != 0;
    };
    std::size_t at = from;
    while (at < to && !enChaine(at)) ++at;
    if (at >= to) {
        p.next = at;
        return p;
    }
    p.same = header(be32(bytes + at))->same;
    while (at < to) {
        const std::optional<Header> h = size - at >= 4 ? header(be32(bytes + at)) : std::nullopt;
        if (!h || h->same != p.same || at + std::size_t(h->size) > size) {
            p.stopped = true;
            break;
        }
        p.frames.push_back({at, h->size});
        at += std::size_t(h->size);
    }
    p.next = at;
    return p;
}

std::optional<Stream> scan(const std::uint8_t* bytes, std::size_t size, const std::vector<Part>& parts)
{
    std::optional<Debut> d = debut(bytes, size);
    if (!d) return std::nullopt;
    std::size_t at = d->at;
    std::vector<Frame>& frames = d->s.frames;
    // Each part's frames from where the one before led to: the stream's own from there to the part's end, or to
    // where it broke (which the walk then finds, as scan does). A part whose frames miss that place (a chain
    // begun inside a tag, or none in it) is walked again, as scan walks it.
    for (std::size_t i = 0; i < parts.size() && size - at >= 4; ++i) {
        const Part& p = parts[i];
        if (p.to <= at) continue;
        const auto k = std::lower_bound(p.frames.begin(), p.frames.end(), at,
                                        [](const Frame& f, std::size_t o) { return f.offset < o; });
        if (p.from <= at && p.same == d->same && k != p.frames.end() && k->offset == at) {
            frames.insert(frames.end(), k, p.frames.end());
            at = p.next;
            if (!p.stopped) continue;
        }
        const Pas r = walk(bytes, size, d->same, at, frames, p.to);
        if (r == Pas::Rompu) return std::nullopt;
        if (r == Pas::Fini) break;
    }
    if (walk(bytes, size, d->same, at, frames) == Pas::Rompu) return std::nullopt;
    return fin(bytes, size, at, d->s);
}

}  // namespace fw::mp3
