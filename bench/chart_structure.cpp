// A paint of the structure chart during playback on a big analysis: 600 parts on four levels and 300 themes
// (GraphiquesPict::graphique03 at the canvas's design size), side by side with drawing the same boxes, frames
// and bold labels once straight with QPainter into an image of that size. Interleaved pairs, medians, one row
// of the closing table.

#include "app/App.h"
#include "charts/GraphiquesPict.h"
#include "framework/graphics/Picture.h"
#include "model/dict.h"

#include "support/Bench.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kParties = 600, kThemes = 300, kW = 732, kH = 470;
constexpr double kDuree = 1800;

using bench::Clock;
using bench::secondsSince;

struct Boite {
    int rang;
    double debut, fin;
    QString nom;
};
std::vector<Boite> boites;

void fillModel()
{
    app().dureeMax = kDuree;
    for (int id = 1; id <= kParties + kThemes; ++id) {
        const bool partie = id <= kParties;
        // Listed out of time order, as an analysis written in several passes is.
        const double debut = (id * 7919) % int(kDuree - 10);
        const double fin = debut + 3 + id % 7;
        dict::Record& r = dict::fProprietes.fresh(id);
        r.setValue(1, id);
        r.setValue(3, partie ? 1 : 2);
        r.setValue(4, partie ? QStringLiteral("Partie %1").arg(id) : QStringLiteral("A a%1").arg(id % 9));
        r.setValue(7, partie ? 1 + id % 4 : 0);
        r.setValue(18, debut);
        r.setValue(19, fin);
        r.setValue(27, -1);
        r.setValue(28, QStringLiteral("&h000000"));
        r.setValue(29, QStringLiteral("&hDCDCDC"));
        r.setValue(30, true);
        dict::fonctionListe.push_back(id);
        boites.push_back({partie ? 1 + id % 4 : 5, debut, fin, r.text(4)});
    }
    std::sort(boites.begin(), boites.end(),
              [](const Boite& a, const Boite& b) { return a.rang != b.rang ? a.rang < b.rang : a.debut < b.debut; });
}

double paintChart()
{
    const auto start = Clock::now();
    const auto pic = GraphiquesPict::graphique03(kW, kH);
    const double t = secondsSince(start);
    return pic && pic->Width() == kW ? t : -1;
}

double paintStraight(QImage& img)
{
    QFont font;
    font.setPixelSize(14);
    font.setBold(true);
    const auto start = Clock::now();
    QPainter p(&img);
    p.fillRect(img.rect(), Qt::white);
    p.setFont(font);
    const int h = (kH - 40) / 5;
    const double pas = (kH - 50) / 5.0, k = (kW - 40) / kDuree;
    for (const Boite& b : boites) {
        const int y = int(pas * (b.rang - 1) + 20), x = int(k * b.debut) + 20, w = int(k * (b.fin - b.debut));
        p.fillRect(x, y, w, h, QColor(220, 220, 220));
        p.setPen(Qt::black);
        p.drawRect(x - 1, y, w + 1, h - 1);
        p.drawText(x + 5, int(y + h * 0.66), b.nom);
    }
    p.setPen(QColor(150, 150, 150));
    p.drawRect(0, 0, kW - 1, kH - 1);
    p.end();
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("chart_structure"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App::create();
    fillModel();
    QImage img(kW, kH, QImage::Format_ARGB32_Premultiplied);

    const QString wait = QStringLiteral("a structure chart paint while playing, %1 functions").arg(kParties + kThemes);
    const QString reference = QStringLiteral("the same boxes, frames and names drawn straight with QPainter");
    const bench::Sides sides =
        bench::interleave(bench::kPairs, [&] { return paintChart(); }, [&] { return paintStraight(img); });

    if (sides.ok) bench::report(wait, reference, sides, 1.5, QStringLiteral("ms"));
    else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
    App::destroy();
    return sides.ok ? 0 : 1;
}
