// What the benchmark programs share: the clock they time with, the long WAV they feed the sound paths, and the
// ffmpeg run they are compared with.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

namespace detail {
inline void put32(std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); }
inline void put16(std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); }
}  // namespace detail

// A 16-bit stereo WAV of `seconds` at `rate`: two tones a hertz apart, one per channel, so the channels beat
// slowly against each other. Written a second at a time, so a long file never sits whole in memory.
inline bool writeToneWav(const QString& path, int rate, int seconds)
{
    using detail::put16;
    using detail::put32;
    std::ofstream o(path.toStdString(), std::ios::binary);
    const std::uint32_t frames = std::uint32_t(rate) * std::uint32_t(seconds);
    const std::uint32_t data = frames * 4;
    o.write("RIFF", 4);
    put32(o, 36 + data);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 2);
    put32(o, std::uint32_t(rate));
    put32(o, std::uint32_t(rate) * 4);
    put16(o, 4);
    put16(o, 16);
    o.write("data", 4);
    put32(o, data);
    std::vector<std::int16_t> block(2 * std::size_t(rate));
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < rate; ++i) {
            const double t = double(s) + double(i) / rate;
            block[2 * i] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 440.0 * t));
            block[2 * i + 1] = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 441.0 * t));
        }
        o.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
    }
    return bool(o);
}

// One quiet ffmpeg run with `args` after the banner and log options; says why on stderr when it fails.
inline bool runFfmpeg(const QStringList& args)
{
    QProcess ff;
    ff.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error"} + args);
    if (!ff.waitForFinished(300000) || ff.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ff.readAllStandardError().constData());
        return false;
    }
    return true;
}

}  // namespace bench
