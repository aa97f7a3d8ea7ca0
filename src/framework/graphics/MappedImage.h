#pragma once
// Pictures of a page's size in memory mapped for them alone, outside the C library's heaps. A page decoded on
// a worker and let go leaves its pixels as free memory in that worker's heap, which keeps them (the top of a
// thread's heap is not given back by malloc_trim, and the next page may land elsewhere): over imports, undos
// and redos of hundreds of pages, one page's worth per heap stayed resident on every worker. A mapped picture's
// pixels go back to the system with its last copy.

#include <QImage>
#include <QSize>

#include <cstddef>

class QImageReader;

namespace fw {

// From this size of pixels on, a decoded picture is mapped on its own.
constexpr std::size_t kMappedImageBytes = std::size_t(1) << 20;

// A picture of `size` and `format` whose pixels (uninitialised) are a mapping of their own, unmapped when the
// last QImage sharing them goes; a null image when the size or format is invalid or the mapping failed.
QImage mappedImage(QSize size, QImage::Format format);
// The same, its pages left to come as they are first written: rows never written take no memory (they read as
// zeros). For a picture of which only some rows are filled.
QImage sparseImage(QSize size, QImage::Format format);
// Pixels (uninitialised) for a picture a decoder of the framework's fills: such a mapping when made off the main
// thread and reaching kMappedImageBytes, the heap's otherwise; a null image when they cannot be had.
QImage decodedImage(QSize size, QImage::Format format);
// Whether `image`'s pixels are such a mapping (its copies share them until one of them is written to).
bool isMapped(const QImage& image);

// What `reader` reads, at its own size, into a mapping of its own when read off the main thread, its decoder
// says its size and format ahead and its pixels reach kMappedImageBytes; otherwise as QImageReader::read does. With `premultiplied`,
// one read with a non-premultiplied alpha channel is premultiplied in place. A null image when nothing was read.
QImage readMapped(QImageReader& reader, bool premultiplied);

}  // namespace fw
