#pragma once
// What the picture import benchmarks share: a project package made fresh for each run, the program's picture
// import window started on it as the user starts it, and the wait until the run has closed the window.
// Header-only: it needs the program, which only the benchmark programs link.

#include "app/App.h"
#include "import/WinImage.h"
#include "model/Historique.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include "support/BaseProjet.h"
#include "support/Bench.h"

#include <QCoreApplication>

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

}  // namespace bench
