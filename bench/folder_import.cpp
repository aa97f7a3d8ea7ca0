// A folder of 200 photographs of 4000 by 3000 pixels (JPEG) imported through the picture import window's folder
// page onto 200 new slides: each decoded, reduced to 1448 by 1086 and stored as a picture of the project with
// its row, its slide and one undo snapshot; side by side with a bare Qt program loading, scaling and saving the
// same pictures as PNG (bench/tools/scale_save) as a whole process; interleaved, medians. A fresh project for
// each run, untimed. The photographs are made once into the inputs folder. A run is stopped by its "Annuler"
// past 3 minutes or 1 GB grown, and the row then fails.

#include "support/Bench.h"
#include "support/ImportImages.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kPhotos = 200;
constexpr int kPaires = 3;
// A run is stopped by its "Annuler" past these, the row then failing.
constexpr double kPlafondSecondes = 180;
constexpr double kPlafondMo = 1024;

// Photograph-like pictures: gradients, shapes and grain, each of its own colours.
bool ecrirePhotos(const QString& dossier)
{
    QDir().mkpath(dossier);
    if (QDir(dossier).entryList({QStringLiteral("*.jpg")}).size() == kPhotos) return true;
    QImage base(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator alea(7);
    for (int y = 0; y < 3000; ++y) {
        QRgb* l = reinterpret_cast<QRgb*>(base.scanLine(y));
        for (int x = 0; x < 4000; ++x) {
            const int g = int(alea.bounded(24));
            l[x] = qRgb((x / 16 + g) & 255, (y / 12 + g) & 255, ((x + y) / 28 + g) & 255);
        }
    }
    for (int i = 0; i < kPhotos; ++i) {
        QImage photo = base.copy();
        QPainter p(&photo);
        p.setBrush(QColor::fromHsv((i * 37) % 360, 180, 220));
        p.drawEllipse(QPoint(400 + i * 15, 1500), 900, 700);
        p.end();
        if (!photo.save(dossier + QStringLiteral("/photo-%1.jpg").arg(i, 3, 10, QLatin1Char('0')), "JPEG", 88))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("folder_import"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString wait = QStringLiteral("200 photos of 4000×3000 imported from a folder (import window)");
    const QString reference = QStringLiteral("bare Qt load, scale, PNG save");
    const QString dossier = bench::mediaDir() + QStringLiteral("/photos");
    if (!ecrirePhotos(dossier)) {
        bench::reportFailure(wait, reference, QStringLiteral("could not write the photographs"));
        return 1;
    }
    QStringList photos;
    for (const QString& n : QDir(dossier).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        photos << dossier + QLatin1Char('/') + n;
    const fs::path paquet = fs::path(home.path().toStdString()) / "Bench.orvalune";
    const QString sortie = home.filePath(QStringLiteral("png"));
    const QString outil = QCoreApplication::applicationDirPath() + QStringLiteral("/orv_bench_scale_save");
    App::create();
    bool complet = true, arrete = false;
    double croissance = 0;
    bench::Sides s = bench::interleave(
        kPaires,
        [&] {
            if (!bench::projetImport(paquet, 600.0)) return -1.0;
            const bench::ImportBorne r = bench::importerBorne(
                [&](WinImage& w) -> fw::PushButton& {
                    w.tbImage1.Item(1)->push();
                    w.f = fw::FolderItem(dossier);
                    w.PushButton10.setEnabled(true);
                    w.CheckBox4.setValue(false);
                    return w.PushButton10;
                },
                kPlafondSecondes, kPlafondMo);
            arrete = arrete || r.arrete;
            croissance = std::max(croissance, r.residentMax - r.residentAvant);
            auto rs = app().dbProjet->SQLSelect(QStringLiteral("select count(*) from images where largeur=1448"));
            complet = complet && rs && rs->IdxField(1).IntegerValue() == kPhotos;
            // A run stopped at its bound ends the rows: the next would be as long.
            return r.arrete ? -1.0 : r.secondes;
        },
        [&] {
            QDir(sortie).removeRecursively();
            QDir().mkpath(sortie);
            return bench::timeProcess(outil, QStringList{sortie} + photos);
        });
    QDir(sortie).removeRecursively();
    App::destroy();
    if (!s.ok || !complet) {
        bench::reportFailure(wait, reference,
                             arrete    ? QStringLiteral("stopped past %1 s or +%2 MB").arg(kPlafondSecondes).arg(kPlafondMo)
                             : !complet ? QStringLiteral("pictures missing")
                                        : QStringLiteral("a run failed"));
        return 1;
    }
    std::printf("folder_import: %d photographs, %d pairs, +%.0f MB resident at most during a run\n", kPhotos, kPaires,
                croissance);
    s.memory = QStringLiteral("+%1 MB resident at most").arg(croissance, 0, 'f', 0);
    bench::report(wait, reference, s, 1.3);
    return 0;
}
