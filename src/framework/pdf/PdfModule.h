#pragma once
// What the PDF module (framework/poppler, loaded at the first PDF read: framework/core/RuntimeModule.h) gives
// PdfDocument: poppler and the many libraries it pulls in stay out of the program's start.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace fw {

// One document read by the module; pages count from 0 here.
class PdfPages {
public:
    virtual ~PdfPages() = default;
    virtual int count() const = 0;
    // The page's box in points as it shows; an invalid size when the page cannot be read.
    virtual QSizeF size(int index) const = 0;
    // The page scaled to width by height pixels on white, as poppler draws it (its size may be off by the
    // edge pixel); a null image when it cannot be drawn, or drew a blank sheet while the library complained.
    // `plaintes`, when given, receives what the library complained of reading and drawing this page.
    virtual QImage render(int index, int width, int height, QStringList* plaintes) const = 0;
};

struct PdfModule {
    // The document at path; nullptr when it is no PDF document, damaged beyond reading, locked by a password
    // (then `locked`, when given, is set) or without a page.
    PdfPages* (*open)(const QString& path, bool* locked);
};

}  // namespace fw

#define ORV_PDF_MODULE_FILE "liborv_poppler.so"
#define ORV_PDF_MODULE_ENTRY "orv_pdf_module"
