// The framework's PNG reader over any bytes, against the toolkit's: whatever it reads itself holds the pixels
// the toolkit's reader gives of the same bytes (made a picture's format); whatever it leaves or refuses, it gives
// nothing of; its reading row after row comes to the same. The seeds are small pictures of each kind it reads,
// their rows under the five filters. The fuzzer's mutations are followed by the chunks' checksums made right again
// (but for one input in eight), so that they reach what the chunks hold rather than stopping at the first
// checksum.

#include "FuzzSupport.h"

#include "framework/graphics/PngReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QtGlobal>

#include <zlib.h>

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

namespace {

// Each whole chunk after the signature given the checksum of its type and body.
void sommesJustes(std::uint8_t* data, std::size_t size)
{
    for (std::size_t p = 8; p + 12 <= size;) {
        const std::uint32_t longueur = (std::uint32_t(data[p]) << 24) | (data[p + 1] << 16) | (data[p + 2] << 8) | data[p + 3];
        if (longueur > size - p - 12) return;
        const std::uint32_t crc = std::uint32_t(crc32(0, data + p + 4, uInt(longueur) + 4));
        std::uint8_t* fin = data + p + 8 + longueur;
        for (int i = 0; i < 4; ++i) fin[i] = std::uint8_t(crc >> (24 - 8 * i));
        p += 12 + std::size_t(longueur);
    }
}

}  // namespace

// libFuzzer's own mutation (absent from the replay, which never mutates).
extern "C" __attribute__((weak)) std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    if (!LLVMFuzzerMutate) return size;
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 8 != 0) sommesJustes(data, size);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray png(reinterpret_cast<const char*>(data), qsizetype(size));
    fw::png::Result r = fw::png::Result::Read;
    const auto allouer = [](QSize s, QImage::Format f) { return QImage(s, f); };
    const QImage image = fw::png::read(png, std::int64_t(64) << 20, allouer, r);
    const QSize taille = fw::png::declaredSize(png.left(24));
    fw::png::Result parRangees = fw::png::Result::Read;
    const QImage rangees = fw::png::readRows(png, std::int64_t(64) << 20, allouer,
                                             std::vector<bool>(std::size_t(std::max(taille.height(), 0)), true), parRangees);
    if (parRangees != r || rangees != image) qFatal("read row after row otherwise");
    if (r != fw::png::Result::Read) {
        if (!image.isNull()) qFatal("a picture given without being read");
        return 0;
    }
    QBuffer b;
    b.setData(png);
    b.open(QIODevice::ReadOnly);
    QImageReader reader(&b, "png");
    QImage attendue = reader.read();
    if (attendue.isNull()) qFatal("read what the toolkit does not read");
    attendue = attendue.convertToFormat(attendue.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                   : QImage::Format_RGB32);
    if (image != attendue) qFatal("pixels other than the toolkit's");
    return 0;
}
