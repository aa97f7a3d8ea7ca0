#pragma once
// Small PDF documents the tests write: pages of given sizes in points, page n filled with the colour
// couleurPage(n) inside a margin of a tenth of the page, on white.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

#include <filesystem>
#include <vector>

namespace orvtest {

inline QColor couleurPage(int n)
{
    static const QColor couleurs[] = {QColor(200, 30, 30), QColor(30, 150, 40), QColor(30, 60, 200),
                                      QColor(220, 160, 0), QColor(120, 0, 140)};
    return couleurs[(n - 1) % 5];
}

// Writes `pages` (sizes in points) to `fichier`; false when it cannot.
inline bool ecrirePdf(const std::filesystem::path& fichier, const std::vector<QSizeF>& pages)
{
    if (pages.empty()) return false;
    QPdfWriter w(QString::fromStdString(fichier.string()));
    w.setResolution(72);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setPageSize(QPageSize(pages[0], QPageSize::Point));
    QPainter p;
    if (!p.begin(&w)) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            w.setPageSize(QPageSize(pages[i], QPageSize::Point));
            if (!w.newPage()) return false;
        }
        const QSizeF s = pages[i];
        p.fillRect(QRectF(s.width() / 10, s.height() / 10, s.width() * 0.8, s.height() * 0.8),
                   couleurPage(int(i) + 1));
    }
    return p.end();
}

// Turns every content stream of the document at `fichier` after the first `gardes` into noise of the same
// length (the damage a few hundred bytes changed can do): those pages still count, but draw nothing. The
// number of streams seen, or -1 when the file cannot be rewritten.
inline int abimerFlux(const std::filesystem::path& fichier, int gardes = 1)
{
    QFile f(QString::fromStdString(fichier.string()));
    if (!f.open(QIODevice::ReadWrite)) return -1;
    QByteArray b = f.readAll();
    int n = 0;
    for (qsizetype i = b.indexOf("stream\n"); i >= 0; i = b.indexOf("stream\n", i + 1)) {
        if (i >= 3 && b.mid(i - 3, 3) == "end") continue;
        const qsizetype debut = i + 7, fin = b.indexOf("endstream", debut);
        if (fin < 0) break;
        if (n++ < gardes) continue;
        for (qsizetype k = debut; k < fin - 1; ++k) b[k] = char('a' + (k % 23));
    }
    f.seek(0);
    return f.write(b) == b.size() ? n : -1;
}

}  // namespace orvtest
