// The ML Annotation import of a document of 100 pages, each a 2000 x 1500 picture with a rectangle, into a
// fresh project (the document read into its plan, then every slide, picture and annotation written, as the
// import thread does after the creation chain), side by side with the bare work on the same pictures in Qt:
// each one loaded, scaled to 768 pixels wide and saved as PNG, one after the other; interleaved, medians.
// The pictures are made once into the media folder.

#include "app/App.h"
#include "import/ImportMLA.h"
#include "import/MLADocument.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include "support/BaseProjet.h"
#include "support/Bench.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 100;
using bench::Clock;
using bench::secondsSince;

// A page as a scan looks: white paper, staves, a few note heads and some grain, as JPEG.
bool fabriquerPages(const QString& dossier)
{
    QDir().mkpath(dossier);
    QRandomGenerator alea(45);
    for (int p = 0; p < kPages; ++p) {
        const QString f = dossier + QStringLiteral("/page%1.jpg").arg(p);
        if (QFile::exists(f)) continue;
        QImage image(2000, 1500, QImage::Format_RGB32);
        image.fill(qRgb(250, 248, 240));
        QPainter g(&image);
        g.setPen(QPen(QColor(30, 30, 30), 3));
        for (int s = 0; s < 10; ++s)
            for (int l = 0; l < 5; ++l) g.drawLine(100, 120 + s * 130 + l * 16, 1900, 120 + s * 130 + l * 16);
        g.setBrush(QColor(20, 20, 20));
        for (int n = 0; n < 400; ++n)
            g.drawEllipse(QPoint(120 + int(alea.bounded(1760)), 120 + int(alea.bounded(1250))), 11, 8);
        g.end();
        for (int y = 0; y < image.height(); y += 3) {
            QRgb* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = int(alea.bounded(5)); x < image.width(); x += 5) {
                const int v = 200 + int(alea.bounded(50));
                ligne[x] = qRgb(v, v, v - 10);
            }
        }
        if (!image.save(f, "JPEG", 90)) return false;
    }
    return true;
}

QByteArray document()
{
    QByteArray d = "<mla><head/><media path=\"son.wav\"><m id=\"0\" tc=\"0\"/>";
    for (int p = 0; p < kPages; ++p) d += QStringLiteral("<m id=\"%1\" tc=\"%2\"/>").arg(p + 1).arg(p * 3).toUtf8();
    d += "<m id=\"9999\" tc=\"0\"/></media><body><a/><b/><c/><d/><overlay id=\"1\" name=\"Analyse\"/>";
    for (int p = 0; p < kPages; ++p)
        d += QStringLiteral("<page id=\"%1\" path=\"page%1.jpg\"><item type=\"marqueur\" id=\"%2\" "
                            "bounding_box=\"100;50;20;30\"/><item type=\"rectangle\" bounding_box=\"100;50;200;100\" "
                            "fill_color=\"FF0000\" overlay_id=\"1\" time_in=\"%3\" time_out=\"+Infini\"/></page>")
                 .arg(p)
                 .arg(p + 1)
                 .arg(p * 3)
                 .toUtf8();
    return d + "</body></mla>";
}

// A fresh package as the creation chain leaves it (its default slide 1 and layers), open as the project.
bool nouveauProjet(const fs::path& paquet)
{
    fs::remove_all(paquet);
    for (const char* d : {"", "IMAGES", "TEMP"}) fs::create_directories(paquet / d);
    App& a = app();
    dict::suppressionDict();
    a.image.clear();
    a.imageTumb.clear();
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    if (!bench::creerBaseProjet(*a.dbProjet) || !projet::addDbAnnotation(*a.dbProjet, 1) || !a.dbProjet->Commit())
        return false;
    a.CheminProjet = paquet;
    a.dureeMax = kPages * 3.0;
    dict::chargementDict();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("mla_import"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString wait = QStringLiteral("ML Annotation import of 100 pages of 2000 x 1500");
    const QString reference = QStringLiteral("Qt load, scale, PNG save");
    const QString pages = bench::mediaDir() + QStringLiteral("/mla-pages");
    if (!fabriquerPages(pages)) {
        bench::reportFailure(wait, reference, QStringLiteral("the pages could not be made"));
        return 1;
    }
    App::create();
    const fs::path paquet = fs::path(home.path().toStdString()) / "Bench";
    const QByteArray contenu = document();
    std::vector<QString> chemins{pages + QStringLiteral("/son.wav")};
    for (int p = 0; p < kPages; ++p) chemins.push_back(pages + QStringLiteral("/page%1.jpg").arg(p));
    const QString sortie = home.filePath(QStringLiteral("qt"));

    const auto ours = [&]() -> double {
        if (!nouveauProjet(paquet)) return -1;
        const Clock::time_point t0 = Clock::now();
        const mla::Lecture l = mla::lire(contenu);
        mla::Echec echec;
        if (!l.plan || !mla::importer(*l.plan, chemins, [] {}, echec)) {
            std::fprintf(stderr, "import: %s %s\n", qPrintable(echec.fichier), qPrintable(echec.detail));
            return -1;
        }
        const double s = secondsSince(t0);
        app().dbProjet->Close();
        return s;
    };
    const auto theirs = [&]() -> double {
        QDir(sortie).removeRecursively();
        QDir().mkpath(sortie);
        const Clock::time_point t0 = Clock::now();
        for (int p = 0; p < kPages; ++p) {
            const QImage source(chemins[std::size_t(p) + 1]);
            if (source.isNull()) return -1;
            const QImage image = source.scaled(768, 576, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (!image.save(sortie + QStringLiteral("/%1.png").arg(p), "PNG")) return -1;
        }
        return secondsSince(t0);
    };
    const bench::Sides s = bench::interleave(bench::kPairs, ours, theirs);
    // The application object goes while the toolkit is still there, as at the end of a run.
    App::destroy();
    if (!s.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("an import or a conversion failed"));
        return 1;
    }
    std::printf("mla_import: %d pages, %d pairs\n", kPages, bench::kPairs);
    bench::report(wait, reference, s, 1.3);
    return 0;
}
