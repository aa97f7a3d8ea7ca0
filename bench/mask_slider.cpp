// Dragging the mask transparency slider of the plan display page over a project of 5,000 annotations on ten
// slides: 100 values through the slider's handler with the button held (each rebuilds the masks of the slide
// shown), then the release (the other slides' masks and the setting's row). The reference rebuilds that slide's
// 500 shapes alone for each of the 100 values, the least a live slider can do. Interleaved pairs, medians.

#include "app/App.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/AffichagePlan.h"
#include "model/ProjectSchema.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include "support/Bench.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr int kDiapos = 10;
constexpr int kParDiapo = 500;
constexpr int kValeurs = 100;

using bench::Clock;
using bench::secondsSince;

const char* const kGenres[] = {"rectangle", "oval", "texte", "ligne", "polygone", "bulle", "liaison", "bezier"};

void remplirModele()
{
    dict::Record& c = dict::calquePropr.fresh(1);
    c.setValue(1, 1);
    c.setValue(3, true);
    int id = 0;
    for (int s = 1; s <= kDiapos; ++s) {
        dict::Record& d = dict::dProprietes.fresh(s);
        d.setValue(1, s);
        d.setValue(3, QStringLiteral("&hFFFFFF"));
        d.setValue(13, 50);
        dict::diapoListe.push_back(s);
        for (int n = 0; n < kParDiapo; ++n) {
            ++id;
            dict::Record& r = dict::aProprietes.fresh(id);
            const int x = (id * 89) % 900, y = (id * 53) % 680;
            const QString genre = QString::fromLatin1(kGenres[id % 8]);
            for (const auto& [k, v] : std::initializer_list<std::pair<int, fw::Variant>>{
                     {0, s}, {1, id}, {2, QStringLiteral("A%1").arg(id)}, {3, 0}, {4, x}, {5, y}, {6, 80}, {7, 40},
                     {8, 0.0}, {9, 10.0}, {10, genre}, {11, QStringLiteral("&h3366AA")},
                     {12, QStringLiteral("&h202060")}, {13, 2}, {14, 6}, {15, 0}, {16, 80},
                     {17, QStringLiteral("Arial")}, {18, 3}, {22, false}, {23, true}, {24, 1}, {25, 1}, {26, 0},
                     {31, x + 100}, {32, y + 60}, {40, 0}})
                r.setValue(k, v);
            r.setValue(33, genre == "polygone"
                               ? QStringLiteral("%1,%2;%3,%2;%3,%4").arg(x).arg(y).arg(x + 80).arg(y + 40)
                           : genre == "bezier" ? QStringLiteral("%1,%2@-30,30@30,30;%3,%4@-30,30@30,30")
                                                     .arg(x).arg(y).arg(x + 80).arg(y + 40)
                                               : QStringLiteral("note %1").arg(id));
            dict::annoListe.push_back(id);
            dict::createAnno(s, id, 50, false, false, -1, -1, -1);
        }
    }
}

// Ours: the slider's handler for each value of the drag, the button held, then the release.
double glisser(WinGen& w)
{
    const auto start = Clock::now();
    for (int v = 0; v < kValeurs; ++v) {
        w.inspecteur.SuperSlider10.value = 100 - v;
        affichagePlan::transparence(w, true);
    }
    affichagePlan::finTransparence(w);
    return secondsSince(start);
}

// The reference: the shown slide's masks alone, for each value.
double diapoSeule(WinGen& w)
{
    const auto start = Clock::now();
    for (int v = 0; v < kValeurs; ++v) {
        w.inspecteur.SuperSlider10.value = 100 - v;
        for (int id = 1; id <= kParDiapo; ++id) dict::createAnno(1, id, 50, false, true, -1, -1, -1);
    }
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("mask_slider"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    const QString wait = QStringLiteral("dragging the mask transparency through %1 values, %2 annotations on %3 "
                                        "slides")
                             .arg(kValeurs).arg(kDiapos * kParDiapo).arg(kDiapos);
    const QString reference = QStringLiteral("rebuilding the shown slide's %1 shapes alone per value").arg(kParDiapo);

    // The setting's row lives in a project base of its own.
    const fs::path paquet = fs::path(home.path().toStdString()) / "Bench.orvalune";
    fs::create_directories(paquet);
    {
        fw::Database db(paquet / "base");
        if (!db.CreateDatabaseFile() || !projet::creerTables(db) || !projet::insererLigneInfo(db, 46, "100") ||
            !db.Commit()) {
            bench::reportFailure(wait, reference, QStringLiteral("could not build the database"));
            return 1;
        }
    }
    App& a = App::create();
    a.CheminProjet = paquet;
    a.dbProjet = std::make_shared<fw::Database>(paquet / "base");
    if (!a.dbProjet->Connect()) return 1;
    WinGen& w = WinGen::instance();
    w.cPlan.setBounds(0, 0, 1024, 768);
    w.zoomDiapo.value = 50;
    w.diapo = 1;
    a.chargement = true;
    // Masks drawn with one transparency for every annotation; setting the box is no edit.
    w.affBlock = true;
    w.inspecteur.CheckBox41.setValue(true);
    w.affBlock = false;
    remplirModele();

    const bench::Sides sides =
        bench::interleave(bench::kPairs, [&] { return glisser(w); }, [&] { return diapoSeule(w); });
    std::printf("mask_slider: %d values, drag and release %.1f ms, the shown slide alone %.1f ms\n", kValeurs,
                sides.oursMedian() * 1e3, sides.theirsMedian() * 1e3);
    if (sides.ok) bench::report(wait, reference, sides, 1.3, QStringLiteral("ms"));
    else bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
    a.chargement = false;
    App::destroy();
    return sides.ok ? 0 : 1;
}
