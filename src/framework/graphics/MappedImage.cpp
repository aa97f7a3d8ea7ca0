#include "framework/graphics/MappedImage.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QThread>

#include <cstring>
#include <mutex>
#include <set>

#if __has_include(<sys/mman.h>)
#include "framework/io/Mapping.h"
#define ORV_MAPPED_IMAGES 1
#endif

namespace fw {

namespace {

#ifdef ORV_MAPPED_IMAGES
// The mapping's first bytes hold its length; the pixels follow, aligned for any pixel format and cache line.
constexpr std::size_t kHeader = 64;

// The pixels of the mappings alive, so that isMapped tells them from other buffers without reading memory that
// may not be ours.
std::mutex vivantesLock;
std::set<const void*>& vivantes()
{
    static auto* s = new std::set<const void*>;  // never destroyed: a picture may go after the statics
    return *s;
}

void unmap(void* pixels)
{
    auto* base = static_cast<unsigned char*>(pixels) - kHeader;
    std::size_t length = 0;
    std::memcpy(&length, base, sizeof length);
    {
        const std::lock_guard garde(vivantesLock);
        vivantes().erase(pixels);
    }
    AnonymousMapping::adopt(base, length).reset();
}

// Pixels of `bytes` in a mapping of their own, with `populate` its pages faulted in at once (one call rather than
// a fault for every 4 KB as the decoder writes them); null when the system refused.
unsigned char* map(std::size_t bytes, bool populate)
{
    AnonymousMapping m(kHeader + bytes, populate);
    if (!m) return nullptr;
    const std::size_t length = m.size();
    unsigned char* base = m.release();  // given back by unmap, with the pixels' last copy
    std::memcpy(base, &length, sizeof length);
    unsigned char* pixels = base + kHeader;
    const std::lock_guard garde(vivantesLock);
    vivantes().insert(pixels);
    return pixels;
}
#endif

// The main thread's heap gives its free top back with malloc_trim, and keeps what it freed for its next
// picture: there a page decoded reuses memory already resident rather than adding a mapping beside it.
bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

qsizetype strideFor(int width, QImage::Format format)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    return qsizetype((qint64(width) * depth + 31) >> 5) << 2;
}

// A QImage over `pixels` that unmaps them with its last copy.
QImage wrap(unsigned char* pixels, QSize size, QImage::Format format)
{
#ifdef ORV_MAPPED_IMAGES
    QImage im(pixels, size.width(), size.height(), strideFor(size.width(), format), format, unmap, pixels);
    if (im.isNull()) unmap(pixels);
    return im;
#else
    Q_UNUSED(pixels);
    Q_UNUSED(size);
    Q_UNUSED(format);
    return {};
#endif
}

}  // namespace

namespace {

QImage mapped(QSize size, QImage::Format format, bool populate)
{
#ifdef ORV_MAPPED_IMAGES
    if (size.isEmpty() || format <= QImage::Format_Invalid || format >= QImage::NImageFormats) return {};
    const qint64 bytes = qint64(strideFor(size.width(), format)) * size.height();
    if (bytes <= 0) return {};
    unsigned char* pixels = map(std::size_t(bytes), populate);
    return pixels ? wrap(pixels, size, format) : QImage();
#else
    Q_UNUSED(size);
    Q_UNUSED(format);
    Q_UNUSED(populate);
    return {};
#endif
}

}  // namespace

QImage mappedImage(QSize size, QImage::Format format) { return mapped(size, format, true); }

QImage sparseImage(QSize size, QImage::Format format) { return mapped(size, format, false); }

QImage decodedImage(QSize size, QImage::Format format)
{
    if (size.isEmpty() || format <= QImage::Format_Invalid || format >= QImage::NImageFormats) return {};
    if (!onMainThread() && qint64(strideFor(size.width(), format)) * size.height() >= qint64(kMappedImageBytes))
        if (QImage im = mappedImage(size, format); !im.isNull()) return im;
    return QImage(size, format);
}

bool isMapped(const QImage& image)
{
#ifdef ORV_MAPPED_IMAGES
    if (image.isNull()) return false;
    const std::lock_guard garde(vivantesLock);
    return vivantes().count(image.constBits()) != 0;
#else
    Q_UNUSED(image);
    return false;
#endif
}

QImage readMapped(QImageReader& reader, bool premultiplied)
{
    QImage im;
#ifdef ORV_MAPPED_IMAGES
    // Only a read at the picture's own size: a scaled or clipped read decodes into a buffer of the decoder's own
    // first.
    const QSize size = reader.size();
    if (!onMainThread() && !reader.scaledSize().isValid() && !reader.scaledClipRect().isValid() && !reader.clipRect().isValid() &&
        size.isValid() && !size.isEmpty()) {
        const QImage::Format format = reader.imageFormat();
        const qint64 limit = qint64(reader.allocationLimit()) * 1024 * 1024;
        const qint64 bytes = format > QImage::Format_Invalid && format < QImage::NImageFormats
                                 ? qint64(strideFor(size.width(), format)) * size.height()
                                 : 0;
        // The decoder writes into a picture of its size and format as it stands (QImageIOHandler's
        // allocateImage); one of another size or format it replaces with its own, and the mapping goes with the
        // replaced one.
        if (bytes >= qint64(kMappedImageBytes) && (limit <= 0 || bytes <= limit)) im = mappedImage(size, format);
    }
#endif
    if (!reader.read(&im)) return {};
    if (premultiplied && im.format() == QImage::Format_ARGB32 && isMapped(im)) {
        // In place, where a conversion would copy the pixels out of the mapping into the heap.
        for (int y = 0; y < im.height(); ++y) {
            auto* p = reinterpret_cast<QRgb*>(im.scanLine(y));
            for (int x = 0; x < im.width(); ++x) p[x] = qPremultiply(p[x]);
        }
        im.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return im;
}

}  // namespace fw
