// The two playback timers' work during playback on a slide with 500 annotations shown: each tick of the
// counter timer (every 50 ms: loop and excerpt tests, counter text, current slide with its shown lists) and
// each tick of the cursor timer (every 40 ms: cursor pair, current marker, page turning, play line) with the
// plan repaint it asks for while the cursor moves between two keyframes. The play clock runs in virtual time,
// so every tick lands on its exact instant. The medians of a tick are set against the timers' own periods:
// the work must take at most half of each, leaving the other half to the event loop.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/media/PlayClock.h"

#include "support/Bench.h"
#include "support/PlanAnnotations.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int kAnnotations = 500;
constexpr int kTicks = 250;

using bench::Clock;
using bench::secondsSince;

// The slide with its 500 annotations shown from 0 to 50 s, two cursor keyframes and a marker every 5 s.
void remplirModele()
{
    bench::remplirPlan(kAnnotations, 50.0);
    for (const auto& [id, date, x] : {std::tuple{1, 0.0, 100}, {2, 55.0, 700}}) {
        dict::Record& k = dict::cProprietes.fresh(id);
        for (const auto& [col, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                 {1, id}, {2, date}, {3, x}, {4, 200}, {5, x + 200}, {6, 400}, {7, 200}, {8, 200},
                 {9, QStringLiteral("&hFF0000")}, {10, true}, {11, true}, {12, 50}, {13, false}})
            k.setValue(col, v);
        dict::curseurListe.push_back(id);
    }
    for (int id = 1; id <= 11; ++id) {
        dict::Record& m = dict::mProprietes.fresh(id);
        m.setValue(1, id);
        m.setValue(3, 5.0 * id);
        m.setValue(6, 1);
        m.setValue(16, false);
        dict::marqueurListe.push_back(id);
    }
}

struct Ticks {
    std::vector<double> compteur, curseur;
};

// Plays on from where it stands, timing each timer's tick (with the plan painted when a tick asked for it).
Ticks jouer(WinGen& w, fw::Picture& plan)
{
    Ticks t;
    long long ms = 0;
    while (int(t.curseur.size()) < kTicks) {
        fw::PlayClock::advanceVirtualTime(0.01);
        ms += 10;
        if (ms % 50 == 0) {
            const auto start = Clock::now();
            w.palette.tCompteur.Action();
            t.compteur.push_back(secondsSince(start));
        }
        if (ms % 40 == 0) {
            const auto start = Clock::now();
            w.redessincPlan = false;
            w.palette.tcurseur.Action();
            if (w.redessincPlan) {
                fw::Graphics& g = plan.Graphics();
                g.ForeColor = fw::Color::RGB(255, 255, 255);
                g.FillRect(0, 0, plan.Width(), plan.Height());
                w.cPlan.Paint(g);
                plan.image();  // ends the frame's painting
            }
            t.curseur.push_back(secondsSince(start));
        }
    }
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("playback_timers"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString musique = bench::musicMp3(1);
    const QString waitCompteur = QStringLiteral("counter timer tick, %1 annotations shown (period 50 ms)").arg(kAnnotations);
    const QString waitCurseur =
        QStringLiteral("cursor timer tick with the plan repaint, %1 annotations shown (period 40 ms)").arg(kAnnotations);
    const QString reference = QStringLiteral("the timer's period");
    if (musique.isEmpty()) {
        bench::reportFailure(waitCompteur, reference, QStringLiteral("no input"));
        bench::reportFailure(waitCurseur, reference, QStringLiteral("no input"));
        return 1;
    }
    fw::PlayClock::setVirtualTime(true);
    App& a = App::create();
    a.m = fw::Movie::Open(musique);
    if (!a.m) {
        bench::reportFailure(waitCurseur, reference, QStringLiteral("the input does not open"));
        return 1;
    }
    a.dureeMax = a.m->Duration();
    WinGen& w = WinGen::instance();
    w.cPlan.setBounds(0, 0, 1024, 768);
    w.zoomDiapo.value = 50;
    w.zoomScenario.value = 20;
    w.aDiapoDate = {0.0, 0.0};
    w.aDiapoId = {1, 0};
    w.diapo = 1;
    w.inspecteur.CheckBox33.setValue(true);  // interpolation: the plan repaints on every cursor tick
    a.chargement = true;
    a.eyeAnno = 1;
    a.eyeScenario = {true, true, true, true, true, true};
    remplirModele();

    fw::Picture plan(1024, 768);
    a.m->Time(1.0);
    objetsTemps::controleLecture(QStringLiteral("play"));
    jouer(w, plan);  // first use: pictures, fonts, shapes
    std::vector<double> compteur, curseur;
    for (int run = 0; run < bench::kPairs; ++run) {
        a.m->Time(1.0);
        const Ticks t = jouer(w, plan);
        compteur.push_back(bench::median(t.compteur));
        curseur.push_back(bench::median(t.curseur));
    }
    objetsTemps::controleLecture(QStringLiteral("pause"));
    std::printf("playback_timers: %zu annotations shown, %d ticks of each timer a run, %d runs\n", dict::aAffich.size(),
                kTicks, bench::kPairs);

    bool ok = true;
    for (const auto& [wait, mesures, periode] :
         {std::tuple{waitCompteur, compteur, 0.050}, std::tuple{waitCurseur, curseur, 0.040}}) {
        bench::Row row;
        row.wait = wait;
        row.reference = reference;
        row.ours = bench::median(mesures);
        row.theirs = periode;
        row.goalRatio = 0.5;
        row.unit = QStringLiteral("ms");
        ok = bench::report(row) && ok;
    }
    a.chargement = false;
    App::destroy();
    fw::PlayClock::setVirtualTime(false);
    return 0;
}
