#pragma once
// A project on disk for the benchmarks that go through the main window's plan on the user's road: the annotation
// rows of PlanAnnotations.h written to a slide's table, the package opened as the program's loader reads it (the
// main window shown, its plan at 1024 x 768 on the first slide), and the event loop run for a while. Header only:
// the benchmarks that use it link the program.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "startwindow/ouverture/Images.h"

#include "framework/db/Database.h"
#include "framework/media/Movie.h"

#include "support/BaseDiapos.h"
#include "support/Bench.h"
#include "support/PlanAnnotations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <filesystem>
#include <memory>

namespace bench {

// The event loop run for `secondes`.
inline void attendre(double secondes)
{
    const auto debut = Clock::now();
    while (secondsSince(debut) < secondes) QCoreApplication::processEvents();
}

// The package at `paquet` (its base made) opened with `musique` as its sound, `duree` s long: its pictures read,
// the model loaded, every layer shown, the main window shown with its plan at 1024 x 768 on the slide at 0 s, painted.
inline bool ouvrirPlanSurDisque(App& a, const std::filesystem::path& paquet, const QString& musique, double duree)
{
    WinGen& w = WinGen::instance();
    a.CheminProjet = fw::FolderItem(paquet);
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    if (!a.dbProjet->Connect()) return false;
    // The package's pictures, as the opening reads them (none in a base without pictures).
    if (!projet::chargerImagesProjet()) return false;
    a.m = fw::Movie::Open(musique);
    if (!a.m) return false;
    a.dureeMax = duree;
    fenetreSurLaBase(a, w);
    attendre(0.5);
    return true;
}

// The row of `n` annotations: at most 16 ms at 500, 40 ms above (or `auDela` above, when given); `echec` says
// why when the runs failed.
inline void rapporterPlan(int n, const QString& attente, const QString& reference, const Sides& sides,
                          const QString& echec, double auDela = 0.040)
{
    // The same row on an X server's windows, its input through the server, says so.
    const QString ou = QGuiApplication::platformName() == QLatin1String("xcb")
                           ? QStringLiteral(", on an X server from its input event to the screen read back")
                           : QString();
    if (sides.ok) reportWithin(attente + ou, reference, sides, n > 500 ? auDela : 0.016);
    else reportFailure(attente + ou, reference, echec);
}

// The project closed and the application object gone, as the row's end leaves them.
inline void fermerPlanSurDisque(App& a)
{
    a.chargement = false;
    a.m = nullptr;
    App::destroy();
}

// The main of such a benchmark `nom`: the process on every core, as the user runs it, a home of its own, the
// offscreen screens, no sound device, a minute of music; then `rangee` at 500 and 5,000 annotations, or at the count
// given as the first argument alone (a profiler's run). `attente` names the row when there is no music.
inline int principalPlanSurDisque(int argc, char** argv, const char* nom, const QString& attente,
                                  const std::function<bool(int, const QString&, const Home&)>& rangee)
{
    Home home(QString::fromLatin1(nom));
    setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString musique = musicMp3(1);
    if (musique.isEmpty()) {
        reportFailure(attente, QString(), QStringLiteral("no sound"));
        return 1;
    }
    if (argc > 1) return rangee(std::max(1, std::atoi(argv[1])), musique, home) ? 0 : 1;
    bool ok = rangee(500, musique, home);
    ok = rangee(5000, musique, home) && ok;
    return ok ? 0 : 1;
}

}  // namespace bench
