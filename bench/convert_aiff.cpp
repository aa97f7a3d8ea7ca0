// The sound conversion of a new project alone: a 10-minute MP3 (the music of support/Music.h) decoded into the
// 16-bit 44.1 kHz stereo AIFF the project keeps, by fw::convertSoundToAiff as the creation calls it, in a
// process of its own from its start to the AIFF written (--convert), side by side with
// `ffmpeg -i in.mp3 out.aiff` as a whole process; interleaved, medians. Once with every core, once with both
// held on one core (taskset), where the decoding in pieces side by side gains nothing. The two files must hold
// as many frames, every sample within its last bit of the other's (ours is libmpg123's decoding of the MP3,
// ffmpeg's its own decoder's: each rounds the last bit its own way).

#include "framework/media/AiffReader.h"
#include "framework/media/SoundConversion.h"

#include "support/Bench.h"

#include <QCoreApplication>
#include <QFile>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Whether two AIFF files hold as many frames, every sample within one of the other's; `differ` counts those that
// are not the same.
bool sameSamples(const QString& a, const QString& b, std::int64_t& differ)
{
    differ = 0;
    fw::AiffReader x, y;
    if (!x.open(a) || !y.open(b) || x.frameCount() != y.frameCount() || x.channels() != y.channels()) return false;
    constexpr std::int64_t kBlock = 1 << 16;
    std::vector<std::int16_t> p(std::size_t(kBlock) * x.channels()), q(p.size());
    for (std::int64_t f = 0; f < x.frameCount(); f += kBlock) {
        const std::int64_t n = std::min(kBlock, x.frameCount() - f);
        if (x.readInt16(f, n, p.data()) != n || y.readInt16(f, n, q.data()) != n) return false;
        for (std::int64_t i = 0; i < n * x.channels(); ++i) {
            const int d = std::abs(int(p[std::size_t(i)]) - int(q[std::size_t(i)]));
            if (d > 1) return false;
            differ += d;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--convert") {
        const fw::MediaResult r = fw::convertSoundToAiff(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                                         {44100, 2, 16});
        if (!r) std::fprintf(stderr, "%s\n", qPrintable(r.text));
        return r ? 0 : 1;
    }
    bench::Home home(QStringLiteral("convert_aiff"));
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString in = bench::musicMp3(10);
    const QString ours = home.filePath(QStringLiteral("ours.aif"));
    const QString theirs = home.filePath(QStringLiteral("out.aiff"));
    bool same = true;
    int status = 0;
    for (const bool oneCore : {false, true}) {
        const QString wait = QStringLiteral("sound conversion alone, 10-min MP3 to AIFF, start to AIFF written%1")
                                 .arg(oneCore ? QStringLiteral(", one core") : QString());
        const QString reference = (oneCore ? QStringLiteral("taskset -c <one core> ") : QString()) +
                                  QStringLiteral("ffmpeg -i in.mp3 out.aiff");
        if (in.isEmpty()) {
            bench::reportFailure(wait, reference, QStringLiteral("no input"));
            return 1;
        }
        // The same command either way, on one core through taskset.
        const auto run = [&](const QString& program, const QStringList& arguments) {
            if (!oneCore) return bench::timeProcess(program, arguments);
            return bench::timeProcess(QStringLiteral("taskset"),
                                      QStringList{QStringLiteral("-c"), QString::number(std::max(0, sched_getcpu())),
                                                  program} +
                                          arguments);
        };
        const bench::Sides s = bench::interleave(
            bench::kPairs,
            [&] {
                QFile::remove(ours);
                return run(self, {QStringLiteral("--convert"), in, ours});
            },
            [&] {
                return run(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                                      QStringLiteral("error"), QStringLiteral("-y"),
                                                      QStringLiteral("-i"), in, theirs});
            });
        if (!s.ok) {
            bench::reportFailure(wait, reference, QStringLiteral("a conversion failed"));
            status = 1;
            continue;
        }
        std::int64_t differ = 0;
        const bool alike = sameSamples(ours, theirs, differ);
        same = same && alike;
        std::printf("convert_aiff%s: %d pairs; the two AIFF files hold %s (%lld samples a last bit apart)\n",
                    oneCore ? ", one core" : "", bench::kPairs,
                    alike ? "the same frames" : "DIFFERENT samples", static_cast<long long>(differ));
        bench::report(wait, reference, s, oneCore ? 1.1 : 1.0);
    }
    return same ? status : 1;
}
