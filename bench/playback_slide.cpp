// Playback across slide changes on the user's road: a base on disk read by the program's loader, eight slides of
// about 2 s each with 5,000 annotations of mixed kinds shown over each one's whole span, the main window shown with it,
// and playback started by a press on the transport's ▶ (WinGen.Canvas14_MouseDown, reached through the main
// window as the window system hands the press over). The play clock runs on the real clock as the user has it
// (on the sound device when there is one, mute on the wall clock otherwise). For each slide change the wait is
// from the slide's start time on the play clock to the end of the plan canvas's first paint of the new slide:
// the play time read then, less the slide's start. The goal is one tick of the counter (50 ms); the reference
// column is that tick, so the pairs' ratios are the smallest and largest lateness in ticks. One core.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/media/Movie.h"

#include "support/BaseDiapos.h"
#include "support/Bench.h"
#include "support/Fenetre.h"
#include "support/PlanAnnotations.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kDiapos = 8;
constexpr int kAnnotations = 5000;
constexpr double kTic = 0.050;
// Each slide's span: 2 s and three sevenths of a tick, so that the seven changes fall at seven different places
// within the counter's tick (a span of whole ticks would have every change land just before a tick).
constexpr double kDuree = 2.0 + kTic * 3 / 7;

using bench::Clock;
using bench::secondsSince;

// At the end of the plan canvas's first paint of each new slide: the play time then, less that slide's start.
class FinPeinture : public QObject {
public:
    int montree = 0;
    std::vector<double> retards;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint) return false;
        WinGen& w = WinGen::instance();
        if (!w.lecture || w.diapo == montree) return false;
        const int diapo = w.diapo;
        o->event(e);
        const double t = WinGen::SoundPlayerPosition(-1);
        const dict::Record* d = dict::dProprietes.find(diapo);
        if (montree != 0 && d) retards.push_back(t - d->real(6));
        montree = diapo;
        return true;
    }
};

void attendre(double secondes)
{
    const auto debut = Clock::now();
    while (secondsSince(debut) < secondes) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    const bool pinned = bench::pinToOneCore();
    bench::Home home(QStringLiteral("playback_slide"));
    bench::setUpProcess();
    qunsetenv("ORV_NO_AUDIO");
    QApplication qapp(argc, argv);
    if (!pinned) std::printf("playback_slide: could not keep to one core\n");
    const QString attente = QStringLiteral("playback across a slide change, %1 annotations a slide, from the slide's "
                                           "start on the play clock to the plan painted, one core")
                                .arg(kAnnotations);
    const QString reference = QStringLiteral("one tick of the counter");
    const QString musique = bench::musicMp3(1);
    if (musique.isEmpty()) {
        bench::reportFailure(attente, reference, QStringLiteral("no sound"));
        return 1;
    }

    App& a = App::create();
    WinGen& w = WinGen::instance();
    const fs::path paquet = fs::path(home.path().toStdString()) / "Lecture.orvalune";
    fs::create_directories(paquet / "TEMP");
    {
        fw::Database db(paquet / "base");
        if (!bench::creerBaseDiapos(db, kDiapos, kAnnotations, kDuree, kDuree)) {
            bench::reportFailure(attente, reference, QStringLiteral("the base could not be made"));
            return 1;
        }
    }
    a.CheminProjet = fw::FolderItem(paquet);
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    if (!a.dbProjet->Connect()) return 1;
    a.m = fw::Movie::Open(musique);
    if (!a.m) {
        bench::reportFailure(attente, reference, QStringLiteral("the sound does not open"));
        return 1;
    }
    a.dureeMax = a.m->Duration();
    bench::fenetreSurLaBase(a, w);
    w.MannoEnCours();
    w.redessincPlan = true;
    w.cPlan.Refresh();
    w.brancherFilm();  // what the window does when it shows with its project: the sound device made ready
    attendre(1.0);

    FinPeinture fin;
    fin.montree = w.diapo;
    w.cPlan.widget()->installEventFilter(&fin);
    bench::cliquerDansFenetre(w.palette.Canvas14.widget(), QPoint(16, 16));  // ▶
    if (!w.lecture) {
        bench::reportFailure(attente, reference, QStringLiteral("the press on ▶ did not start playback"));
        return 1;
    }
    const bool appareil = a.m->UsesAudioDevice();
    const double jusque = (kDiapos - 1) * kDuree + 0.5;
    // The event loop as the program runs it, idle between its events; looked at every 100 ms for the end.
    QEventLoop boucle;
    QTimer garde;
    const auto debut = Clock::now();
    QObject::connect(&garde, &QTimer::timeout, [&] {
        if (WinGen::SoundPlayerPosition(-1) >= jusque || secondsSince(debut) > 3 * jusque) boucle.quit();
    });
    garde.start(100);
    boucle.exec();
    garde.stop();
    bench::cliquerDansFenetre(w.palette.Canvas14.widget(), QPoint(16, 16));  // pause
    w.cPlan.widget()->removeEventFilter(&fin);

    const std::vector<double>& r = fin.retards;
    if (r.empty()) {
        bench::reportFailure(attente, reference, QStringLiteral("no slide change was painted"));
        return 1;
    }
    std::printf("playback_slide: %zu annotations in the project, %s, %zu slide changes: lateness median %.1f ms, "
                "min %.1f, max %.1f\n",
                dict::annoListe.size(), appareil ? "on the sound device" : "mute (no sound device)", r.size(),
                bench::median(r) * 1e3, *std::min_element(r.begin(), r.end()) * 1e3,
                *std::max_element(r.begin(), r.end()) * 1e3);
    const bool toutes = int(r.size()) == kDiapos - 1;
    if (!toutes) std::printf("playback_slide: %zu of %d slide changes painted\n", r.size(), kDiapos - 1);
    // Every change within the tick, the latest included.
    bench::Row row;
    row.wait = attente;
    row.reference = reference;
    row.ours = bench::median(r);
    row.theirs = kTic;
    row.unit = QStringLiteral("ms");
    row.oursRuns = r;
    row.theirsRuns.assign(r.size(), kTic);
    row.check = QStringLiteral("≤ 50 ms, every change");
    row.checkHeld = toutes && *std::max_element(r.begin(), r.end()) <= kTic;
    bench::report(row);
    a.chargement = false;
    a.m = nullptr;
    App::destroy();
    return toutes ? 0 : 1;
}
