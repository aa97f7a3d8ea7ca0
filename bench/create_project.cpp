// Creation of a project from a 10-minute 44.1 kHz stereo WAV, through the start window's chain (sound
// conversion, package, database, sound copied into the package and opened), side by side with
// `ffmpeg -y -i IN OUT.aif` on the same file; best of three runs each, and their ratio.

#include "app/App.h"
#include "app/DataFolders.h"
#include "app/PrefsStore.h"
#include "project/WinOpen.h"

#include "framework/media/AiffReader.h"
#include "framework/threads/Thread.h"
#include "framework/ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 600;
constexpr int kRuns = 3;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void put32(std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); }
void put16(std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); }

// A 16-bit stereo WAV: two tones a hertz apart, one per channel.
bool writeWav(const QString& path)
{
    std::ofstream o(path.toStdString(), std::ios::binary);
    const std::uint32_t frames = std::uint32_t(kRate) * kSeconds;
    const std::uint32_t data = frames * 4;
    o.write("RIFF", 4);
    put32(o, 36 + data);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 2);
    put32(o, kRate);
    put32(o, kRate * 4);
    put16(o, 4);
    put16(o, 16);
    o.write("data", 4);
    put32(o, data);
    std::vector<std::int16_t> block(2 * kRate);
    for (int s = 0; s < kSeconds; ++s) {
        for (int i = 0; i < kRate; ++i) {
            const double t = double(s) + double(i) / kRate;
            block[2 * i] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 440.0 * t));
            block[2 * i + 1] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 441.0 * t));
        }
        o.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
    }
    return bool(o);
}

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
    if (!writeWav(in)) {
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
        QProcess ff;
        ff.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-i", in, theirs});
        if (!ff.waitForFinished(300000) || ff.exitCode() != 0) {
            std::fprintf(stderr, "ffmpeg failed: %s\n", ff.readAllStandardError().constData());
            return 1;
        }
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
