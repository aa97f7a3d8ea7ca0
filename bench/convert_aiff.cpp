// Conversion of a 10-minute 44.1 kHz stereo WAV to a 16-bit stereo AIFF, side by side with
// `ffmpeg -y -i IN OUT.aif` on the same file; best of three runs each, and their ratio.

#include "framework/media/AiffReader.h"
#include "framework/media/SoundConversion.h"

#include "BenchTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 600;
constexpr int kRuns = 3;

using bench::Clock;
using bench::secondsSince;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString in = dir.filePath("in.wav");
    const QString ours = dir.filePath("ours.aif");
    const QString theirs = dir.filePath("ffmpeg.aif");
    if (!bench::writeToneWav(in, kRate, kSeconds)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(in));
        return 1;
    }

    double bestOurs = 1e30, bestTheirs = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        QFile::remove(ours);
        auto start = Clock::now();
        const fw::MediaResult r = fw::convertSoundToAiff(in, ours, {kRate, 2, 16});
        const double a = secondsSince(start);
        if (!r) {
            std::fprintf(stderr, "conversion failed: %s\n", qPrintable(r.text));
            return 1;
        }
        bestOurs = std::min(bestOurs, a);

        start = Clock::now();
        if (!bench::runFfmpeg({"-y", "-i", in, theirs}))
            return 1;
        bestTheirs = std::min(bestTheirs, secondsSince(start));
    }

    fw::AiffReader a(ours), b(theirs);
    std::printf("convert_aiff: %d s of 44.1 kHz stereo to 16-bit AIFF\n", kSeconds);
    std::printf("  fw::convertSoundToAiff  %8.3f s  (%lld frames)\n", bestOurs, (long long)a.frameCount());
    std::printf("  ffmpeg -i IN OUT.aif    %8.3f s  (%lld frames)\n", bestTheirs, (long long)b.frameCount());
    std::printf("  ratio ours/ffmpeg       %8.2f  (target at most 1.30)\n", bestOurs / bestTheirs);
    return 0;
}
