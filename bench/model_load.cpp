// Opening a project of 500 slides and 20,000 annotations (with cursors, markers and functions), timed as the
// user waits for it: a fresh process of the program, started as its entry runs (Lancement::executer, what main
// is) with the package on its command line as the desktop hands it over, through the opening chain (the lock,
// the base, its upgrade check, the model loaded, the main window built), until the main window, opaque and the
// start window gone, shows the first slide painted: the moment it writes down, before it ends (its ending, the
// system taking its memory back, is no part of the wait). The first slide is busy: 2,036 of
// the annotations, of the program's mixed kinds (rectangles, ovals, texts, lines, polygons, bubbles, links,
// Bezier curves), all shown at the start; the other slides hold 36 each. Side by side with `sqlite3 base .dump`
// on the same base as a whole process; interleaved, medians, the pairs' smallest and largest ratio. Beside the
// time, the opened process's resident size at that moment and, left without input for kRepos seconds after it,
// at their end (the quiet rows alone).
//
// With --pictures, the annotations are a user's: one in nine a cut-out of one of five score pages that the
// package holds (bench/run's model_load_pictures, and model_load_pictures_busy with --loaded).
//
// The package is made once by the program itself (the creation benchmark's process, from the 1-minute piece),
// then its base is filled; each run opens a fresh copy of it, made untimed. With --loaded, the same quiet and
// then with the machine busy, each side under the same load (bench/run's model_load_busy).

#include "app/App.h"
#include "stores/CrashMarker.h"
#include "app/Lancement.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "model/VerrouProjet.h"
#include "model/dict.h"
#include "startwindow/WinOpen.h"

#include "framework/db/Database.h"

#include "support/Bench.h"
#include "support/Ecran.h"
#include "support/Charge.h"
#include "support/PagesPartition.h"
#include "support/PlanAnnotations.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kSlides = 500;
constexpr int kAnnotationsPerSlide = 36;  // slides 2 to 500
constexpr int kAnnotations = 20000;
constexpr int kFirstSlide = kAnnotations - (kSlides - 1) * kAnnotationsPerSlide;  // 2,036
constexpr int kRepos = 2;  // seconds the opened program is left alone before it ends, in the quiet rows
// The goals: the median ratio to the dump, the largest ratio of any pair, and the median ratio with every core
// kept busy (each side under the same load).
constexpr double kObjectif = 1.3, kObjectifPaire = 1.5, kObjectifCharge = 1.5;
using bench::Clock;
using bench::secondsSince;

// The slides, annotations, cursors, markers and functions added to a new project's base.
bool build(fw::Database& db, bench::Melange m)
{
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
        if (s > 1 && !projet::addDbAnnotation(db, s)) return false;
        // Columns: id, nom, affichNom, x, y, w, h, debut, fin, type, ..., niveau, zoom, image, ..., imageW, imageH
        // (a bubble's point, beside its box as a user puts it, or a cut-out's region of its page), texte, ...,
        // x2, ..., y2.
        auto anno = db.Prepare(QStringLiteral("insert into d%1 values (?,?,1,?,?,80,40,?,?,?,'&h3366AA','&h202060',"
                                              "2,6,0,80,'Arial',4,0,0,0,0,1,1,?,0,?,0,0,0,?,?,?,0,0,1,1,1,1,0,?,"
                                              "0,?,0,0,'')")
                                   .arg(s));
        const int n = s == 1 ? kFirstSlide : kAnnotationsPerSlide;
        for (int a = 0; a < n; ++a) {
            ++annoId;
            const int x = bench::gauchePlan(annoId), y = bench::hautPlan(annoId);
            anno->Bind(0, annoId);
            anno->Bind(1, QStringLiteral("Annotation %1").arg(annoId));
            anno->Bind(2, x);
            anno->Bind(3, y);
            // The first slide's all shown at its start.
            anno->Bind(4, s == 1 ? 0.0 : (a % 36) * 0.1);
            anno->Bind(5, s == 1 ? 2.0 + (a % 10) * 0.5 : (a % 36) * 0.1 + 2.0);
            anno->Bind(6, QString::fromLatin1(bench::genrePlan(annoId, m)));
            anno->Bind(7, 1 + annoId % 5);
            anno->Bind(8, bench::pagePlan(annoId, m));
            anno->Bind(9, bench::imageWPlan(annoId, m));
            anno->Bind(10, bench::imageHPlan(annoId, m));
            anno->Bind(11, bench::pointsPlan(annoId, m));
            anno->Bind(12, x + 80);
            anno->Bind(13, y + 40);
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

// The program's side, in the process started: ends at the first paint of the slide once the main window holds
// the project, writing the model's counts to the file ORV_BENCH_STEPS names.
class PremiereDiapo : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (fini_ || !WinGen::isOpen() || !app().chargement) return false;
        WinGen& g = WinGen::instance();
        // Seen by the user: the slide painted with the window opaque (it is shown transparent while the opening
        // goes on), and the start window, which fades out in front of it, gone.
        if (e->type() == QEvent::Paint && o == g.cPlan.widget() && g.Visible() && g.Opacity() >= 1.0) peinte_ = true;
        if (!peinte_ || (WinOpen::isOpen() && WinOpen::instance().Visible())) return false;
        fini_ = true;
        // Once this paint is done; on an X server, once the screen read back shows the window so.
        QTimer::singleShot(0, [this, haut = g.cPlan.widget()->window()] {
            const std::optional<Clock::time_point> surEcran = bench::quandSurEcran(haut, ecran_);
            if (!surEcran) {
                std::fprintf(stderr, "the screen did not show the main window\n");
                _exit(1);
            }
            const Clock::time_point vu = *surEcran;
            QFile f(qEnvironmentVariable("ORV_BENCH_STEPS"));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                QTextStream(&f) << dict::diapoListe.size() << ' ' << dict::annoListe.size() << ' '
                                << dict::curseurListe.size() << ' ' << dict::fonctionListe.size() << ' '
                                << dict::aAffich.size() << ' ' << qSetRealNumberPrecision(17)
                                << std::chrono::duration<double>(vu.time_since_epoch()).count();
            // Where the opening's time went, read once the moment is taken: the main thread, then every thread,
            // on a core and waiting for one.
            const bench::Temps principal = bench::tempsDuFil(), tous = bench::tempsDuProcessus();
            const bench::Resident vuResident = bench::residentSize();
            QTextStream(&f) << ' ' << principal.surCoeur << ' ' << principal.enFile << ' ' << tous.surCoeur << ' '
                            << tous.enFile << ' ' << vuResident.now << ' ' << vuResident.peak;
            f.close();
            std::fflush(stdout);
            // Left alone for a while when asked, its resident size then read: what the program does with no input
            // after an opening.
            const int repos = qEnvironmentVariableIntValue("ORV_BENCH_REPOS");
            QTimer::singleShot(repos * 1000, [repos] {
                QFile suite(qEnvironmentVariable("ORV_BENCH_STEPS"));
                if (suite.open(QIODevice::WriteOnly | QIODevice::Append)) {
                    QTextStream t(&suite);
                    if (repos > 0) {
                        const bench::Resident r = bench::residentSize();
                        t << ' ' << r.now << ' ' << r.peak;
                    }
                    t << '\n';
                }
                suite.close();
                // The crash marker put down as a normal end does; the program's own ending is no part of the wait.
                if (App::exists()) app().VerifyMyFrezz.reset();
                _exit(0);
            });
        });
        return false;
    }

private:
    const bench::EcranAVenir ecran_ = bench::ouvrirEcranEnFond();
    bool peinte_ = false, fini_ = false;
};

// The moment the slide was seen, as the opening wrote it last (the clock's seconds); 0 when it is not there.
double vuDans(const QString& steps)
{
    QFile f(steps);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return QString::fromUtf8(f.readAll()).trimmed().section(QLatin1Char(' '), 5, 5).toDouble();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--program") {
        Lancement::executer(argc, argv, [](QApplication& a) {
            a.installEventFilter(new PremiereDiapo);
            QTimer::singleShot(600000, [] { _exit(1); });
        });
        std::fprintf(stderr, "the program ended before it showed the first slide\n");
        return 1;
    }

    const bench::Melange melange =
        bench::takeFlag(argc, argv, "--pictures") ? bench::Melange::AvecImages : bench::Melange::SansImages;
    const bool images = melange == bench::Melange::AvecImages;
    bench::Home home(images ? QStringLiteral("model_load_pictures") : QStringLiteral("model_load"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QCoreApplication qapp(argc, argv);
    const QString wait =
        QStringLiteral("opening a project of 500 slides / 20,000 annotations (2,036 on the first)%1, start to first slide%2")
            .arg(images ? QStringLiteral(", one in nine a cut-out of a score page") : QString(),
                 qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("xcb"))
                     ? QStringLiteral(" on the screen read back from the X server")
                     : QString());
    const QString reference = QStringLiteral("sqlite3 base .dump");
    const QString dir = QCoreApplication::applicationDirPath();
    const fs::path modele = fs::path(home.path().toStdString()) / "Modele.orvalune";
    const fs::path ouvert = fs::path(home.path().toStdString()) / "Desktop" / "Concert.orvalune";
    const QString steps = home.filePath(QStringLiteral("steps"));

    // The package, made by the program, then filled.
    const QString mp3 = bench::musicMp3(1);
    qputenv("ORV_BENCH_MP3", QFile::encodeName(mp3));
    qputenv("ORV_BENCH_PACKAGE", QFile::encodeName(QString::fromStdString(modele.string())));
    qputenv("ORV_BENCH_STEPS", QFile::encodeName(steps));
    if (mp3.isEmpty() || bench::timeProcess(dir + QStringLiteral("/bench_create_project"), {QStringLiteral("--program")}) < 0) {
        bench::reportFailure(wait, reference, QStringLiteral("the package could not be made"));
        return 1;
    }
    {
        // The process that made it ended at its main window: its lock goes, as a close would take it away.
        std::error_code ec;
        fs::remove(modele / projet::kFichierVerrou, ec);
        fw::Database db(modele / "base");
        if (!db.Connect() || (images && !bench::ajouterPagesPartition(db, modele)) || !build(db, melange)) {
            bench::reportFailure(wait, reference, QStringLiteral("could not fill the base: ") + db.ErrorMessage());
            return 1;
        }
        db.Close();
    }
    const QString base = QString::fromStdString((modele / "base").string());
    // For profiling: the filled package and its home kept in the folder named, nothing timed.
    if (argc > 2 && QByteArray(argv[1]) == "--keep") {
        std::error_code ec;
        fs::copy(home.path().toStdString(), argv[2], fs::copy_options::recursive, ec);
        std::printf("home kept in %s (package %s)\n", argv[2], (fs::path(argv[2]) / "Modele.orvalune").c_str());
        return ec ? 1 : 0;
    }

    // Where the time went (the main thread, every thread: on a core, waiting for one), then the resident size
    // at the first slide and after the rest (now, peak), in the order the opening writes them.
    std::vector<double> temps[4], residents[4];
    // The main thread's time neither on a core nor waiting for one: asleep, waiting for its helpers, the disk or
    // a timer, from the process's start to the slide on screen.
    std::vector<double> endormi;
    const auto noterTemps = [&](const QString& chemin) {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) return;
        const QStringList champs = QString::fromUtf8(f.readAll()).trimmed().split(QLatin1Char(' '));
        for (int i = 0; i < 4 && 6 + i < champs.size(); ++i) temps[i].push_back(champs[6 + i].toDouble());
        for (int i = 0; i < 4 && 10 + i < champs.size(); ++i) residents[i].push_back(champs[10 + i].toDouble());
    };
    // The medians of the resident sizes, for the row; emptied for the next rows.
    const auto memoire = [&] {
        QString m = QStringLiteral("%1 MB resident at the first slide (peak %2 MB)")
                        .arg(bench::median(residents[0]), 0, 'f', 0)
                        .arg(bench::median(residents[1]), 0, 'f', 0);
        if (!residents[2].empty())
            m += QStringLiteral(", %1 MB %2 s later without input (peak %3 MB)")
                     .arg(bench::median(residents[2]), 0, 'f', 0)
                     .arg(kRepos)
                     .arg(bench::median(residents[3]), 0, 'f', 0);
        for (auto& r : residents) r.clear();
        return m;
    };
    const auto ouvrir = [&] {
        std::error_code ec;
        fs::remove_all(ouvert, ec);
        fs::copy(modele, ouvert, fs::copy_options::recursive, ec);
        if (ec) return -1.0;
        QFile::remove(steps);
        const Clock::time_point start = Clock::now();
        if (bench::timeProcess(QCoreApplication::applicationFilePath(),
                               {QStringLiteral("--program"), QString::fromStdString(ouvert.string())}) < 0)
            return -1.0;
        // From the process's start to the slide on screen: the process's ending (its memory handed back to
        // the system) is no part of the wait.
        const double vu = vuDans(steps);
        if (vu <= 0) return -1.0;
        const std::size_t avant = temps[1].size();
        noterTemps(steps);
        const double attente = vu - std::chrono::duration<double>(start.time_since_epoch()).count();
        if (temps[1].size() > avant) endormi.push_back(attente - temps[0].back() - temps[1].back());
        return attente;
    };
    const auto montrerTemps = [&](const char* quand) {
        std::printf("  %s, medians an opening: the main thread on a core %.0f ms, waiting for one %.0f ms, asleep "
                    "(its helpers, the disk, timers) %.0f ms; all threads on a core %.0f ms, those there at the end "
                    "waiting for one %.0f ms\n",
                    quand, bench::median(temps[0]) * 1e3, bench::median(temps[1]) * 1e3, bench::median(endormi) * 1e3,
                    bench::median(temps[2]) * 1e3, bench::median(temps[3]) * 1e3);
        for (auto& t : temps) t.clear();
        endormi.clear();
    };
    const auto dump = [&] { return bench::timeProcess(QStringLiteral("sqlite3"), {base, QStringLiteral(".dump")}); };
    if (argc > 1 && QByteArray(argv[1]) == "--loaded") {
        const QString attente = wait + QStringLiteral(", the machine busy");
        std::printf("quiet machine (%s):\n", qPrintable(bench::chargeEnCeMoment()));
        // The quiet side as the busy one is measured, as many pairs, once the machine is quiet.
        bench::attendreCalme();
        const bench::Occupation pendantCalme;
        const bench::Sides calme = bench::interleave(bench::kPairesCharge, ouvrir, dump);
        const double autresCalme = pendantCalme.coeursAutres();
        montrerTemps("quiet");
        std::printf("  quiet, %s\n", qPrintable(memoire()));
        bench::Sides charge;
        {
            bench::Charge occupee;
            charge = bench::interleave(bench::kPairesCharge, ouvrir, dump);
        }
        montrerTemps("under load");
        charge.memory = memoire();
        // The quiet side against the quiet goals too: its median and every pair.
        if (calme.ok) {
            bench::Row row = bench::rowOf(wait + QStringLiteral(", the machine quiet"), reference, calme, QStringLiteral("s"));
            row.goalRatio = kObjectif;
            row.goalPair = kObjectifPaire;
            bench::report(row);
        }
        bench::reportUnderLoad(attente, reference, calme, charge, bench::kMargeCharge, autresCalme, QStringLiteral("s"),
                               kObjectifCharge);
        return calme.ok && charge.ok ? 0 : 1;
    }
    qputenv("ORV_BENCH_REPOS", QByteArray::number(kRepos));
    bench::Sides s = bench::interleave(bench::kPairs, ouvrir, dump);
    s.memory = memoire();
    QString counts;
    QFile f(steps);
    if (f.open(QIODevice::ReadOnly)) counts = QString::fromUtf8(f.readAll()).trimmed().section(QLatin1Char(' '), 0, 4);
    std::printf("model: slides, annotations, cursors, functions loaded, annotations shown at the first paint: %s; %s\n",
                qPrintable(counts), qPrintable(s.memory));
    if (!s.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("an opening or sqlite3 failed"));
        return 1;
    }
    bench::Row row = bench::rowOf(wait, reference, s, QStringLiteral("s"));
    row.goalRatio = kObjectif;
    row.goalPair = kObjectifPaire;
    bench::report(row);
    return 0;
}
