// An undo snapshot of a 20 MB project database as every edit takes it (historique::addHistorique: base copied
// into the package's TEMP folder), side by side with the bare copy of the same file into the same folder in
// the same process (std::filesystem::copy_file), both in process; interleaved, medians. Each snapshot and copy
// is removed again before the next run, untimed.

#include "app/App.h"
#include "model/Historique.h"
#include "model/ProjectSchema.h"

#include "framework/db/Database.h"

#include "support/BaseGrossie.h"
#include "support/BaseProjet.h"
#include "support/Bench.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kTaille = 20LL * 1024 * 1024;

using bench::Clock;
using bench::secondsSince;

// A project database grown to about 20 MB with annotation rows.
bool fabriquerBase(const fs::path& base)
{
    fw::Database db(base);
    return bench::creerBaseVide(db) && projet::addDbAnnotation(db, 1) &&
           bench::grossirBase(db, base, 1, kTaille);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("snapshot"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);  // the application object makes its menus
    const QString wait = QStringLiteral("undo snapshot of a 20 MB base");
    const QString reference = QStringLiteral("std::filesystem::copy_file in process");
    const fs::path paquet = fs::path(home.path().toStdString()) / "Bench.orvalune";
    fs::create_directories(paquet / "TEMP");
    if (!fabriquerBase(paquet / "base")) {
        bench::reportFailure(wait, reference, QStringLiteral("could not build the database"));
        return 1;
    }
    App& a = App::create();
    a.CheminProjet = paquet;
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    if (!a.dbProjet->Connect()) return 1;

    const fs::path copie = paquet / "TEMP" / "copie";
    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            const auto t0 = Clock::now();
            const bool ok = historique::addHistorique();
            const double t = secondsSince(t0);
            fs::remove(paquet / "TEMP" / std::to_string(a.historiquePosition));
            return ok ? t : -1.0;
        },
        [&] {
            const auto t0 = Clock::now();
            std::error_code ec;
            const bool ok = fs::copy_file(paquet / "base", copie, ec) && !ec;
            const double t = secondsSince(t0);
            fs::remove(copie);
            return ok ? t : -1.0;
        });
    const double mo = double(fs::file_size(paquet / "base")) / (1024.0 * 1024.0);
    historique::supprHistorique();
    a.dbProjet->Close();
    App::destroy();
    if (!s.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("a snapshot or a copy failed"));
        return 1;
    }
    std::printf("snapshot: base of %.1f MB, %d pairs\n", mo, bench::kPairs);
    bench::report(wait, reference, s, 1.2, QStringLiteral("ms"));
    return 0;
}
