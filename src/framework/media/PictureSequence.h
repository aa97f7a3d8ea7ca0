#pragma once
// Numbered picture files in a folder: prefix, the number zero-padded to a minimum width, the extension of
// the format (PNG or JPEG, or another extension given for the same content). Each file is written to a
// temporary name and renamed, so an interrupted write never leaves a damaged picture.

#include "framework/media/FFmpegCommon.h"

#include <QImage>
#include <QString>

namespace fw {

class Picture;

class PictureSequence {
public:
    enum class Format { Png, Jpeg };

    PictureSequence() = default;
    PictureSequence(const QString& folder, const QString& prefix, Format format = Format::Jpeg, int digits = 3);

    void setFolder(const QString& folder) { folder_ = folder; }
    void setPrefix(const QString& prefix) { prefix_ = prefix; }
    void setFormat(Format format) { format_ = format; }
    // Minimum number of digits (numbers with more digits are written whole).
    void setDigits(int digits) { digits_ = digits < 1 ? 1 : digits; }
    // JPEG quality 0-100; -1 keeps the writer's default.
    void setQuality(int quality) { quality_ = quality; }
    // Extension without dot; empty: "png" or "jpg" by format.
    void setExtension(const QString& extension) { extension_ = extension; }
    void setFirstNumber(int number) { next_ = number; }

    QString folder() const { return folder_; }
    QString extension() const;
    // The file name of picture `number` ("Sonate-007.jpg").
    QString fileName(int number) const;
    QString filePath(int number) const;

    // Writes the next picture of the sequence and advances the number.
    MediaResult write(const QImage& picture);
    // A framework picture is saved with its own pixels (its mask is not applied).
    MediaResult write(const Picture& picture);
    // Writes picture `number`.
    MediaResult write(const QImage& picture, int number);
    // Writes a picture under a name of the caller's (prefix and extension added).
    MediaResult writeNamed(const QImage& picture, const QString& middle);

    int nextNumber() const { return next_; }
    int written() const { return written_; }

private:
    MediaResult save(const QImage& picture, const QString& path);

    QString folder_;
    QString prefix_;
    Format format_ = Format::Jpeg;
    int digits_ = 3;
    int quality_ = -1;
    QString extension_;
    int next_ = 1;
    int written_ = 0;
};

}  // namespace fw
