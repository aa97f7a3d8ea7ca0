// A step of a style's size slider: the symbols of 500 functions of that style built again (dict::modifFonctions),
// side by side with painting the same 500 symbols once straight with QPainter (frame square and bold label) into
// a 1024 x 768 image. Medians of 15 interleaved runs; one row: name, ours, reference, ratio, goal.

#include "app/App.h"
#include "framework/graphics/Fonts.h"
#include "functions/Symboles.h"
#include "model/dict.h"

#include "BenchTools.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFonctions = 500;
constexpr int kRuns = 15;
constexpr double kGoal = 1.5;

using bench::Clock;
using bench::secondsSince;

void fillModel()
{
    dict::Record& st = dict::fFonctionGlobale.fresh(1);
    const fw::Variant v[] = {1, "&hFF0000", false, "&hDCDCDC", true, 1, 50, 100, 50};
    for (int c = 1; c <= 9; ++c) st.setValue(c, v[c - 1]);
    dict::Record& autre = dict::fFonctionGlobale.fresh(2);
    for (int c = 1; c <= 9; ++c) autre.setValue(c, v[c - 1]);
    dict::dProprietes.fresh(1).setValue(13, 50);
    // Half of the project in the edited style, half in another one that the walk passes over.
    for (int id = 1; id <= 2 * kFonctions; ++id) {
        dict::Record& r = dict::fProprietes.fresh(id);
        r.setValue(1, id);
        r.setValue(3, 1);
        r.setValue(4, QStringLiteral("Section %1").arg(id));
        r.setValue(20, (id * 97) % 900 + 60);
        r.setValue(21, (id * 61) % 680 + 40);
        r.setValue(22, 95);
        r.setValue(23, 21);
        r.setValue(26, 1);
        r.setValue(27, -1);
        r.setValue(30, false);
        r.setValue(31, id % 2 ? 1 : 2);
        dict::fonctionListe.push_back(id);
    }
}

double rebuild(int taille)
{
    dict::fFonctionGlobale.ref(1).setValue(7, taille);
    const auto start = Clock::now();
    dict::modifFonctions(1);
    return secondsSince(start);
}

double paintStraight(QImage& img)
{
    const QFont font = fw::makeFont(QStringLiteral("Arial"), 18, true, false, false, &img);
    const auto start = Clock::now();
    QPainter p(&img);
    p.fillRect(img.rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(font);
    const QFontMetricsF fm(font, &img);
    for (int id = 1; id <= 2 * kFonctions; id += 2) {
        const dict::Record& r = dict::fProprietes[id];
        const double x = r.real(20), y = r.real(21);
        const QString t = r.text(4);
        p.fillRect(QRectF(x - 2 * 21 - 95 / 2.0 - 21, y + 4 - 21, 42, 42), QColor(255, 0, 0));
        p.setPen(QColor(255, 0, 0));
        p.drawText(QPointF(x - fm.horizontalAdvance(t) / 2.0, y + 10.5), t);
    }
    p.end();
    return secondsSince(start);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    App::create();
    fillModel();
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);
    rebuild(50);  // warm-up: the font, the first allocations
    paintStraight(img);

    std::vector<double> ours, theirs;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(rebuild(40 + run % 20));
        theirs.push_back(paintStraight(img));
    }
    const double a = median(ours) * 1000.0, b = median(theirs) * 1000.0;
    const double ratio = a / b;
    const bool ok = ratio <= kGoal;
    std::printf("  style size step, %d symbols rebuilt: ours %.3f ms, straight QPainter paint %.3f ms, ratio %.2f "
                "(goal <= %.1f) %s\n", kFonctions, a, b, ratio, kGoal, ok ? "ok" : "MISSES");
    std::printf("@row\tstyle size step (%d symbols)\t%.3f ms\tQPainter paint of the symbols\t%.3f ms\t%.2f×\t≤ %.1f×\t%s\n",
                kFonctions, a, b, ratio, kGoal, ok ? "ok" : "MISSES");
    App::destroy();
    return 0;
}
