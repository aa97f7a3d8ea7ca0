// A 100-page PDF document (A4 pages of text and figures) imported through the picture import window's PDF page
// onto 100 new slides: every page drawn at 4 pixels a point, reduced to 1448 pixels, stored as a picture of the
// project with its row, its slide and one undo snapshot; side by side with `pdftoppm -r 288` drawing the same
// pages at the same 288 dpi as a whole process; interleaved, medians. A fresh project for each run, untimed.
// Then a document of 2,000 such pages imported once, in a program started afresh (not after the short imports),
// its time against the short one's per page (an import that slows as it goes, or holds what it stored, shows) and
// the resident size it reaches and keeps once it ended; stopped by its "Annuler" past 5 minutes or 1 GB grown,
// the row then missing.

#include "framework/pdf/PdfDocument.h"

#include "support/Bench.h"
#include "support/ImportImages.h"
#include "support/PagesPartition.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 100;
// The long document's pages, and the bounds its run is stopped at: the row then misses.
constexpr int kPagesLong = 2000;
constexpr double kPlafondSecondes = 300;
constexpr double kPlafondMo = 1024;
// The goals: what the long import may add at its largest (the pages in hand on the workers, the heaps'
// tops, the slides), and what it may keep after (the slides' rows and thumbnails, the heaps given back).
constexpr double kCroissanceMax = 100;  // MB
constexpr double kGardeeMax = 50;       // MB
// A score as scanned pages are: each page one picture of a printed score, kPagesPartition pages of which
// kPartitionsDistinctes differ, the others repeating them in turn. Its import may add at its largest what the
// README states for any import in a program started afresh.
constexpr int kPagesPartition = 300;
constexpr int kPartitionsDistinctes = 30;
constexpr double kCroissancePartitionMax = 70;  // MB

// Pages of a score's commentary: a title, paragraphs, staves and a figure.
bool ecrireDocument(const QString& chemin, int kPages)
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

// Pages of a scanned score: each page one picture of a printed score page at the import's size (1447 x 1118, 4
// pixels a point), as a scanner's PDF holds them.
bool ecrirePartition(const QString& chemin)
{
    QPdfWriter w(chemin);
    w.setResolution(72);
    w.setPageSize(QPageSize(QSizeF(bench::kPageLargeur / 4.0, bench::kPageHauteur / 4.0), QPageSize::Point));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&w)) return false;
    for (int n = 0; n < kPagesPartition; ++n) {
        if (n > 0 && !w.newPage()) return false;
        p.drawImage(QRectF(0, 0, bench::kPageLargeur / 4.0, bench::kPageHauteur / 4.0),
                    bench::pagePartition(1 + n % kPartitionsDistinctes));
    }
    return p.end();
}

// The import window's PDF page with `document` chosen as the rows import it; its import button.
std::function<fw::PushButton&(WinImage&)> choisirPdf(const QString& document)
{
    return [document](WinImage& w) -> fw::PushButton& {
        w.tbImage1.Item(3)->push();
        w.f = fw::FolderItem(document);
        w.pdf = fw::PdfDocument::Open(document);
        w.PushButton12.setEnabled(true);
        w.CheckBox8.setValue(false);
        return w.PushButton12;
    };
}

// The long document imported in a program started afresh (not after the short imports): its seconds, the resident
// size before, at most and after, whether it was stopped, and the pages imported.
int importerLong(const fs::path& paquet, const QString& documentLong)
{
    // Between two sides, the package of the last one is no part of this one.
    std::error_code ec;
    fs::remove_all(paquet, ec);
    App::create();
    if (!bench::projetImport(paquet, 3600.0)) return 1;
    const bench::ImportBorne longue = bench::importerBorne(
        choisirPdf(documentLong), kPlafondSecondes, kPlafondMo);
    auto rs = app().dbProjet->SQLSelect(QStringLiteral("select count(*) from images"));
    const int importees = rs ? rs->IdxField(1).IntegerValue() : 0;
    bench::sayNumbers({longue.secondes, longue.residentAvant, longue.residentMax, longue.residentApres,
                       longue.arrete ? 1.0 : 0.0, double(importees)});
    App::destroy();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const QString cote = bench::sideAsked(argc, argv);
    std::optional<bench::Home> home;
    if (cote.isEmpty()) home.emplace(QStringLiteral("pdf_import"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const fs::path paquet = fs::path(qgetenv("HOME").toStdString()) / "Bench.orvalune";
    const QString documentLong = bench::mediaDir() + QStringLiteral("/deux-mille-pages.pdf");
    const QString documentPartition = bench::mediaDir() + QStringLiteral("/partition-scannee.pdf");
    if (!cote.isEmpty())
        return importerLong(paquet, cote == QLatin1String("partition") ? documentPartition : documentLong);
    const QString wait = QStringLiteral("100-page PDF imported onto new slides (import window)");
    const QString reference = QStringLiteral("pdftoppm -r 288 doc.pdf page");
    const QString document = bench::mediaDir() + QStringLiteral("/cent-pages.pdf");
    QDir().mkpath(bench::mediaDir());
    if (!QFile::exists(document) && !ecrireDocument(document, kPages)) {
        bench::reportFailure(wait, reference, QStringLiteral("could not write the document"));
        return 1;
    }
    const QString attenteLong = QStringLiteral("2,000-page PDF imported onto new slides (import window) in a fresh "
                                               "program, its peak and what it keeps after");
    const QString referenceLong = QStringLiteral("the 100-page import's time × 20");
    if (!QFile::exists(documentLong) && !ecrireDocument(documentLong, kPagesLong)) {
        bench::reportFailure(attenteLong, referenceLong, QStringLiteral("could not write the document"));
        return 1;
    }
    const QString sortie = home->filePath(QStringLiteral("ppm"));
    App::create();
    bool complet = true;
    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            if (!bench::projetImport(paquet, 600.0)) return -1.0;
            const double t = bench::importer(choisirPdf(document));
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
    // The long document, once, in a program of its own: its time against the short one's per page, its resident
    // size as it goes and after.
    bench::ImportBorne longue;
    int importees = 0;
    if (s.ok) {
        const std::vector<double> n = bench::runSide(QStringLiteral("longue"));
        if (n.size() == 6) {
            longue.secondes = n[0];
            longue.residentAvant = n[1];
            longue.residentMax = n[2];
            longue.residentApres = n[3];
            longue.arrete = n[4] != 0;
            importees = int(n[5]);
        }
    }
    if (!s.ok || !complet) {
        bench::reportFailure(wait, reference, !complet ? QStringLiteral("pages missing") : QStringLiteral("a run failed"));
        return 1;
    }
    std::printf("pdf_import: %d pages, %d pairs\n", kPages, bench::kPairs);
    bench::report(wait, reference, s, 1.3);

    const double croissance = longue.residentMax - longue.residentAvant;
    const double gardee = longue.residentApres - longue.residentAvant;
    std::printf("pdf_import: %d of %d pages imported in %.1f s%s, %.0f MB resident before, %.0f MB at most (+%.0f MB), "
                "%.0f MB after (+%.0f MB)\n",
                importees, kPagesLong, longue.secondes, longue.arrete ? " (stopped at its bound)" : "",
                longue.residentAvant, longue.residentMax, croissance, longue.residentApres, gardee);
    bench::Row r;
    r.wait = attenteLong;
    r.reference = referenceLong;
    r.ours = longue.secondes;
    r.theirs = s.oursMedian() * kPagesLong / kPages;
    r.memory = QStringLiteral("+%1 MB resident at most, +%2 MB after (%3 MB before)")
                   .arg(croissance, 0, 'f', 0)
                   .arg(gardee, 0, 'f', 0)
                   .arg(longue.residentAvant, 0, 'f', 0);
    r.check = QStringLiteral("≤ 1.3 ×, every page, + ≤ %1 MB at most and ≤ %2 MB after, stopped past %3 s or +%4 MB")
                  .arg(kCroissanceMax, 0, 'f', 0)
                  .arg(kGardeeMax, 0, 'f', 0)
                  .arg(kPlafondSecondes, 0, 'f', 0)
                  .arg(kPlafondMo, 0, 'f', 0);
    r.checkHeld = !longue.arrete && importees == kPagesLong && r.ours <= 1.3 * r.theirs &&
                  croissance <= kCroissanceMax && gardee <= kGardeeMax;
    bench::report(r);

    // The scanned score, once, in a program of its own: its resident size at its largest.
    const QString attentePartition =
        QStringLiteral("%1-page PDF of scanned score pages (%2 different, one picture each) imported onto new slides "
                       "(import window) in a fresh program, its peak")
            .arg(kPagesPartition)
            .arg(kPartitionsDistinctes);
    const QString referencePartition = QStringLiteral("the 100-page import's time × 3");
    if (!QFile::exists(documentPartition) && !ecrirePartition(documentPartition)) {
        bench::reportFailure(attentePartition, referencePartition, QStringLiteral("could not write the document"));
        return 1;
    }
    const std::vector<double> n = bench::runSide(QStringLiteral("partition"));
    if (n.size() != 6) {
        bench::reportFailure(attentePartition, referencePartition, QStringLiteral("the import did not run"));
        return 1;
    }
    const double pic = n[2] - n[1], apres = n[3] - n[1];
    std::printf("pdf_import: %d of %d scanned score pages imported in %.1f s%s, %.0f MB resident before, %.0f MB at "
                "most (+%.0f MB), %.0f MB after (+%.0f MB)\n",
                int(n[5]), kPagesPartition, n[0], n[4] != 0 ? " (stopped at its bound)" : "", n[1], n[2], pic, n[3],
                apres);
    bench::Row rp;
    rp.wait = attentePartition;
    rp.reference = referencePartition;
    rp.ours = n[0];
    rp.theirs = s.oursMedian() * kPagesPartition / kPages;
    rp.memory = QStringLiteral("+%1 MB resident at most, +%2 MB after (%3 MB before)")
                    .arg(pic, 0, 'f', 0)
                    .arg(apres, 0, 'f', 0)
                    .arg(n[1], 0, 'f', 0);
    rp.check = QStringLiteral("every page, + ≤ %1 MB at most (the README's figure)").arg(kCroissancePartitionMax, 0, 'f', 0);
    rp.checkHeld = n[4] == 0 && int(n[5]) == kPagesPartition && pic <= kCroissancePartitionMax;
    bench::report(rp);
    return 0;
}
