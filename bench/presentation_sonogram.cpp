// The presentation's sonogram painter on a 1920 x 1080 page with 300 annotations and 50 musical functions shown
// and the play head, side by side with drawing the same built groups and symbols alone at their places and the
// play head's bar into a picture of the same size: the painter's own cost (its frame, the state it reads, the
// layer tests, shape choice, the functions' boxes) over the drawing's. (bench_anno_paint times the groups'
// drawing itself against QPainter drawing the same primitives.) Interleaved pairs of 20 frames each, medians
// of the time a frame, one row of the closing table.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "render/WinPE.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/shapes/Shapes.h"

#include "support/Bench.h"
#include "support/PlanAnnotations.h"

#include <QApplication>

#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

constexpr int kAnnotations = 300;
constexpr int kFonctions = 50;
// The canvas bounds, the target picture, the scale, the built annotations and the play head's
// place all follow from this one size, so changing it here keeps both sides drawing the same page.
constexpr int kLargeur = 1920, kHauteur = 1080;
constexpr int kFrames = 20;

using bench::Clock;
using bench::secondsSince;

// The model's places are in units of a 1024 x 768 page; the smaller ratio lets the whole of it
// fit. Here 1920 / 1024 = 1.875 and 1080 / 768 = 1.40625, so the height decides and the scale is
// 1.40625.
double echelle() { return std::min(kLargeur / 1024.0, kHauteur / 768.0); }

// A function's symbol: a label in a rounded box, centred on its origin.
fw::Group2DPtr symbole(int id)
{
    auto g = std::make_shared<fw::Group2D>();
    auto boite = std::make_shared<fw::RoundRectShape>();
    // The same 40 x 20 that remplirPage puts in fields 35 and 36, scaled to 56.25 x 28.125 on this
    // page.
    boite->Width = 40 * echelle();
    boite->Height = 20 * echelle();
    boite->FillColor = fw::Color::RGB(230, 200, 60);
    boite->CornerWidth = boite->CornerHeight = 6;
    // The box goes in before the text because a group draws its objects in the order they were
    // appended; the other way round the box would cover the label.
    g->Append(boite);
    auto texte = std::make_shared<fw::StringShape>();
    texte->Text = QStringLiteral("V%1").arg(id % 9);
    texte->TextSize = 12 * echelle();
    texte->FillColor = fw::Color::RGB(20, 20, 20);
    g->Append(texte);
    return g;
}

// Sets up the state that both timed sides read, so it runs once, before either of them. The
// reference walks the same lists and shape dictionaries as are filled here.
void remplirPage(App& a, WinGen& w)
{
    a.chargement = true;
    a.eyeAnno = 1;
    a.eyeScenario = {true, true, true, true, true, true};
    a.sonnaAffichage = true;
    a.SonnaTaillePage = 10;
    a.dureeMax = 60.0;
    w.SonagrammeEnCours = 1;
    w.datesSonaEnCours = {0.0, 10.0, 0.0};
    w.inspecteur.CheckBox62.setValue(true);
    dict::Record& c = dict::calquePropr.fresh(1);
    c.setValue(1, 1);
    c.setValue(3, true);
    dict::aShape.ref(0);
    dict::aShapeMasque.ref(0);
    for (int id = 1; id <= kAnnotations; ++id) {
        dict::Record& r = dict::aProprietes.fresh(id);
        const int x = bench::gauchePlan(id), y = bench::hautPlan(id);
        // Fields 4 to 7 hold x, y, width and height, from which dessinSeul works out each centre,
        // and field 10 the kind that it tests.
        for (const auto& [k, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                 {0, 0}, {1, id}, {2, QStringLiteral("S%1").arg(id)}, {3, 0}, {4, x}, {5, y}, {6, 80}, {7, 40},
                 {8, 0.0}, {9, 10.0}, {10, QString::fromLatin1(bench::genrePlan(id))}, {11, QStringLiteral("&h3366AA")},
                 {12, QStringLiteral("&h202060")}, {13, 2}, {14, 6}, {15, 0}, {16, 80}, {17, QStringLiteral("Arial")},
                 {18, 3}, {22, false}, {23, true}, {24, 1}, {25, 1 + id % 5}, {26, -1}, {31, x + 100}, {32, y + 60},
                 {40, 0}})
            r.setValue(k, v);
        r.setValue(33, bench::pointsPlan(id));
        dict::annoListe.push_back(id);
        // Comes after the last setValue, points included: the call receives only the id, so the
        // record has to be complete by then.
        dict::createAnno(0, id, 50, false, false, kLargeur, kHauteur, -1);
    }
    // The time 1.0 falls inside the span 0 to 10 given to every annotation in fields 8 and 9.
    dict::listeAnno(1.0, 0, -1.0);
    dict::fFctVisible.fresh(1).setValue(2, true);
    for (int id = 1; id <= kFonctions; ++id) {
        dict::Record& f = dict::fProprietes.fresh(id);
        // The remainders spread the symbols over the page in a fixed pattern, the same at every
        // run: function 8 gets x = 1048 % 950 = 98 and y = 376.
        for (const auto& [k, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                 {1, id}, {3, 1}, {18, 0.0}, {19, 10.0}, {22, 40}, {23, 20}, {27, -1},
                 {33, (id * 131) % 950}, {34, (id * 47) % 700}, {35, 40}, {36, 20}})
            f.setValue(k, v);
        dict::fShape.setValue(id, symbole(id));
        dict::fAffich.push_back(id);
    }
}

double peintre(WinPE& pe, fw::Picture& pic)
{
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        fw::Graphics& g = pic.Graphics();
        g.ForeColor = fw::Color::RGB(255, 255, 255);
        g.FillRect(0, 0, pic.Width(), pic.Height());
        pe.cSonagramme.Paint(g);
        // Kept inside the timed loop on both sides, so that ending the frame's painting is counted
        // in each.
        pic.image();
    }
    return secondsSince(start) / kFrames;
}

// The same groups at the same places, the symbols at their boxes, the play head's bar.
double dessinSeul(fw::Picture& pic)
{
    const double z = echelle();
    const dict::ShapeDict& formes = *dict::aShape.at(0);
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
        fw::Graphics& g = pic.Graphics();
        // Set again for each frame, since the play head's bar leaves the colour red at the end of
        // the one before.
        g.ForeColor = fw::Color::RGB(255, 255, 255);
        g.FillRect(0, 0, pic.Width(), pic.Height());
        for (const int id : dict::aAffichSona) {
            const dict::Record& r = dict::aProprietes[id];
            const fw::Group2D& groupe = *formes.Value(id);
            const QString genre = r.text(10);
            // These two kinds are drawn at the origin because their points already carry their
            // place on the page. The others are placed by their centre: with x = 100 and width 80,
            // (100 + 40) * 1.40625 = 196.875 before toInt.
            if (genre == QLatin1String("polygone") || genre == QLatin1String("bezier")) g.DrawObject(groupe, 0, 0);
            else g.DrawObject(groupe, fw::toInt((r.integer(4) + r.integer(6) / 2.0) * z),
                              fw::toInt((r.integer(5) + r.integer(7) / 2.0) * z));
        }
        for (const int id : dict::fAffich) {
            const dict::Record& r = dict::fProprietes[id];
            // Function 1, with x = 131, y = 47 and height 20, lands at 184 across and 66 + 2 * 28
            // = 122 down; the height is made whole before it is doubled.
            g.DrawObject(*dict::fShape.Value(id), fw::toInt(r.real(33) * z),
                         fw::toInt(r.real(34) * z) + 2 * fw::toInt(r.real(36) * z));
        }
        g.ForeColor = fw::Color::RGB(255, 0, 0);
        // A tenth of the width, 192 here, is where second 1 falls on a page of 10 s.
        g.DrawRect(kLargeur / 10, 0, 2, kHauteur);
        pic.image();
    }
    return secondsSince(start) / kFrames;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("presentation_sonogram"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    App& a = App::create();
    WinGen& w = WinGen::instance();
    w.PE = true;
    WinPE& pe = WinPE::instance();
    pe.cSonagramme.setBounds(0, 0, kLargeur, kHauteur);
    remplirPage(a, w);

    fw::Picture pic(kLargeur, kHauteur);
    // Both sides paint into the same picture, which is why each begins its frame by filling the
    // whole page.
    const bench::Sides sides =
        bench::interleave(bench::kPairs, [&] { return peintre(pe, pic); }, [&] { return dessinSeul(pic); });
    // The counts come from the lists themselves and so show what was really listed, whereas the
    // row's text below uses the constants.
    std::printf("presentation_sonogram: %zu annotations and %zu functions shown, %d x %d\n", dict::aAffichSona.size(),
                dict::fAffich.size(), kLargeur, kHauteur);

    const QString wait = QStringLiteral("painting a full-screen sonogram page of %1 x %2 with %3 annotations and %4 "
                                        "functions, one frame")
                             .arg(kLargeur)
                             .arg(kHauteur)
                             .arg(kAnnotations)
                             .arg(kFonctions);
    const QString reference = QStringLiteral("the same groups, symbols and play head alone drawn with DrawObject");
    if (sides.ok) bench::report(wait, reference, sides, 1.3, QStringLiteral("ms"));
    else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
    a.chargement = false;
    w.PE = false;
    App::destroy();
    // The exit code tells only whether the runs completed; the ratio reported against 1.3 does not
    // change it.
    return sides.ok ? 0 : 1;
}
