// A wheel zoom of three steps past the zoom levels drawn ahead, on the user's road: the notches go to the main
// window's top-level window as wheel events at the plan canvas's place (the window hands them to the canvas, whose
// handler is WinGen.cPlan_MouseWheel: the zoom, the slide's record and groups, a paint asked for). A notch moves the
// zoom a fifth of a step, so three steps are fifteen notches, given at once as a quick turn of the wheel gives them
// before the next frame. The project is a base on disk read by the program's loader: one slide of 10 s with `n`
// annotations of mixed kinds shown over its whole span (500 and 5,000). Each sample starts on the slide painted at
// rest at a zoom of its own, the event loop run until the levels next to it are drawn ahead, then turns the wheel
// three steps up or down (in turn). Timed from the first notch: the first frame of the plan at the new zoom on
// screen, and the exact frame (the same as the first one unless that one stood in for it, scaled); the row's
// reference is the exact frame. Medians; the whole process on every core, as the user runs it; the first frame at
// 5,000 within one frame of a 60 Hz screen. Under an X
// server (bench/run's wheel_zoom_x), the notches are the wheel's buttons pressed and released through the server,
// and the turn is timed from the server's first notch.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/media/Movie.h"
#include "framework/shapes/ShapeCache.h"

#include "support/BaseProjet.h"
#include "support/Bench.h"
#include "support/Charge.h"
#include "support/FinAffichage.h"
#include "support/PlanAnnotations.h"
#include "support/PlanSurDisque.h"
#include "support/PointeurX.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kDuree = 10.0;
constexpr int kSamples = 9;
constexpr int kPas = 3;           // zoom steps
constexpr int kCransParPas = 5;   // notches a step
constexpr double kFrame = 1.0 / 60;
// With --loaded, the row at 5,000 measured again beside a load on every core.
bool chargee = false;
// With ORV_BENCH_CHEMIN=1, each turn's way as it came.
const bool montrerChemins = qEnvironmentVariableIntValue("ORV_BENCH_CHEMIN") == 1;

using bench::Clock;
using bench::secondsSince;

// Notes the end of each paint of the plan canvas at a zoom other than `depart`: the first one, and the first exact
// one.
class FinPeinture : public QObject {
public:
    int depart = -1;
    // Through the X server the notches come as the server hands them over: only frames at the zoom of the whole
    // turn count (-1: any other than `depart`).
    int cible = -1;
    bool premiere = false, exacte = false;
    Clock::time_point quandPremiere, quandExacte;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        WinGen& w = WinGen::instance();
        if (e->type() != QEvent::Paint || exacte || w.zoomDiapo.value == depart ||
            (cible >= 0 && w.zoomDiapo.value != cible))
            return false;
        o->event(e);
        const auto t = Clock::now();
        if (!premiere) {
            premiere = true;
            quandPremiere = t;
        }
        if (!w.memoirePlan().zoomProvisoire) {
            exacte = true;
            quandExacte = t;
        }
        return true;
    }
};

// The way of a turn, in ms from the first notch sent: each notch's handling at the canvas with the zoom after it,
// and each paint of the plan (begun, ended, its zoom, whether it stood in for the exact frame).
struct Chemin : public QObject {
    struct Pas {
        bool cran;  // a notch, or a paint
        double debut, fin;
        int zoom;
        bool provisoire;
    };
    QWidget* canvas = nullptr;
    Clock::time_point depart;
    std::vector<Pas> pas;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != canvas || (e->type() != QEvent::Wheel && e->type() != QEvent::Paint)) return false;
        const auto t = Clock::now();
        // Handled here (through the filters installed before this one), timed on both sides.
        o->removeEventFilter(this);
        QCoreApplication::sendEvent(o, e);
        o->installEventFilter(this);
        WinGen& w = WinGen::instance();
        const bool cran = e->type() == QEvent::Wheel;
        pas.push_back({cran, depuis(t), depuis(Clock::now()), w.zoomDiapo.value,
                       !cran && w.memoirePlan().zoomProvisoire});
        return true;
    }
    double depuis(Clock::time_point t) const { return std::chrono::duration<double>(t - depart).count() * 1e3; }
    void montrer(int echantillon, double ecran) const
    {
        std::printf("    turn %d:", echantillon);
        for (const Pas& p : pas) {
            if (p.cran) std::printf(" n%d@%.2f", p.zoom, p.debut);
            else std::printf(" [paint z%d%s %.2f-%.2f]", p.zoom, p.provisoire ? " stand-in" : "", p.debut, p.fin);
        }
        std::printf("; on screen %.2f\n", ecran);
    }
};

// The ways of the turns, medians: the first and the last notch handled, the plan's frames painted before the one at
// the new zoom (at a zoom on the way), and that frame's paint.
struct Chemins {
    std::vector<double> premierCran, dernierCran, avant, debutPeinture, finPeinture;
    void noter(const Chemin& c, int cible)
    {
        double premier = -1, dernier = -1, debut = -1, fin = -1;
        int peintures = 0;
        for (const Chemin::Pas& p : c.pas) {
            if (p.cran) {
                if (premier < 0) premier = p.debut;
                dernier = p.fin;
            } else if (debut < 0 && p.zoom == cible) {
                debut = p.debut;
                fin = p.fin;
            } else if (debut < 0 && premier >= 0) {
                ++peintures;
            }
        }
        if (premier < 0 || debut < 0) return;
        premierCran.push_back(premier);
        dernierCran.push_back(dernier);
        avant.push_back(peintures);
        debutPeinture.push_back(debut);
        finPeinture.push_back(fin);
    }
    void montrer() const
    {
        if (premierCran.empty()) return;
        std::printf("    the way of the turns, medians (ms from the first notch sent): the first notch handled %.2f, the "
                    "last %.2f, %.0f frames on the way, the plan's paint at the new zoom %.2f to %.2f\n",
                    bench::median(premierCran), bench::median(dernierCran), bench::median(avant),
                    bench::median(debutPeinture), bench::median(finPeinture));
    }
};

// The slide at zoom `z`, painted, every kept picture of another zoom dropped; then the event loop until the levels
// next to it are drawn ahead (5 s at most).
void auRepos(WinGen& w, int z, int sens)
{
    // The last turn's zoom written first (its commit a period after the turn, with a frame of its own): at rest,
    // not in the middle of the next turn.
    const auto ecrit = Clock::now();
    bench::attendreQue([&] { return w.palette.tenrZoom.Mode == 0; }, ecrit, 2);
    fw::setShapeKeeping(false);
    fw::setShapeKeeping(true);
    // The last step went the way of the next one: that level is drawn ahead first.
    for (const int niveau : {z - sens, z}) {
        w.zoomDiapo.value = niveau;
        dict::dProprietes.ref(1).setValue(13, niveau);
        dict::modifZoomDiapo(1, niveau);
        w.redessincPlan = true;
        w.cPlan.Refresh();
        bench::attendre(0.02);
    }
    const plan::Memoire& mem = w.memoirePlan();
    const auto debut = Clock::now();
    while (secondsSince(debut) < 5) {
        bool faits = true;
        for (const auto& v : mem.zoomsVoisins) faits = faits && v.calque.ready();
        if (faits) break;
        QCoreApplication::processEvents();
    }
    bench::attendre(0.05);
}

// Fifteen notches up (sens 1) or down at the canvas's centre, to the top-level window; the times to the first
// frame and to the exact frame at the new zoom, and the handlers' time; false when the zoom did not change.
bool tourner(WinGen& w, FinPeinture& fin, int sens, double& premiere, double& exacte, double& gestionnaire,
             Chemin& chemin)
{
    QWidget* canvas = w.cPlan.widget();
    QWidget* top = canvas->window();
    const QPoint global = canvas->mapToGlobal(canvas->rect().center());
    const QPointF local = QPointF(top->mapFromGlobal(global));
    fin.depart = w.zoomDiapo.value;
    fin.premiere = fin.exacte = false;
    const int attendu = fin.depart + kPas * sens;
    const bool serveur = bench::surServeurX();
    fin.cible = serveur ? attendu : -1;
    // The first frame at the new zoom ends when its window is on screen (on an X server, when the screen read back
    // shows it); a first frame that is the exact one is the exact one's too.
    bench::FinAffichage affichage(
        canvas,
        [&] { return w.zoomDiapo.value != fin.depart && (fin.cible < 0 || w.zoomDiapo.value == fin.cible); },
        [&] {
            fin.premiere = true;
            if (w.memoirePlan().zoomProvisoire) return;
            fin.exacte = true;
            fin.quandExacte = Clock::now();
        });
    affichage.armer();
    // Installed last, seen first: the paints it hands on go through the other filters.
    chemin.pas.clear();
    chemin.canvas = canvas;
    canvas->installEventFilter(&chemin);
    const auto debut = Clock::now();
    chemin.depart = debut;
    for (int i = 0; i < kPas * kCransParPas; ++i) {
        if (serveur) {
            const unsigned bouton = sens > 0 ? 4 : 5;
            if (!bench::boutonX(global, bouton, true) || !bench::boutonX(global, bouton, false)) return false;
            continue;
        }
        QWheelEvent e(local, QPointF(global), QPoint(), QPoint(0, sens > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(top->windowHandle(), &e);
    }
    // Through the X server, the handlers are not timed apart.
    gestionnaire = serveur ? 0.0 : secondsSince(debut);
    bench::attendreQue([&] { return fin.exacte && affichage.fini(); }, debut, 10);
    canvas->removeEventFilter(&chemin);
    if (!fin.exacte || !affichage.fini() || w.zoomDiapo.value != attendu) return false;
    premiere = std::chrono::duration<double>(affichage.quand - debut).count();
    exacte = std::chrono::duration<double>(fin.quandExacte - debut).count();
    return true;
}

bool rangee(int n, const QString& musique, const bench::Home& home)
{
    App& a = App::create();
    WinGen& w = WinGen::instance();
    const fs::path paquet =
        fs::path(home.path().toStdString()) / QStringLiteral("Molette%1.orvalune").arg(n).toStdString();
    fs::create_directories(paquet / "TEMP");
    {
        fw::Database db(paquet / "base");
        if (!bench::creerBaseDiapos(db, 1, n, kDuree, kDuree - 0.5)) {
            std::fprintf(stderr, "wheel_zoom: the base could not be made\n");
            return false;
        }
    }
    if (!bench::ouvrirPlanSurDisque(a, paquet, musique, kDuree)) return false;

    FinPeinture fin;
    w.cPlan.widget()->installEventFilter(&fin);
    std::vector<double> gestionnaires;
    Chemins chemins;
    // The first turn of a row (after the opening, or once the load is on), not counted: first-use costs.
    double premierTour = -1;
    const auto mesurer = [&] {
        bench::Sides sides;
        sides.ok = true;
        gestionnaires.clear();
        chemins = {};
        for (int s = -1; s < kSamples && sides.ok; ++s) {
            const int sens = s % 2 ? -1 : 1;
            auRepos(w, 50 - 12 * sens + (s + 1) % 4, sens);
            double premiere = 0, exacte = 0, gestionnaire = 0;
            Chemin chemin;
            sides.ok = tourner(w, fin, sens, premiere, exacte, gestionnaire, chemin);
            if (montrerChemins) chemin.montrer(s, premiere * 1e3);
            if (s < 0) {
                premierTour = sides.ok ? premiere : -1;
                continue;
            }
            chemins.noter(chemin, w.zoomDiapo.value);
            sides.ours.push_back(premiere);
            sides.theirs.push_back(exacte);
            gestionnaires.push_back(gestionnaire);
        }
        return sides;
    };
    const QString dont = bench::surServeurX() ? QStringLiteral("from the X server's first notch to the screen read back")
                                              : QStringLiteral("the notches' handlers %1 ms of it");
    const QString attente = QStringLiteral("a wheel zoom of three steps past the levels drawn ahead, %1 annotations, "
                                           "to the first frame at the new zoom, every core")
                                .arg(n);
    const QString reference = QStringLiteral("the exact frame at that zoom");
    const auto rapporter = [&](bench::Sides& sides, const char* quand, const QString& enPlus, double limite) {
        sides.memory = bench::residentText(bench::residentSize());
        std::printf("wheel_zoom at %d annotations%s (plan %d x %d, %s): three steps of the wheel to the first frame at "
                    "the new zoom %.2f ms (%s), to the exact frame %.2f ms; %s\n",
                    n, quand, w.cPlan.Width(), w.cPlan.Height(), qPrintable(QGuiApplication::platformName()),
                    sides.oursMedian() * 1e3,
                    qPrintable(dont.contains(QLatin1String("%1"))
                                   ? dont.arg(bench::median(gestionnaires) * 1e3, 0, 'f', 2)
                                   : dont),
                    sides.theirsMedian() * 1e3, qPrintable(sides.memory));
        std::printf("    the first turn %s, not counted: %.2f ms\n", *quand ? "once the load is on" : "after the opening",
                    premierTour * 1e3);
        chemins.montrer();
        bench::rapporterPlan(n, attente + enPlus, reference, sides, QStringLiteral("the wheel did not zoom"), limite);
    };
    bench::Sides sides = mesurer();
    rapporter(sides, "", QString(), kFrame);
    // Under load, the 5,000's row beside stress-ng on every core, within two frames.
    if (sides.ok && chargee && n > 500) {
        const bench::Charge occupee;
        bench::Sides busy = mesurer();
        rapporter(busy, ", every core kept busy", QStringLiteral(", beside ") + occupee.quoi(), 2 * kFrame);
        sides.ok = busy.ok;
    }
    w.cPlan.widget()->removeEventFilter(&fin);
    bench::fermerPlanSurDisque(a);
    return sides.ok;
}

}  // namespace

int main(int argc, char** argv)
{
    chargee = bench::takeFlag(argc, argv, "--loaded");
    return bench::principalPlanSurDisque(argc, argv, "wheel_zoom", QStringLiteral("a wheel zoom of three steps"),
                                         rangee);
}
