// Creation of a project from a 10-minute 44.1 kHz stereo WAV, through the start window's chain (sound
// conversion, package, database, sound copied into the package and opened), side by side with
// `ffmpeg -y -i IN OUT.aif` on the same file; best of three runs each, and their ratio.

#include "app/App.h"
#include "app/DataFolders.h"
#include "app/PrefsStore.h"
#include "startwindow/WinOpen.h"

#include "framework/media/AiffReader.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include "BenchTools.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 600;
constexpr int kRuns = 3;

using bench::Clock;
using bench::secondsSince;

// One creation, timed from the confirming button to the start of the waveform step.
bool creer(const QString& wav, const QString& package, double& secondes)
{
    WinOpen& w = WinOpen::instance();
    w.f = fw::FolderItem(package);
    w.fson = fw::FolderItem(wav);
    w.importSon = true;
    w.PlasticButtonClass1.setEnabled(false);
    bool fini = false;
    w.creationWF.Event_Run = [&] { fini = true; };
    const auto start = Clock::now();
    w.demarrerThread(QStringLiteral("convertSon"));
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (fini || (w.convertSon.State() == fw::Thread::NotRunning &&
                     w.creationProjet.State() == fw::Thread::NotRunning &&
                     w.creationWF.State() == fw::Thread::NotRunning))
            loop.quit();
    });
    tick.start(1);
    loop.exec();
    secondes = secondsSince(start);
    w.readFile.reset();
    app().m.reset();
    return fini;
}

}  // namespace

int main(int argc, char** argv)
{
    // A home of its own, so that the run touches neither the user's preferences nor the recent projects.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    for (const char* v : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(v, QDir(dir.path()).filePath(QString::fromLatin1(v)).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    fw::DialogService::setTestMode(true);

    App& a = App::create();
    DataFolders::creerDossierDonnees();
    PrefsStore::ouvrir(a, DataFolders::dossierDonnees());

    const QString in = dir.filePath("in.wav");
    const QString theirs = dir.filePath("ffmpeg.aif");
    if (!bench::writeToneWav(in, kRate, kSeconds)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(in));
        return 1;
    }

    double bestOurs = 1e30, bestTheirs = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        double s = 0;
        const QString package = dir.filePath(QStringLiteral("Essai%1.orvalune").arg(run));
        if (!creer(in, package, s)) {
            const fw::DialogRecord* r = fw::DialogService::lastRecord();
            std::fprintf(stderr, "creation failed: %s\n", r ? qPrintable(r->text) : "(no message)");
            return 1;
        }
        bestOurs = std::min(bestOurs, s);
        const fw::AiffReader aiff(QDir(package).filePath(QStringLiteral("SONS/projetSon.aif")));
        if (aiff.frameCount() != std::int64_t(kRate) * kSeconds || aiff.channels() != 2 || aiff.sampleSize() != 16) {
            std::fprintf(stderr, "the project's sound is not the whole WAV as 16-bit stereo\n");
            return 1;
        }

        const auto start = Clock::now();
        if (!bench::runFfmpeg({"-y", "-i", in, theirs}))
            return 1;
        bestTheirs = std::min(bestTheirs, secondsSince(start));
    }

    std::printf("create_project: project from %d s of 44.1 kHz stereo WAV\n", kSeconds);
    std::printf("  creation (convert, package, base, copy, open)  %8.3f s\n", bestOurs);
    std::printf("  ffmpeg -y -i IN OUT.aif                        %8.3f s\n", bestTheirs);
    std::printf("  ratio creation/ffmpeg                          %8.2f  (target at most 1.30)\n",
                bestOurs / bestTheirs);

    if (WinOpen::isOpen()) WinOpen::instance().Close();
    App::destroy();
    return 0;
}
