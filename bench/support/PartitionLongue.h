#pragma once
// A long score as the PDF import leaves it: a project of slides laid every `duree` seconds from 0, each showing
// its own page of a score (pictures of 1447 x 1118, the size the import stores a page at), or all of them the
// first page. The pages are PNG files made once into the inputs, each its own tint in a corner so that a slide
// showing another's page shows. Header only: the benchmarks that use it link the program.

#include "support/BaseDiapos.h"
#include "support/PagesPartition.h"

#include "framework/db/Database.h"
#include "framework/threads/WorkerPool.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QString>

#include <atomic>
#include <filesystem>
#include <string>

namespace bench {

// Pages 1 to `pages` as "<dossier>/<k>.pct", those already there kept (made on every core).
inline bool ecrirePagesLongues(const QString& dossier, int pages)
{
    QDir().mkpath(dossier);
    std::atomic<bool> ok{true};
    fw::await(fw::WorkerPool::instance().parallelFor(std::size_t(pages), [&](std::size_t i) {
        const QString f = dossier + QStringLiteral("/%1.pct").arg(i + 1);
        if (QFile::exists(f)) return;
        QImage page = pagePartition(int(i) + 1);
        QPainter p(&page);
        p.fillRect(QRect(0, 0, 40, 40), QColor::fromHsv(int(i * 37) % 360, 200, 200));
        p.end();
        if (!page.save(f + QStringLiteral(".part"), "PNG") || !QFile::rename(f + QStringLiteral(".part"), f))
            ok = false;
    }));
    return ok;
}

// The package at `paquet` made anew: `diapos` slides `duree` s apart, slide k showing page k of `pages` (or page
// 1 for all with `unePage`), each picture whole at the plan's corner.
inline bool creerPaquetPartition(const std::filesystem::path& paquet, const QString& pages, int diapos, double duree,
                                 bool unePage)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(paquet, ec);
    fs::create_directories(paquet / "TEMP");
    fs::create_directories(paquet / "IMAGES");
    fw::Database db(paquet / "base");
    if (!creerBaseDiapos(db, diapos, 0, duree, duree - 0.01)) return false;
    auto image = db.Prepare(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (?,?,?,?,1)"));
    const int n = unePage ? 1 : diapos;
    for (int k = 1; k <= n; ++k) {
        fs::copy_file((pages + QStringLiteral("/%1.pct").arg(k)).toStdString(),
                      paquet / "IMAGES" / (std::to_string(k) + ".pct"), ec);
        if (ec || !image->SQLExecute(k, QStringLiteral("page %1").arg(k), kPageLargeur, kPageHauteur)) return false;
    }
    if (!db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=9").arg(n))) return false;
    if (!db.SQLExecute(QStringLiteral("update diapositives set imageVisible=1,image=%1,imageX=0,imageY=0,imageW=%2,"
                                      "imageH=%3,imageWo=%2,imageHo=%3")
                           .arg(unePage ? QStringLiteral("1") : QStringLiteral("id"))
                           .arg(kPageLargeur)
                           .arg(kPageHauteur)))
        return false;
    return db.Commit();
}

}  // namespace bench
