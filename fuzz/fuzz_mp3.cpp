// The MP3 frame scanner over any bytes, as a new project's conversion runs it: the file scanned whole and in
// parts side by side (the count of parts from the input's length) must give the same stream or none; a stream it
// takes lies inside the bytes, its frames one after the other to the end or an ID3v1 tag, of a rate and channels
// a Layer III stream has; and its frames and trims are the demuxer's packets and skip side data for the same file
// (when the demuxer reads it as an MP3).

#include "FuzzSupport.h"

#include "support/PaquetsMp3.h"

#include "framework/media/Mp3Frames.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

namespace mp3 = fw::mp3;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<mp3::Stream> entier = mp3::scan(data, size);

    const std::size_t morceaux = 2 + size % 7, taille = std::max<std::size_t>(1, size / morceaux);
    std::vector<mp3::Part> parts;
    for (std::size_t from = 0; from < size;) {
        const std::size_t to = size - from < 2 * taille ? size : from + taille;
        parts.push_back(mp3::walkPart(data, size, from, to));
        from = to;
    }
    const std::optional<mp3::Stream> enParties = mp3::scan(data, size, parts);
    if (entier.has_value() != enParties.has_value()) qFatal("scanned in parts, taken otherwise");
    if (!entier) return 0;
    const mp3::Stream& s = *entier;
    if (orvtest::paquetsDuScan(*enParties) != orvtest::paquetsDuScan(s) || enParties->sampleRate != s.sampleRate ||
        enParties->channels != s.channels)
        qFatal("scanned in parts, other frames");

    static constexpr int kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    if (std::find(std::begin(kRates), std::end(kRates), s.sampleRate) == std::end(kRates)) qFatal("rate %d", s.sampleRate);
    if (s.channels != 1 && s.channels != 2) qFatal("%d channels", s.channels);
    if (s.samplesPerFrame != (s.sampleRate >= 32000 ? 1152 : 576)) qFatal("%d samples a frame", s.samplesPerFrame);
    if (s.frames.empty()) qFatal("a stream of no frame");
    for (std::size_t k = 0; k < s.frames.size(); ++k) {
        const mp3::Frame& f = s.frames[k];
        if (f.size < 4 || f.offset + std::size_t(f.size) > size) qFatal("a frame past the bytes");
        if (k > 0 && f.offset != s.frames[k - 1].offset + std::size_t(s.frames[k - 1].size)) qFatal("frames apart");
        const std::int64_t d = s.discardAfter(k);
        if (d < 0 || d > s.samplesPerFrame) qFatal("%lld samples dropped of a frame", static_cast<long long>(d));
    }
    const std::size_t fin = s.frames.back().offset + std::size_t(s.frames.back().size);
    if (!(fin == size || (size - fin == 128 && std::memcmp(data + fin, "TAG", 3) == 0))) qFatal("bytes after the frames");

    const auto fichier = fuzz::dossier() / "son.mp3";
    fuzz::ecrire(fichier, data, size);
    // Bytes the demuxer reads as another format's (a text's) never reach the scan: a conversion finds no sound.
    bool commeMp3 = false;
    const std::vector<orvtest::PaquetMp3> paquets = orvtest::paquetsDuDemuxeur(fuzz::q(fichier), &commeMp3);
    if (commeMp3 && paquets != orvtest::paquetsDuScan(s)) qFatal("frames other than the demuxer's packets");
    return 0;
}
