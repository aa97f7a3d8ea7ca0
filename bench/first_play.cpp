// The first Space of a run: a project's sound open in its main window, shown for a second (the time a user looks
// before pressing Space), then Space pressed on the main window as the window system hands the key over (the
// window's KeyDown, its keyboard dispatcher, the transport's "play"), timed until the sound server reports the
// first samples played from the device and the play time moves. Each run is a process of its own, so that
// every time is a first play. The reference is the toolkit's audio output used straight by a program with its
// device ready (orv_bench_first_sound), timed the same way from the start of its stream; the goal is the time
// itself (150 ms). Needs a sound device: make bench gives it a private sound server.

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/objects/ObjetsTemps.h"

#include "framework/db/Database.h"
#include "framework/media/AudioOutput.h"
#include "framework/media/FFmpegLibraries.h"
#include "framework/media/Movie.h"

#include "support/BaseProjet.h"
#include "support/Bench.h"
#include "support/Fenetre.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Our side in this process: prints the seconds from Space to the first played sound.
int unePremiereLecture(int argc, char** argv, const QString& son)
{
    bench::setUpProcess();
    QApplication qapp(argc, argv);
    App& a = App::create();
    // A project of its own in the run's home, as the window shows one: a base and the sound.
    const QString dossier = QDir::home().filePath(QStringLiteral("Premier%1.orvalune").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(dossier);
    const std::filesystem::path base = std::filesystem::path(dossier.toStdString()) / "base";
    {
        fw::Database db(base);
        if (!bench::creerBaseProjet(db) || !db.Commit()) return 1;
    }
    a.CheminProjet = fw::FolderItem(std::filesystem::path(dossier.toStdString()));
    a.dbProjet = std::make_shared<fw::Database>(base);
    if (!a.dbProjet->Connect()) return 1;
    // As the opening does before it opens the sound: the media libraries load off the main thread meanwhile,
    // those that playback alone needs (the filters) included.
    fw::ffmpeg::loadAhead();
    a.m = fw::Movie::Open(son);
    if (!a.m) return 1;
    a.dureeMax = a.m->Duration();
    a.chargement = true;
    WinGen& w = WinGen::instance();
    w.Show();
    w.aDiapoMAJ();
    w.diapoFonction = true;
    w.MdiapoEnCours();
    w.brancherFilm();  // what the window does when it shows with its project
    gen::setPagePanel1(13);  // the page the opening shows
    QElapsedTimer attente;
    attente.start();
    while (attente.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    QElapsedTimer t;
    t.start();
    bench::toucheDansFenetre(w.widget(), Qt::Key_Space, QStringLiteral(" "));
    int fin = 1;
    if (!w.lecture) std::fprintf(stderr, "first_play: Space did not start playback\n");
    while (w.lecture && t.elapsed() < 5000) {
        const fw::AudioOutput* sortie = a.m->AudioDeviceOutput();
        if (a.m->UsesAudioDevice() && sortie && sortie->playedSeconds() > 0 && a.m->Time() > 0) {
            std::printf("%.6f\n", double(t.nsecsElapsed()) / 1e9);
            fin = 0;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    if (w.lecture) bench::toucheDansFenetre(w.widget(), Qt::Key_Space, QStringLiteral(" "));
    a.chargement = false;
    App::destroy();
    QDir(dossier).removeRecursively();
    return fin;
}

// A process that prints one time: its seconds, or -1 when it fails.
double tempsImprime(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(programme), p.readAllStandardError().constData());
        return -1;
    }
    bool ok = false;
    const double s = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? s : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--une") == 0) return unePremiereLecture(argc, argv, QString::fromLocal8Bit(argv[2]));

    bench::Home home(QStringLiteral("first_play"));
    qunsetenv("ORV_NO_AUDIO");
    QCoreApplication qapp(argc, argv);
    const QString wait = QStringLiteral("first Space of a run: sound and a moving counter");
    const QString reference = QStringLiteral("orv_bench_first_sound (the toolkit's audio output, device ready)");
    const QString musique = bench::musicMp3(1);
    if (musique.isEmpty()) {
        bench::reportFailure(wait, reference, QStringLiteral("no input"));
        return 1;
    }
    if (!fw::AudioOutput::deviceAvailable()) {
        bench::reportFailure(wait, reference, QStringLiteral("no sound device"));
        return 1;
    }
    const QString moi = QCoreApplication::applicationFilePath();
    const QString outil = QCoreApplication::applicationDirPath() + QStringLiteral("/orv_bench_first_sound");
    const bench::Sides sides = bench::interleave(
        bench::kPairs, [&] { return tempsImprime(moi, {QStringLiteral("--une"), musique}); },
        [&] { return tempsImprime(outil, {}); });
    if (!sides.ok) {
        bench::reportFailure(wait, reference, QStringLiteral("a run failed"));
        return 1;
    }
    // The goal is the user's: sound within 150 ms of the key. The reference shows the floor the toolkit and
    // the server set, with no sound to decode.
    std::printf("first_play: Space to the first played sound, median %.1f ms, min %.1f, max %.1f\n",
                sides.oursMedian() * 1e3, *std::min_element(sides.ours.begin(), sides.ours.end()) * 1e3,
                *std::max_element(sides.ours.begin(), sides.ours.end()) * 1e3);
    bench::reportWithin(wait, reference, sides, 0.150);
    return 0;
}
