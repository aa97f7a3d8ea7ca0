// A 1-minute movie export on the user's road: the program started as its entry runs (Lancement::executer) with
// the package on its command line, and once the main window shows the first slide, the export window opened by
// its menu command's handler (the one its menu item and key run), its movie page chosen by a click on its
// toolbar item and left at the defaults it shows (H264, 800 x 600, 20 frames a second, AAC sound, quality 75,
// no strip, no first page), its "Exporter" button clicked through the export window as the window system
// hands the click over, the file's name given as the save dialog gives it; timed from the click until the
// movie is complete (the export window closed, the file under its name), its frames drawn by the program
// along the way. The movie is then read back by ffprobe (duration, size, codecs).
// The package is made once by the program itself (the creation benchmark's process, from the 1-minute piece),
// then six slides of 10 s are added, each with a score page picture and 100 annotations of mixed kinds shown
// one after the other, and a plan cursor moving between keyframes 2 s apart; each run opens a fresh copy.
//
// Side by side: ffmpeg as a whole process encoding the very frames the program drew (kept once, untimed, as
// raw pictures, by fw::MovieExporter's frame tap) with the project's sound, at the same settings (libx264
// preset fast, CRF 12, a key frame every 100 frames, yuv420p, AAC 128 kbit/s 44.1 kHz stereo, MOV).
// Interleaved, five pairs, medians.
//
// A second row keeps the movie writer alone: the same encoding handed pictures made beforehand (no drawing),
// so that the drawing's share shows apart.

#include "app/App.h"
#include "app/Lancement.h"
#include "export/WinExporter.h"
#include "mainwindow/WinGen.h"
#include "model/ProjectSchema.h"
#include "model/VerrouProjet.h"
#include "startwindow/WinOpen.h"

#include "framework/db/Database.h"
#include "framework/media/MovieExport.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Toolbar.h"

#include "support/Bench.h"
#include "support/PlanAnnotations.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

using bench::Clock;
using bench::secondsSince;

constexpr int kDiapos = 6;
constexpr double kDuree = 10.0;
constexpr int kAnnotations = 100;  // a slide
constexpr int kPairs = 5;
constexpr int kCrf = 12;  // the H264 row at the page's quality 75

// ---- The project.

QImage pageDePartition(int s)
{
    QImage im(1000, 740, QImage::Format_RGB32);
    im.fill(Qt::white);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(QFont(QStringLiteral("DejaVu Serif"), 16));
    p.setPen(Qt::black);
    for (int sys = 0; sys < 6; ++sys) {
        const int y0 = 50 + sys * 115;
        for (int l = 0; l < 5; ++l) p.drawLine(40, y0 + l * 10, 960, y0 + l * 10);
        for (int m = 0; m <= 4; ++m) p.drawLine(40 + m * 230, y0, 40 + m * 230, y0 + 40);
        for (int n = 0; n < 32; ++n) {
            const int x = 60 + n * 28, y = y0 + ((n * 7 + s * 3 + sys) % 9) * 5;
            p.setBrush(Qt::black);
            p.drawEllipse(QPoint(x, y), 6, 4);
            p.drawLine(x + 6, y, x + 6, y - 30);
        }
        p.drawText(40, y0 - 8, QStringLiteral("%1").arg(1 + sys * 4 + (s - 1) * 24));
    }
    p.end();
    return im;
}

// Slides 2 to 6 after the one a new project has, each with its page and annotations, and the plan cursor.
bool remplir(fw::Database& db, const fs::path& paquet)
{
    auto image = db.Prepare(QStringLiteral("insert into images (id,nom,largeur,hauteur,fond) values (?,?,1000,740,0)"));
    auto diapo = db.Prepare(QStringLiteral(
        "insert into diapositives (id,nom,couleurFond,imageVisible,image,debut,imageX,imageY,imageW,imageH,imageWo,"
        "imageHo,zoom,verouillage,commentaire,contraste) values (?,?,'&hFFFFFF',1,?,?,12,14,1000,740,1000,740,50,0,'',50)"));
    int id = 0;
    for (int s = 1; s <= kDiapos; ++s) {
        if (!pageDePartition(s).save(QString::fromStdString((paquet / "IMAGES" / (std::to_string(s) + ".pct")).string()),
                                     "PNG"))
            return false;
        if (!image->SQLExecute(s, QStringLiteral("page%1.png").arg(s))) return false;
        if (s == 1) {
            if (!db.SQLExecute(QStringLiteral("update diapositives set imageVisible=1,image=1,debut=0,imageX=12,"
                                              "imageY=14,imageW=1000,imageH=740,imageWo=1000,imageHo=740,zoom=50 where id=1")))
                return false;
        } else {
            if (!diapo->SQLExecute(s, QStringLiteral("Page %1").arg(s), s, (s - 1) * kDuree)) return false;
            if (!projet::addDbAnnotation(db, s)) return false;
        }
        // One more annotation every tenth of a second, each shown to the slide's end.
        auto st = db.Prepare(QStringLiteral("insert into d%1 (id,nom,x,y,w,h,debut,fin,type,couleurFond,couleurBord,"
                                            "tailleBord,arrondi,transparence,visible,calque,niveau,texte,x2,y2) values "
                                            "(?,?,?,?,80,40,?,%2,?,'&h3366AA','&h202060',2,6,60,'true',1,?,?,?,?)")
                                 .arg(s)
                                 .arg(kDuree));
        for (int i = 0; i < kAnnotations; ++i) {
            ++id;
            const int x = bench::gauchePlan(id), y = bench::hautPlan(id);
            if (!st->SQLExecute(id, QStringLiteral("A%1").arg(id), x, y, i * 0.1,
                                QString::fromLatin1(bench::genrePlan(id)), 1 + id % 5, bench::pointsPlan(id), x + 80,
                                y + 40))
                return false;
        }
    }
    auto cur = db.Prepare(QStringLiteral("insert into curseur values (?,?,?,?,?,?,12,90,'&h0000FF',1,1,50,0)"));
    for (int i = 0; i <= 30; ++i) {
        const int x = 40 + (i % 5) * 230, y = 40 + ((i / 5) % 6) * 115;
        if (!cur->SQLExecute(i + 1, i * 2.0, x, y, x + 12, y + 90)) return false;
    }
    return db.Commit();
}

// ---- The program's side, in the process started.

QPoint milieu(const QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

void cliquer(QWidget* w)
{
    QWidget* top = w->window();
    top->winId();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, milieu(w));
}

[[noreturn]] void abandon(const char* pourquoi)
{
    std::fprintf(stderr, "movie_export: %s\n", pourquoi);
    std::fflush(stderr);
    _exit(1);
}

// Steps: 0 waiting for the first slide, 1 the window asked for, 2 the export running.
int programme(int argc, char** argv)
{
    const QString film = qEnvironmentVariable("ORV_BENCH_MOVIE");
    const QString resultat = qEnvironmentVariable("ORV_BENCH_STEPS");
    const QString images = qEnvironmentVariable("ORV_BENCH_FRAMES");
    static QFile brut(images);
    if (!images.isEmpty()) {
        if (!brut.open(QIODevice::WriteOnly | QIODevice::Truncate)) abandon("cannot write the frames");
        fw::MovieExporter::setFrameTap([](const QImage& im) {
            for (int y = 0; y < im.height(); ++y)
                brut.write(reinterpret_cast<const char*>(im.constScanLine(y)), qint64(im.width()) * 4);
        });
    }
    Lancement::executer(argc, argv, [=](QApplication& qa) {
        fw::DialogService::setTestMode(true);
        auto* tick = new QTimer(&qa);
        static int etape = 0;
        static Clock::time_point debut, vu;
        static QString reglages;
        QObject::connect(tick, &QTimer::timeout, [=] {
            if (etape == 0) {
                if (!App::exists() || !app().chargement || !WinGen::isOpen() || !WinGen::instance().Visible() ||
                    (WinOpen::isOpen() && WinOpen::instance().Visible()))
                    return;
                vu = Clock::now();
                etape = 1;
                return;
            }
            if (etape == 1) {
                // The opening's last steps settle first.
                if (secondsSince(vu) < 1.0) return;
                fw::MenuHandlers::invoke(QStringLiteral("Mexporter"));
                if (!WinExporter::isOpen()) abandon("no export window");
                WinExporter& w = WinExporter::instance();
                fw::ToolItem* page = w.tbExporter1.item(QStringLiteral("ToolItem2"));
                if (!page || !page->itemWidget()) abandon("no movie page item");
                cliquer(page->itemWidget());
                if (w.PagePanel2.Value() != 1) abandon("the movie page did not come");
                // The defaults the page shows.
                reglages = QStringLiteral("%1|%2|%3|aac=%4|strip=%5|first=%6")
                               .arg(w.PopupMenu7.Text(), w.PopupMenu6.Text())
                               .arg(w.Slider2.Value())
                               .arg(w.CheckBox6.Value())
                               .arg(w.CheckBox7.Value())
                               .arg(w.CheckBox8.Value());
                reglages.replace(QLatin1Char(' '), QLatin1Char('_'));
                fw::DialogService::answerNext(fw::DialogAnswer::choosePath(film.toStdString()));
                etape = 2;
                debut = Clock::now();
                cliquer(w.PushButton11.widget());
                return;
            }
            if (WinExporter::isOpen() || !QFile::exists(film)) {
                if (secondsSince(debut) > 600) abandon("the export did not end");
                return;
            }
            const double t = secondsSince(debut);
            if (brut.isOpen()) brut.close();
            QFile f(resultat);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QTextStream out(&f);
                out << qSetRealNumberPrecision(9) << t << ' ' << reglages << '\n';
            }
            const fw::DialogRecord* r = fw::DialogService::lastRecord();
            if (r && r->kind == fw::DialogKind::Message) {
                std::fprintf(stderr, "movie_export: a message: %s\n", qPrintable(r->text));
                _exit(1);
            }
            std::fflush(stdout);
            // The crash marker put down as a normal end does; the program's own ending is no part of the wait.
            if (App::exists()) app().VerifyMyFrezz.reset();
            _exit(0);
        });
        tick->start(1);
    });
    abandon("the program ended before the export");
}

// ---- The measuring side.

QJsonArray flux(const QString& film)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_streams", "-show_format", "-of", "json", film});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    QJsonArray a = o["streams"].toArray();
    a.append(o["format"].toObject());
    return a;
}

// What ffprobe reads of a movie: "h264 800x600 20/1 1201 frames, aac 44100 Hz 2 ch, 60.05 s".
QString lu(const QString& film)
{
    QString v, s, d;
    for (const auto& x : flux(film)) {
        const QJsonObject o = x.toObject();
        if (o["codec_type"] == QLatin1String("video"))
            v = QStringLiteral("%1 %2x%3 %4 %5 frames")
                    .arg(o["codec_name"].toString())
                    .arg(o["width"].toInt())
                    .arg(o["height"].toInt())
                    .arg(o["r_frame_rate"].toString(), o["nb_frames"].toString());
        else if (o["codec_type"] == QLatin1String("audio"))
            s = QStringLiteral("%1 %2 Hz %3 ch")
                    .arg(o["codec_name"].toString(), o["sample_rate"].toString())
                    .arg(o["channels"].toInt());
        else if (o.contains(QStringLiteral("duration")))
            d = QString::number(o["duration"].toString().toDouble(), 'f', 2) + QStringLiteral(" s");
    }
    return v + QStringLiteral(", ") + s + QStringLiteral(", ") + d;
}

QStringList ffmpegArgs(const QString& brut, const QString& son, int images, const QString& sortie)
{
    return {"-hide_banner", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "bgra", "-s", "800x600", "-r",
            "20", "-i", brut, "-i", son, "-map", "0:v", "-map", "1:a", "-c:v", "libx264", "-preset", "fast", "-crf",
            QString::number(kCrf), "-g", "100", "-pix_fmt", "yuv420p", "-frames:v", QString::number(images), "-c:a",
            "aac", "-b:a", "128k", "-ar", "44100", "-ac", "2", sortie};
}

bool rangeeUtilisateur(const bench::Home& home)
{
    const QString wait = QStringLiteral("movie export at the page's defaults (H264 800 x 600, 20 fps, AAC), 1 min, "
                                        "click on Exporter to the file complete, frames drawn");
    const QString reference = QStringLiteral("ffmpeg -f rawvideo (the frames drawn) -i son.aif -c:v libx264 -preset "
                                             "fast -crf 12 -g 100 -c:a aac out.mov");
    const QString self = QCoreApplication::applicationFilePath();
    const fs::path modele = fs::path(home.path().toStdString()) / "Film.orvalune";
    const fs::path ouvert = fs::path(home.path().toStdString()) / "Desktop" / "Film.orvalune";
    const QString steps = home.filePath(QStringLiteral("steps"));
    const QString film = home.filePath(QStringLiteral("Desktop/Film.mov"));
    const QString brut = home.filePath(QStringLiteral("frames.raw"));
    const QString theirs = home.filePath(QStringLiteral("theirs.mov"));

    const QString mp3 = bench::musicMp3(1);
    qputenv("ORV_BENCH_MP3", QFile::encodeName(mp3));
    qputenv("ORV_BENCH_PACKAGE", QFile::encodeName(QString::fromStdString(modele.string())));
    qputenv("ORV_BENCH_STEPS", QFile::encodeName(steps));
    qputenv("ORV_BENCH_MOVIE", QFile::encodeName(film));
    if (mp3.isEmpty() ||
        bench::timeProcess(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_create_project"),
                           {QStringLiteral("--program")}) < 0) {
        bench::reportFailure(wait, reference, QStringLiteral("the package could not be made"));
        return false;
    }
    {
        std::error_code ec;
        fs::remove(modele / projet::kFichierVerrou, ec);
        fw::Database db(modele / "base");
        if (!db.Connect() || !remplir(db, modele)) {
            bench::reportFailure(wait, reference, QStringLiteral("could not fill the base: ") + db.ErrorMessage());
            return false;
        }
        db.Close();
    }
    const QString son = QString::fromStdString((modele / "SONS" / "projetSon.aif").string());
    QString reglages;
    const auto notre = [&](bool garderImages) {
        std::error_code ec;
        fs::remove_all(ouvert, ec);
        fs::copy(modele, ouvert, fs::copy_options::recursive, ec);
        if (ec) return -1.0;
        QFile::remove(steps);
        QFile::remove(film);
        if (garderImages) qputenv("ORV_BENCH_FRAMES", QFile::encodeName(brut));
        const double p = bench::timeProcess(self, {QStringLiteral("--program"), QString::fromStdString(ouvert.string())});
        qunsetenv("ORV_BENCH_FRAMES");
        QFile f(steps);
        if (p < 0 || !f.open(QIODevice::ReadOnly)) return -1.0;
        const QStringList l = QString::fromUtf8(f.readAll()).trimmed().split(QLatin1Char(' '));
        reglages = l.value(1);
        const double t = l.value(0).toDouble();
        std::fprintf(stderr, "movie_export: ours %.2f s\n", t);
        return t > 0 ? t : -1.0;
    };
    // The frames, once, untimed.
    if (notre(true) < 0) {
        bench::reportFailure(wait, reference, QStringLiteral("the export did not run"));
        return false;
    }
    const int images = int(QFileInfo(brut).size() / (800 * 600 * 4));
    const QString nous = lu(film);
    std::printf("movie_export: the page showed %s; the program wrote %s; %d frames kept\n", qPrintable(reglages),
                qPrintable(nous), images);
    const bench::Sides s = bench::interleave(
        kPairs, [&] { return notre(false); },
        [&] {
            const double t = bench::timeProcess(QStringLiteral("ffmpeg"), ffmpegArgs(brut, son, images, theirs));
            std::fprintf(stderr, "movie_export: ffmpeg %.2f s\n", t);
            return t;
        });
    std::printf("movie_export: ffmpeg wrote %s\n", qPrintable(lu(theirs)));
    QFile::remove(brut);
    // The page's movie: H.264 at its size and rate, every frame drawn, AAC, the minute of sound.
    const double duree = nous.section(QStringLiteral(", "), 2, 2).section(QLatin1Char(' '), 0, 0).toDouble();
    const bool juste = nous.startsWith(QStringLiteral("h264 800x600 20/1 %1 frames").arg(images)) &&
                       nous.contains(QStringLiteral("aac 44100 Hz 2 ch")) && duree > 59.5 && duree < 60.5;
    if (!s.ok || !juste) {
        bench::reportFailure(wait, reference, !juste ? QStringLiteral("the movie is not what the page says: ") + nous
                                                     : QStringLiteral("an export or ffmpeg failed"));
        return false;
    }
    std::printf("movie_export: %d pairs\n", kPairs);
    bench::report(wait, reference, s, 1.0);
    return true;
}

// ---- The movie writer alone.

std::vector<QImage> pages()
{
    constexpr int kW = 800, kH = 600, kDistinctes = 40;
    std::vector<QImage> v;
    for (int i = 0; i < kDistinctes; ++i) {
        QImage im(kW, kH, QImage::Format_RGB32);
        im.fill(Qt::white);
        QPainter p(&im);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 22));
        p.setPen(Qt::black);
        for (int l = 0; l < 8; ++l) {
            p.drawLine(50, 100 + l * 60, kW - 50, 100 + l * 60);
            p.drawText(60, 90 + l * 60, QStringLiteral("Mesure %1").arg(l + 1 + (i / 20) * 10));
        }
        p.fillRect(50 + i * 17, 80, 10, 440, QColor(220, 30, 30, 160));
        p.setPen(QPen(QColor(30, 60, 200), 4));
        p.drawEllipse(QPoint(160 + i * 12, 300), 70, 45);
        p.end();
        v.push_back(im);
    }
    return v;
}

bool rangeeEncodeur(const bench::Home& home)
{
    constexpr int kImages = 1200, kDistinctes = 40;
    const QString wait = QStringLiteral("the movie writer alone, handed pictures made beforehand (no drawing): "
                                        "1 min 800 x 600 at 20 fps with AAC");
    const QString reference = QStringLiteral("ffmpeg -f rawvideo (the same pictures) -c:v libx264 -preset fast -crf 12 "
                                             "-g 100 -c:a aac out.mov");
    const QString musique = bench::musicMp3(1);
    if (musique.isEmpty()) {
        bench::reportFailure(wait, reference, QStringLiteral("no input"));
        return false;
    }
    const std::vector<QImage> images = pages();
    const QString brut = home.filePath(QStringLiteral("pages.raw"));
    {
        QFile f(brut);
        if (!f.open(QIODevice::WriteOnly)) return false;
        for (int i = 0; i < kImages; ++i) {
            const QImage& im = images[std::size_t(i % kDistinctes)];
            f.write(reinterpret_cast<const char*>(im.constBits()), im.sizeInBytes());
        }
    }
    const QString ours = home.filePath(QStringLiteral("ours.mov"));
    const QString theirs = home.filePath(QStringLiteral("theirs.mov"));
    QString failure;
    const bench::Sides s = bench::interleave(
        3,
        [&] {
            QFile::remove(ours);
            const auto t0 = Clock::now();
            fw::MovieExportSettings r;
            r.width = 800;
            r.height = 600;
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
            const double t = e ? secondsSince(t0) : -1.0;
            std::fprintf(stderr, "movie_export: the writer alone %.2f s\n", t);
            return t;
        },
        [&] {
            const double t = bench::timeProcess(QStringLiteral("ffmpeg"), ffmpegArgs(brut, musique, kImages, theirs));
            std::fprintf(stderr, "movie_export: ffmpeg %.2f s\n", t);
            return t;
        });
    QFile::remove(brut);
    if (!s.ok) {
        bench::reportFailure(wait, reference, failure.isEmpty() ? QStringLiteral("ffmpeg failed") : failure);
        return false;
    }
    bench::report(wait, reference, s, 1.2);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--program") return programme(argc, argv);
    bench::Home home(QStringLiteral("movie_export"));
    bench::setUpProcess();
    qputenv("ORV_NO_AUDIO", "1");
    QApplication qapp(argc, argv);
    // `movie_export user` or `movie_export writer` for one row alone (a profiler's run).
    const QByteArray seule = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    bool ok = true;
    if (seule.isEmpty() || seule == "user") ok = rangeeUtilisateur(home) && ok;
    if (seule.isEmpty() || seule == "writer") ok = rangeeEncodeur(home) && ok;
    return ok ? 0 : 1;
}
