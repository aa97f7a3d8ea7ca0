// The release of an annotation's drag on the plan, on the user's road: a press on an annotation of the slide, eight
// moves of the held button and the release handed to the main window's top-level window as the window system
// hands them over, on a base on disk read by the program's loader (one slide of 10 s with 500 and 5,000
// annotations of mixed kinds). Measured: the processor the whole process spends from the release until the
// release's write is done and a further 0.3 s of the event loop has gone by (the paints, the drawings ahead and
// whatever the write left to do later), less what the same span costs at rest just before (the reference side);
// medians of kSamples drags, each at rest and on another annotation. The row holds the plan's drawings ahead (the
// levels next to the slide's zoom drawn again once an annotation moved, idle work any input puts off); the line
// beside it gives the figure with them. The goal: a release costs what its write does, within 10 ms of processor
// at 5,000 annotations as at 500.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include "support/BaseDiapos.h"
#include "support/Bench.h"
#include "support/PlanAnnotations.h"
#include "support/PlanSurDisque.h"
#include "support/PointeurX.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QRect>

#include <ctime>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr double kDuree = 10.0;
constexpr int kSamples = 9;
constexpr int kMoves = 8;
constexpr double kApres = 0.3;

using bench::Clock;
using bench::secondsSince;

// The processor time of the whole process, every thread, in seconds.
double processeur()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The event loop run for `secondes` as the program's own runs, asleep when nothing comes (bench::attendre spins).
void dormir(double secondes)
{
    QEventLoop boucle;
    QTimer::singleShot(int(secondes * 1000), &boucle, &QEventLoop::quit);
    boucle.exec();
}

// The event loop run for `secondes`, and the processor it took.
double processeurPendant(double secondes)
{
    const double avant = processeur();
    dormir(secondes);
    return processeur() - avant;
}

// A drag of the rectangle `id` (its slide units from PlanAnnotations.h) by 2 pixels a move: the processor from
// its release to the end of the span, and that span's length in `duree`; -1 when it was not selected or did not
// move.
double glisser(WinGen& w, int id, double& duree)
{
    QWidget* toile = w.cPlan.widget();
    const double z = w.facteurZoom();
    const int x = int((bench::gauchePlan(id) + 40) * z), y = int((bench::hautPlan(id) + 20) * z);
    bench::sourisFenetre(toile, QEvent::MouseMove, x, y);
    bench::sourisFenetre(toile, QEvent::MouseButtonPress, x, y);
    bench::attendre(1.0 / 60);
    const int choisie = w.annoSelect;
    const dict::Record* r = dict::aProprietes.find(choisie);
    if (choisie <= 0 || !r) {
        std::fprintf(stderr, "drag_release: the press at %d,%d chose nothing\n", x, y);
        return -1;
    }
    // Moved, or resized by a corner the press fell on.
    const auto boite = [r] { return QRect(r->integer(4), r->integer(5), r->integer(6), r->integer(7)); };
    const QRect place = boite();
    for (int i = 1; i <= kMoves; ++i) {
        bench::sourisFenetre(toile, QEvent::MouseMove, x + 2 * i, y + i);
        // A move a frame, as a hand moves.
        bench::attendre(1.0 / 60);
    }
    if (boite() == place) {
        std::fprintf(stderr, "drag_release: annotation %d did not move\n", choisie);
        return -1;
    }
    const auto debut = Clock::now();
    const double avant = processeur();
    bench::sourisFenetre(toile, QEvent::MouseButtonRelease, x + 2 * kMoves, y + kMoves);
    while (w.palette.tenrAnno.mode() != 0 && secondsSince(debut) < 10) dormir(0.001);
    dormir(kApres);
    duree = secondsSince(debut);
    return processeur() - avant;
}

bool rangee(int n, const QString& musique, const bench::Home& home)
{
    App& a = App::create();
    WinGen& w = WinGen::instance();
    const fs::path paquet =
        fs::path(home.path().toStdString()) / QStringLiteral("Relache%1.orvalune").arg(n).toStdString();
    fs::create_directories(paquet / "TEMP");
    {
        fw::Database db(paquet / "base");
        if (!bench::creerBaseDiapos(db, 1, n, kDuree, kDuree - 0.5)) {
            std::fprintf(stderr, "drag_release: the base could not be made\n");
            return false;
        }
    }
    if (!bench::ouvrirPlanSurDisque(a, paquet, musique, kDuree)) return false;
    // The rectangles of the mix (every eighth id), one a drag, from the last ones. A press on a handle that cannot
    // take that way (a corner pushed past the other) moves nothing: the next one.
    int rang = 0;
    const auto mesurer = [&](std::vector<double>& enTout) {
        bench::Sides sides;
        sides.ok = true;
        for (int s = 0; s < kSamples && sides.ok; ++s) {
            double duree = 0, apres = -1;
            for (int essai = 0; essai < 5 && apres < 0; ++essai) {
                dormir(0.3);
                apres = glisser(w, (n / 8 - rang++ % (n / 8 - 1)) * 8, duree);
            }
            if (apres < 0) {
                sides.ok = false;
                break;
            }
            dormir(0.2);
            const double repos = processeurPendant(duree);
            sides.ours.push_back(std::max(0.0, apres - repos));
            sides.theirs.push_back(repos);
            enTout.push_back(apres);
        }
        return sides;
    };
    // The row: the release's own work, the plan's drawings ahead held (the next slides and the zoom levels next to
    // the slide's, drawn again once an annotation moved: idle work between the frames, which any input puts off);
    // beside it, with them, as the user runs it.
    plan::setDessinAvance(false);
    plan::setZoomsAvance(false);
    std::vector<double> ecritures;
    const bench::Sides sides = mesurer(ecritures);
    plan::setDessinAvance(true);
    plan::setZoomsAvance(true);
    std::vector<double> avecAvance;
    const bench::Sides avance = mesurer(avecAvance);
    std::printf("drag_release at %d annotations (plan %d x %d, %s): the processor after a drag's release %.2f ms "
                "beyond the same span at rest (%.2f ms in all, the span %.0f ms from the release and the write), the "
                "rest %.2f ms; with the plan's drawings ahead %.2f ms beyond the rest\n",
                n, w.cPlan.Width(), w.cPlan.Height(), qPrintable(QGuiApplication::platformName()),
                sides.ok ? sides.oursMedian() * 1e3 : -1.0, sides.ok ? bench::median(ecritures) * 1e3 : -1.0,
                kApres * 1e3, sides.ok ? sides.theirsMedian() * 1e3 : -1.0, avance.ok ? avance.oursMedian() * 1e3 : -1.0);
    const QString attente = QStringLiteral("the processor after an annotation's drag is let go, %1 annotations, beyond "
                                           "the same span at rest, the drawings ahead held")
                                .arg(n);
    const QString reference = QStringLiteral("the same span at rest");
    if (sides.ok) bench::reportWithin(attente, reference, sides, 0.010);
    else bench::reportFailure(attente, reference, QStringLiteral("the drag did not move the annotation"));
    bench::fermerPlanSurDisque(a);
    return sides.ok && avance.ok;
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::principalPlanSurDisque(argc, argv, "drag_release",
                                         QStringLiteral("the processor after an annotation's drag is let go"), rangee);
}
