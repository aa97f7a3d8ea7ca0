// A 100-page PDF document (A4 pages of text and figures) imported through the picture import window's PDF page
// onto 100 new slides: every page drawn at 4 pixels a point, reduced to 1448 pixels, stored as a picture of the
// project with its row, its slide and one undo snapshot; side by side with `pdftoppm -r 288` drawing the same
// pages at the same 288 dpi as a whole process; interleaved, medians. A fresh project for each run, untimed.

#include "framework/pdf/PdfDocument.h"

#include "support/Bench.h"
#include "support/ImportImages.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 100;

// Pages of a score's commentary: a title, paragraphs, staves and a figure.
bool ecrireDocument(const QString& chemin)
{
    QPdfWriter w(chemin);
    w.setResolution(72);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&w)) return false;
    for (int n = 1; n <= kPages; ++n) {
        if (n > 1 && !w.newPage()) return false;
        p.setFont(QFont(QStringLiteral("DejaVu Serif"), 20));
        p.drawText(QRectF(50, 40, 495, 40), Qt::AlignCenter, QStringLiteral("Analyse, page %1").arg(n));
        p.setFont(QFont(QStringLiteral("DejaVu Serif"), 10));
        for (int l = 0; l < 24; ++l)
            p.drawText(QPointF(50, 110 + l * 14),
                       QStringLiteral("Mesure %1 : la basse descend par degrés conjoints vers la dominante, ligne %2.")
                           .arg(n * 24 + l)
                           .arg(l + 1));
        for (int portee = 0; portee < 4; ++portee)
            for (int ligne = 0; ligne < 5; ++ligne)
                p.drawLine(QPointF(50, 480 + portee * 70 + ligne * 6), QPointF(545, 480 + portee * 70 + ligne * 6));
        p.setBrush(QColor(60 + n % 150, 90, 160));
        p.drawEllipse(QRectF(380, 770, 120, 50));
    }
    return p.end();
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("pdf_import"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString wait = QStringLiteral("100-page PDF imported onto new slides (import window)");
    const QString reference = QStringLiteral("pdftoppm -r 288 doc.pdf page");
    const QString document = bench::mediaDir() + QStringLiteral("/cent-pages.pdf");
    QDir().mkpath(bench::mediaDir());
    if (!QFile::exists(document) && !ecrireDocument(document)) {
        bench::reportFailure(wait, reference, QStringLiteral("could not write the document"));
        return 1;
    }
    const fs::path paquet = fs::path(home.path().toStdString()) / "Bench.orvalune";
    const QString sortie = home.filePath(QStringLiteral("ppm"));
    App::create();
    bool complet = true;
    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            if (!bench::projetImport(paquet, 600.0)) return -1.0;
            const double t = bench::importer([&](WinImage& w) -> fw::PushButton& {
                w.tbImage1.Item(3)->push();
                w.f = fw::FolderItem(document);
                w.pdf = fw::PdfDocument::Open(document);
                w.PushButton12.setEnabled(true);
                w.CheckBox8.setValue(false);
                return w.PushButton12;
            });
            auto rs = app().dbProjet->SQLSelect(QStringLiteral("select count(*) from images"));
            complet = complet && rs && rs->IdxField(1).IntegerValue() == kPages;
            return t;
        },
        [&] {
            QDir(sortie).removeRecursively();
            QDir().mkpath(sortie);
            return bench::timeProcess(QStringLiteral("pdftoppm"),
                                      {QStringLiteral("-r"), QStringLiteral("288"), document, sortie + "/page"});
        });
    QDir(sortie).removeRecursively();
    App::destroy();
    if (!s.ok || !complet) {
        bench::reportFailure(wait, reference, !complet ? QStringLiteral("pages missing") : QStringLiteral("a run failed"));
        return 1;
    }
    std::printf("pdf_import: %d pages, %d pairs\n", kPages, bench::kPairs);
    bench::report(wait, reference, s, 1.3);
    return 0;
}
