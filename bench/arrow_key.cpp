// A held arrow key on a slide of 300 annotations: each auto-repeated press (30 a second) moves the selected
// annotation by the keyboard's own path (its row read, written and committed, its record and the inspector
// updated) and repaints the plan with every annotation. The reference does the same one-row update with the
// sqlite3 library on a copy of the same file (same journal and sync settings, one transaction) and paints
// the same 300 boxes straight with QPainter into a picture of the same size. Medians of the time a press.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/palette/Clavier.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include "support/Bench.h"
#include "support/PlanAnnotations.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kAnnotations = 300;
constexpr int kPresses = 30;  // one second of auto-repeat per timed run
constexpr int kSelected = 150;

using bench::Clock;
using bench::secondsSince;

// The project's database with slide 1's 300 annotation rows, and the same in the model with their shapes.
bool fabriquer(fw::Database& db)
{
    if (!db.CreateDatabaseFile() || !projet::creerTables(db) || !projet::addDbAnnotation(db, 1)) return false;
    auto st = db.Prepare(QStringLiteral("insert into d1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,"
                                        "tailleBord,arrondi,transparence,visible,calque,niveau,texte,x2,y2) values "
                                        "(?,?,?,?,80,40,0,10,?,'&h3366AA','&h202060',2,6,80,'true',1,?,?,?,?)"));
    for (int id = 1; id <= kAnnotations; ++id) {
        const int x = bench::gauchePlan(id), y = bench::hautPlan(id);
        if (!st->SQLExecute(id, QStringLiteral("A%1").arg(id), x, y, QString::fromLatin1(bench::genrePlan(id)),
                            1 + id % 5, bench::pointsPlan(id), x + 80, y + 40))
            return false;
    }
    if (!db.Commit()) return false;

    bench::remplirPlan(kAnnotations, 10.0);
    return true;
}

// Ours: the keyboard's move, then the plan's painter over the whole slide, as the repaint it asks for runs.
double nosAppuis(WinGen& w, fw::Picture& pic)
{
    const auto start = Clock::now();
    for (int i = 0; i < kPresses; ++i) {
        clavier::fleche(w, i % 2 == 0 ? clavier::kDroite : clavier::kGauche);
        fw::Graphics& g = pic.Graphics();
        g.ForeColor = fw::Color::RGB(255, 255, 255);
        g.FillRect(0, 0, pic.Width(), pic.Height());
        w.cPlan.Paint(g);
        pic.image();  // ends the frame's painting
    }
    return secondsSince(start) / kPresses;
}

// The reference: the one-row update by the sqlite3 library, and 300 boxes painted straight.
double reference(sqlite3* db, QImage& im)
{
    sqlite3_stmt* lire = nullptr;
    sqlite3_stmt* ecrire = nullptr;
    sqlite3_prepare_v2(db, "select x,x2 from d1 where id=?", -1, &lire, nullptr);
    sqlite3_prepare_v2(db, "update d1 set x=?,x2=? where id=?", -1, &ecrire, nullptr);
    const auto start = Clock::now();
    bool ok = lire && ecrire;
    for (int i = 0; ok && i < kPresses; ++i) {
        const int d = i % 2 == 0 ? 2 : -2;
        sqlite3_bind_int(lire, 1, kSelected);
        ok = sqlite3_step(lire) == SQLITE_ROW;
        const int x = sqlite3_column_int(lire, 0), x2 = sqlite3_column_int(lire, 1);
        sqlite3_reset(lire);
        sqlite3_bind_int(ecrire, 1, x + d);
        sqlite3_bind_int(ecrire, 2, x2 + d);
        sqlite3_bind_int(ecrire, 3, kSelected);
        ok = ok && sqlite3_step(ecrire) == SQLITE_DONE;
        sqlite3_reset(ecrire);
        QPainter p(&im);
        p.fillRect(im.rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x20, 0x20, 0x60), 2));
        p.setBrush(QColor(0x33, 0x66, 0xAA, 204));
        for (int id = 1; id <= kAnnotations; ++id)
            p.drawRoundedRect(QRectF(bench::gauchePlan(id), bench::hautPlan(id), 80, 40), 6, 6);
    }
    const double t = secondsSince(start) / kPresses;
    sqlite3_finalize(lire);
    sqlite3_finalize(ecrire);
    return ok ? t : -1.0;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("arrow_key"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString wait = QStringLiteral("a held arrow moving an annotation on a slide of %1, one press").arg(kAnnotations);
    const QString ref = QStringLiteral("sqlite3 one-row update + QPainter, 300 boxes");

    const fs::path paquet = fs::path(home.path().toStdString()) / "Bench.orvalune";
    fs::create_directories(paquet / "TEMP");
    App& a = App::create();
    a.CheminProjet = paquet;
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    if (!fabriquer(*a.dbProjet)) {
        bench::reportFailure(wait, ref, QStringLiteral("could not build the project"));
        return 1;
    }
    WinGen& w = WinGen::instance();
    w.cPlan.setBounds(0, 0, 1024, 768);
    w.zoomDiapo.value = 50;
    w.diapo = 1;
    w.annoSelect = kSelected;
    a.chargement = true;
    a.eyeAnno = 1;
    a.eyeScenario = {true, true, true, true, true, true};

    // The reference's own copy of the same file, opened as the framework opens it.
    const fs::path copie = paquet / "reference";
    fs::copy_file(paquet / "base", copie, fs::copy_options::overwrite_existing);
    sqlite3* ref3 = nullptr;
    if (sqlite3_open(copie.string().c_str(), &ref3) != SQLITE_OK ||
        sqlite3_exec(ref3, "pragma journal_mode=DELETE; pragma synchronous=FULL;", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        bench::reportFailure(wait, ref, QStringLiteral("sqlite3 could not open the copy"));
        return 1;
    }

    // The move must really be written: one press there and back, read from the file.
    const auto x = [&a] {
        auto rs = a.dbProjet->SQLSelect(QStringLiteral("select x from d1 where id=%1").arg(kSelected));
        return rs && !rs->EOF_() ? rs->IdxField(1).IntegerValue() : -1;
    };
    const int x0 = x();
    clavier::fleche(w, clavier::kDroite);
    const int x1 = x();
    clavier::fleche(w, clavier::kGauche);
    if (x1 != x0 + 2 || x() != x0) {
        bench::reportFailure(wait, ref, QStringLiteral("the press did not move the annotation"));
        return 1;
    }

    fw::Picture pic(1024, 768);
    QImage im(1024, 768, QImage::Format_ARGB32_Premultiplied);
    const bench::Sides sides =
        bench::interleave(bench::kPairs, [&] { return nosAppuis(w, pic); }, [&] { return reference(ref3, im); });
    sqlite3_close(ref3);
    std::printf("arrow_key: %d presses a run on a slide of %zu annotations shown, 1024 x 768\n", kPresses,
                dict::aAffich.size());
    // 30 presses a second leave 33 ms a press.
    if (sides.ok) bench::report(wait, ref, sides, 1.2, QStringLiteral("ms"), 1.0 / 30);
    else bench::reportFailure(wait, ref, QStringLiteral("a run failed"));
    a.chargement = false;
    w.annoSelect = 0;
    App::destroy();
    return sides.ok ? 0 : 1;
}
