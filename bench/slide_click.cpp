// A slide chosen by a click on its bar in the time line, on the user's road: the press goes to the main window
// at the bar's place, which hands it to the time line's canvas (WinGen.cScenario_MouseDown, which makes the slide
// current through the model and asks the plan for a paint), and the wait ends when the window's repaint holding the
// plan's paint of the new slide (the time line's own repaint with it) is on screen. The project is a
// base on disk read by the program's loader: six slides of 10 s each, every one with `n` annotations of mixed
// kinds shown over its whole span (500 and 5,000 a slide). Each sample starts on slide 1 painted at rest, the
// pictures of no other slide kept, then clicks a slide neither shown nor next to the one shown (4 and 5 in turn). Next to it,
// the plan's first frame of that slide alone, the model already on it (what the click must at least cost).
// Interleaved, medians; the whole process on one core, as the goals are stated.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/scenario/EditionScenario.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/media/Movie.h"
#include "framework/shapes/ShapeCache.h"

#include "support/BaseDiapos.h"
#include "support/Bench.h"
#include "support/FinAffichage.h"
#include "support/PlanAnnotations.h"
#include "support/PlanSurDisque.h"

#include <QApplication>
#include <QWindow>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDiapos = 6;
constexpr double kDuree = 10.0;  // each slide's span
constexpr int kSamples = 9;

using bench::Clock;
using bench::secondsSince;

// The press or the release at (x, y) of the time line, handed to its top-level window as the window system
// hands it over: the toolkit routes it to the control under the pointer.
void souris(QWidget* w, QEvent::Type type, int x, int y)
{
    const Qt::MouseButtons tenus = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QWidget* haut = w->window();
    haut->winId();
    const QPointF p(w->mapTo(haut, QPoint(x, y)));
    QMouseEvent e(type, p, p, QPointF(haut->mapToGlobal(p.toPoint())), Qt::LeftButton, tenus, Qt::NoModifier);
    QCoreApplication::sendEvent(haut->windowHandle(), &e);
}

// Slide 1 current and painted, at rest: the pictures kept are those of its frame alone.
void auRepos(WinGen& w)
{
    w.allerADiapo(1);
    bench::attendre(0.05);
    fw::setShapeKeeping(false);
    fw::setShapeKeeping(true);
    w.redessincPlan = true;
    w.cPlan.Refresh();
    bench::attendre(0.3);
}

// The press on slide s's bar, to the new slide on screen; -1 when the slide did not change.
double clic(WinGen& w, bench::FinAffichage& fin, std::vector<double>& gestionnaire, int& attendue, int s)
{
    auRepos(w);
    const scenario::Geometrie geo = scenario::geometrie(w);
    const int x = int(geo.x((s - 1) * kDuree + kDuree / 2));
    const int y = w.cScenario.Height() - 8;
    QWidget* ligne = w.cScenario.widget();
    attendue = s;
    fin.armer();
    const auto debut = Clock::now();
    souris(ligne, QEvent::MouseButtonPress, x, y);
    gestionnaire.push_back(secondsSince(debut));
    while (!fin.fini() && secondsSince(debut) < 5) QCoreApplication::processEvents();
    souris(ligne, QEvent::MouseButtonRelease, x, y);
    return fin.fini() ? std::chrono::duration<double>(fin.quand - debut).count() : -1;
}

// The reference: the model already on slide s, its first frame alone (nothing kept), into a picture of the
// plan's size.
double premiereImage(WinGen& w, fw::Picture& pic, int s)
{
    auRepos(w);
    w.allerADiapo(s);
    const auto debut = Clock::now();
    fw::Graphics& g = pic.Graphics();
    g.ForeColor = fw::Color::RGB(255, 255, 255);
    g.FillRect(0, 0, pic.Width(), pic.Height());
    w.cPlan.Paint(g);
    pic.image();
    return secondsSince(debut);
}

bool rangee(int n, const QString& musique, const bench::Home& home)
{
    App& a = App::create();
    WinGen& w = WinGen::instance();
    const fs::path paquet = fs::path(home.path().toStdString()) / QStringLiteral("Clic%1.orvalune").arg(n).toStdString();
    fs::create_directories(paquet / "TEMP");
    {
        fw::Database db(paquet / "base");
        if (!bench::creerBaseDiapos(db, kDiapos, n, kDuree, kDuree - 0.5)) {
            std::fprintf(stderr, "slide_click: the base could not be made\n");
            return false;
        }
    }
    if (!bench::ouvrirPlanSurDisque(a, paquet, musique, kDiapos * kDuree)) return false;

    // The wait ends when the window showing the plan's paint of the new slide is on screen.
    int attendue = 0;
    std::vector<double> gestionnaire;  // the press's handler alone, each click
    auto fin = std::make_unique<bench::FinAffichage>(w.cPlan.widget(), [&] { return w.diapo == attendue; });
    fw::Picture pic(w.cPlan.Width(), w.cPlan.Height());
    int s = 0;
    const bench::Sides sides = bench::interleave(
        kSamples, [&] { return clic(w, *fin, gestionnaire, attendue, 4 + s % 2); },
        [&] { return premiereImage(w, pic, 4 + s++ % 2); });
    fin.reset();
    std::printf("slide_click at %d a slide (%zu in the project, plan %d x %d): the click to the new slide on screen "
                "%.2f ms (the press's handler %.2f ms of it), its first frame alone %.2f ms\n",
                n, dict::annoListe.size(), w.cPlan.Width(), w.cPlan.Height(), sides.oursMedian() * 1e3,
                bench::median(gestionnaire) * 1e3, sides.theirsMedian() * 1e3);
    const QString attente = QStringLiteral("a slide chosen by a click on the time line (neither shown nor next to "
                                           "it), %1 annotations a slide, six slides, to the new slide on screen, one core")
                                .arg(n);
    const QString reference = QStringLiteral("that slide's first frame alone, the model already on it");
    bench::rapporterPlan(n, attente, reference, sides, QStringLiteral("a click did not change the slide"));
    bench::fermerPlanSurDisque(a);
    return sides.ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::principalPlanSurDisque(argc, argv, "slide_click",
                                         QStringLiteral("a slide chosen by a click on the time line"), rangee);
}
