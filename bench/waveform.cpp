// The waveform data file of a 10-minute 44.1 kHz stereo 16-bit AIFF, side by side with one plain decoding pass of
// the same file by `ffmpeg -i IN -f null -` (the least any tool must do to look at every sample); then the
// 32000 by 150 waveform picture and its small copy drawn from the result. Best of three runs each.

#include "framework/io/BinaryStream.h"
#include "framework/media/AiffWriter.h"
#include "model/Waveform.h"
#include "model/WaveformPicture.h"

#include "BenchTools.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 600;
constexpr int kRuns = 3;

using bench::Clock;
using bench::secondsSince;

bool writeAiff(const QString& path)
{
    fw::AiffWriter w;
    if (!w.open(path, 2, kRate, 16))
        return false;
    std::vector<std::int16_t> block(2 * kRate);
    for (int s = 0; s < kSeconds; ++s) {
        for (int i = 0; i < kRate; ++i) {
            const double t = double(s) + double(i) / kRate;
            const double env = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * t / 37.0);
            block[2 * i] = std::int16_t(30000 * env * std::sin(2 * std::numbers::pi * 440.0 * t));
            block[2 * i + 1] = std::int16_t(30000 * env * std::sin(2 * std::numbers::pi * 331.0 * t));
        }
        if (!w.write(block.data(), kRate))
            return false;
    }
    return bool(w.finish());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString in = dir.filePath("projetSon.aif");
    const QString wf = dir.filePath("projetSon.wf");
    if (!writeAiff(in)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(in));
        return 1;
    }

    double bestOurs = 1e30, bestTheirs = 1e30, bestPicture = 1e30;
    projet::WaveformResult res;
    for (int run = 0; run < kRuns; ++run) {
        auto start = Clock::now();
        res = projet::ecrireWaveform(in, wf);
        bestOurs = std::min(bestOurs, secondsSince(start));
        if (!res.ok) {
            std::fprintf(stderr, "waveform failed: %s\n", qPrintable(res.errorText));
            return 1;
        }

        start = Clock::now();
        if (!bench::runFfmpeg({"-i", in, "-f", "null", "-"}))
            return 1;
        bestTheirs = std::min(bestTheirs, secondsSince(start));

        start = Clock::now();
        auto stream = fw::BinaryStream::Open(wf.toStdString());
        auto big = projet::dessinWaveform(*stream, res.longueurMax);
        auto small = projet::reductionWaveform(*big);
        bestPicture = std::min(bestPicture, secondsSince(start));
    }

    std::printf("waveform: %d s of 44.1 kHz stereo 16-bit AIFF\n", kSeconds);
    std::printf("  projet::ecrireWaveform      %8.3f s  (%lld records)\n", bestOurs, (long long)res.records);
    std::printf("  ffmpeg -i IN -f null -      %8.3f s  (decode only)\n", bestTheirs);
    std::printf("  ratio ours/ffmpeg           %8.2f\n", bestOurs / bestTheirs);
    std::printf("  pictures 32000x150 + small  %8.3f s\n", bestPicture);
    return 0;
}
