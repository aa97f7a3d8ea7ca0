#include "framework/pdf/PdfDocument.h"

#include "framework/io/FolderItem.h"

#include <poppler-qt6.h>

#include <algorithm>
#include <mutex>

namespace fw {

namespace {

// The library's own messages stay off the console.
void silence()
{
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant()); });
}

}  // namespace

PdfDocument::~PdfDocument() = default;

std::shared_ptr<PdfDocument> PdfDocument::Open(const QString& path)
{
    silence();
    if (path.isEmpty() || !FolderItem(path).RegularFile()) return nullptr;
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (!doc || doc->isLocked() || doc->numPages() < 1) return nullptr;
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
    doc->setRenderHint(Poppler::Document::TextHinting, false);
    doc->setPaperColor(Qt::white);
    std::shared_ptr<PdfDocument> d(new PdfDocument());
    d->doc_ = std::move(doc);
    d->path_ = path;
    return d;
}

int PdfDocument::PageCount() const { return doc_ ? doc_->numPages() : 0; }

QSizeF PdfDocument::MediaBox(int page) const
{
    if (!doc_ || page < 1 || page > doc_->numPages()) return {};
    const std::unique_ptr<Poppler::Page> p = doc_->page(page - 1);
    if (!p) return {};
    const QSizeF s = p->pageSizeF();
    return s.isValid() ? s : QSizeF();
}

QImage PdfDocument::Render(int page, int width, int height) const
{
    if (!doc_ || page < 1 || page > doc_->numPages() || width < 1 || height < 1) return {};
    const std::unique_ptr<Poppler::Page> p = doc_->page(page - 1);
    if (!p) return {};
    const QSizeF s = p->pageSizeF();
    if (!(s.width() > 0) || !(s.height() > 0)) return {};
    // The resolutions that make the page fill width by height exactly; the edge pixel rounding may add is cut.
    const double xres = 72.0 * width / s.width();
    const double yres = 72.0 * height / s.height();
    QImage img = p->renderToImage(xres, yres, 0, 0, width, height);
    if (img.isNull()) return {};
    if (img.width() != width || img.height() != height) {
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
