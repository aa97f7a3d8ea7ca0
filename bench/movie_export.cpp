// The encoding of a movie export: 1 minute at 20 frames a second, 1024 x 768 (1200 pictures, the frames a
// QuickTime export at the page's default quality writes) with the first minute of the music as AAC, through
// fw::MovieExporter as the export threads use it (libx264 at CRF 12, preset fast, each picture converted and
// encoded on the worker pool while the next one is handed over), side by side with ffmpeg encoding the same
// raw pictures with libx264 at the same settings as a whole process. The pictures are 40 slide-like pages with a
// moving cursor, cycled; ffmpeg reads them from a raw file looped as often. The encoding goes at the same pace
// all along, so a minute times it as well as a longer export; a run still takes seconds, so this row runs
// three pairs, not seven.

#include "framework/media/MovieExport.h"

#include "support/Bench.h"

#include <QGuiApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

constexpr int kW = 1024, kH = 768, kDistinctes = 40, kImages = 1200;
constexpr int kCrf = 12;  // the H264 row at the page's quality 75

std::vector<QImage> pages()
{
    std::vector<QImage> v;
    for (int i = 0; i < kDistinctes; ++i) {
        QImage im(kW, kH, QImage::Format_RGB32);
        im.fill(Qt::white);
        QPainter p(&im);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
        p.setPen(Qt::black);
        for (int l = 0; l < 10; ++l) {
            p.drawLine(60, 120 + l * 60, kW - 60, 120 + l * 60);
            p.drawText(80, 110 + l * 60, QStringLiteral("Mesure %1").arg(l + 1 + (i / 20) * 10));
        }
        p.fillRect(60 + i * 22, 100, 12, 560, QColor(220, 30, 30, 160));
        p.setPen(QPen(QColor(30, 60, 200), 4));
        p.drawEllipse(QPoint(200 + i * 15, 380), 90, 60);
        p.end();
        v.push_back(im);
    }
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::Home home(QStringLiteral("movie_export"));
    bench::useOffscreenScreens();
    QGuiApplication app(argc, argv);
    const QString wait = QStringLiteral("movie export encoding, 1 min 1024 x 768 at 20 fps with AAC");
    const QString reference = QStringLiteral("ffmpeg -f rawvideo ... -c:v libx264 -preset fast -crf 12 -c:a aac out.mov");
    const QString musique = bench::musicMp3(10);
    if (musique.isEmpty()) {
        bench::reportFailure(wait, reference, QStringLiteral("no input"));
        return 1;
    }
    const std::vector<QImage> images = pages();
    const QString brut = home.filePath(QStringLiteral("frames.raw"));
    {
        QFile f(brut);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        for (const QImage& im : images)
            f.write(reinterpret_cast<const char*>(im.constBits()), im.sizeInBytes());
    }
    const QString ours = home.filePath(QStringLiteral("ours.mov"));
    const QString theirs = home.filePath(QStringLiteral("theirs.mov"));

    QString failure;
    const bench::Sides s = bench::interleave(
        3,
        [&] {
            QFile::remove(ours);
            const auto t0 = bench::Clock::now();
            fw::MovieExportSettings r;
            r.width = kW;
            r.height = kH;
            r.frameRate = 20.0;
            r.container = "mov";
            r.encoder = "libx264";
            r.qualityOption = "crf";
            r.qualityValue = kCrf;
            r.background = true;
            r.soundFile = musique;
            r.soundDuration = kImages / 20.0;
            fw::MovieExporter m;
            fw::MediaResult e = m.open(ours, r);
            for (int i = 0; e && i < kImages; ++i) e = m.appendPicture(images[std::size_t(i % kDistinctes)]);
            if (e) e = m.finish();
            if (!e) failure = e.text;
            const double t = e ? bench::secondsSince(t0) : -1.0;
            std::fprintf(stderr, "movie_export: ours %.1f s\n", t);
            return t;
        },
        [&] {
            const double t = bench::timeProcess(
                QStringLiteral("ffmpeg"),
                {"-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s",
                 QStringLiteral("%1x%2").arg(kW).arg(kH), "-r", "20", "-stream_loop",
                 QString::number(kImages / kDistinctes - 1), "-i", brut, "-i", musique, "-map", "0:v", "-map", "1:a",
                 "-t", QString::number(kImages / 20), "-c:v", "libx264", "-preset", "fast", "-crf",
                 QString::number(kCrf), "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "128k", "-ar", "44100", theirs});
            std::fprintf(stderr, "movie_export: ffmpeg %.1f s\n", t);
            return t;
        });
    QFile::remove(brut);
    if (!s.ok) {
        bench::reportFailure(wait, reference, failure.isEmpty() ? QStringLiteral("ffmpeg failed") : failure);
        return 1;
    }
    std::printf("movie_export: 3 pairs, %d pictures a run\n", kImages);
    bench::report(wait, reference, s, 1.2);
    return 0;
}
