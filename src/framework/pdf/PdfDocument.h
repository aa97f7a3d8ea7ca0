#pragma once
// The pages of a PDF document (the old framework's PDF document of the plug-ins): their count, their sizes in
// points and their pictures, read with poppler through the PDF module (PdfModule.h). Pages count from 1.
//
// One document is read by one thread at a time: code that renders pages on several OS threads opens the file
// once per thread (Open is cheap, the pages are read when first asked for).

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

namespace fw {

class PdfPages;

class PdfDocument {
public:
    // nullptr when the file is missing, no regular file (a FIFO or a device is refused, never waited on), no
    // PDF document, damaged beyond reading, locked by a password (then `locked`, when given, is set: a PDF
    // document all the same), or without a page.
    static std::shared_ptr<PdfDocument> Open(const QString& path, bool* locked = nullptr);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    int PageCount() const;
    // The page's box in points, as it shows (its rotation applied); an empty size for a page out of range or
    // one that cannot be read.
    QSizeF MediaBox(int page) const;
    // The page drawn scaled into a picture of width by height pixels, on white (32-bit, opaque). A null image
    // for a page out of range, a size below 1 or a page that cannot be drawn: one whose drawing left nothing
    // but a blank sheet and the library's complaints (damaged contents) counts as such.
    // `plaintes`, when given, receives the library's complaints while it read and drew this page, empty for a
    // sound page: a page drawn with complaints is damaged and may lack part of what it shows (a lost stretch
    // of its contents draws nothing). They are the library's own texts, for the log.
    QImage Render(int page, int width, int height, QStringList* plaintes = nullptr) const;

    const QString& path() const { return path_; }

private:
    PdfDocument() = default;
    std::unique_ptr<PdfPages> pages_;
    int pageCount_ = 0;
    QString path_;
};

}  // namespace fw
