// An undo snapshot of a 20 MB project database, side by side with a plain file copy of the same file
// (std::filesystem::copy_file); best of several runs each, and their ratio.

#include "app/App.h"
#include "model/Historique.h"
#include "model/ProjectSchema.h"

#include "framework/db/Database.h"

#include "BenchTools.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 7;
constexpr std::int64_t kTaille = 20LL * 1024 * 1024;

using bench::Clock;
using bench::secondsSince;

// A project database grown to about 20 MB with annotation rows.
bool fabriquerBase(const fs::path& base)
{
    fw::Database db(base);
    if (!db.CreateDatabaseFile() || !projet::creerTables(db) || !projet::addDbAnnotation(db, 1)) return false;
    auto st = db.Prepare("insert into d1 (id,nom,texte) values (?,?,?)");
    const QString texte(400, QChar('x'));
    for (int id = 1;; ++id) {
        if (!st->SQLExecute(id, QStringLiteral("annotation %1").arg(id), texte)) return false;
        if (id % 5000 == 0) {
            db.Commit();
            if (std::int64_t(fs::file_size(base)) >= kTaille) break;
        }
    }
    return db.Commit();
}

}  // namespace

int main(int argc, char** argv)
{
    // The application object makes its menus: a headless GUI application.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    const fs::path paquet = fs::path(dir.path().toStdString()) / "Bench.orvalune";
    fs::create_directories(paquet / "TEMP");
    if (!fabriquerBase(paquet / "base")) {
        std::fprintf(stderr, "could not build the database\n");
        return 1;
    }
    App& a = App::create();
    a.CheminProjet = paquet;
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    if (!a.dbProjet->Connect()) return 1;

    double snapshot = 1e9, copie = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        auto t0 = Clock::now();
        if (!historique::addHistorique()) {
            std::fprintf(stderr, "snapshot failed\n");
            return 1;
        }
        snapshot = std::min(snapshot, secondsSince(t0));

        const fs::path cible = paquet / "copie";
        fs::remove(cible);
        t0 = Clock::now();
        fs::copy_file(paquet / "base", cible);
        copie = std::min(copie, secondsSince(t0));
    }
    const double mo = double(fs::file_size(paquet / "base")) / (1024.0 * 1024.0);
    std::printf("base: %.1f MB\n", mo);
    std::printf("undo snapshot (addHistorique): %8.2f ms\n", snapshot * 1000);
    std::printf("plain copy (copy_file):        %8.2f ms\n", copie * 1000);
    std::printf("ratio snapshot / copy: %.2f (target <= 1.5)\n", snapshot / copie);
    historique::supprHistorique();
    a.dbProjet->Close();
    App::destroy();
    return 0;
}
