#pragma once
// Small PDF documents the tests write: pages of given sizes in points, page n filled with the colour
// couleurPage(n) inside a margin of a tenth of the page, on white.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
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

// Writes a score of `pages` pages of `taille` points: ten staves a page, each with its clef and a row of
// notes in black on white. Its pages draw alike, so what a damaged one lost shows in its ink.
inline bool ecrirePartition(const std::filesystem::path& fichier, int pages, QSizeF taille = QSizeF(595, 842))
{
    if (pages < 1) return false;
    QPdfWriter w(QString::fromStdString(fichier.string()));
    w.setResolution(72);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setPageSize(QPageSize(taille, QPageSize::Point));
    QPainter p;
    if (!p.begin(&w)) return false;
    const double ux = taille.width() / 595, uy = taille.height() / 842;
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !w.newPage()) return false;
        p.setRenderHint(QPainter::Antialiasing);
        for (int s = 0; s < 10; ++s) {
            const double y0 = (60 + s * 75) * uy;
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 1));
            for (int l = 0; l < 5; ++l) p.drawLine(QPointF(40 * ux, y0 + l * 8 * uy), QPointF(555 * ux, y0 + l * 8 * uy));
            QPainterPath cle;
            cle.moveTo(50 * ux, y0 + 40 * uy);
            cle.cubicTo(70 * ux, y0 - 10 * uy, 40 * ux, y0 - 10 * uy, 55 * ux, y0 + 20 * uy);
            cle.cubicTo(65 * ux, y0 + 35 * uy, 45 * ux, y0 + 35 * uy, 50 * ux, y0 + 25 * uy);
            p.setPen(QPen(Qt::black, 2));
            p.drawPath(cle);
            for (int n = 0; n < 24; ++n) {
                const double x = (90 + n * 19) * ux, y = y0 + ((n * 7 + s * 3 + i * 5) % 9) * 4 * uy;
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawEllipse(QPointF(x, y), 4 * ux, 3 * uy);
                p.setPen(QPen(Qt::black, 1));
                p.drawLine(QPointF(x + 4 * ux, y), QPointF(x + 4 * ux, y - 25 * uy));
            }
        }
    }
    return p.end();
}

// Changes `octets` bytes in the middle of the file at `fichier` (each one flipped, never left as it was);
// false when it cannot.
inline bool abimerMilieu(const std::filesystem::path& fichier, int octets = 300)
{
    QFile f(QString::fromStdString(fichier.string()));
    if (!f.open(QIODevice::ReadWrite)) return false;
    QByteArray b = f.readAll();
    if (b.size() < octets) return false;
    const qsizetype debut = (b.size() - octets) / 2;
    for (qsizetype k = debut; k < debut + octets; ++k) b[k] = char(b[k] ^ 0x5A);
    f.seek(0);
    return f.write(b) == b.size();
}

}  // namespace orvtest
