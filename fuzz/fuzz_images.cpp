// The load step of the picture import over any bytes: the file opened as a picture (whatever its name says,
// PICT included: the seeds hold the old packages' kinds, a colour table, direct bits, a JPEG inside, version 1)
// and made ready to store, whole and cut into a grid, and the same bytes opened as a PDF document whose pages
// are measured and drawn at the size they would be stored at. The first byte chooses the grid.

#include "FuzzSupport.h"

#include "import/ImportImages.h"

#include "framework/pdf/PdfDocument.h"

#include <QtGlobal>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::demarrer(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const int colonnes = 1 + data[0] % 4, lignes = 1 + (data[0] / 4) % 4;
    const std::filesystem::path fichier = fuzz::dossier() / "entree.pct";
    fuzz::ecrire(fichier, data + 1, size - 1);

    const QImage image = importImages::lireImage(fuzz::q(fichier));
    if (!image.isNull()) {
        const importImages::Preparee p = importImages::preparer(image);
        if (p.ok()) {
            const QSize s = importImages::tailleStockee(image.width(), image.height());
            if (p.stockee != s || p.vignette.size() != QSize(20, 20)) qFatal("stored at the wrong size");
            if (QImage::fromData(p.fichier).size() != s) qFatal("the file does not read back");
        }
        if (colonnes <= image.width() && lignes <= image.height()) {
            const int tw = image.width() / colonnes, th = image.height() / lignes;
            for (int k = 0; k < colonnes * lignes; ++k)
                importImages::preparer(image, QRect((k % colonnes) * tw, (k / colonnes) * th, tw, th));
        }
    }

    if (const auto doc = fw::PdfDocument::Open(fuzz::q(fichier))) {
        for (int page = 1; page <= std::min(doc->PageCount(), 3); ++page) {
            const QSize s = importImages::taillePagePdf(doc->MediaBox(page));
            if (s.isEmpty()) continue;
            // Small drawings: the size rule is checked above, the drawing of any page here.
            const QImage rendu = doc->Render(page, std::min(s.width(), 64), std::min(s.height(), 64));
            if (!rendu.isNull() && rendu.size() != QSize(std::min(s.width(), 64), std::min(s.height(), 64)))
                qFatal("page drawn at the wrong size");
        }
    }
    return 0;
}
