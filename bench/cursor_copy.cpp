// The slide menu's "cursors of the slide" command copying the 10 cursors of the current slide to 100 later
// slides (1,000 new rows, the model and one undo snapshot), side by side with `sqlite3 base ".read copy.sql"`
// inserting the same 1,000 rows in one transaction, as a whole process; interleaved, medians. The copies (and
// the snapshot) are removed again before the next run, untimed.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/Historique.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include "support/BaseProjet.h"
#include "support/Bench.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Together with kDiapos this sets both workloads: 10 cursors times 100 slides gives 1,000 new
// rows. The row check and the clean-up in main rest on the same two constants.
constexpr int kCurseurs = 10;
constexpr int kDiapos = 100;

using bench::Clock;
using bench::secondsSince;

// Slide 1 from 0 to 10 s with 10 cursors, then 100 slides of 10 s each.
bool fabriquerBase(const fs::path& base)
{
    fw::Database db(base);
    if (!bench::creerBaseProjet(db)) return false;
    // Clears the slides already in the table, so that ids 1 to 101 can be given out below.
    db.SQLExecute(QStringLiteral("delete from diapositives"));
    // One slide more than kDiapos, since slide 1 is the source and slides 2 to 101 receive the
    // copies. Slide d starts at (d - 1) * 10 s, so the last one starts at 1,000 s.
    for (int d = 1; d <= kDiapos + 1; ++d) {
        if (!db.SQLExecute(QStringLiteral("insert into diapositives (id,nom,couleurFond,debut,imageX,imageY,zoom,image,"
                                          "imageVisible,contraste) values (%1,'d','&hFFFFFF',%2,0,0,50,0,'false',0)")
                               .arg(d).arg((d - 1) * 10.0)) ||
            !projet::addDbAnnotation(db, d))
            return false;
    }
    // Cursor c sits at c - 0.5 s, so the ten dates run from 0.5 to 9.5 s, all inside slide 1.
    for (int c = 1; c <= kCurseurs; ++c)
        if (!db.SQLExecute(QStringLiteral("insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,"
                                          "interpole,transparence,alignement) values (%1,%2,%3,40,%4,70,30,30,"
                                          "'&h0000FF','true','true',20,'false')")
                               .arg(c).arg(c - 0.5).arg(c * 50).arg(c * 50 + 30)))
            return false;
    // Rows 1 and 24 of info get 101 and 10, equal to the highest slide and cursor ids just
    // inserted. The commit is reached only when both updates succeed.
    return db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=1").arg(kDiapos + 1)) &&
           db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=24").arg(kCurseurs)) && db.Commit();
}

// The same 1,000 rows as one transaction of the sqlite3 program.
bool ecrireScript(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // Without the explicit transaction sqlite3 would commit each insert on its own, and the
    // reference would mostly measure those commits.
    QByteArray s("begin;\n");
    int id = kCurseurs;
    // Ids go on from the ten source rows, 11 to 1,010, and each date is shifted by its slide's
    // start: cursor 1 on slide 2 falls at 10 + 1 - 0.5 = 10.5 s.
    for (int d = 2; d <= kDiapos + 1; ++d)
        for (int c = 1; c <= kCurseurs; ++c)
            s += QString(QStringLiteral("insert into curseur (id,date,x,y,x2,y2,largeur,hauteur,couleur,visible,interpole,"
                                "transparence,alignement) values (%1,%2,%3,40,%4,70,30,30,'&h0000FF','true','true',20,"
                                "'false');\n")
                     .arg(++id).arg((d - 1) * 10.0 + c - 0.5).arg(c * 50).arg(c * 50 + 30))
                     .toUtf8();
    s += "commit;\n";
    return f.write(s) == s.size();
}

// Brings the model in memory back in line with the base, needed after rows are changed by direct
// SQL.
void recharger()
{
    dict::suppressionDict();
    dict::chargementDict();
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("cursor_copy"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString wait = QStringLiteral("10 cursors copied to 100 slides from the slide menu");
    const QString reference = QStringLiteral("sqlite3, 1,000 inserts in one transaction");
    const fs::path paquet = fs::path(home.path().toStdString()) / "Bench.orvalune";
    fs::create_directories(paquet / "TEMP");
    const fs::path reference_base = fs::path(home.path().toStdString()) / "reference";
    const QString script = home.filePath(QStringLiteral("copy.sql"));
    if (!fabriquerBase(paquet / "base") || !ecrireScript(script)) {
        bench::reportFailure(wait, reference, QStringLiteral("could not build the database"));
        return 1;
    }
    // Copied before the App opens the project's base, so both sides start from the same rows and
    // then work on separate files.
    fs::copy_file(paquet / "base", reference_base, fs::copy_options::overwrite_existing);
    App& a = App::create();
    a.CheminProjet = fw::FolderItem(paquet);
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    a.dureeMax = (kDiapos + 1) * 10.0;
    if (!a.dbProjet->Connect()) return 1;
    recharger();
    WinGen& w = WinGen::instance();
    // The current slide and its bounds are set by hand; 0 to 10 s takes in all ten source cursors.
    w.diapo = 1;
    w.debutDiapoEnCours = 0.0;
    w.finDiapoEnCours = 10.0;
    fw::Database& db = *a.dbProjet;

    const QString base = QString::fromStdString(reference_base.string());
    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            // Read afresh in each run, because the clean-up below does not set the position back.
            const int avant = a.historiquePosition;
            const auto t0 = Clock::now();
            objetsTemps::curseursDiapoSuivantes();
            // Inside the timed span, so work the command leaves in the event queue is counted too.
            QCoreApplication::processEvents();
            const double t = secondsSince(t0);
            auto rs = db.SQLSelect(QStringLiteral("select count(*) from curseur"));
            // A run counts only if exactly one undo step was added and the table holds 10 * 101 =
            // 1,010 rows, sources included; otherwise it returns -1.
            const bool ok = a.historiquePosition == avant + 1 && rs && rs->IdxField(1).IntegerValue() ==
                                                                          kCurseurs * (kDiapos + 1);
            fs::remove(paquet / "TEMP" / std::to_string(a.historiquePosition));
            db.SQLExecute(QStringLiteral("delete from curseur where id>%1").arg(kCurseurs));
            // Put back to 10 along with the delete, so that the next run starts from the same
            // state as the first.
            db.SQLExecute(QStringLiteral("update info set valeur='%1' where id=24").arg(kCurseurs));
            db.Commit();
            recharger();
            return ok ? t : -1.0;
        },
        [&] {
            const double t = bench::timeProcess(QStringLiteral("sqlite3"), {base, QStringLiteral(".read ") + script});
            // Opened only once the timed process is over. The script writes fixed ids, so its rows
            // must be gone before it is read again.
            fw::Database ref(reference_base);
            if (!ref.Connect()) return -1.0;
            ref.SQLExecute(QStringLiteral("delete from curseur where id>%1").arg(kCurseurs));
            ref.Commit();
            return t;
        });
    historique::supprHistorique();
    // The references a and db point into the App, so neither may be used from here on; the results
    // in s are held apart from it.
    App::destroy();
    if (!s.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("a copy or a reference run failed"));
        return 1;
    }
    std::printf("cursor_copy: %d cursors to %d slides, %d pairs\n", kCurseurs, kDiapos, bench::kPairs);
    bench::report(wait, reference, s, 1.5, QStringLiteral("ms"));
    return 0;
}
