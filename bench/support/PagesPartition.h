#pragma once
// The score pages a user's picture annotations cut out of: kPagesPlan pictures of 1447 x 1118, the size of a
// PDF page imported at the import's resolution, drawn as printed music is (white, systems of staves, bar lines,
// note heads and stems in black), written into a package as the picture import leaves them: the files
// IMAGES/<id>.pct and their rows in table images. Header only: the benchmarks that use it link the program.

#include "support/PlanAnnotations.h"

#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/shapes/PixmapShape.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <filesystem>

namespace bench {

constexpr int kPageLargeur = 1447, kPageHauteur = 1118;

// Page `page` (from 1): six systems of two staves, each bar's notes placed by the page's number.
inline QImage pagePartition(int page)
{
    QImage img(kPageLargeur, kPageHauteur, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(Qt::black);
    const int marge = 90, interligne = 12;
    unsigned graine = 2654435761u * unsigned(page);
    const auto hasard = [&graine](int n) {
        graine = graine * 1103515245u + 12345u;
        return int((graine >> 16) % unsigned(n));
    };
    for (int systeme = 0; systeme < 6; ++systeme) {
        for (int portee = 0; portee < 2; ++portee) {
            const int haut = 80 + systeme * 170 + portee * 75;
            for (int l = 0; l < 5; ++l)
                p.drawLine(QPointF(marge, haut + l * interligne), QPointF(kPageLargeur - marge, haut + l * interligne));
            for (int mesure = 0; mesure <= 4; ++mesure) {
                const double x = marge + mesure * (kPageLargeur - 2.0 * marge) / 4;
                p.drawLine(QPointF(x, haut), QPointF(x, haut + 4 * interligne));
                if (mesure == 4) break;
                for (int n = 0; n < 8; ++n) {
                    const double nx = x + 30 + n * 36;
                    const double ny = haut - 2 * interligne + hasard(16) * interligne / 2.0;
                    p.drawEllipse(QPointF(nx, ny), 6.5, 4.8);
                    p.drawLine(QPointF(nx + 6, ny), QPointF(nx + 6, ny - 38));
                }
            }
        }
    }
    return img;
}

// The pages written into the package at `paquet` (its IMAGES folder made) and listed in its base, without a
// commit.
inline bool ajouterPagesPartition(fw::Database& db, const std::filesystem::path& paquet)
{
    std::error_code ec;
    std::filesystem::create_directories(paquet / "IMAGES", ec);
    auto st = db.Prepare(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (?,?,?,?,1)"));
    for (int page = 1; page <= kPagesPlan; ++page) {
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        if (!pagePartition(page).save(&tampon, "PNG")) return false;
        QFile f(QString::fromStdString((paquet / "IMAGES" / (std::to_string(page) + ".pct")).string()));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(png) != png.size()) return false;
        if (!st || !st->SQLExecute(page, QStringLiteral("Partition page %1").arg(page), kPageLargeur, kPageHauteur))
            return false;
    }
    return db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=9").arg(kPagesPlan));
}

// Of the annotations shown on slide `diapo`, the cut-outs whose group shows its page: a row with pictures says
// that they are there.
inline int decoupesMontrees(int diapo)
{
    int n = 0;
    const dict::ShapeDict* formes = dict::aShape.at(diapo);
    for (const int id : dict::aAffich) {
        const fw::Group2DPtr g = formes ? formes->Value(id) : nullptr;
        const auto* page = g && g->Count() > 0 ? dynamic_cast<const fw::PixmapShape*>(g->Item(0).get()) : nullptr;
        // The shape names its page, which it asks for when drawn, at the size drawn.
        n += page && ((page->Image && page->Image->Width() == kPageLargeur) ||
                      (page->Source && page->Source->size().width() == kPageLargeur));
    }
    return n;
}

}  // namespace bench
