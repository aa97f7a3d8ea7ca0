// The presentation's slide backgrounds: 200 slides, each with a 1200 x 900 picture placed and scaled on it,
// composed at the size of the full-screen canvas of a 1920 x 1080 screen (1408 x 1056) as the presentation
// reads them, side by side with a bare QPainter loop that fills a picture of that size with the slide's colour
// and draws the same picture scaled at the same place, smoothly as the presentation does (the same pixels). The
// presentation composes a background when it first shows a slide and keeps the last few; this row times every
// one of the 200. Interleaved pairs, medians, one row of the closing table.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "render/WinPE.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"

#include "support/BaseProjet.h"
#include "support/Bench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kDiapos = 200;
constexpr int kLargeur = 1408, kHauteur = 1056;

using bench::Clock;
using bench::secondsSince;

QImage imageDiapo(int id)
{
    QImage im(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            im.setPixel(x, y, (x + id) % 32 == 0 || y % 32 == 0 ? 0xFF203040u : qRgb(x * 255 / 1200, y * 255 / 900, id));
    return im;
}

bool remplir(App& a, const QString& fichier)
{
    a.dbProjet = std::make_shared<fw::Database>(fichier.toStdString());
    if (!bench::creerBaseProjet(*a.dbProjet)) return false;
    a.dbProjet->SQLExecute(QStringLiteral("delete from diapositives"));
    for (int id = 1; id <= kDiapos; ++id) {
        a.image.set(id, std::make_shared<fw::Picture>(imageDiapo(id)));
        const QString sql = QStringLiteral(
            "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,"
            "imageWo,imageHo,zoom,contraste) values (%1,'d','&hFFFFFF','true',%1,%2,12,0,1000,750,1200,900,50,0)")
                                .arg(id)
                                .arg(id);
        if (!a.dbProjet->SQLExecute(sql)) return false;
    }
    return a.dbProjet->Commit();
}

double nos(App& a)
{
    const auto start = Clock::now();
    for (int id = 1; id <= kDiapos; ++id) {
        const auto fond = a.imageFond[id];
        if (!fond || fond->Width() != kLargeur) return -1;
    }
    const double s = secondsSince(start);
    a.imageFond.clear();
    return s;
}

double reference(App& a)
{
    const double s = kLargeur / 1024.0;
    const auto start = Clock::now();
    for (int id = 1; id <= kDiapos; ++id) {
        QImage fond(kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&fond);
        // Smooth, as the presentation draws a stretched picture.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(fond.rect(), Qt::white);
        p.drawImage(QRectF(std::floor(12 * s), 0, fw::toInt(1000 * s), fw::toInt(750 * s)), a.image[id]->image(),
                    QRectF(0, 0, 1200, 900));
    }
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("presentation_fonds"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App& a = App::create();
    WinGen& w = WinGen::instance();
    w.PE = true;
    WinPE& pe = WinPE::instance();
    pe.cPlan.setBounds(0, 0, kLargeur, kHauteur);
    const QString wait = QStringLiteral("composing %1 full-screen slide backgrounds of %2 x %3")
                             .arg(kDiapos)
                             .arg(kLargeur)
                             .arg(kHauteur);
    const QString ref = QStringLiteral("a QPainter loop filling and drawing the same pictures scaled");
    if (!remplir(a, home.filePath(QStringLiteral("base")))) {
        bench::reportFailure(wait, ref, QStringLiteral("the project could not be made"));
        return 1;
    }
    const bench::Sides sides = bench::interleave(bench::kPairs, [&] { return nos(a); }, [&] { return reference(a); });
    std::printf("presentation_fonds: %d slides at %d x %d\n", kDiapos, kLargeur, kHauteur);
    if (sides.ok) bench::report(wait, ref, sides, 1.3);
    else bench::reportFailure(wait, ref, QStringLiteral("a run failed"));
    w.PE = false;
    App::destroy();
    return sides.ok ? 0 : 1;
}
