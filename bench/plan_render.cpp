// The plan renderer (WinGen::dessinCPlan) on a slide with 500 annotations shown, a function, a media item and
// the cursor, as an export draws one movie frame of 1024 x 768, side by side with making a picture of that size
// and drawing the same 500 built groups alone at their places into it: the renderer's own cost (its frame, the
// passes' tests and the three small passes) over the picture and the groups'. Interleaved pairs of 20 frames
// each, medians of the time a frame, one row of the closing table.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/Shapes.h"

#include "support/Bench.h"
#include "support/PlanAnnotations.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kAnnotations = 500;
constexpr int kFrames = 20;

using bench::Clock;
using bench::secondsSince;

double rendu(WinGen& w)
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        const auto pic = w.dessinCPlan(0.05 * f, 1, 0.0, 1.0, 1024, 768, 50);
        pic->image();  // ends the frame's painting
    }
    return secondsSince(start) / kFrames;
}

double groupesSeuls()
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        auto pic = std::make_shared<fw::Picture>(1024, 768, 32);
        fw::Graphics& g = pic->Graphics();
        g.ForeColor = fw::Color::RGB(255, 255, 255);
        g.FillRect(0, 0, pic->Width(), pic->Height());
        bench::dessinerGroupesPlan(g);
        pic->image();
    }
    return secondsSince(start) / kFrames;
}

// One function with a small symbol, one media item and two cursor keyframes carried between 0 and 1 s.
void ajouterPasses(WinGen& w)
{
    dict::fFctVisible.fresh(1).setValue(2, true);
    dict::Record& f = dict::fProprietes.fresh(1);
    f.setValue(1, 1);
    f.setValue(3, 1);
    f.setValue(20, 300);
    f.setValue(21, 200);
    f.setValue(23, 20);
    f.setValue(27, 0);
    auto symbole = std::make_shared<fw::Group2D>();
    auto carre = std::make_shared<fw::RectShape>();
    carre->Width = carre->Height = 20;
    symbole->Append(carre);
    dict::fShape.setValue(1, symbole);
    dict::fAffich.push_back(1);

    dict::Record& m = dict::multiProprietes.fresh(1);
    for (const auto& [col, v] : std::initializer_list<std::pair<int, fw::Variant>>{
             {1, 1}, {2, 500}, {3, 400}, {5, QStringLiteral("&hC800C8")}, {6, 1}, {10, 1}, {11, QStringLiteral("M")},
             {12, 1}, {13, true}, {14, 30}})
        m.setValue(col, v);
    dict::multiListe.push_back(1);

    for (int id = 1; id <= 2; ++id) {
        dict::Record& c = dict::cProprietes.fresh(id);
        for (const auto& [col, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                 {1, id}, {2, id - 1.0}, {3, 100 * id}, {4, 100}, {7, 200}, {8, 50}, {9, QStringLiteral("&h0000FF")},
                 {10, true}, {11, true}, {12, 60}})
            c.setValue(col, v);
        dict::curseurListe.push_back(id);
    }
    dict::curseurActuel = 1;
    dict::curseurSuivant = 2;
    w.inspecteur.CheckBox33.setValue(true);
    w.inspecteur.CheckBox26.setValue(true);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("plan_render"));
    bench::useOffscreenScreens();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App& a = App::create();
    WinGen& w = WinGen::instance();
    w.cPlan.setBounds(0, 0, 1024, 768);
    w.zoomDiapo.value = 50;
    w.diapo = 1;
    a.chargement = true;
    a.eyeAnno = 1;
    a.eyeFct = 1;
    a.eyeScenario = {true, true, true, true, true, true};
    bench::remplirPlan(kAnnotations, 10.0);
    ajouterPasses(w);

    const bench::Sides sides = bench::interleave(bench::kPairs, [&] { return rendu(w); }, [&] { return groupesSeuls(); });
    std::printf("plan_render: a slide with %zu annotations shown, 1024 x 768\n", dict::aAffich.size());

    const QString wait =
        QStringLiteral("rendering a slide with %1 annotations into a movie frame, one frame").arg(kAnnotations);
    const QString reference = QStringLiteral("a new picture and their groups alone drawn with DrawObject");
    if (sides.ok) bench::report(wait, reference, sides, 1.3, QStringLiteral("ms"));
    else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
    a.chargement = false;
    App::destroy();
    return sides.ok ? 0 : 1;
}
