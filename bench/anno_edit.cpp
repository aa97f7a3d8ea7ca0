// A keystroke in the annotation name field of the inspector on a 50 MB project database: the whole edit cycle
// (row update, commit, undo snapshot copying base, shape rebuilt, plan repaint asked), side by side with what a
// user would do by hand, `sqlite3 base "update ..."` then `cp base TEMP/copy`, as whole processes; interleaved,
// medians. Each snapshot and copy is removed again before the next run, untimed.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "model/Historique.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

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

constexpr std::int64_t kTaille = 50LL * 1024 * 1024;

using bench::Clock;
using bench::secondsSince;

// A project database with one rectangle (id 1) on slide 1, grown to about 50 MB with further annotation rows.
bool fabriquerBase(const fs::path& base)
{
    fw::Database db(base);
    if (!bench::creerBaseProjet(db) || !projet::addDbAnnotation(db, 1)) return false;
    if (!db.SQLExecute(QStringLiteral(
            "insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,tailleBord,visible,calque,niveau,"
            "zoom,transparence,rotation,arrondi,x2,y2) values (1,'n',100,80,150,100,0,100,'rectangle','&h00FF00',"
            "'&h000000',1,'true',1,3,0,100,0,0,250,180)")))
        return false;
    return bench::grossirBase(db, base, 2, kTaille);
}

// The edited annotation's record, as the opening loads it.
bool chargerAnnotation(fw::Database& db)
{
    auto rs = db.SQLSelect(QStringLiteral("select * from d1 where id=1"));
    if (!rs || rs->EOF_()) return false;
    dict::Record& r = dict::aProprietes.fresh(1);
    r.setValue(0, fw::Variant(1));
    for (int c = 1; c <= 46; ++c) r.setValue(c, rs->IdxField(c).Value());
    dict::createAnno(1, 1, 50, false, false, -1, -1, -1);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("anno_edit"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString wait = QStringLiteral("a keystroke in the annotation name field, 50 MB base");
    const QString reference = QStringLiteral("sqlite3 update + cp");
    const fs::path paquet = fs::path(home.path().toStdString()) / "Bench.orvalune";
    fs::create_directories(paquet / "TEMP");
    if (!fabriquerBase(paquet / "base")) {
        bench::reportFailure(wait, reference, QStringLiteral("could not build the database"));
        return 1;
    }
    App& a = App::create();
    a.CheminProjet = fw::FolderItem(paquet);
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    if (!a.dbProjet->Connect() || !chargerAnnotation(*a.dbProjet)) return 1;
    WinGen& w = WinGen::instance();
    w.cPlan.setBounds(0, 0, 1024, 768);
    w.zoomDiapo.value = 50;
    w.diapo = 1;
    w.annoSelect = 1;
    // The inspector shows the annotation chosen, as a click on it makes it show: its fields edit that one.
    w.AffproprAnnotations(1);

    const fs::path copie = paquet / "TEMP" / "copie";
    const QString base = QString::fromStdString((paquet / "base").string());
    int frappe = 0;
    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            const int avant = a.historiquePosition;
            const QString nom = QStringLiteral("Motif %1").arg(++frappe);
            const auto t0 = Clock::now();
            w.inspecteur.EditField1.setText(nom);
            QCoreApplication::processEvents();
            const double t = secondsSince(t0);
            const bool ok = a.historiquePosition == avant + 1 && dict::aProprietes[1].text(2) == nom;
            fs::remove(paquet / "TEMP" / std::to_string(a.historiquePosition));
            return ok ? t : -1.0;
        },
        [&] {
            const double u = bench::timeProcess(
                QStringLiteral("sqlite3"), {base, QStringLiteral("update d1 set nom='Motif' where id=1")});
            const double c = bench::timeProcess(QStringLiteral("cp"), {base, QString::fromStdString(copie.string())});
            fs::remove(copie);
            return u < 0 || c < 0 ? -1.0 : u + c;
        });
    const double mo = double(fs::file_size(paquet / "base")) / (1024.0 * 1024.0);
    historique::supprHistorique();
    App::destroy();
    if (!s.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("an edit or a reference run failed"));
        return 1;
    }
    std::printf("anno_edit: base of %.1f MB, %d pairs\n", mo, bench::kPairs);
    bench::report(wait, reference, s, 1.3, QStringLiteral("ms"));
    return 0;
}
