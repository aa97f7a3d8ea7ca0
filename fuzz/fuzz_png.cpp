// The framework's PNG reader over any bytes, against the toolkit's: whatever it reads itself holds the pixels
// the toolkit's reader gives of the same bytes (made a picture's format); whatever it leaves, it leaves whole
// (nothing read). The seeds are small pictures of each kind it reads, their rows under the five filters.

#include "FuzzSupport.h"

#include "framework/graphics/PngReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QtGlobal>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray png(reinterpret_cast<const char*>(data), qsizetype(size));
    bool lu = false;
    const QImage image = fw::png::read(png, std::int64_t(64) << 20, [](QSize s, QImage::Format f) { return QImage(s, f); }, lu);
    if (!lu) {
        if (!image.isNull()) qFatal("a picture given without being read");
        return 0;
    }
    QBuffer b;
    b.setData(png);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b, "png");
    QImage attendue = r.read();
    if (attendue.isNull()) qFatal("read what the toolkit does not read");
    attendue = attendue.convertToFormat(attendue.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                   : QImage::Format_RGB32);
    if (image != attendue) qFatal("pixels other than the toolkit's");
    return 0;
}
