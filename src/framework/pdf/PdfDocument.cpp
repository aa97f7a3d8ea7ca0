/*
 * Checks page numbers and sizes before passing calls to the PDF module, and brings its answers to
 * a fixed form. Open is the one way to a document and sets pages_ and pageCount_ together, so the
 * other methods rely on both. Page numbers lose one on the way: page 1 here is index 0 in the
 * module.
 */
#include "framework/pdf/PdfDocument.h"

#include "framework/core/RuntimeModule.h"
#include "framework/io/FolderItem.h"
#include "framework/pdf/PdfModule.h"

#include <algorithm>

namespace fw {

// Defined here, where PdfPages is a complete type, as unique_ptr needs to delete it.
PdfDocument::~PdfDocument() = default;

std::shared_ptr<PdfDocument> PdfDocument::Open(const QString& path, bool* locked)
{
    if (locked) *locked = false;
    if (path.isEmpty() || !FolderItem(path).RegularFile()) return nullptr;
    const PdfModule* module = runtimeModule<PdfModule>(ORV_PDF_MODULE_FILE, ORV_PDF_MODULE_ENTRY,
                                                       "no PDF module; PDF documents cannot be read");
    if (!module) return nullptr;
    std::unique_ptr<PdfPages> pages(module->open(path, locked));
    if (!pages) return nullptr;
    std::shared_ptr<PdfDocument> d(new PdfDocument());
    d->pageCount_ = pages->count();
    d->pages_ = std::move(pages);
    d->path_ = path;
    return d;
}

int PdfDocument::PageCount() const { return pageCount_; }

QSizeF PdfDocument::MediaBox(int page) const
{
    if (page < 1 || page > pageCount_) return {};
    const QSizeF s = pages_->size(page - 1);
    return s.isValid() ? s : QSizeF();
}

QImage PdfDocument::Render(int page, int width, int height, QStringList* plaintes) const
{
    // Cleared before the checks, so a list used again keeps nothing of an earlier page when this
    // call returns early.
    if (plaintes) plaintes->clear();
    if (page < 1 || page > pageCount_ || width < 1 || height < 1) return {};
    QImage img = pages_->render(page - 1, width, height, plaintes);
    if (img.isNull()) return {};
    // The edge pixel that rounding may add is cut, one it may leave out is white.
    if (img.width() != width || img.height() != height) {
        // Asked for 100 by 200 and given 101 by 199, the copy takes 100 pixels of 199 rows and the
        // last row stays white.
        QImage plein(width, height, QImage::Format_RGB32);
        plein.fill(Qt::white);
        const QImage rendu = img.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < std::min(height, rendu.height()); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(rendu.constScanLine(y)), std::min(width, rendu.width()),
                        reinterpret_cast<QRgb*>(plein.scanLine(y)));
        return plein;
    }
    return img.format() == QImage::Format_RGB32 ? img : img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace fw
