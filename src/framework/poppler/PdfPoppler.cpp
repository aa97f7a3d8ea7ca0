// The PDF module: poppler behind the interface of PdfModule.h. Built as a library of its own, loaded when a
// PDF is first read.

#include "framework/pdf/PdfModule.h"

#include <poppler-qt6.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

// Where the library's complaints go on this thread: the page being read and drawn here, if any. The library
// calls back on the thread that complains, and each thread draws its own document one page at a time, so a
// page's complaints are its own whatever the other threads draw meanwhile.
thread_local QStringList* tPlaintes = nullptr;

// What the library says as it repairs what it then reads whole (a stream whose length is wrong, a
// cross-reference table rebuilt): nothing the page shows is lost by it, so it is no damage to ask about.
bool reparee(const QString& message)
{
    static const QLatin1String motifs[] = {
        QLatin1String("incorrect stream length"),          QLatin1String("Bad 'Length' attribute in stream"),
        QLatin1String("try to reconstruct"),               QLatin1String("attempting to reconstruct"),
        QLatin1String("Couldn't find trailer dictionary"), QLatin1String("Invalid XRef entry"),
    };
    for (const QLatin1String& m : motifs)
        if (message.contains(m)) return true;
    return false;
}

void plainte(const QString& message, const QVariant&)
{
    if (tPlaintes && !reparee(message)) tPlaintes->append(message);
}

// Complaints collected into `liste` while it lives.
class Ecoute {
public:
    explicit Ecoute(QStringList& liste) : avant_(tPlaintes) { tPlaintes = &liste; }
    ~Ecoute() { tPlaintes = avant_; }
    Ecoute(const Ecoute&) = delete;
    Ecoute& operator=(const Ecoute&) = delete;

private:
    QStringList* avant_;
};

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
        const std::unique_ptr<Poppler::Page> p = lire(index);
        return p ? p->pageSizeF() : QSizeF();
    }

    QImage render(int index, int width, int height, QStringList* plaintes) const override
    {
        const std::unique_ptr<Poppler::Page> p = lire(index);
        // What the library said reading the page's objects, then drawing it: damage shows anywhere on the way.
        QStringList entendues;
        if (const auto lu = lecture_.find(index); lu != lecture_.end()) entendues = lu->second;
        QImage img;
        {
            const Ecoute ecoute(entendues);
            img = p ? dessiner(*p, width, height) : QImage();
        }
        // A damaged page may draw as a blank sheet with the library's complaints: it does not draw.
        if (!img.isNull() && !entendues.isEmpty() && blanche(img)) img = QImage();
        if (plaintes) *plaintes = entendues;
        return img;
    }

private:
    // The page; the library reads its objects the first time only, so what it said of them then is kept.
    std::unique_ptr<Poppler::Page> lire(int index) const
    {
        QStringList entendues;
        std::unique_ptr<Poppler::Page> p;
        {
            const Ecoute ecoute(entendues);
            p = doc_->page(index);
        }
        if (!entendues.isEmpty()) lecture_[index] += entendues;
        return p;
    }

    static QImage dessiner(Poppler::Page& p, int width, int height)
    {
        const QSizeF s = p.pageSizeF();
        if (!(s.width() > 0) || !(s.height() > 0)) return {};
        // The resolutions that make the page fill width by height exactly.
        const auto rendu = [&] {
            return p.renderToImage(72.0 * width / s.width(), 72.0 * height / s.height(), 0, 0, width, height);
        };
        // The library makes some of what every drawing shares (its colour profiles) at the first drawing of the
        // run, unguarded: two threads drawing their first pages at once free the same profile twice. The run's
        // first drawing goes alone; the others wait for it, then draw side by side.
        static std::once_flag premier;
        QImage img;
        bool dessinee = false;
        std::call_once(premier, [&] {
            img = rendu();
            dessinee = true;
        });
        if (!dessinee) img = rendu();
        return img;
    }

    std::unique_ptr<Poppler::Document> doc_;
    // What the library said reading each page's objects, by page.
    mutable std::map<int, QStringList> lecture_;
};

fw::PdfPages* open(const QString& path, bool* locked)
{
    if (locked) *locked = false;
    // The library's own messages stay off the console; those of a page drawn are handed back with it.
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction(&plainte, QVariant()); });
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (doc && doc->isLocked() && locked) *locked = true;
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
