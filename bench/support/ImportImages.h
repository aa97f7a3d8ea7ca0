#pragma once
// What the picture import benchmarks share: a project package made fresh for each run, the program's picture
// import window started on it as the user starts it, and the wait until the run has closed the window.
// Header-only: it needs the program, which only the benchmark programs link.

#include "app/App.h"
#include "import/WinImage.h"
#include "model/Historique.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"

#include "support/BaseProjet.h"
#include "support/Bench.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

#include <filesystem>
#include <functional>

namespace bench {

// A project package at `paquet` with a new project's database, connected as the open project, `secondes` of
// sound; any earlier one goes first.
inline bool projetImport(const std::filesystem::path& paquet, double secondes)
{
    namespace fs = std::filesystem;
    App& a = app();
    if (a.dbProjet) a.dbProjet->Close();
    a.dbProjet.reset();
    std::error_code ec;
    fs::remove_all(paquet, ec);
    for (const char* d : {"IMAGES", "TEMP", "SONS"}) fs::create_directories(paquet / d);
    {
        fw::Database db(paquet / "base");
        if (!creerBaseProjet(db) || !projet::addDbAnnotation(db, 1) || !db.Commit()) return false;
    }
    a.CheminProjet = fw::FolderItem(paquet);
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    if (!a.dbProjet->Connect()) return false;
    a.dureeMax = secondes;
    a.historiquePosition = 0;
    a.image.clear();
    a.imageTumb.clear();
    dict::suppressionDict();
    dict::chargementDict();
    return true;
}

// The window made ready by `choisir`, its page's start button pushed, timed until the run closes the window.
inline double importer(const std::function<fw::PushButton&(WinImage&)>& choisir)
{
    WinImage& w = WinImage::instance();
    fw::PushButton& demarrer = choisir(w);
    const auto t0 = Clock::now();
    demarrer.Push();
    while (WinImage::isOpen()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return secondsSince(t0);
}

// The same bounded in time and memory: the run's "Annuler" pushed, as a user stops it, once it has run
// `plafondSecondes` or the process has grown `plafondMo` above its size at the start. What the run reached.
struct ImportBorne {
    double secondes = 0;
    double residentAvant = 0, residentMax = 0;  // MB, sampled as the run goes
    double residentApres = 0;                   // MB, once the run's end gave back what it freed (1 s after)
    bool arrete = false;
    int pages = 0;  // the progress bar's value when the run ended
};
inline ImportBorne importerBorne(const std::function<fw::PushButton&(WinImage&)>& choisir, double plafondSecondes,
                                 double plafondMo)
{
    ImportBorne r;
    WinImage& w = WinImage::instance();
    fw::PushButton& demarrer = choisir(w);
    r.residentAvant = r.residentMax = residentSize().now;
    const auto t0 = Clock::now();
    bool arret = false;
    QTimer releve;
    QObject::connect(&releve, &QTimer::timeout, [&] {
        if (!WinImage::isOpen()) return;
        r.residentMax = std::max(r.residentMax, residentSize().now);
        r.pages = WinImage::instance().ProgressBar1.Value();
        if (!arret && (secondsSince(t0) > plafondSecondes || r.residentMax - r.residentAvant > plafondMo)) {
            arret = r.arrete = true;
            // The message saying how many pictures the stopped run kept, answered as it comes.
            fw::DialogService::setTestMode(true);
            fw::DialogService::answerNext(fw::DialogAnswer::accept());
            WinImage::instance().PushButton13.Push();
        }
    });
    releve.start(10);
    demarrer.Push();
    while (WinImage::isOpen()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    r.secondes = secondsSince(t0);
    releve.stop();
    const auto fin = Clock::now();
    while (secondsSince(fin) < 1.0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    r.residentApres = residentSize().now;
    return r;
}

}  // namespace bench
