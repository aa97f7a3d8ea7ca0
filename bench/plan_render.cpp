// The plan picture renderer (one movie frame of an export) on a slide with 500 annotations shown, side by side
// with making a new picture of the same size, filling it with the slide's colour and drawing the same 500 built
// groups alone at their places: the renderer's own cost (its frame, the window state it reads, layer tests,
// shape choice and the empty passes) over the groups'. Interleaved pairs of 20 frames each, medians of the
// time a frame, one row of the closing table.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include "support/Bench.h"
#include "support/PlanAnnotations.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

constexpr int kAnnotations = 500;
constexpr int kFrames = 20;

using bench::Clock;
using bench::secondsSince;

double rendu(WinGen& w)
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        const auto pic = w.dessinCPlan(10.0, 1, 0.0, 1.0, 1024, 768, 50);
        pic->image();
    }
    return secondsSince(start) / kFrames;
}

double groupesSeuls()
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        auto image = std::make_shared<fw::Picture>(1024, 768, 32);
        bench::pageEtGroupesPlan(*image);
    }
    return secondsSince(start) / kFrames;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("plan_render"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App& a = App::create();
    WinGen& w = WinGen::instance();
    bench::planDeBanc(a, w, kAnnotations);

    const bench::Sides sides =
        bench::interleave(bench::kPairs, [&] { return rendu(w); }, [&] { return groupesSeuls(); });
    std::printf("plan_render: a slide with %zu annotations shown, 1024 x 768\n", dict::aAffich.size());

    const QString wait =
        QStringLiteral("rendering a slide with %1 annotations shown into a new picture, one frame").arg(kAnnotations);
    const QString reference = QStringLiteral("a new picture filled, their groups alone drawn with DrawObject");
    if (sides.ok) bench::report(wait, reference, sides, 1.3, QStringLiteral("ms"));
    else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
    a.chargement = false;
    App::destroy();
    return sides.ok ? 0 : 1;
}
