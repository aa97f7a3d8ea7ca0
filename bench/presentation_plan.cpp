// The presentation's plan painter on a slide with 500 annotations shown, side by side with drawing the same 500
// built groups alone at their places into a picture of the same size: the painter's own cost (its frame, the
// window state it reads, layer tests, shape choice, the empty layers) over the groups'. The presentation's
// canvas at 1024 x 768, where the groups' places are those of scale 1. Interleaved pairs of 20 frames each,
// medians of the time a frame, one row of the closing table.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "render/WinPE.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include "support/Bench.h"
#include "support/PlanAnnotations.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kAnnotations = 500;
constexpr int kFrames = 20;

using bench::Clock;
using bench::secondsSince;

double peintre(WinPE& pe, fw::Picture& pic)
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        fw::Graphics& g = pic.Graphics();
        g.ForeColor = fw::Color::RGB(255, 255, 255);
        g.FillRect(0, 0, pic.Width(), pic.Height());
        pe.cPlan.Paint(g);
        pic.image();
    }
    return secondsSince(start) / kFrames;
}

double groupesSeuls(fw::Picture& pic)
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) bench::pageEtGroupesPlan(pic);
    return secondsSince(start) / kFrames;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("presentation_plan"));
    bench::useOffscreenScreens();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App& a = App::create();
    WinGen& w = WinGen::instance();
    w.PE = true;
    WinPE& pe = WinPE::instance();
    pe.cPlan.setBounds(0, 0, 1024, 768);
    bench::planDeBanc(a, w, kAnnotations);

    fw::Picture pic(1024, 768);
    const bench::Sides sides =
        bench::interleave(bench::kPairs, [&] { return peintre(pe, pic); }, [&] { return groupesSeuls(pic); });
    std::printf("presentation_plan: a slide with %zu annotations shown, 1024 x 768\n", dict::aAffich.size());

    const QString wait =
        QStringLiteral("painting a full-screen slide with %1 annotations shown, one frame").arg(kAnnotations);
    const QString reference = QStringLiteral("their groups alone drawn with DrawObject");
    if (sides.ok) bench::report(wait, reference, sides, 1.3, QStringLiteral("ms"));
    else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
    a.chargement = false;
    w.PE = false;
    App::destroy();
    return sides.ok ? 0 : 1;
}
