// The sound conversion of a new project alone: a 10-minute MP3 (the music of support/Music.h) decoded into the
// 16-bit 44.1 kHz stereo AIFF the project keeps, by fw::convertSoundToAiff as the creation calls it, side by
// side with `ffmpeg -i in.mp3 out.aiff` as a whole process; interleaved, medians. The two files must hold the
// same samples.

#include "framework/media/AiffReader.h"
#include "framework/media/SoundConversion.h"

#include "support/Bench.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <vector>

namespace {

// Whether two AIFF files hold the same frames, sample for sample.
bool sameSamples(const QString& a, const QString& b)
{
    fw::AiffReader x, y;
    if (!x.open(a) || !y.open(b) || x.frameCount() != y.frameCount() || x.channels() != y.channels()) return false;
    constexpr std::int64_t kBlock = 1 << 16;
    std::vector<std::int16_t> p(std::size_t(kBlock) * x.channels()), q(p.size());
    for (std::int64_t f = 0; f < x.frameCount(); f += kBlock) {
        const std::int64_t n = std::min(kBlock, x.frameCount() - f);
        if (x.readInt16(f, n, p.data()) != n || y.readInt16(f, n, q.data()) != n) return false;
        if (!std::equal(p.begin(), p.begin() + n * x.channels(), q.begin())) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("convert_aiff"));
    QCoreApplication app(argc, argv);
    const QString wait = QStringLiteral("sound conversion alone, 10-min MP3 to AIFF");
    const QString reference = QStringLiteral("ffmpeg -i in.mp3 out.aiff");
    const QString in = bench::musicMp3(10);
    if (in.isEmpty()) {
        bench::reportFailure(wait, reference, QStringLiteral("no input"));
        return 1;
    }
    const QString ours = home.filePath(QStringLiteral("ours.aif"));
    const QString theirs = home.filePath(QStringLiteral("out.aiff"));

    QString failure;
    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            QFile::remove(ours);
            const auto t0 = bench::Clock::now();
            const fw::MediaResult r = fw::convertSoundToAiff(in, ours, {44100, 2, 16});
            const double t = bench::secondsSince(t0);
            if (!r) failure = r.text;
            return r ? t : -1.0;
        },
        [&] {
            return bench::timeProcess(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"),
                                                                 QStringLiteral("-loglevel"), QStringLiteral("error"),
                                                                 QStringLiteral("-y"), QStringLiteral("-i"), in, theirs});
        });
    if (!s.ok) {
        bench::reportFailure(wait, reference, failure.isEmpty() ? QStringLiteral("ffmpeg failed") : failure);
        return 1;
    }
    const bool same = sameSamples(ours, theirs);
    std::printf("convert_aiff: %d pairs; the two AIFF files hold %s\n", bench::kPairs,
                same ? "the same samples" : "DIFFERENT samples");
    bench::report(wait, reference, s, 1.0);
    return same ? 0 : 1;
}
