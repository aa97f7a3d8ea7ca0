// The movie file of a media item: a 10-minute H.264/AAC movie (made once from the benchmarks' 10-minute music
// and a test picture) copied, its last picture and sound streams packet for packet, into the QuickTime file
// MEDIAS/<id>.mov by fw::copyLastVideoAndSound as the item's creation calls it, side by side with
// `ffmpeg -i in.mp4 -map 0:v:0 -map 0:a:0 -c copy out.mov` as a whole process; interleaved, medians. Both files
// must hold the same number of packets of each stream.

#include "framework/media/MovieRemux.h"

#include "support/Bench.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {

QString film10()
{
    const QString target = bench::mediaDir() + QStringLiteral("/movie-10min.mp4");
    if (QFileInfo(target).size() > 0) return target;
    const QString music = bench::musicMp3(10);
    if (music.isEmpty()) return {};
    std::printf("making %s (once)\n", qPrintable(target));
    std::fflush(stdout);
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
             QStringLiteral("testsrc=size=640x360:rate=25"), QStringLiteral("-i"), music, QStringLiteral("-t"),
             QStringLiteral("600"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
             QStringLiteral("ultrafast"), QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
             QStringLiteral("128k"), target});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        QFile::remove(target);
        return {};
    }
    return target;
}

// ffprobe's count of packets per stream, "video:N audio:M".
QString paquets(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_packets"),
                                        QStringLiteral("-show_entries"), QStringLiteral("stream=codec_type,nb_read_packets"),
                                        QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("media_item"));
    QCoreApplication app(argc, argv);
    const QString wait = QStringLiteral("media item from a 10-min H.264/AAC movie");
    const QString reference = QStringLiteral("ffmpeg -i in.mp4 -c copy out.mov");
    const QString in = film10();
    if (in.isEmpty()) {
        bench::reportFailure(wait, reference, QStringLiteral("no input"));
        return 1;
    }
    const QString ours = home.filePath(QStringLiteral("1.mov"));
    const QString theirs = home.filePath(QStringLiteral("out.mov"));

    QString failure;
    const bench::Sides s = bench::interleave(
        bench::kPairs,
        [&] {
            QFile::remove(ours);
            const auto t0 = bench::Clock::now();
            fw::MediaCopyInfo info;
            const fw::MediaResult r = fw::copyLastVideoAndSound(in, ours, &info);
            const double t = bench::secondsSince(t0);
            if (!r) failure = r.text;
            return r ? t : -1.0;
        },
        [&] {
            return bench::timeProcess(
                QStringLiteral("ffmpeg"),
                {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                 QStringLiteral("-y"), QStringLiteral("-i"), in, QStringLiteral("-map"), QStringLiteral("0:v:0"),
                 QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-c"), QStringLiteral("copy"), theirs});
        });
    if (!s.ok) {
        bench::reportFailure(wait, reference, failure.isEmpty() ? QStringLiteral("ffmpeg failed") : failure);
        return 1;
    }
    const QString a = paquets(ours), b = paquets(theirs);
    const bool same = !a.isEmpty() && a == b;
    std::printf("media_item: %d pairs; packets %s (ours) and %s (ffmpeg)%s\n", bench::kPairs, qPrintable(a),
                qPrintable(b), same ? "" : ": DIFFERENT");
    bench::report(wait, reference, s, 1.2);
    return same ? 0 : 1;
}
