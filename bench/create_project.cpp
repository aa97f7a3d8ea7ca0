// A new project from an MP3, timed as the user waits for it: the program started as its entry starts it (the
// application object, Event_Open, the start window shown), "new project" chosen with the package's name given
// in the save dialog, then, from the moment the sound is chosen in the open dialog, the whole creation chain
// (conversion, package and base, waveform data and pictures, last settings, first undo snapshot, hand-over and
// fade-out of the start window) until the main window is shown. Side by side with `ffmpeg -i in.mp3 out.aiff`
// as a whole process; interleaved, medians; for the 1- and 10-minute pieces. Between runs, untimed, the project
// is closed (back to the start window) and its package removed.
//
// Once more with the 60-minute piece: the package and the temporary folder are watched throughout, and the
// converted sound must never lie on the disk twice.

#include "app/App.h"
#include "app/DataFolders.h"
#include "mainwindow/WinGen.h"
#include "startwindow/WinOpen.h"

#include "framework/media/AiffReader.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include "support/Bench.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::secondsSince;

// When each step of the chain was first seen running, from the choice of the sound.
struct Steps {
    double at[6] = {-1, -1, -1, -1, -1, -1};
    static constexpr const char* kNames[6] = {"conversion", "package and base", "waveform data", "waveform pictures",
                                              "last settings", "fade-out"};
};

struct Run {
    double seconds = -1;
    Steps steps;
    std::int64_t frames = 0;
    std::int64_t mostOnDisk = 0;   // bytes of the converted sound on disk at once, at most
    std::int64_t soundBytes = 0;   // the project's sound
};

// Runs the event loop, checking `watch` every millisecond, until `done` holds or the time runs out.
bool until(const std::function<bool()>& done, const std::function<void()>& watch, int timeoutMs)
{
    QEventLoop loop;
    QTimer tick;
    bool ok = false;
    const auto start = Clock::now();
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (watch) watch();
        if (done()) {
            ok = true;
            loop.quit();
        } else if (secondsSince(start) * 1000 > timeoutMs) {
            loop.quit();
        }
    });
    tick.start(1);
    loop.exec();
    return ok;
}

std::int64_t sizeOf(const QString& path)
{
    const QFileInfo f(path);
    return f.exists() ? f.size() : 0;
}

Run create(const QString& mp3, const QString& home, int n)
{
    Run run;
    WinOpen& w = WinOpen::instance();
    const fs::path package = fs::path(home.toStdString()) / "Desktop" / ("Essai" + std::to_string(n) + ".orvalune");
    const QString sound = QString::fromStdString((package / "SONS" / "projetSon.aif").string());
    const QString working = DataFolders::dossierTemporaire().Child(DataFolders::kSonProjet).AbsolutePath();

    // The start page's "new project": the package is named in the save dialog.
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(package));
    w.BevelButton1.Push();
    if (w.PagePanel1.Value() != 3) return run;

    // The sound chosen: from here the user waits.
    fw::DialogService::answerNext(fw::DialogAnswer::choosePath(mp3.toStdString()));
    fw::Thread* chain[5] = {&w.convertSon, &w.creationProjet, &w.creationWF, &w.dessinWF, &w.creationFin};
    const auto start = Clock::now();
    w.BevelButton3.Push();
    const bool shown = until(
        // The start window goes once it has faded out: it is asked for by name, never through `w` then.
        [&] { return WinGen::isOpen() && WinGen::instance().Visible() && !(WinOpen::isOpen() && w.Visible()); },
        [&] {
            if (!WinOpen::isOpen()) return;
            const double t = secondsSince(start);
            for (int i = 0; i < 5; ++i)
                if (run.steps.at[i] < 0 && chain[i]->State() != fw::Thread::NotRunning) run.steps.at[i] = t;
            if (run.steps.at[5] < 0 && w.disparition.mode() != 0) run.steps.at[5] = t;
            run.mostOnDisk = std::max(run.mostOnDisk, sizeOf(working) + sizeOf(sound));
        },
        600000);
    run.seconds = shown ? secondsSince(start) : -1;
    if (!shown) {
        const fw::DialogRecord* r = fw::DialogService::lastRecord();
        std::fprintf(stderr, "the main window did not come: %s\n", r ? qPrintable(r->text) : "(no message)");
    }
    run.soundBytes = sizeOf(sound);
    const fw::AiffReader aiff(sound);
    run.frames = aiff.frameCount();

    // Untimed: the project closed, back on the start window, and its package removed.
    if (WinGen::isOpen()) WinGen::instance().Close();
    until([&] { return WinOpen::isOpen() && WinOpen::instance().Visible() && !WinGen::isOpen(); }, {}, 10000);
    std::error_code ec;
    fs::remove_all(package, ec);
    return run;
}

double ffmpeg(const QString& mp3, const QString& out)
{
    return bench::timeProcess(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                                         QStringLiteral("error"), QStringLiteral("-y"),
                                                         QStringLiteral("-i"), mp3, out});
}

void printSteps(const Run& r)
{
    std::printf("    steps of the last run (s from the choice):");
    for (int i = 0; i < 6; ++i) std::printf(" %s %.3f%s", Steps::kNames[i], r.steps.at[i], i < 5 ? "," : "");
    std::printf(", main window %.3f\n", r.seconds);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("create_project"));
    bench::useOffscreenScreens();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Orvalune");
    QApplication::setOrganizationName("Orvalune");
    QApplication::setQuitOnLastWindowClosed(false);
    fw::DialogService::setTestMode(true);

    const QString reference = QStringLiteral("ffmpeg -i in.mp3 out.aiff");
    App& a = App::create();
    a.Event_Open();
    if (!until([] { return WinOpen::isOpen() && WinOpen::instance().Visible(); }, {}, 10000)) {
        bench::reportFailure(QStringLiteral("new project"), reference, QStringLiteral("no start window"));
        return 1;
    }
    const QString out = home.filePath(QStringLiteral("out.aiff"));
    int n = 0;
    int status = 0;

    struct Length {
        int minutes;
        double goal;
    };
    for (const Length len : {Length{10, 1.3}, Length{1, 1.6}}) {
        const QString wait = QStringLiteral("new project from a %1-min MP3, choice to main window").arg(len.minutes);
        const QString mp3 = bench::musicMp3(len.minutes);
        Run last;
        const bench::Sides s = bench::interleave(
            bench::kPairs,
            [&] {
                last = create(mp3, home.path(), ++n);
                return last.seconds;
            },
            [&] { return ffmpeg(mp3, out); });
        if (mp3.isEmpty() || !s.ok) {
            bench::reportFailure(wait, reference, QStringLiteral("a creation failed"));
            status = 1;
            continue;
        }
        std::printf("create_project, %d min: %lld frames in the project's sound\n", len.minutes,
                    static_cast<long long>(last.frames));
        printSteps(last);
        bench::report(wait, reference, s, len.goal);
    }

    // The hour-long piece, once: the converted sound is written into the package once, never held twice.
    {
        const QString wait = QStringLiteral("new project from a 60-min MP3, once");
        const QString mp3 = bench::musicMp3(60);
        const Run r = mp3.isEmpty() ? Run{} : create(mp3, home.path(), ++n);
        const double theirs = mp3.isEmpty() ? -1 : ffmpeg(mp3, out);
        if (r.seconds < 0 || theirs < 0) {
            bench::reportFailure(wait, reference, QStringLiteral("the creation failed"));
            status = 1;
        } else {
            printSteps(r);
            const bool once = r.mostOnDisk <= r.soundBytes;
            std::printf("    the converted sound (%.0f MB) on disk at once: at most %.0f MB\n", r.soundBytes / 1e6,
                        r.mostOnDisk / 1e6);
            bench::Row row;
            row.wait = wait;
            row.reference = reference;
            row.ours = r.seconds;
            row.theirs = theirs;
            row.check = QStringLiteral("the sound on disk once");
            row.checkHeld = once;
            bench::report(row);
        }
    }
    QFile::remove(out);
    if (WinOpen::isOpen()) WinOpen::instance().Close();
    App::destroy();
    return status;
}
