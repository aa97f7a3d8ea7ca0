// The PDF module: poppler behind the interface of PdfModule.h. Built as a library of its own, loaded when a
// PDF is first read.

#include "framework/pdf/PdfModule.h"

#include <poppler-qt6.h>

#include <memory>
#include <mutex>

namespace {

// The library's complaints on this thread: the render of a page is watched for them (each thread renders its
// own document).
thread_local int tErreurs = 0;

// Whether every pixel is the paper's white.
bool blanche(const QImage& img)
{
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* l = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((l[x] & 0xFFFFFF) != 0xFFFFFF) return false;
    }
    return true;
}

class PopplerPages final : public fw::PdfPages {
public:
    explicit PopplerPages(std::unique_ptr<Poppler::Document> doc) : doc_(std::move(doc)) {}

    int count() const override { return doc_->numPages(); }

    QSizeF size(int index) const override
    {
        const std::unique_ptr<Poppler::Page> p = doc_->page(index);
        return p ? p->pageSizeF() : QSizeF();
    }

    QImage render(int index, int width, int height) const override
    {
        const std::unique_ptr<Poppler::Page> p = doc_->page(index);
        if (!p) return {};
        const QSizeF s = p->pageSizeF();
        if (!(s.width() > 0) || !(s.height() > 0)) return {};
        // The resolutions that make the page fill width by height exactly.
        const int avant = tErreurs;
        const auto dessiner = [&] {
            return p->renderToImage(72.0 * width / s.width(), 72.0 * height / s.height(), 0, 0, width, height);
        };
        // The library makes some of what every drawing shares (its colour profiles) at the first drawing of the
        // run, unguarded: two threads drawing their first pages at once free the same profile twice. The run's
        // first drawing goes alone; the others wait for it, then draw side by side.
        static std::once_flag premier;
        QImage img;
        bool dessinee = false;
        std::call_once(premier, [&] {
            img = dessiner();
            dessinee = true;
        });
        if (!dessinee) img = dessiner();
        // A damaged page draws as a blank sheet with the library's complaints: it does not draw.
        if (!img.isNull() && tErreurs != avant && blanche(img)) return {};
        return img;
    }

private:
    std::unique_ptr<Poppler::Document> doc_;
};

fw::PdfPages* open(const QString& path)
{
    // The library's own messages stay off the console.
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) { ++tErreurs; }, QVariant()); });
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (!doc || doc->isLocked() || doc->numPages() < 1) return nullptr;
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
    doc->setRenderHint(Poppler::Document::TextHinting, false);
    doc->setPaperColor(Qt::white);
    return new PopplerPages(std::move(doc));
}

constexpr fw::PdfModule kModule{&open};

}  // namespace

extern "C" Q_DECL_EXPORT const fw::PdfModule* orv_pdf_module() { return &kModule; }
