#include "framework/graphics/Picture.h"

#include "framework/graphics/MappedImage.h"
#include "framework/graphics/PictReader.h"
#include "framework/graphics/PngReader.h"
#include "framework/io/OpenFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace fw {

std::uint64_t Picture::nextVersion()
{
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

namespace {

QImage normalised(QImage im)
{
    if (im.isNull())
        return im;
    if (im.hasAlphaChannel()) {
        if (im.format() != QImage::Format_ARGB32_Premultiplied)
            im = std::move(im).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else if (im.format() != QImage::Format_RGB32) {
        im = std::move(im).convertToFormat(QImage::Format_RGB32);
    }
    return im;
}

// Grey level of a mask pixel: 0 black (opaque) ... 255 white (transparent).
inline int maskGrey(QRgb p)
{
    return qGray(p);
}

// x / 255 rounded, for x in 0..255*255.
inline int div255(int x)
{
    return (x + (x >> 8) + 0x80) >> 8;
}

}  // namespace

// ---- RGBSurface

Color RGBSurface::Pixel(int x, int y) const
{
    const QImage& im = pic_->image_;
    if (x < 0 || y < 0 || x >= im.width() || y >= im.height())
        return Color();
    const QRgb p = reinterpret_cast<const QRgb*>(im.constScanLine(y))[x];
    if (im.format() == QImage::Format_ARGB32_Premultiplied) {
        const QRgb u = qUnpremultiply(p);
        return Color(qRed(u), qGreen(u), qBlue(u), qAlpha(u));
    }
    return Color(qRed(p), qGreen(p), qBlue(p));
}

void RGBSurface::Pixel(int x, int y, const Color& c)
{
    QImage& im = pic_->image_;
    if (x < 0 || y < 0 || x >= im.width() || y >= im.height())
        return;
    reinterpret_cast<QRgb*>(im.scanLine(y))[x] = qRgb(c.Red(), c.Green(), c.Blue());
    pic_->touch();
}

QRgb* RGBSurface::Row(int y)
{
    QImage& im = pic_->image_;
    if (y < 0 || y >= im.height())
        return nullptr;
    pic_->touch();
    return reinterpret_cast<QRgb*>(im.scanLine(y));
}

const QRgb* RGBSurface::ConstRow(int y) const
{
    const QImage& im = pic_->image_;
    if (y < 0 || y >= im.height())
        return nullptr;
    return reinterpret_cast<const QRgb*>(im.constScanLine(y));
}

int RGBSurface::Width() const
{
    return pic_->image_.width();
}

int RGBSurface::Height() const
{
    return pic_->image_.height();
}

void RGBSurface::Transform(const ChannelTable& red, const ChannelTable& green, const ChannelTable& blue)
{
    QImage& im = pic_->image_;
    const bool alpha = im.hasAlphaChannel();
    if (alpha)
        im.convertTo(QImage::Format_ARGB32);  // straight colours, so the tables see true values
    else if (im.format() != QImage::Format_RGB32)
        im.convertTo(QImage::Format_RGB32);
    for (int y = 0; y < im.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(im.scanLine(y));
        for (int x = 0; x < im.width(); ++x) {
            const QRgb c = row[x];
            row[x] = qRgba(red[qRed(c)], green[qGreen(c)], blue[qBlue(c)], alpha ? qAlpha(c) : 255);
        }
    }
    if (alpha)
        im.convertTo(QImage::Format_ARGB32_Premultiplied);
    pic_->touch();
}

// ---- Picture

Picture::Picture(int width, int height, int depth)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), depth_(depth)
{
    image_.fill(Qt::white);
}

Picture::Picture(QImage image) : image_(normalised(std::move(image)))
{
    if (image_.isNull()) {
        image_ = QImage(1, 1, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    depth_ = 32;
    ratio_ = image_.devicePixelRatio() > 0 ? image_.devicePixelRatio() : 1.0;
}

Picture::~Picture()
{
    // The painter goes before the image it paints on.
    graphics_.reset();
    Graphics::forgetStretch(*this);
}

namespace {

// Opens a picture's file for reading: the program's resources (":/...") are in memory, files go through the
// framework's open, so that a FIFO or a device under a picture's name is refused at once.
bool openForReading(const QString& path, QFile& file)
{
    file.setFileName(path);
    if (path.startsWith(QLatin1Char(':')))
        return file.open(QIODevice::ReadOnly);
    return detail::openQFile(path.toStdString(), O_RDONLY, QIODevice::ReadOnly, file);
}

// The format a file's first bytes name, for the formats whose signature is unmistakable; empty otherwise. Told
// the format, the reader goes to that one handler: guessing from the content instead loads every image plugin
// there is (a dozen libraries), which the first picture read at start-up would pay for.
QByteArray formatFromSignature(QIODevice& file)
{
    const QByteArray head = file.peek(12);
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (head.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return "tiff";
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return "webp";
    return {};
}

// The decoders' limit in bytes (QImageReader's allocation limit), which PICT pictures are held to as well.
std::int64_t limitBytes()
{
    return std::int64_t(QImageReader::allocationLimit()) * 1024 * 1024;
}

// A PICT file's first bytes, or nothing when the file holds another format (whose signature `format` names)
// or no PICT. PICT has no signature of its own: it is told by its opcodes, after the formats that have one.
QByteArray pictHead(QIODevice& file, const QByteArray& format)
{
    if (!format.isEmpty())
        return {};
    QByteArray head = file.peek(pict::kHeadBytes);
    return pict::isPict(head) ? head : QByteArray();
}

// The PICT picture of `file` (its first bytes `head`): null with `why` when over the limit (by the size found
// over it, put in `declared`: the picture's, a bitmap's in it; or by the file's own) or damaged.
QImage readPict(QIODevice& file, const QByteArray& head, Picture::OpenFailure& why, QSize& declared)
{
    declared = pict::size(head);
    const std::int64_t limit = limitBytes();
    why = Picture::OpenFailure::TooLarge;
    if (limit > 0 && file.size() > limit)
        return {};
    pict::Failure failure;
    QImage im = pict::read(file.readAll(), limit, &failure, &declared);
    why = failure == pict::Failure::None      ? Picture::OpenFailure::None
          : failure == pict::Failure::TooLarge ? Picture::OpenFailure::TooLarge
                                               : Picture::OpenFailure::NotAPicture;
    return im;
}

// An SVG file's drawing; invalid when the file cannot be read as one.
void loadSvg(const QString& path, QSvgRenderer& svg)
{
    QFile file;
    if (openForReading(path, file))
        svg.load(file.readAll());
}

}  // namespace

void Picture::LoadFormats()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(Qt::white);
        pixel.save(&out, "PNG");
        QBuffer in(&png);
        in.open(QIODevice::ReadOnly);
        QImageReader reader(&in);
        reader.setDecideFormatFromContent(true);
        reader.read();
    });
}

std::shared_ptr<Picture> Picture::Open(const QString& path)
{
    OpenFailure why;
    return Open(path, why);
}

namespace {

// A reader of the file's own format, whatever the name says (a ".pct" holding a PNG opens), by that format's
// handler alone, turned as the file says.
void lireSelonContenu(QImageReader& reader, const QByteArray& format)
{
    if (format.isEmpty())
        reader.setDecideFormatFromContent(true);
    else
        reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
}

// The toolkit's reader gives a picture named "<name>@2x..." (2 to 9) that many device pixels a unit.
bool nomDeDensite(const QString& path)
{
    const QString base = QFileInfo(path).baseName();
    return base.size() >= 3 && base.at(base.size() - 3) == QLatin1Char('@') && base.at(base.size() - 1) == QLatin1Char('x') &&
           base.at(base.size() - 2) >= QLatin1Char('2') && base.at(base.size() - 2) <= QLatin1Char('9');
}

// A PNG file read whole at its own size by the framework's reader (PngReader.h), its pixels in the format a
// Picture keeps; a null image, the file back at its start, when that reader leaves it to the toolkit's, or with
// `endommagee` set when it refuses it (no reader is to read it then).
QImage lirePng(QFile& file, const QByteArray& format, bool& endommagee)
{
    endommagee = false;
    const std::int64_t limite = limitBytes();
    if (format != "png" || (limite > 0 && file.size() > limite)) return {};
    // A density name is the toolkit's to read (at its density), its damage refused here all the same.
    if (nomDeDensite(file.fileName())) {
        endommagee = png::pastPalette(file, limite);
        return {};
    }
    png::Result r = png::Result::Left;
    QImage im = png::read(file.readAll(), limite, decodedImage, r);
    endommagee = r == png::Result::Damaged;
    if (r != png::Result::Read) file.seek(0);
    return im;
}

}  // namespace

QImage Picture::ReadUnturned(const QString& path)
{
    QFile file;
    if (!openForReading(path, file))
        return {};
    // Read as Open reads it (a PICT and a PNG by the framework's readers), left as its pixels lie.
    const QByteArray format = formatFromSignature(file);
    if (const QByteArray head = pictHead(file, format); !head.isEmpty()) {
        OpenFailure why;
        QSize declared;
        return readPict(file, head, why, declared);
    }
    // A PNG the framework's reader refuses is none; one with an alpha channel is given as the toolkit reads it,
    // its colours straight (the framework's reader premultiplies them, which rounds those of faint pixels).
    bool endommagee = false;
    if (QImage im = lirePng(file, format, endommagee); endommagee || (!im.isNull() && !im.hasAlphaChannel()))
        return im;
    file.seek(0);
    QImageReader reader(&file, format);
    lireSelonContenu(reader, format);
    reader.setAutoTransform(false);
    return reader.read();
}

std::shared_ptr<Picture> Picture::Open(const QString& path, OpenFailure& why, QSize* size)
{
    why = OpenFailure::File;
    QFile file;
    if (!openForReading(path, file))
        return nullptr;
    why = OpenFailure::NotAPicture;
    const QByteArray format = formatFromSignature(file);
    if (const QByteArray head = pictHead(file, format); !head.isEmpty()) {
        QSize declared;
        QImage im = readPict(file, head, why, declared);
        if (why == OpenFailure::TooLarge && size)
            *size = declared;
        return im.isNull() ? nullptr : std::make_shared<Picture>(std::move(im));
    }
    bool endommagee = false;
    if (QImage im = lirePng(file, format, endommagee); !im.isNull()) {
        why = OpenFailure::None;
        return std::make_shared<Picture>(std::move(im));
    }
    if (endommagee)
        return nullptr;
    QImageReader reader(&file, format);
    lireSelonContenu(reader, format);
    // The size the header declares: over the decoder's limit the reader refuses it with the same error as a
    // damaged file. Over the limit at one byte a pixel nothing is decoded; at four, the failed read says so.
    const QSize declared = reader.size();
    const auto over = [&](int bytesPerPixel) {
        return declared.isValid() && reader.allocationLimit() > 0 &&
               qint64(declared.width()) * declared.height() * bytesPerPixel >
                   qint64(reader.allocationLimit()) * 1024 * 1024;
    };
    const auto tooLarge = [&] {
        why = OpenFailure::TooLarge;
        if (size)
            *size = declared;
        return nullptr;
    };
    if (over(1))
        return tooLarge();
    QImage im = readMapped(reader, true);
    if (im.isNull())
        return over(4) ? tooLarge() : nullptr;
    why = OpenFailure::None;
    return std::make_shared<Picture>(std::move(im));
}

std::shared_ptr<Picture> Picture::OpenWithin(const QString& path, QSize within)
{
    QFile file;
    if (!openForReading(path, file) || within.width() < 1 || within.height() < 1)
        return nullptr;
    const QByteArray format = formatFromSignature(file);
    if (const QByteArray head = pictHead(file, format); !head.isEmpty()) {
        OpenFailure why;
        QSize declared;
        QImage im = readPict(file, head, why, declared);
        if (im.isNull())
            return nullptr;
        if (im.width() > within.width() || im.height() > within.height())
            im = im.scaled(within, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return std::make_shared<Picture>(std::move(im));
    }
    // Within its size already, the framework's reader; a picture to bring within goes to the toolkit's, whose
    // PNG reader scales as it reads (its damage refused first).
    if (const QSize s = png::declaredSize(file.peek(24)); s.isValid() && s.width() <= within.width() && s.height() <= within.height()) {
        bool endommagee = false;
        QImage im = lirePng(file, format, endommagee);
        if (endommagee)
            return nullptr;
        if (!im.isNull())
            return std::make_shared<Picture>(std::move(im));
    } else if (format == "png" && !(limitBytes() > 0 && file.size() > limitBytes())) {
        const bool endommagee = png::pastPalette(file, limitBytes());
        if (endommagee)
            return nullptr;
    }
    QImageReader reader(&file, format);
    lireSelonContenu(reader, format);
    const QSize declared = reader.size();
    // The size asked is that of the picture as shown: a picture its file turns a quarter is decoded within the
    // size turned back.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize inFile = turned ? within.transposed() : within;
    if (declared.isValid() && (declared.width() > inFile.width() || declared.height() > inFile.height())) {
        QSize s = declared.scaled(inFile, Qt::KeepAspectRatio);
        reader.setScaledSize(s.expandedTo(QSize(1, 1)));
    }
    if (declared.isValid() && reader.allocationLimit() > 0 &&
        qint64(declared.width()) * declared.height() > qint64(reader.allocationLimit()) * 1024 * 1024)
        return nullptr;
    QImage im = readMapped(reader, true);
    if (im.isNull())
        return nullptr;
    // A decoder that ignores the scaled size (or turns the picture) is brought within afterwards.
    if (im.width() > within.width() || im.height() > within.height())
        im = im.scaled(within, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return std::make_shared<Picture>(std::move(im));
}

namespace {

// The rows of a picture `hauteur` high that a smooth stretch into `dans` rows reads: the painter's bilinear filter
// takes, for each row it makes, the two rows about that row's centre mapped back into the picture; one more on
// each side covers the rounding of its fixed-point arithmetic.
std::vector<bool> rangeesEchantillonnees(int hauteur, int dans)
{
    std::vector<bool> rangees(std::size_t(std::max(hauteur, 0)), false);
    for (int j = 0; j < dans && hauteur > 0; ++j) {
        const int centre = int(std::floor((j + 0.5) * hauteur / dans - 0.5));
        for (int y = centre - 1; y <= centre + 2; ++y) rangees[std::size_t(std::clamp(y, 0, hauteur - 1))] = true;
    }
    return rangees;
}

}  // namespace

std::shared_ptr<Picture> Picture::OpenStretched(const QString& path, QSize size)
{
    if (size.width() < 1 || size.height() < 1)
        return nullptr;
    std::shared_ptr<Picture> source;
    {
        QFile file;
        if (!openForReading(path, file))
            return nullptr;
        const std::int64_t limite = limitBytes();
        const QSize declaree = png::declaredSize(file.peek(24));
        // Its pixels in memory that takes none where no row is written (the rows the stretch does not read).
        if (declaree.isValid() && formatFromSignature(file) == "png" && !nomDeDensite(path) &&
            !(limite > 0 && file.size() > limite)) {
            png::Result r = png::Result::Left;
            QImage im = png::readRows(file.readAll(), limite, sparseImage,
                                      rangeesEchantillonnees(declaree.height(), size.height()), r);
            if (r == png::Result::Damaged)
                return nullptr;
            if (r == png::Result::Read)
                source = std::make_shared<Picture>(std::move(im));
        }
    }
    if (!source)
        source = Open(path);
    return source ? Stretched(*source, size) : nullptr;
}

std::shared_ptr<Picture> Picture::Stretched(const Picture& source, QSize size)
{
    auto out = std::make_shared<Picture>(size.width(), size.height(), 32);
    out->Graphics().DrawPicture(source, 0, 0, out->Width(), out->Height(), 0, 0, source.Width(), source.Height());
    out->toQImage();  // its painter ends on the thread that began it
    return out;
}

namespace {

// What `lire` reads of the header of the picture file at `path`, read by its content; an empty size where the
// file cannot be opened. A PICT gives `pictSize` its size.
template <class Lire, class PictSize>
QSize enTete(const QString& path, Lire&& lire, PictSize&& pictSize)
{
    QFile file;
    if (!openForReading(path, file))
        return QSize();
    const QByteArray format = formatFromSignature(file);
    if (const QByteArray head = pictHead(file, format); !head.isEmpty())
        return pictSize(pict::size(head));
    QImageReader reader(&file, format);
    lireSelonContenu(reader, format);
    return lire(reader);
}

QSize tourne(const QImageReader& reader, QSize declared)
{
    return reader.transformation() & QImageIOHandler::TransformationRotate90 ? declared.transposed() : declared;
}

}  // namespace

QSize Picture::SizeOf(const QString& path)
{
    return enTete(path, [](QImageReader& reader) {
        const QSize declared = reader.size();
        return declared.isValid() ? tourne(reader, declared) : QSize();
    }, [](QSize declared) { return declared; });
}

QSize Picture::DecodableSize(const QString& path)
{
    return enTete(path, [](QImageReader& reader) {
        if (!reader.canRead())
            return QSize();
        const QSize declared = reader.size();
        if (!declared.isValid() || declared.isEmpty())
            return QSize();
        if (reader.allocationLimit() > 0 &&
            qint64(declared.width()) * declared.height() * 4 > qint64(reader.allocationLimit()) * 1024 * 1024)
            return QSize();
        return tourne(reader, declared);
    }, [](QSize declared) {
        const std::int64_t limit = limitBytes();
        return limit > 0 && std::int64_t(declared.width()) * declared.height() * 4 > limit ? QSize() : declared;
    });
}

std::shared_ptr<Picture> Picture::OpenVector(const QString& path, int width, int height, double ratio)
{
    QSvgRenderer svg;
    loadSvg(path, svg);
    if (!svg.isValid() || width < 1 || height < 1)
        return nullptr;
    if (!(ratio > 0))
        ratio = 1.0;
    QImage im(qMax(1, qRound(width * ratio)), qMax(1, qRound(height * ratio)), QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    {
        QPainter p(&im);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&p, QRectF(0, 0, im.width(), im.height()));
    }
    im.setDevicePixelRatio(ratio);
    return std::make_shared<Picture>(std::move(im));
}

QSize Picture::VectorSize(const QString& path)
{
    QSvgRenderer svg;
    loadSvg(path, svg);
    return svg.isValid() ? svg.defaultSize() : QSize();
}

bool Picture::Save(const QString& path, const QString& format, int quality, bool withMask)
{
    QByteArray fmt = format.trimmed().toUpper().toLatin1();
    if (fmt.isEmpty())
        fmt = QFileInfo(path).suffix().toUpper().toLatin1();
    if (fmt == "JPEG")
        fmt = "JPG";
    // A format no plugin writes leaves the file as it was.
    if (!QImageWriter::supportedImageFormats().contains(fmt.toLower()))
        return false;
    QFile file;
    if (!detail::openQFile(path.toStdString(), O_WRONLY | O_CREAT | O_TRUNC, QIODevice::WriteOnly, file))
        return false;
    QImageWriter writer(&file, fmt);
    if (quality >= 0)
        writer.setQuality(std::clamp(quality, 0, 100));
    const QImage& out = withMask ? composite() : image_;
    return writer.write(out) && file.flush();
}

fw::Graphics& Picture::Graphics()
{
    if (!graphics_)
        graphics_.reset(new fw::Graphics(&image_, this));
    return *graphics_;
}

Picture& Picture::Mask()
{
    if (!mask_) {
        mask_ = std::make_unique<Picture>(image_.width(), image_.height());
        mask_->image_.fill(Qt::black);
        mask_->image_.setDevicePixelRatio(ratio_);
        mask_->ratio_ = ratio_;
    }
    return *mask_;
}

void Picture::RemoveMask()
{
    mask_.reset();
}

void Picture::ApplyMask(const Picture& mask)
{
    Picture& m = Mask();
    m.flush();
    m.image_.fill(Qt::black);
    const QImage& src = mask.image();
    const int w = std::min(m.image_.width(), src.width()), h = std::min(m.image_.height(), src.height());
    for (int y = 0; y < h; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(m.image_.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int g = maskGrey(s[x]);
            d[x] = qRgb(g, g, g);
        }
    }
    m.touch();
}

void Picture::Transparent(int value)
{
    transparent_ = value;
}

void Picture::flush() const
{
    if (graphics_)
        graphics_->end();
}

QImage& Picture::mutableImage()
{
    flush();
    touch();
    return image_;
}

QImage Picture::toQImage() const
{
    // A copy shares the buffer until written; the painter writes behind Qt's back, so it ends first.
    flush();
    return image_;
}

const QImage& Picture::composite() const
{
    const bool hasMask = mask_ != nullptr;
    const bool whiteClear = transparent_ == 1;
    if (!hasMask && !whiteClear)
        return image_;
    const std::uint64_t mv = hasMask ? mask_->version_ : 0;
    if (!composite_.isNull() && compositeVersion_ == version_ && compositeMaskVersion_ == mv &&
        compositeTransparent_ == transparent_ && compositeHasMask_ == hasMask)
        return composite_;

    const int w = image_.width(), h = image_.height();
    if (composite_.width() != w || composite_.height() != h ||
        composite_.format() != QImage::Format_ARGB32_Premultiplied)
        composite_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    composite_.setDevicePixelRatio(ratio_);
    const bool srcPremul = image_.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage* maskImage = hasMask ? &mask_->image_ : nullptr;
    if (!srcPremul && !maskImage) {
        // No mask, so its white is made clear and the rest is opaque: one select a pixel, which the compiler does
        // many at a time (a score page of a million and a half pixels, shared by every annotation that shows it).
        for (int y = 0; y < h; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            QRgb* d = reinterpret_cast<QRgb*>(composite_.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const QRgb p = s[x] | 0xff000000u;
                d[x] = p == 0xffffffffu ? 0u : p;
            }
        }
    } else {
        for (int y = 0; y < h; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
            const QRgb* m = maskImage && y < maskImage->height()
                                ? reinterpret_cast<const QRgb*>(maskImage->constScanLine(y))
                                : nullptr;
            const int mw = maskImage ? std::min(w, maskImage->width()) : 0;
            QRgb* d = reinterpret_cast<QRgb*>(composite_.scanLine(y));
            for (int x = 0; x < w; ++x) {
                QRgb p = s[x];
                int a = srcPremul ? qAlpha(p) : 255;
                if (!srcPremul)
                    p |= 0xff000000u;
                if (whiteClear && (p & 0x00ffffffu) == 0x00ffffffu && qAlpha(p) == 255) {
                    d[x] = 0;
                    continue;
                }
                if (m && x < mw) {
                    const int ma = 255 - maskGrey(m[x]);
                    if (ma != 255) {
                        // Scale the premultiplied pixel (an opaque one is its own premultiplied form) by the mask.
                        d[x] = qRgba(div255(qRed(p) * ma), div255(qGreen(p) * ma), div255(qBlue(p) * ma),
                                     div255(a * ma));
                        continue;
                    }
                }
                d[x] = p;
            }
        }
    }
    compositeVersion_ = version_;
    compositeMaskVersion_ = mv;
    compositeTransparent_ = transparent_;
    compositeHasMask_ = hasMask;
    return composite_;
}

std::shared_ptr<Picture> Picture::Clone() const
{
    flush();
    auto copy = std::make_shared<Picture>(image_.copy());
    copy->depth_ = depth_;
    copy->transparent_ = transparent_;
    if (mask_) {
        mask_->flush();
        copy->Mask().image_ = mask_->image_.copy();
    }
    return copy;
}

std::shared_ptr<Picture> Picture::Shared(const std::shared_ptr<Picture>& source, Look look)
{
    if (!source) return nullptr;
    const bool opaque = !source->mask_ && source->transparent_ != 1 && !source->image_.hasAlphaChannel();
    if (look == Look::OnWhite && opaque) return source;
    struct Copy {
        std::weak_ptr<Picture> source;
        std::uint64_t version = 0, maskVersion = 0;
        std::weak_ptr<Picture> copy;
    };
    // By source and look: the copies somebody holds (one nobody holds is gone, and its entry with it at a later
    // look-up).
    static std::mutex lock;
    static std::unordered_map<const Picture*, std::array<Copy, 2>> copies;
    const std::lock_guard<std::mutex> guard(lock);
    for (auto it = copies.begin(); it != copies.end();) {
        const auto gone = [](const Copy& c) { return c.source.expired() || c.copy.expired(); };
        it = gone(it->second[0]) && gone(it->second[1]) ? copies.erase(it) : std::next(it);
    }
    source->flush();
    const std::uint64_t maskVersion = source->mask_ ? source->mask_->version_ : 0;
    Copy& c = copies[source.get()][look == Look::WhiteTransparent ? 0 : 1];
    if (std::shared_ptr<Picture> kept = c.copy.lock())
        if (c.source.lock() == source && c.version == source->version_ && c.maskVersion == maskVersion) return kept;
    std::shared_ptr<Picture> copy;
    if (look == Look::WhiteTransparent) {
        copy = std::make_shared<Picture>(source->image_);  // shares the pixels until one of them is written
        copy->transparent_ = 1;
        if (source->mask_) {
            source->mask_->flush();
            copy->Mask().image_ = source->mask_->image_;
        }
    } else {
        QImage laid(source->image_.size(), QImage::Format_RGB32);
        laid.setDevicePixelRatio(source->ratio_);
        laid.fill(Qt::white);
        QPainter painter(&laid);
        painter.drawImage(0, 0, source->composite());
        painter.end();
        copy = std::make_shared<Picture>(std::move(laid));
    }
    copy->depth_ = source->depth_;
    copy->ratio_ = source->ratio_;
    c = Copy{source, source->version_, maskVersion, copy};
    return copy;
}

std::shared_ptr<Picture> Picture::Scaled(int width, int height, bool smooth) const
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    const auto mode = smooth ? Qt::SmoothTransformation : Qt::FastTransformation;
    const int pw = qMax(1, qRound(width * ratio_)), ph = qMax(1, qRound(height * ratio_));
    QImage im = image_.scaled(pw, ph, Qt::IgnoreAspectRatio, mode);
    im.setDevicePixelRatio(ratio_);
    auto copy = std::make_shared<Picture>(std::move(im));
    copy->depth_ = depth_;
    copy->transparent_ = transparent_;
    if (mask_) {
        copy->Mask().image_ = mask_->image_.scaled(pw, ph, Qt::IgnoreAspectRatio, mode);
        copy->Mask().image_.setDevicePixelRatio(ratio_);
    }
    return copy;
}

std::shared_ptr<Picture> Picture::CopyRect(int x, int y, int w, int h) const
{
    const QRect r = ratio_ == 1.0 ? QRect(x, y, std::max(w, 1), std::max(h, 1))
                                  : QRect(qRound(x * ratio_), qRound(y * ratio_), std::max(qRound(w * ratio_), 1),
                                          std::max(qRound(h * ratio_), 1));
    // QImage::copy fills the part outside the picture with 0; the old pictures were white there.
    QImage part(r.size(), image_.format());
    part.fill(Qt::white);
    const QRect inside = r.intersected(image_.rect());
    for (int yy = inside.top(); yy <= inside.bottom(); ++yy)
        std::copy_n(reinterpret_cast<const QRgb*>(image_.constScanLine(yy)) + inside.left(), inside.width(),
                    reinterpret_cast<QRgb*>(part.scanLine(yy - r.top())) + (inside.left() - r.left()));
    part.setDevicePixelRatio(ratio_);
    auto copy = std::make_shared<Picture>(std::move(part));
    copy->depth_ = depth_;
    copy->transparent_ = transparent_;
    if (mask_) {
        QImage m(r.size(), QImage::Format_RGB32);
        m.setDevicePixelRatio(ratio_);
        m.fill(Qt::black);
        for (int yy = inside.top(); yy <= inside.bottom(); ++yy)
            std::copy_n(reinterpret_cast<const QRgb*>(mask_->image_.constScanLine(yy)) + inside.left(),
                        inside.width(), reinterpret_cast<QRgb*>(m.scanLine(yy - r.top())) + (inside.left() - r.left()));
        copy->Mask().image_ = std::move(m);
    }
    return copy;
}

}  // namespace fw
