// Conversion of a 10-minute 44.1 kHz stereo WAV to a 16-bit stereo AIFF, side by side with
// `ffmpeg -y -i IN OUT.aif` on the same file; best of three runs each, and their ratio.

#include "framework/media/AiffReader.h"
#include "framework/media/SoundConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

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

// A 16-bit stereo WAV of a tone with a slow beat between the channels.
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
    for (std::uint32_t s = 0; s < std::uint32_t(kSeconds); ++s) {
        for (int i = 0; i < kRate; ++i) {
            const double t = double(s) + double(i) / kRate;
            block[2 * i] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 440.0 * t));
            block[2 * i + 1] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 441.0 * t));
        }
        o.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
    }
    return bool(o);
}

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
    if (!writeWav(in)) {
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
        QProcess ff;
        ff.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-i", in, theirs});
        if (!ff.waitForFinished(300000) || ff.exitCode() != 0) {
            std::fprintf(stderr, "ffmpeg failed: %s\n", ff.readAllStandardError().constData());
            return 1;
        }
        bestTheirs = std::min(bestTheirs, secondsSince(start));
    }

    fw::AiffReader a(ours), b(theirs);
    std::printf("convert_aiff: %d s of 44.1 kHz stereo to 16-bit AIFF\n", kSeconds);
    std::printf("  fw::convertSoundToAiff  %8.3f s  (%lld frames)\n", bestOurs, (long long)a.frameCount());
    std::printf("  ffmpeg -i IN OUT.aif    %8.3f s  (%lld frames)\n", bestTheirs, (long long)b.frameCount());
    std::printf("  ratio ours/ffmpeg       %8.2f  (target at most 1.30)\n", bestOurs / bestTheirs);
    return 0;
}
