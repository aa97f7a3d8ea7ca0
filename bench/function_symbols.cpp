// A step of a style's size slider: the symbols of 500 functions of that style built again (dict::modifFonctions),
// side by side with painting the same 500 symbols once straight with QPainter (frame square and bold label) into
// a 1024 x 768 image. Interleaved pairs, medians, one row of the closing table.

#include "app/App.h"
#include "framework/graphics/Fonts.h"
#include "functions/Symboles.h"
#include "model/dict.h"

#include "support/Bench.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int kFonctions = 500;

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

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("function_symbols"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App::create();
    fillModel();
    QImage img(1024, 768, QImage::Format_ARGB32_Premultiplied);

    const QString wait = QStringLiteral("a style's size step, %1 symbols rebuilt").arg(kFonctions);
    const QString reference = QStringLiteral("the same symbols painted once straight with QPainter");
    // The style's symbols first, and only they: a rebuild that builds nothing would time nothing.
    rebuild(50);
    int ofStyle = 0, others = 0;
    for (int id = 1; id <= 2 * kFonctions; ++id) (id % 2 ? ofStyle : others) += dict::fShape.HasKey(id) ? 1 : 0;
    if (ofStyle != kFonctions || others != 0) {
        bench::reportFailure(wait, reference, QStringLiteral("the rebuild did not make the style's symbols alone"));
        App::destroy();
        return 1;
    }

    // Each rebuild a different step of the slider, as a drag gives: the same size twice could be a no-op.
    int step = 0;
    const bench::Sides sides = bench::interleave(
        bench::kPairs, [&] { return rebuild(40 + step++ % 20); }, [&] { return paintStraight(img); });

    if (sides.ok) bench::report(wait, reference, sides, 1.5, QStringLiteral("ms"));
    else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
    App::destroy();
    return sides.ok ? 0 : 1;
}
