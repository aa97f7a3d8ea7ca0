// A new project from an MP3, timed as the user waits for it: the program started as a whole process, exactly as
// its entry runs (Lancement::executer); "new project" clicked on the start window as soon as it shows (the
// pointer's press and release handed to the window at the button's place, so the button's own handler opens
// the save dialog, answered with the package's name), the sound page's button clicked the same way once on
// screen (the open dialog answered with the sound), then the whole creation chain (conversion, package and
// base, waveform data and pictures, last settings, first undo snapshot, hand-over and fade-out of the start
// window) until the main window, alone on screen, has painted its first frame, where the process ends. Side
// by side with `ffmpeg -i in.mp3 out.aiff` as a whole process; interleaved, medians, the spread of the pairs'
// ratios; for the 10- and 1-minute pieces, and the 10-minute one once more with both processes held on one
// core (taskset), so that what the parallel decoding gains shows apart. Ours counts from the process's start
// to that frame, ffmpeg's to its end (the AIFF written); the clock is the one all processes share. Between
// runs, untimed, the package is removed and the disk synced, so that neither side's disk syncs pay for what
// the other left to write.
//
// Once more with the 60-minute piece: the package and the temporary folder are watched throughout (in that run
// alone: the looks cost the timed runs' main thread), and the converted sound must never lie on the disk twice.
//
// On an X server of its own (bench/run's create_project_x), the 10-minute piece's row alone, beside the peer a
// musicologist opens a recording in to see its waveform: `sonic-visualiser in.mp3` as a whole process, timed from
// its start until its window shows the waveform's first pixels (the screen read as it comes, one grab after the
// other, each timed when it was asked for: the screen it shows is the one of that moment; its own first-run
// questions answered beforehand in its settings), where it is ended. Ours is the same creation as above, to the
// first pixels of its waveform too: the main window's first frame, which shows the waveform whole in its time
// line, read back from the screen where no other window of the program covers the time line (the start window
// may still be fading out in front of the main window; what it leaves bare is what the user sees).
//
// The process started (--program) takes its sound and package from the environment, never from its command
// line, which the program reads as packages to open. It writes when each step was first seen running, in
// seconds from its entry, to the file ORV_BENCH_STEPS names.

#include "app/App.h"
#include "stores/CrashMarker.h"
#include "stores/DataFolders.h"
#include "app/Lancement.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"

#include "framework/media/AiffReader.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include "support/Bench.h"
#include "support/Ecran.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QMouseEvent>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::secondsSince;

constexpr int kEtapes = 9;
constexpr const char* kNomsEtapes[kEtapes] = {"start window", "choice", "conversion", "package and base",
                                             "waveform data", "waveform pictures", "last settings", "fade-out",
                                             "main window"};

std::int64_t sizeOf(const QString& path)
{
    const QFileInfo f(path);
    return f.exists() ? f.size() : 0;
}

// A click as the window system gives it: the pointer moved onto the control's centre, pressed and released
// there, each event handed to the control's top-level window, which routes it to the widget under the pointer
// (a label or another control lying over the button would take it, as it takes the user's). False while the
// control is not on screen.
bool cliquer(const fw::Control& c)
{
    QWidget* w = c.widget();
    if (!w || !w->isVisible()) return false;
    QWidget* top = w->window();
    QWindow* fenetre = top->windowHandle();
    if (!fenetre || !fenetre->isVisible()) return false;
    const QPointF ici(w->mapTo(top, w->rect().center()));
    const QPointF global(top->mapToGlobal(ici.toPoint()));
    QMouseEvent survol(QEvent::MouseMove, ici, ici, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fenetre, &survol);
    QMouseEvent appui(QEvent::MouseButtonPress, ici, ici, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fenetre, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, ici, ici, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(fenetre, &relache);
    return true;
}

// Notes the main window's first paint once it shows, opaque (it may come while the start window still fades
// out in front of it): the user's wait ends when that frame's waveform is on screen.
class PeintureFenetre : public QObject {
public:
    using QObject::QObject;
    bool peinte = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!peinte && e->type() == QEvent::Paint && o->isWidgetType() && principaleMontree()) {
            const WinGen* g = fw::ImplicitInstance<WinGen>::peek();
            peinte = static_cast<QWidget*>(o)->window() == g->widget();
        }
        return false;
    }
    static bool principaleMontree()
    {
        const WinGen* g = fw::ImplicitInstance<WinGen>::peek();
        return g && g->Visible() && g->Opacity() >= 1.0;
    }
};

// A band of the time line's rows (the top-level's coordinates) that no other window of the program covers, from
// its middle down; none while another window covers it all.
std::optional<QRect> bandeFormeOnde()
{
    QWidget* scenario = WinGen::instance().cScenario.widget();
    if (!scenario || !scenario->isVisible()) return std::nullopt;
    QWidget* haut = scenario->window();
    const QRect dansHaut(scenario->mapTo(haut, QPoint(0, 0)), scenario->size());
    const QRect surEcran(haut->mapToGlobal(dansHaut.topLeft()), dansHaut.size());
    const int milieu = dansHaut.height() / 2;
    for (int y = milieu; y < dansHaut.height() + milieu; ++y) {
        const int debut = y % dansHaut.height();
        if (bench::ligneCouverte(haut, surEcran, debut)) continue;
        int h = 0;
        while (h < bench::kBandeEcran && debut + h < dansHaut.height() &&
               !bench::ligneCouverte(haut, surEcran, debut + h))
            ++h;
        return QRect(dansHaut.x(), dansHaut.y() + debut, dansHaut.width(), h);
    }
    return std::nullopt;
}

// When the screen showed the band of the time line as the main window's last frame drew it (5 s at most); now,
// with no server to read back; none when it did not show it, or the band drawn holds no waveform (one colour).
std::optional<Clock::time_point> formeOndeSurEcran(const QRect& bande, const bench::EcranAVenir& ecran)
{
    QWidget* haut = WinGen::instance().cPlan.widget()->window();
    const QImage attendu = bench::dessinDansFenetre(haut, bande);
    if (attendu.isNull()) return std::nullopt;
    const QImage rgb = attendu.convertToFormat(QImage::Format_RGB32);
    bool couleurs = false;
    for (int y = 0; y < rgb.height() && !couleurs; ++y)
        for (int x = 0; x < rgb.width() && !couleurs; ++x) couleurs = rgb.pixel(x, y) != rgb.pixel(0, 0);
    if (!couleurs) return std::nullopt;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return Clock::now();
    const std::shared_ptr<bench::Ecran> e = ecran.get();
    if (!e || !e->ok()) return std::nullopt;
    return e->attendreImage(bande.translated(haut->mapToGlobal(QPoint(0, 0))), attendu, 5.0);
}

// The program's side, in the process started: "new project" clicked on the start window, the package named,
// the sound chosen by a click on its button, and the end at the main window's first frame on screen.
int programme(int argc, char** argv)
{
    const auto debut = Clock::now();
    const QString mp3 = qEnvironmentVariable("ORV_BENCH_MP3");
    const fs::path package = qEnvironmentVariable("ORV_BENCH_PACKAGE").toStdString();
    const QString etapes = qEnvironmentVariable("ORV_BENCH_STEPS");
    const QString sound = QString::fromStdString((package / "SONS" / "projetSon.aif").string());
    static double vu[kEtapes];
    std::fill(std::begin(vu), std::end(vu), -1.0);
    static std::int64_t surDisque = 0;
    // The disk is watched only where asked (the hour-long row): the timed runs do not pay for its looks.
    const bool surveiller = qEnvironmentVariableIsSet("ORV_BENCH_WATCH_DISK");

    // The moment the main window showed, on the clock every process of the machine shares: on an X server, when
    // the screen read back showed it.
    static Clock::time_point vuLe;
    static const bench::EcranAVenir ecran = bench::ouvrirEcranEnFond();
    const auto fin = [=] {
        QFile f(etapes);
        if (!etapes.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            QTextStream out(&f);
            for (double t : vu) out << t << ' ';
            out << surDisque << ' ' << sizeOf(sound) << ' ' << fw::AiffReader(sound).frameCount() << ' '
                << qSetRealNumberPrecision(17) << std::chrono::duration<double>(vuLe.time_since_epoch()).count()
                << '\n';
        }
        std::fflush(stdout);
        // The user's wait ends here; the program's own ending is no part of it. The crash marker is put down
        // as a normal end does, so that the next run asks nothing.
        if (App::exists()) app().VerifyMyFrezz.reset();
        _exit(0);
    };
    Lancement::executer(argc, argv, [=](QApplication& qa) {
        fw::DialogService::setTestMode(true);
        auto* peinture = new PeintureFenetre(&qa);
        qa.installEventFilter(peinture);
        auto* tick = new QTimer(&qa);
        QObject::connect(tick, &QTimer::timeout, [=] {
            const double t = secondsSince(debut);
            if (vu[0] < 0) {
                // "New project" as soon as the start window shows it; the save dialog answers with the package.
                if (!WinOpen::isOpen() || !WinOpen::instance().Visible()) return;
                WinOpen& w = WinOpen::instance();
                fw::DialogService::answerNext(fw::DialogAnswer::choosePath(package));
                if (!cliquer(w.BevelButton1)) return;
                vu[0] = t;
                if (w.PagePanel1.Value() != 3) {
                    std::fprintf(stderr, "no sound page after \"new project\"\n");
                    _exit(1);
                }
                return;
            }
            if (vu[1] < 0) {
                // The sound page's button once it is on screen; the open dialog answers with the sound.
                WinOpen& w = WinOpen::instance();
                fw::DialogService::answerNext(fw::DialogAnswer::choosePath(mp3.toStdString()));
                if (!cliquer(w.BevelButton3)) return;
                vu[1] = secondsSince(debut);
                return;
            }
            if (WinOpen::isOpen()) {
                WinOpen& w = WinOpen::instance();
                const fw::Thread* chain[5] = {&w.convertSon, &w.creationProjet, &w.creationWF, &w.dessinWF,
                                              &w.creationFin};
                for (int i = 0; i < 5; ++i)
                    if (vu[2 + i] < 0 && chain[i]->State() != fw::Thread::NotRunning) vu[2 + i] = t;
                if (vu[7] < 0 && w.disparition.mode() != 0) vu[7] = t;
                if (surveiller) {
                    const QString working =
                        DataFolders::dossierTemporaire().Child(DataFolders::kSonProjet).AbsolutePath();
                    surDisque = std::max(surDisque, sizeOf(working) + sizeOf(sound));
                }
            }
            // The main window's first frame painted (the paint ran before this tick), its time line's waveform
            // on screen where the start window, fading out, leaves it bare.
            if (peinture->peinte) {
                const std::optional<QRect> bande = bandeFormeOnde();
                if (!bande) return;
                const std::optional<Clock::time_point> surEcran = formeOndeSurEcran(*bande, ecran);
                if (!surEcran) {
                    std::fprintf(stderr, "the screen did not show the main window's waveform\n");
                    _exit(1);
                }
                vuLe = *surEcran;
                vu[8] = t;
                fin();
            }
            if (t > 600) {
                const fw::DialogRecord* r = fw::DialogService::lastRecord();
                std::fprintf(stderr, "the main window did not come: %s\n", r ? qPrintable(r->text) : "(no message)");
                _exit(1);
            }
        });
        tick->start(1);
    });
    std::fprintf(stderr, "the program ended before its main window showed\n");
    return 1;
}

struct Run {
    double seconds = -1;  // from the start to the main window
    double process = -1;  // from the start to the end
    double steps[kEtapes] = {};
    std::int64_t mostOnDisk = 0;  // bytes of the converted sound on disk at once, at most
    std::int64_t soundBytes = 0;  // the project's sound
    std::int64_t frames = 0;
};

// Before each side, untimed: what the disk still holds to write (the previous run's package removed, the
// other side's output) is written now, so that a side's first disk sync does not pay for it.
void calmerDisque() { ::sync(); }

// The command of a side, on one core when `core` is not negative.
std::pair<QString, QStringList> surUnCoeur(int core, const QString& program, const QStringList& arguments)
{
    if (core < 0) return {program, arguments};
    return {QStringLiteral("taskset"), QStringList{QStringLiteral("-c"), QString::number(core), program} + arguments};
}

Run create(const QString& self, const QString& mp3, const QString& home, int n, int core, bool watchDisk = false)
{
    Run run;
    if (watchDisk) qputenv("ORV_BENCH_WATCH_DISK", "1");
    else qunsetenv("ORV_BENCH_WATCH_DISK");
    const fs::path package = fs::path(home.toStdString()) / "Desktop" / ("Essai" + std::to_string(n) + ".orvalune");
    const QString steps = QString::fromStdString((fs::path(home.toStdString()) / "steps").string());
    qputenv("ORV_BENCH_MP3", QFile::encodeName(mp3));
    qputenv("ORV_BENCH_PACKAGE", QFile::encodeName(QString::fromStdString(package.string())));
    qputenv("ORV_BENCH_STEPS", QFile::encodeName(steps));
    QFile::remove(steps);
    const auto [program, arguments] = surUnCoeur(core, self, {QStringLiteral("--program")});
    calmerDisque();
    const Clock::time_point start = Clock::now();
    run.process = bench::timeProcess(program, arguments);
    QFile f(steps);
    double shown = 0;
    if (run.process >= 0 && f.open(QIODevice::ReadOnly)) {
        QTextStream in(&f);
        for (double& t : run.steps) in >> t;
        in >> run.mostOnDisk >> run.soundBytes >> run.frames >> shown;
        // From the process's start to its main window: its own ending is no part of the wait.
        run.seconds = shown - std::chrono::duration<double>(start.time_since_epoch()).count();
    }
    std::error_code ec;
    fs::remove_all(package, ec);
    return run;
}

double ffmpeg(const QString& mp3, const QString& out, int core)
{
    const auto [program, arguments] =
        surUnCoeur(core, QStringLiteral("ffmpeg"),
                   {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                    QStringLiteral("-y"), QStringLiteral("-i"), mp3, out});
    calmerDisque();
    return bench::timeProcess(program, arguments);
}

void printSteps(const Run& r)
{
    std::printf("    steps of the last run (s from the program's entry):");
    for (int i = 0; i < kEtapes; ++i) std::printf(" %s %.3f%s", kNomsEtapes[i], r.steps[i], i + 1 < kEtapes ? "," : "");
    std::printf("; main window %.3f s after the start, the process ended at %.3f\n", r.seconds, r.process);
}

}  // namespace

// The peer's settings in the bench's home: it asks nothing at its first start (its network question is asked
// once per version). False when the peer is not installed.
bool preparerPair()
{
    QProcess version;
    version.setProcessChannelMode(QProcess::MergedChannels);  // it says its version on its error stream
    version.start(QStringLiteral("sonic-visualiser"), {QStringLiteral("--version")});
    if (!version.waitForFinished(30000) || version.exitCode() != 0) return false;
    QByteArray numero;
    for (const QByteArray& ligne : version.readAll().split('\n'))
        if (numero.isEmpty() && !ligne.isEmpty() && std::isdigit(static_cast<unsigned char>(ligne[0])))
            numero = ligne.trimmed();
    if (numero.isEmpty()) return false;
    const QString dossier = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/sonic-visualiser");
    QDir().mkpath(dossier);
    QFile conf(dossier + QStringLiteral("/Sonic Visualiser.conf"));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    conf.write("[Preferences]\nnetwork-permission-" + numero + "=false\nshow-splash=false\n");
    return true;
}

// Whether the screen shows the peer's waveform: its default colour, a saturated blue, over a good part of a pane.
bool formeOndePair(const QImage& ecran)
{
    const QImage im = ecran.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < im.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(im.constScanLine(y));
        for (int x = 0; x < im.width(); ++x)
            if (qBlue(ligne[x]) > 150 && qRed(ligne[x]) < 60 && qGreen(ligne[x]) < 60) ++n;
    }
    return n > 2000;
}

// The peer started with the sound, until its waveform is on screen; then it is ended.
double pairFormeOnde(const QString& mp3)
{
    QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran) return -1;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    calmerDisque();
    const auto start = Clock::now();
    p.start(QStringLiteral("sonic-visualiser"), {QStringLiteral("--no-splash"), mp3});
    double t = -1;
    if (p.waitForStarted(30000)) {
        while (t < 0 && p.state() == QProcess::Running && secondsSince(start) < 60) {
            // The screen a grab reads is the one of the moment it was asked for, not of its reply's.
            const double demande = secondsSince(start);
            if (formeOndePair(ecran->grabWindow(0).toImage())) t = demande;
        }
    }
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
    }
    if (t < 0) std::fprintf(stderr, "sonic-visualiser showed no waveform\n");
    return t;
}

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--program") return programme(argc, argv);

    bench::Home home(QStringLiteral("create_project"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    const bool surX = qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("xcb"));
    // The screen is read on X alone.
    const std::unique_ptr<QCoreApplication> app(surX ? new QGuiApplication(argc, argv)
                                                     : new QCoreApplication(argc, argv));
    const QString self = QCoreApplication::applicationFilePath();
    const QString reference = QStringLiteral("ffmpeg -i in.mp3 out.aiff");
    const QString out = home.filePath(QStringLiteral("out.aiff"));
    int n = 0;
    int status = 0;

    struct Length {
        int minutes;
        double goal;
        bool oneCore;
    };
    // Minutes named on the command line run those rows alone (for a profiler): bench_create_project 1
    std::vector<int> seules;
    for (int i = 1; i < argc; ++i) seules.push_back(QByteArray(argv[i]).toInt());
    const auto retenue = [&](int minutes) {
        return seules.empty() || std::find(seules.begin(), seules.end(), minutes) != seules.end();
    };
    if (surX) {
        const QString wait = QStringLiteral(
            "first waveform of a 10-min MP3: new project, start to main window on the screen read back from the X server");
        const QString ref = QStringLiteral("sonic-visualiser in.mp3 to its waveform on screen");
        const QString mp3 = bench::musicMp3(10);
        if (mp3.isEmpty() || !preparerPair()) {
            bench::reportFailure(wait, ref, mp3.isEmpty() ? QStringLiteral("no input")
                                                          : QStringLiteral("sonic-visualiser is not installed"));
            return 1;
        }
        Run last;
        const bench::Sides s = bench::interleave(
            bench::kPairs,
            [&] {
                last = create(self, mp3, home.path(), ++n, -1);
                return last.seconds;
            },
            [&] { return pairFormeOnde(mp3); });
        if (!s.ok) {
            bench::reportFailure(wait, ref, QStringLiteral("a side failed"));
            return 1;
        }
        printSteps(last);
        bench::report(wait, ref, s, 0.25);
        return 0;
    }
    for (const Length len : {Length{10, 1.3, false}, Length{1, 1.0, false}, Length{10, 1.3, true}}) {
        if (!retenue(len.minutes)) continue;
        const QString wait = QStringLiteral("new project from a %1-min MP3, start to main window%2")
                                 .arg(len.minutes)
                                 .arg(len.oneCore ? QStringLiteral(", one core") : QString());
        const QString ref = len.oneCore ? QStringLiteral("taskset -c <one core> ") + reference : reference;
        const QString mp3 = bench::musicMp3(len.minutes);
        const int core = len.oneCore ? std::max(0, sched_getcpu()) : -1;
        Run last;
        const bench::Sides s = mp3.isEmpty() ? bench::Sides{}
                                             : bench::interleave(
                                                   bench::kPairs,
                                                   [&] {
                                                       last = create(self, mp3, home.path(), ++n, core);
                                                       return last.seconds;
                                                   },
                                                   [&] { return ffmpeg(mp3, out, core); });
        if (!s.ok) {
            bench::reportFailure(wait, ref, QStringLiteral("a creation failed"));
            status = 1;
            continue;
        }
        std::printf("create_project, %d min%s: %lld frames in the project's sound\n", len.minutes,
                    len.oneCore ? ", one core" : "", static_cast<long long>(last.frames));
        printSteps(last);
        bench::report(wait, ref, s, len.goal);
    }

    // The hour-long piece, once: the converted sound is written into the package once, never held twice.
    if (retenue(60)) {
        const QString wait = QStringLiteral("new project from a 60-min MP3, once");
        const QString mp3 = bench::musicMp3(60);
        const Run r = mp3.isEmpty() ? Run{} : create(self, mp3, home.path(), ++n, -1, true);
        const double theirs = mp3.isEmpty() ? -1 : ffmpeg(mp3, out, -1);
        if (r.seconds < 0 || theirs < 0) {
            bench::reportFailure(wait, reference, QStringLiteral("the creation failed"));
            status = 1;
        } else {
            printSteps(r);
            std::printf("    the converted sound (%.0f MB) on disk at once: at most %.0f MB\n", r.soundBytes / 1e6,
                        r.mostOnDisk / 1e6);
            bench::Row row;
            row.wait = wait;
            row.reference = reference;
            row.ours = r.seconds;
            row.theirs = theirs;
            row.check = QStringLiteral("the sound on disk once");
            row.checkHeld = r.soundBytes > 0 && r.mostOnDisk <= r.soundBytes;
            bench::report(row);
        }
    }
    QFile::remove(out);
    return status;
}
