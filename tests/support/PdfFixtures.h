#pragma once
// Small PDF documents the tests write: pages of given sizes in points, page n filled with the colour
// couleurPage(n) inside a margin of a tenth of the page, on white.

#include <QByteArray>
#include <QColor>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSizeF>
#include <QString>

#include <filesystem>
#include <utility>
#include <vector>

namespace orvtest {

inline QColor couleurPage(int n)
{
    static const QColor couleurs[] = {QColor(200, 30, 30), QColor(30, 150, 40), QColor(30, 60, 200),
                                      QColor(220, 160, 0), QColor(120, 0, 140)};
    return couleurs[(n - 1) % 5];
}

// Writes `pages` pages (sizes in points) to `fichier`, page i drawn by dessiner(painter, i) in points; false
// when it cannot.
template <class Dessin>
inline bool ecrirePages(const std::filesystem::path& fichier, const std::vector<QSizeF>& pages, Dessin dessiner)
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
            if (pages[i] != pages[i - 1]) w.setPageSize(QPageSize(pages[i], QPageSize::Point));
            if (!w.newPage()) return false;
        }
        if (!dessiner(p, int(i))) return false;
    }
    return p.end();
}

// Writes `pages` (sizes in points) to `fichier`; false when it cannot.
inline bool ecrirePdf(const std::filesystem::path& fichier, const std::vector<QSizeF>& pages)
{
    return ecrirePages(fichier, pages, [&](QPainter& p, int i) {
        const QSizeF s = pages[std::size_t(i)];
        p.fillRect(QRectF(s.width() / 10, s.height() / 10, s.width() * 0.8, s.height() * 0.8), couleurPage(i + 1));
        return true;
    });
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

// Writes `pages` pages of `taille` points, page i showing picture i modulo their count over its width, as a
// scanned page shows its picture; false when it cannot.
inline bool ecrirePdfDImages(const std::filesystem::path& fichier, const std::vector<QImage>& images, int pages,
                             QSizeF taille = QSizeF(595, 842))
{
    if (pages < 1 || images.empty()) return false;
    return ecrirePages(fichier, std::vector<QSizeF>(std::size_t(pages), taille), [&](QPainter& p, int i) {
        const QImage& image = images[std::size_t(i) % images.size()];
        if (image.isNull()) return false;
        const double h = taille.width() * image.height() / image.width();
        p.drawImage(QRectF(0, (taille.height() - h) / 2, taille.width(), h), image);
        return true;
    });
}

// Writes a score of `pages` pages of `taille` points: ten staves a page, each with its clef and a row of
// notes in black on white. Its pages draw alike, so what a damaged one lost shows in its ink.
inline bool ecrirePartition(const std::filesystem::path& fichier, int pages, QSizeF taille = QSizeF(595, 842))
{
    if (pages < 1) return false;
    const double ux = taille.width() / 595, uy = taille.height() / 842;
    return ecrirePages(fichier, std::vector<QSizeF>(std::size_t(pages), taille), [&](QPainter& p, int i) {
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
        return true;
    });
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

// Writes a one-page document that asks for the password `motDePasse` to be opened (the standard security
// handler, revision 2, RC4 of 40 bits, as the oldest writers encrypt); false when it cannot.
inline bool ecrirePdfProtege(const std::filesystem::path& fichier, const QByteArray& motDePasse)
{
    static const unsigned char kBourrage[32] = {0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E,
                                                0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68,
                                                0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A};
    const auto bourre = [](const QByteArray& mot) {
        return (mot + QByteArray(reinterpret_cast<const char*>(kBourrage), 32)).left(32);
    };
    const auto rc4 = [](const QByteArray& cle, const QByteArray& donnees) {
        unsigned char s[256];
        for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + static_cast<unsigned char>(cle[i % cle.size()])) & 255;
            std::swap(s[i], s[j]);
        }
        QByteArray sortie = donnees;
        for (int k = 0, i = 0, j = 0; k < sortie.size(); ++k) {
            i = (i + 1) & 255;
            j = (j + s[i]) & 255;
            std::swap(s[i], s[j]);
            sortie[k] = char(sortie[k] ^ s[(s[i] + s[j]) & 255]);
        }
        return sortie;
    };
    const auto md5 = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5); };
    const QByteArray id = md5("orvtest");
    const qint32 permissions = -44;
    const QByteArray o = rc4(md5(bourre("proprietaire")).left(5), bourre(motDePasse));
    QByteArray p(4, 0);
    for (int i = 0; i < 4; ++i) p[i] = char((quint32(permissions) >> (8 * i)) & 0xFF);
    const QByteArray u = rc4(md5(bourre(motDePasse) + o + p + id).left(5),
                             QByteArray(reinterpret_cast<const char*>(kBourrage), 32));

    QByteArray doc = "%PDF-1.4\n";
    std::vector<qsizetype> places;
    const auto objet = [&](const QByteArray& corps) {
        places.push_back(doc.size());
        doc += QByteArray::number(qsizetype(places.size())) + " 0 obj\n" + corps + "\nendobj\n";
    };
    objet("<< /Type /Catalog /Pages 2 0 R >>");
    objet("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objet("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>");
    objet("<< /Filter /Standard /V 1 /R 2 /Length 40 /O <" + o.toHex() + "> /U <" + u.toHex() + "> /P " +
          QByteArray::number(permissions) + " >>");
    const qsizetype xref = doc.size();
    doc += "xref\n0 " + QByteArray::number(qsizetype(places.size()) + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype place : places) doc += QByteArray::number(place).rightJustified(10, '0') + " 00000 n \n";
    doc += "trailer\n<< /Size " + QByteArray::number(qsizetype(places.size()) + 1) +
           " /Root 1 0 R /Encrypt 4 0 R /ID [<" + id.toHex() + "> <" + id.toHex() + ">] >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    QFile f(QString::fromStdString(fichier.string()));
    return f.open(QIODevice::WriteOnly) && f.write(doc) == doc.size();
}

}  // namespace orvtest
