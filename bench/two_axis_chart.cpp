// The two-axis chart as the chart canvas repaints it while playing (up to every 50 ms): one drawing of
// GraphiquesPict.graphique02 at 1400 x 600 with six series shown (four over 4,000 annotations on three layers,
// two over 1,000 cursors), each gathered anew from the model, joined by lines and marked, against QPainter
// drawing the same points, lines, marks and legend straight from points worked out beforehand. Interleaved
// pairs, medians, one row of the closing table.

#include "app/App.h"
#include "charts/GraphiquesPict.h"
#include "charts/SeriesGraphique.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "texts/tradWinAnalyse.h"

#include "framework/core/Color.h"
#include "framework/graphics/Picture.h"

#include "support/Bench.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

constexpr int kAnnotations = 4000, kCurseurs = 1000;
constexpr int kLargeur = 1400, kHauteur = 600;
// The start times in remplirModele wrap at 360000 hundredths of a second, which is this duration,
// so the two change together; placer also divides by it to spread the points over the plot's
// width.
constexpr double kDuree = 3600.0;
constexpr int kPasses = 10;

using bench::Clock;
using bench::secondsSince;

// `axe` picks the measure placer asks of GraphiquesPict; `forme` goes only into the chart's
// record, since the reference marks every series with the same square.
struct Serie {
    int axe, forme;
    QColor couleur;
};
const Serie kSeries[6] = {{0, 2, QColor(255, 0, 0)},  {7, 5, QColor(0, 0, 255)},  {4, 7, QColor(0, 150, 0)},
                          {14, 1, QColor(200, 0, 200)}, {15, 12, QColor(0, 150, 150)}, {21, 3, QColor(120, 80, 0)}};

// The points of each series as the chart places them, for the reference.
std::vector<QPoint> points[6];

// Every value comes from `id` by modular arithmetic, so each run draws the same chart. `w` is
// needed for the layer rows alone.
void remplirModele(WinGen& w)
{
    const char* types[] = {"rectangle", "oval", "texte", "ligne", "polygone"};
    for (int id = 1; id <= kAnnotations; ++id) {
        dict::Record& a = dict::aProprietes.fresh(id);
        // Starts are scattered rather than in list order: id 1 gives 79.19 s, id 45 gives 3563.55
        // s and id 46 wraps to 42.74 s.
        const double debut = (id * 7919) % 360000 / 100.0;
        a.setValue(0, 0);
        a.setValue(4, (id * 37) % 1024);
        a.setValue(5, (id * 53) % 768);
        a.setValue(6, 10 + id % 200);
        a.setValue(7, 10 + id % 150);
        a.setValue(8, debut);
        a.setValue(9, debut + 1 + id % 20);
        a.setValue(10, QString::fromLatin1(types[id % 5]));
        a.setValue(11, fw::Color(id % 7 * 30, 0, 0).ToText());
        a.setValue(12, fw::Color(0, id % 5 * 40, 0).ToText());
        for (int k : {13, 14, 16, 18, 29, 30, 44}) a.setValue(k, id % 4);
        // Layers 1 to 3 in turn, the same three that get a row in ListBox1 below and that placer
        // names in `calque`.
        a.setValue(24, 1 + id % 3);
        dict::annoListe.push_back(id);
    }
    for (int id = 1; id <= kCurseurs; ++id) {
        dict::Record& c = dict::cProprietes.fresh(id);
        c.setValue(2, (id * 6007) % 360000 / 100.0);
        c.setValue(3, (id * 31) % 1024);
        c.setValue(4, (id * 17) % 768);
        c.setValue(7, 100);
        c.setValue(8, 80);
        c.setValue(9, fw::Color(255, 0, id % 3 * 100).ToText());
        c.setValue(11, id % 2 == 0);
        c.setValue(12, 0);
        dict::curseurListe.push_back(id);
    }
    for (int layer = 1; layer <= 3; ++layer)
        w.inspecteur.ListBox1.AddRow(QStringList{QString(), QStringLiteral("calque"), QString::number(layer)});
    // Series 0 to 5 go into records 2 to 7, with the colours the reference's pens use.
    for (int i = 0; i < 6; ++i) {
        dict::Record& r = dict::graphiques.fresh(i + 2);
        r.setValue(3, fw::Color(kSeries[i].couleur.red(), kSeries[i].couleur.green(), kSeries[i].couleur.blue())
                          .ToText());
        r.setValue(6, true);
        r.setValue(7, kSeries[i].axe);
        r.setValue(8, kSeries[i].forme);
        r.setValue(9, true);
        r.setValue(13, QStringLiteral("tout"));
    }
}

// The reference's points: each series gathered once, placed on the plot without rounding.
void placer()
{
    const double W = kLargeur - 40.0;
    const int H = kHauteur - 90;
    for (int i = 0; i < 6; ++i) {
        GraphiquesPict::calque = QStringList{"1", "2", "3"};
        // The gathered values sit in GraphiquesPict's shared `numValeur` and `valeurTime`, so they
        // are copied out here before the next series is gathered.
        GraphiquesPict::colectDonnees(i);
        const int axe = kSeries[i].axe;
        // Axis 14 does not ask the chart for its values: they cycle from 0 to 9 by position, hence
        // a maximum of 9. Point 12 has value 2, so y is int(20 + 2 * 510 / 9) = 133.
        const double m = axe == 14 ? 9 : GraphiquesPict::maximumDeAxe(axe);
        for (int p = 0; p < GraphiquesPict::numValeur; ++p) {
            const double v = axe == 14 ? p % 10 : GraphiquesPict::valeurDeAxe(axe, p);
            // A negative value gets no point, and the reference's line then joins the neighbours
            // on either side.
            if (v < 0) continue;
            const double t = GraphiquesPict::valeurTime[std::size_t(p)];
            // The fraction is dropped: 79.19 s gives x = int(20 + 79.19 * 1360 / 3600) = 49. A
            // maximum of zero would divide by zero, so those points stay at y = 20. Points are
            // appended, so placer must run only once.
            points[i].push_back(QPoint(int(20 + t * W / kDuree), int(20 + (m > 0 ? v * H / m : 0))));
        }
    }
}

// Mean seconds for one drawing, the gathering from the model included.
double passe()
{
    const auto start = Clock::now();
    for (int i = 0; i < kPasses; ++i) GraphiquesPict::graphique02(kLargeur, kHauteur)->image();
    return secondsSince(start) / kPasses;
}

// Mean seconds for one drawing, like passe, with a new image allocated and cleared in each pass;
// the points come ready from placer.
double brut()
{
    const int H = kHauteur - 90;
    const auto start = Clock::now();
    for (int n = 0; n < kPasses; ++n) {
        QImage im(kLargeur, kHauteur, QImage::Format_ARGB32_Premultiplied);
        im.fill(Qt::white);
        QPainter p(&im);
        p.setPen(Qt::black);
        p.drawLine(20, 20, 20, H + 20);
        p.drawLine(20, H + 20, kLargeur - 20, H + 20);
        for (int i = 0; i < 6; ++i) {
            p.setPen(QPen(kSeries[i].couleur, 2));
            p.setBrush(kSeries[i].couleur);
            const std::vector<QPoint>& pts = points[i];
            for (std::size_t k = 0; k < pts.size(); ++k) {
                if (k > 0) p.drawLine(pts[k], pts[k - 1]);
                p.drawRect(pts[k].x() - 3, pts[k].y() - 3, 6, 6);
            }
            // Two columns of three entries: series 4 is written at x = 320, y = 576.
            p.drawText(20 + (i < 3 ? 0 : 300), H + 52 + 14 * (i % 3), tradWinAnalyse::Tg27());
        }
        p.setPen(QColor(150, 150, 150));
        // Without this the border's rectangle would be filled with the last series' colour, over
        // the whole chart.
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, kLargeur - 1, kHauteur - 1);
        p.end();
    }
    return secondsSince(start) / kPasses;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("two_axis_chart"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App& a = App::create();
    WinGen& w = WinGen::instance();
    a.dureeMax = kDuree;
    remplirModele(w);
    // After the model is filled, which it reads, and before the pairs, so that its gathering is
    // not timed.
    placer();

    const bench::Sides s = bench::interleave(bench::kPairs, [] { return passe(); }, [] { return brut(); });
    std::printf("two-axis chart: six series over %d annotations and %d cursors at %d x %d\n", kAnnotations,
                kCurseurs, kLargeur, kHauteur);
    const QString attente = QStringLiteral("two-axis chart, six series over 4,000 annotations and 1,000 cursors");
    const QString ref = QStringLiteral("QPainter drawing the same points, lines and marks");
    if (s.ok) bench::report(attente, ref, s, 2.0, QStringLiteral("ms"));
    else bench::reportFailure(attente, ref, QStringLiteral("a run failed"));
    App::destroy();
    return s.ok ? 0 : 1;
}
