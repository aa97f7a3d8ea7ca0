// Every slide of a 500-slide project in turn, on the user's road: the next-slide command (the menu item
// Navigation's next slide, as its key chooses it) from the first slide to the last, each step timed until the
// window's repaint holding the plan's paint of the new slide is on screen; then the slide looked at, the event
// loop run until the drawing ahead has nothing waiting (1 s at most), as a user reads each slide before the
// next. The project is a base on disk read by the program's loader, as a user's: slides of 0.2 s, each with 40
// annotations of the mixed kinds, one in nine a cut-out of one of five score pages of 1447 x 1118 the package
// holds. Next to each step, the same frame drawn straight, the model already on that slide: its shown groups
// drawn into a picture of the plan's size, as the painting rows' reference (what the step must at least cost). Medians over the walk, and the process's resident size before, at its largest during and
// after it: the walk may grow it by a bounded amount. The whole process on one core, as the click's row.

#include "app/App.h"
#include "app/MenuWinGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Menu.h"

#include "support/BaseDiapos.h"
#include "support/Bench.h"
#include "support/FinAffichage.h"
#include "support/PagesPartition.h"
#include "support/PlanAnnotations.h"
#include "support/PlanSurDisque.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDiapos = 500;
constexpr int kParDiapo = 40;
// Each slide's span: the next-slide command goes to the first slide starting more than 0.1 s after the play
// head.
constexpr double kDuree = 0.2;
constexpr int kMinutes = 10;  // of sound, the slides' 100 s within it
// What the walk may add to the resident size: the groups, kept pictures and frames drawn ahead within their
// bounds, the pages read once for every annotation.
constexpr double kCroissanceMax = 400.0;  // MB
constexpr double kParDiapoMax = 0.016;    // s, the click's goal at 500 annotations

using bench::Clock;
using bench::secondsSince;

// The event loop run until the drawing ahead has no step waiting, `plafond` s at most.
void laisserPrevoir(const WinGen& w, double plafond)
{
    const plan::Memoire& m = w.memoirePlan();
    const auto debut = Clock::now();
    do QCoreApplication::processEvents();
    while ((m.suivantePrevue || m.zoomPrevu) && secondsSince(debut) < plafond);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool pinned = bench::pinToOneCore();
    bench::Home home(QStringLiteral("slide_walk"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    if (!pinned) std::printf("slide_walk: could not keep to one core\n");
    const QString attente =
        QStringLiteral("every slide in turn by the next-slide command, 500 slides of 40 annotations (one in nine a "
                       "cut-out of a score page), a step to its slide on screen, one core");
    const QString reference = QStringLiteral("that slide's frame drawn straight, the model already on it");
    const QString musique = bench::musicMp3(kMinutes);
    if (musique.isEmpty()) {
        bench::reportFailure(attente, reference, QStringLiteral("no sound"));
        return 1;
    }

    App& a = App::create();
    WinGen& w = WinGen::instance();
    const fs::path paquet = fs::path(home.path().toStdString()) / "Parcours.orvalune";
    fs::create_directories(paquet / "TEMP");
    {
        fw::Database db(paquet / "base");
        if (!bench::creerBaseDiapos(db, kDiapos, kParDiapo, kDuree, kDuree - 0.01, bench::Melange::AvecImages,
                                    paquet)) {
            bench::reportFailure(attente, reference, QStringLiteral("the base could not be made"));
            return 1;
        }
    }
    const auto echec = [&](const QString& pourquoi) {
        bench::reportFailure(attente, reference, pourquoi);
        bench::fermerPlanSurDisque(a);
        return 1;
    };
    if (!bench::ouvrirPlanSurDisque(a, paquet, musique, kMinutes * 60.0))
        return echec(QStringLiteral("the project could not be opened"));
    fw::MenuItem* suivante = a.menuBar().Child(QStringLiteral("MdiapoSuivante"));
    if (!suivante) return echec(QStringLiteral("no next-slide command"));
    laisserPrevoir(w, 2.0);

    int attendue = 0;
    auto fin = std::make_unique<bench::FinAffichage>(w.cPlan.widget(), [&] { return w.diapo == attendue; });
    fw::Picture pic(w.cPlan.Width(), w.cPlan.Height());
    const double avant = bench::residentSize().now;
    double plus = avant;
    bench::Sides sides;
    int decoupes = 0;
    for (int k = 2; k <= kDiapos; ++k) {
        attendue = k;
        const double pas = fin->apres([&] { suivante->choose(); });
        if (pas < 0) {
            fin.reset();
            return echec(QStringLiteral("the command did not bring slide %1 (slide %2 shown)").arg(k).arg(w.diapo));
        }
        sides.ours.push_back(pas);
        decoupes += bench::decoupesMontrees(k);

        const auto droit = Clock::now();
        bench::pageEtGroupesPlan(pic, k);
        sides.theirs.push_back(secondsSince(droit));

        laisserPrevoir(w, 1.0);
        plus = std::max(plus, bench::residentSize().now);
    }
    fin.reset();
    sides.ok = true;
    const bench::Resident apres = bench::residentSize();
    const double croissance = std::max(plus, apres.now) - avant;
    sides.memory = QStringLiteral("%1 MB resident before the walk, %2 MB at most during it, %3 MB after (+%4 MB)")
                       .arg(avant, 0, 'f', 0)
                       .arg(plus, 0, 'f', 0)
                       .arg(apres.now, 0, 'f', 0)
                       .arg(croissance, 0, 'f', 0);
    std::vector<double> tri = sides.ours;
    std::sort(tri.begin(), tri.end());
    std::printf("slide_walk (%zu annotations, %d cut-outs of pages shown over the walk, plan %d x %d): a step %.2f ms "
                "(the slowest tenth from %.2f ms, the slowest %.2f ms), the frame drawn straight %.2f ms; %s\n",
                dict::annoListe.size(), decoupes, w.cPlan.Width(), w.cPlan.Height(), sides.oursMedian() * 1e3,
                tri[tri.size() * 9 / 10] * 1e3, tri.back() * 1e3, sides.theirsMedian() * 1e3, qPrintable(sides.memory));

    bench::Row row = bench::rowOf(attente, reference, sides, QStringLiteral("ms"));
    row.check = QStringLiteral("≤ %1 ms, the walk adding ≤ %2 MB").arg(kParDiapoMax * 1e3, 0, 'f', 0).arg(kCroissanceMax, 0, 'f', 0);
    row.checkHeld = row.ours <= kParDiapoMax && croissance <= kCroissanceMax && decoupes > 0;
    bench::report(row);
    bench::fermerPlanSurDisque(a);
    return 0;
}
