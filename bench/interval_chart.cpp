// The cursor interval chart as the chart canvas repaints it while playing (up to every 50 ms): one drawing of
// GraphiquesPict.graphique01 for 3,000 cursor positions listed out of time order at 1400 x 600, against QPainter
// drawing the same axes, lines (the area the one-pixel pen sweeps), dots and border, the intervals found in one
// sorted pass. Interleaved pairs,
// medians, one row of the closing table.

#include "app/App.h"
#include "charts/GraphiquesPict.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/graphics/Picture.h"

#include "support/Bench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Times one drawing of the interval chart by the program against the same chart painted by hand
// with QPainter. The model and a plain vector are first filled with the same cursor dates, so both
// sides work from equal data. Two timing functions, each averaging ten drawings, are then run in
// interleaved pairs, and their figures become one report row. The filling has to come before any
// timing, since both sides read what it stores.
constexpr int kCurseurs = 3000;
constexpr int kLargeur = 1400, kHauteur = 600;
constexpr double kDuree = 3600.0;
constexpr int kPasses = 10;

using bench::Clock;
using bench::secondsSince;

// Dates in listing order: index j holds cursor id j + 1. The hand-drawn side relies on that order,
// so it sorts a copy.
std::vector<double> dates;

void remplirModele()
{
    for (int id = 1; id <= kCurseurs; ++id) {
        // Scatters the dates over 0 to 3599.99 s in hundredths, without repeats because 7919
        // shares no factor with 360000: id 1 gives 79.19, id 46 gives 364274 % 360000 = 4274, so
        // 42.74.
        const double date = (id * 7919) % 360000 / 100.0;
        dict::Record& c = dict::cProprietes.fresh(id);
        c.setValue(1, id);
        c.setValue(2, date);
        c.setValue(13, id % 50 == 0);
        dict::curseurListe.push_back(id);
        dates.push_back(date);
    }
}

// The area a one-pixel square pen sweeps from a to b, the line as the picture draws it.
QPolygon trait(QPoint a, QPoint b)
{
    // Ordering the ends left to right leaves two hexagons to tell apart, one for falling or level
    // lines and one for rising ones.
    if (b.x() < a.x()) std::swap(a, b);
    if (b.y() >= a.y())
        return QPolygon({a, a + QPoint(1, 0), b + QPoint(1, 0), b + QPoint(1, 1), b + QPoint(0, 1), a + QPoint(0, 1)});
    return QPolygon({a, b, b + QPoint(1, 0), b + QPoint(1, 1), a + QPoint(1, 1), a + QPoint(0, 1)});
}

double passe()
{
    const auto start = Clock::now();
    for (int i = 0; i < kPasses; ++i) GraphiquesPict::graphique01(kLargeur, kHauteur)->image();
    return secondsSince(start) / kPasses;
}

double brut()
{
    const auto start = Clock::now();
    for (int i = 0; i < kPasses; ++i) {
        QImage im(kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::white);
        QPainter p(&im);
        p.fillRect(20, 20, 1, kHauteur - 39, Qt::black);
        p.fillRect(20, kHauteur - 20, kLargeur - 39, 1, Qt::black);
        std::vector<double> triees = dates;
        std::sort(triees.begin(), triees.end());
        struct Pt {
            double t, v;
            bool aligne;
        };
        std::vector<Pt> pts;
        double vmax = 0;
        // The last listed cursor gets no interval of its own, though its date can still end
        // another's, which leaves 2999 points.
        for (std::size_t j = 0; j + 1 < dates.size(); ++j) {
            // First date strictly later than this one; the latest date has none and runs to kDuree
            // instead.
            const auto it = std::upper_bound(triees.begin(), triees.end(), dates[j]);
            const double v = (it == triees.end() ? kDuree : *it) - dates[j];
            pts.push_back({dates[j], v, (j + 1) % 50 == 0});
            vmax = std::max(vmax, v);
        }
        std::sort(pts.begin(), pts.end(), [](const Pt& a, const Pt& b) { return a.t < b.t; });
        // Needs at least two points; here 1360 / 2998, about 0.45 pixel a step.
        const double dx = double(kLargeur - 40) / double(pts.size() - 1);
        const QColor rouge(255, 0, 0);
        QPoint avant(-1, -1);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // A flagged point is not drawn but still takes its place along the axis and counts in
            // vmax; the next line joins its neighbours.
            if (pts[i].aligne) continue;
            // The longest interval lands at y = 20, a zero one would land on the axis at 580.
            const QPoint ici(int(20 + double(i) * dx), int((kHauteur - 40) - pts[i].v * (kHauteur - 40) / vmax + 20));
            p.setPen(Qt::NoPen);
            p.setBrush(rouge);
            if (avant.x() >= 0) p.drawPolygon(trait(avant, ici));
            // The previous dot is painted again over the line that has just been drawn from it.
            if (avant.x() >= 0) p.drawEllipse(avant.x() - 3, avant.y() - 3, 6, 6);
            p.drawEllipse(ici.x() - 3, ici.y() - 3, 6, 6);
            avant = ici;
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(150, 150, 150));
        p.drawRect(0, 0, kLargeur - 1, kHauteur - 1);
        p.end();
    }
    return secondsSince(start) / kPasses;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("interval_chart"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App& a = App::create();
    WinGen::instance();
    a.chargement = true;
    a.dureeMax = kDuree;
    remplirModele();

    const bench::Sides s = bench::interleave(bench::kPairs, [] { return passe(); }, [] { return brut(); });
    std::printf("interval chart: %d cursor positions at %d x %d\n", kCurseurs, kLargeur, kHauteur);
    const QString attente = QStringLiteral("cursor interval chart, 3,000 cursor positions");
    const QString ref = QStringLiteral("QPainter drawing the same axes, lines and dots");
    if (s.ok) bench::report(attente, ref, s, 1.3, QStringLiteral("ms"));
    else bench::reportFailure(attente, ref, QStringLiteral("a run failed"));
    a.chargement = false;
    App::destroy();
    return s.ok ? 0 : 1;
}
