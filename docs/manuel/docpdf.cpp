// Makes one page of the documentation (the manual, the release notes) into the PDF file the Help menu opens:
// the HTML laid out by Qt's rich text on A4 pages with their numbers, its pictures read beside the HTML file.
// Used by the build: docpdf <page.html> <file.pdf>. It needs a platform for the fonts (offscreen will do).

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: docpdf <page.html> <file.pdf>\n", stderr);
        return 2;
    }
    QFile entree(args[1]);
    if (!entree.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "docpdf: %s: %s\n", qPrintable(args[1]), qPrintable(entree.errorString()));
        return 1;
    }
    QTextDocument doc;
    // Relative picture paths are read from the HTML file's folder.
    const QUrl dossier = QUrl::fromLocalFile(QFileInfo(args[1]).absolutePath() + QLatin1Char('/'));
    doc.setBaseUrl(dossier);
    doc.setMetaInformation(QTextDocument::DocumentUrl, dossier.toString());
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setHtml(QString::fromUtf8(entree.readAll()));

    // Written aside and put in place whole: a build stopped half-way leaves no truncated PDF to open.
    QSaveFile sortie(args[2]);
    if (!sortie.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "docpdf: %s: %s\n", qPrintable(args[2]), qPrintable(sortie.errorString()));
        return 1;
    }
    {
        QPdfWriter pdf(&sortie);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                      QPageLayout::Millimeter));
        pdf.setResolution(300);
        pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("Orvalune"));
        // No page size set on the document: the print lays it out on the writer's pages and numbers them.
        doc.print(&pdf);
    }
    if (!sortie.commit()) {
        std::fprintf(stderr, "docpdf: %s: %s\n", qPrintable(args[2]), qPrintable(sortie.errorString()));
        return 1;
    }
    return 0;
}
