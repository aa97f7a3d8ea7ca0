// The plan canvas's painter on a slide with 500 annotations shown, side by side with drawing the same 500
// built groups alone at their places into a picture of the same size: the painter's own cost (its frame,
// layer tests, shape choice and the empty layers) over the groups'. Then the same for the full-screen
// presentation's painter of that slide, its canvas at the same size. Interleaved pairs of 20 frames each,
// medians of the time a frame, one row of the closing table for each painter.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "render/WinPE.h"

#include "framework/core/Text.h"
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

double peintre(fw::Canvas& canvas, fw::Picture& pic)
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        fw::Graphics& g = pic.Graphics();
        g.ForeColor = fw::Color::RGB(255, 255, 255);
        g.FillRect(0, 0, pic.Width(), pic.Height());
        canvas.Paint(g);
        pic.image();  // ends the frame's painting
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
    bench::Home home(QStringLiteral("plan_paint"));
    bench::useOffscreenScreens();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App& a = App::create();
    WinGen& w = WinGen::instance();
    bench::planDeBanc(a, w, kAnnotations);

    fw::Picture pic(1024, 768);
    const auto rangee = [&](fw::Canvas& canvas, const QString& wait) {
        const bench::Sides sides = bench::interleave(bench::kPairs, [&] { return peintre(canvas, pic); },
                                                     [&] { return groupesSeuls(pic); });
        const QString reference = QStringLiteral("their groups alone drawn with DrawObject");
        if (sides.ok) bench::report(wait, reference, sides, 1.3, QStringLiteral("ms"));
        else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
        return sides.ok;
    };
    std::printf("plan_paint: a slide with %zu annotations shown, 1024 x 768\n", dict::aAffich.size());
    bool ok = rangee(w.cPlan, QStringLiteral("painting a slide with %1 annotations shown, one frame").arg(kAnnotations));
    // The presentation's canvas at the same size: the same shapes, its own painter.
    w.PE = true;
    WinPE& pe = WinPE::instance();
    pe.cPlan.setBounds(0, 0, 1024, 768);
    ok = rangee(pe.cPlan, QStringLiteral("painting a full-screen slide with %1 annotations shown, one frame")
                              .arg(kAnnotations)) &&
         ok;
    w.PE = false;
    a.chargement = false;
    App::destroy();
    return ok ? 0 : 1;
}
