// Loading a project of 500 slides and 20,000 annotations (with cursors, markers and functions) into the model,
// as opening a project does (dict::chargementDict on the open base, every annotation's shape built), side by
// side with `sqlite3 base .dump` on the same file as a whole process; interleaved, medians.

#include "app/App.h"
#include "framework/db/Database.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"

#include "support/Bench.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSlides = 500;
constexpr int kAnnotationsPerSlide = 40;
using bench::Clock;
using bench::secondsSince;

bool build(fw::Database& db)
{
    if (!projet::creerTables(db) || !projet::insererLignesParDefaut(db) || !projet::addDbSonagramme(db)) return false;
    auto slide = db.Prepare(QStringLiteral(
        "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
        "imageHo,zoom,verouillage,commentaire,contraste) values (?,?,'&hFFFFFF',0,0,?,0,0,0,0,0,0,?,0,'',50)"));
    int annoId = 0;
    for (int s = 2; s <= kSlides; ++s) {
        slide->Bind(0, s);
        slide->Bind(1, QStringLiteral("Diapositive %1").arg(s));
        slide->Bind(2, s * 4.0);
        slide->Bind(3, 40 + s % 20);
        if (!slide->SQLExecute()) return false;
    }
    for (int s = 1; s <= kSlides; ++s) {
        if (!projet::addDbAnnotation(db, s)) return false;
        auto anno = db.Prepare(QStringLiteral(
                                   "insert into d%1 values (?,?,1,100,120,200,80,?,?,'rectangle','&h00FF00','&h000000',"
                                   "2,10,0,80,'Arial',4,0,0,0,0,1,1,?,0,0,0,0,0,0,0,?,0,0,1,1,1,1,0,0,0,0,0,0,'')")
                                   .arg(s));
        for (int a = 0; a < kAnnotationsPerSlide; ++a) {
            ++annoId;
            anno->Bind(0, annoId);
            anno->Bind(1, QStringLiteral("Annotation %1").arg(annoId));
            anno->Bind(2, a * 0.1);
            anno->Bind(3, a * 0.1 + 2.0);
            anno->Bind(4, 1 + a % 5);
            anno->Bind(5, QStringLiteral("texte de l'annotation %1").arg(annoId));
            if (!anno->SQLExecute()) return false;
        }
    }
    auto cur = db.Prepare(QStringLiteral("insert into curseur values (?,?,10,10,110,60,100,50,'&h0000FF',1,0,50,0)"));
    auto mar = db.Prepare(
        QStringLiteral("insert into marqueurs values (?,?,?,'&hFF0000','',1,0,'','','',0,3000,0,0,1,0,'')"));
    auto fct = db.Prepare(QStringLiteral(
        "insert into fonctions (id,nom,fonction,debut,fin,diapositive,annotation,couleurT,couleurF) "
        "values (?,'V',4,?,?,?,-1,'&hFF0000','&hEEEEEE')"));
    for (int i = 1; i <= 1000; ++i) {
        cur->Bind(0, i);
        cur->Bind(1, i * 2.0);
        mar->Bind(0, i);
        mar->Bind(1, QStringLiteral("M%1").arg(i));
        mar->Bind(2, i * 2.0);
        fct->Bind(0, i);
        fct->Bind(1, i * 1.0);
        fct->Bind(2, i + 1.0);
        fct->Bind(3, 1 + i % kSlides);
        if (!cur->SQLExecute() || !mar->SQLExecute() || !fct->SQLExecute()) return false;
    }
    return db.Commit();
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("model_load"));
    bench::useOffscreenScreens();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);  // the application object makes its menus
    const QString wait = QStringLiteral("model load, 500 slides / 20,000 annotations");
    const QString reference = QStringLiteral("sqlite3 base .dump");
    const QString file = home.filePath(QStringLiteral("base"));
    App::create();
    auto db = std::make_shared<fw::Database>(file.toStdString());
    if (!db->CreateDatabaseFile() || !build(*db)) {
        bench::reportFailure(wait, reference, QStringLiteral("could not build the project: ") + db->ErrorMessage());
        return 1;
    }
    app().dbProjet = db;

    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            dict::suppressionDict();
            const auto t0 = Clock::now();
            dict::chargementDict();
            return secondsSince(t0);
        },
        [&] { return bench::timeProcess(QStringLiteral("sqlite3"), {file, QStringLiteral(".dump")}); });
    std::printf("model: %zu slides, %zu annotations, %zu cursors, %zu functions\n", dict::diapoListe.size(),
                dict::annoListe.size(), dict::curseurListe.size(), dict::fonctionListe.size());
    dict::suppressionDict();
    app().dbProjet.reset();
    App::destroy();
    if (!s.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("sqlite3 failed"));
        return 1;
    }
    bench::report(wait, reference, s, 1.5);
    return 0;
}
