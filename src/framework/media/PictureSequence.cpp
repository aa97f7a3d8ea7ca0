/*
 * Turns images into PNG or JPEG files whose names are built from a prefix, a number or a caller's
 * text, and an extension. The write calls differ only in how they choose the path; they all end in
 * save, which checks, encodes and commits the file. The running number and the count of written
 * files move only after a save succeeds.
 */
#include "framework/media/PictureSequence.h"

#include "framework/graphics/Picture.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace fw {

PictureSequence::PictureSequence(const QString& folder, const QString& prefix, Format format, int digits)
    : folder_(folder), prefix_(prefix), format_(format), digits_(digits < 1 ? 1 : digits)
{
}

QString PictureSequence::extension() const
{
    if (!extension_.isEmpty())
        return extension_;
    return format_ == Format::Png ? QStringLiteral("png") : QStringLiteral("jpg");
}

QString PictureSequence::fileName(int number) const
{
    // The minimum width covers the digits alone, the sign being put before them: with 3 digits, 7
    // gives 007, -7 gives -007 and 1234 stays whole.
    const QString digits = QString::number(qAbs(number)).rightJustified(digits_, QLatin1Char('0'));
    return prefix_ + (number < 0 ? QStringLiteral("-") : QString()) + digits + QLatin1Char('.') + extension();
}

QString PictureSequence::filePath(int number) const { return QDir(folder_).filePath(fileName(number)); }

MediaResult PictureSequence::write(const QImage& picture)
{
    // A failed write keeps the number, so the next call tries the same file name and the sequence
    // gets no gap.
    MediaResult r = write(picture, next_);
    if (r)
        ++next_;
    return r;
}

MediaResult PictureSequence::write(const Picture& picture) { return write(picture.image()); }

MediaResult PictureSequence::write(const QImage& picture, int number) { return save(picture, filePath(number)); }

MediaResult PictureSequence::writeNamed(const QImage& picture, const QString& middle)
{
    // A slash would make the name point into another folder.
    if (middle.contains(QLatin1Char('/')) || middle.contains(QLatin1Char('\0')))
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Invalid picture name %1").arg(middle));
    return save(picture, QDir(folder_).filePath(prefix_ + middle + QLatin1Char('.') + extension()));
}

MediaResult PictureSequence::save(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Empty picture"));
    if (prefix_.contains(QLatin1Char('/')))
        return MediaResult::failure(MediaError::InvalidArgument, QStringLiteral("Invalid picture prefix %1").arg(prefix_));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return MediaResult::failure(MediaError::WriteFailed,
                                    QStringLiteral("Cannot write %1 (%2)").arg(path, file.errorString()));
    // The content follows the format alone; a custom extension changes only the name.
    QImageWriter writer(&file, format_ == Format::Png ? QByteArray("png") : QByteArray("jpeg"));
    if (format_ == Format::Jpeg && quality_ >= 0)
        writer.setQuality(qBound(0, quality_, 100));
    // Declared outside the block because img may point to it until the writer is done.
    QImage opaque;
    const QImage* img = &picture;
    if (format_ == Format::Jpeg && picture.hasAlphaChannel()) {
        // JPEG has no transparency: transparent parts become white, as on a page.
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter p(&opaque);
        p.drawImage(0, 0, picture);
        p.end();
        img = &opaque;
    }
    if (!writer.write(*img)) {
        // Drops the partial data, so a picture already at this path stays as it was.
        file.cancelWriting();
        return MediaResult::failure(MediaError::WriteFailed,
                                    QStringLiteral("Cannot write %1 (%2)").arg(path, writer.errorString()));
    }
    if (!file.commit()) {
        const bool full = file.error() == QFileDevice::ResourceError;
        return MediaResult::failure(full ? MediaError::DiskFull : MediaError::WriteFailed,
                                    QStringLiteral("Cannot write %1 (%2)").arg(path, file.errorString()));
    }
    // Counts successful saves, not distinct files: writing the same number twice adds two.
    ++written_;
    return MediaResult::success();
}

}  // namespace fw
