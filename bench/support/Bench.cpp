/*
 * Gives a benchmark process a private home and display settings, makes its music with lame, times
 * child processes and turns pairs of runs into table rows. Home and setUpProcess work through
 * environment variables, which this process and the children it starts read, so they come before
 * the application object. Children answer on standard output: "@shown" and "@step" lines carry
 * steady clock counts that timeProcessToShown sets against its own start, and "@side" lines carry
 * the numbers runSide collects. The runs gathered by interleave pass through rowOf into report,
 * whose "@row" line holds the verdict.
 */
#include "support/Bench.h"

#include "support/Music.h"

#include "framework/core/Heap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

namespace bench {

namespace {

// A QTemporaryDir per Home, kept here so that the header needs no Qt class beyond QString.
std::vector<std::unique_ptr<QTemporaryDir>>& homes()
{
    // Built at the first call and destroyed at exit, when the folders still listed are removed
    // with their QTemporaryDir.
    static std::vector<std::unique_ptr<QTemporaryDir>> h;
    return h;
}

void setEnv(const char* name, const QString& value) { qputenv(name, QFile::encodeName(value)); }

QString programDir()
{
    // Before the application object exists, /proc tells where the program lies.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return QFileInfo(self.symLinkTarget()).absolutePath();
}

QString mp3Name(int minutes)
{
    // The generator's version is in the name: a changed piece is made anew, never mixed with an old file.
    return QStringLiteral("music-v1-%1min.mp3").arg(minutes);
}

// Renders the piece into lame's standard input. Runs on a thread of its own; the process lives on it.
bool encode(int minutes, const QString& target)
{
    // lame writes beside the target, and the file takes its real name only once complete: musicMp3
    // accepts whatever non-empty file bears that name, so a half-written one would be kept for
    // later runs.
    const QString part = target + QStringLiteral(".part");
    QProcess lame;
    lame.setStandardOutputFile(QProcess::nullDevice());
    // Raw input carries no header, so these options must describe exactly what renderMusic
    // delivers: 44.1 kHz, signed 16-bit little-endian samples. The lone "-" makes lame read its
    // standard input.
    lame.start(QStringLiteral("lame"),
               {QStringLiteral("--quiet"), QStringLiteral("-r"), QStringLiteral("-s"), QStringLiteral("44.1"),
                QStringLiteral("--bitwidth"), QStringLiteral("16"), QStringLiteral("--signed"),
                QStringLiteral("--little-endian"), QStringLiteral("-m"), QStringLiteral("j"), QStringLiteral("-V"),
                QStringLiteral("2"), QStringLiteral("-"), part});
    if (!lame.waitForStarted(10000)) {
        std::fprintf(stderr, "lame does not start\n");
        return false;
    }
    // A frame is two 16-bit samples, hence 4 bytes: one minute at 44.1 kHz is 60 × 44100 × 4 =
    // 10,584,000 bytes. Returning false tells the renderer that lame no longer takes data.
    const bool rendered = renderMusic(minutes * 60, [&](const std::int16_t* frames, std::size_t count) {
        const qint64 bytes = qint64(count) * 4;
        if (lame.write(reinterpret_cast<const char*>(frames), bytes) != bytes) return false;
        // QProcess::write only queues the bytes, and no event loop runs here to send them. Waiting
        // until at most 1 MiB is queued sends them on and keeps an hour of sound, about 635 MB,
        // from piling up in memory.
        while (lame.bytesToWrite() > (1 << 20))
            if (!lame.waitForBytesWritten(60000)) return false;
        return true;
    });
    while (lame.bytesToWrite() > 0)
        if (!lame.waitForBytesWritten(60000)) break;
    // Closing the channel is the end of input for lame; without it lame would wait for more sound,
    // and the wait below, which has no time limit, would not return.
    lame.closeWriteChannel();
    const bool done = lame.waitForFinished(-1) && lame.exitStatus() == QProcess::NormalExit && lame.exitCode() == 0;
    // Both are needed: when the rendering stops early, lame may still encode the shorter piece and
    // exit with 0.
    if (!rendered || !done) {
        std::fprintf(stderr, "lame failed for %d minutes: %s\n", minutes, lame.readAllStandardError().constData());
        QFile::remove(part);
        return false;
    }
    // QFile::rename does not overwrite, so an empty file left under the target's name has to go
    // first.
    QFile::remove(target);
    return QFile::rename(part, target);
}

}  // namespace

QString benchDir()
{
    const QString env = qEnvironmentVariable("ORV_BENCH_DIR");
    // A variable set to an empty string counts as unset; a relative path is taken from the current
    // folder.
    if (!env.isEmpty()) return QDir(env).absolutePath();
    return QDir(programDir() + QStringLiteral("/..")).absolutePath();
}

QString mediaDir() { return benchDir() + QStringLiteral("/media"); }

Home::Home(const QString& name)
{
    const QString base = benchDir() + QStringLiteral("/homes");
    QDir().mkpath(base);
    // QTemporaryDir replaces the X's with letters that make the name unique, so several runs can
    // use the same `name` at once.
    auto dir = std::make_unique<QTemporaryDir>(base + QLatin1Char('/') + name + QStringLiteral("-XXXXXX"));
    path_ = dir->path();
    homes().push_back(std::move(dir));
    for (const char* sub : {".local/share", ".config", ".cache", "runtime", "Desktop", "Music", "Documents"})
        QDir().mkpath(filePath(QString::fromLatin1(sub)));
    // The XDG rules want the runtime folder open to its owner alone (mode 0700).
    QFile::setPermissions(filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("HOME", path_);
    setEnv("XDG_DATA_HOME", filePath(QStringLiteral(".local/share")));
    setEnv("XDG_CONFIG_HOME", filePath(QStringLiteral(".config")));
    setEnv("XDG_CACHE_HOME", filePath(QStringLiteral(".cache")));
    setEnv("XDG_RUNTIME_DIR", filePath(QStringLiteral("runtime")));
}

Home::~Home()
{
    auto& h = homes();
    // The path is the key that ties this object to its entry in homes(). Erasing the entry
    // destroys the QTemporaryDir, which deletes the folder and its content; the environment
    // variables keep their values.
    h.erase(std::remove_if(h.begin(), h.end(), [this](const auto& d) { return d->path() == path_; }), h.end());
}

void setUpProcess()
{
    // The heap grows as in the program, whose entry sets it before its first thread: the pictures' memory is
    // taken, and the drawing threads' work shared, the program's way.
    fw::growHeapsInLargeSteps();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the bare name gets the screen file. A child inherits the completed value, which no
    // longer equals "offscreen", so nothing is appended twice.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORV_OFFSCREEN_SCREENS);
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false;qt.multimedia.*=false");
}

QString musicMp3(int minutes)
{
    QDir().mkpath(mediaDir());
    const QString target = mediaDir() + QLatin1Char('/') + mp3Name(minutes);
    // The size is 0 for a missing file as for an empty one, and both are made anew.
    if (QFileInfo(target).size() > 0) return target;
    std::printf("making %s (once)\n", qPrintable(target));
    std::fflush(stdout);
    return encode(minutes, target) ? target : QString();
}

bool makeAllMusic()
{
    const int lengths[] = {1, 10, 60};
    // Each worker writes its own element, a separate object in a plain array, so no lock is
    // needed; the results are read only after every join. `i` is captured by value because the
    // loop goes on changing it.
    bool ok[3] = {false, false, false};
    std::vector<std::thread> workers;
    for (int i = 0; i < 3; ++i) workers.emplace_back([&, i] { ok[i] = !musicMp3(lengths[i]).isEmpty(); });
    for (auto& w : workers) w.join();
    return ok[0] && ok[1] && ok[2];
}

double timeProcess(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    const auto start = Clock::now();
    p.start(program, arguments);
    // The limit is ten minutes. A program that could not start also ends up here, since the wait
    // then returns false; one still running is killed when `p` is destroyed.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return -1;
    }
    return secondsSince(start);
}

double timeProcessToShown(const QString& program, const QStringList& arguments, Steps* steps)
{
    QProcess p;
    const auto start = Clock::now();
    p.start(program, arguments);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return -1;
    }
    // Turns a printed clock count back into a time point and measures it from this process's
    // `start`. With a start at 5,000,000,000 ns, "@shown 5250000000" gives 0.25 s. Both programs
    // must use the same Clock, since the count travels without its unit.
    const auto since = [&](const QByteArray& count) {
        return std::chrono::duration<double>(Clock::time_point{Clock::duration{count.trimmed().toLongLong()}} - start)
            .count();
    };
    // Cleared only after the process has succeeded: on a failure the caller's list is left as it
    // was.
    if (steps) steps->clear();
    double shown = -1;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        // The word count is part of the format: a step name with a space would make four words and
        // the line would be passed over. Of several "@shown" lines the first one counts.
        if (steps && words.size() == 3 && words[0] == "@step")
            steps->emplace_back(QString::fromUtf8(words[1]), since(words[2]));
        else if (shown < 0 && words.size() == 2 && words[0] == "@shown")
            shown = since(words[1]);
    }
    if (shown < 0) std::fprintf(stderr, "%s never said its window was shown\n", qPrintable(program));
    return shown;
}

void attendreQue(const std::function<bool()>& fini, Clock::time_point debut, double limite)
{
    // The limit's timer wakes the wait when nothing else comes.
    QTimer garde;
    // With a limit of 2 s and 0.5 s gone, the timer fires after 1501 ms, just past the limit, so
    // the loop's test then fails. It repeats, so a wake-up that comes too early is followed by
    // another. `fini` is tested only between rounds of events: a change that brings no event is
    // seen at the next one or at the limit.
    garde.start(std::max(1, int((limite - secondsSince(debut)) * 1000) + 1));
    while (!fini() && secondsSince(debut) < limite) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

namespace {

// "<what> <ns>" on the standard output at once, the clock all processes share.
void dire(const QByteArray& what, Clock::time_point when = Clock::now())
{
    std::printf("%s %lld\n", what.constData(), static_cast<long long>(when.time_since_epoch().count()));
    // A pipe is buffered in blocks, so without the flush a line could stay behind in a process
    // that ends abruptly.
    std::fflush(stdout);
}

}  // namespace

void markShown() { dire("@shown"); }

void markShown(Clock::time_point when) { dire("@shown", when); }

void markStep(const char* name) { dire(QByteArray("@step ") + name); }

QString stepsText(const Steps& steps)
{
    QStringList l;
    for (const auto& [name, seconds] : steps) l << QStringLiteral("%1 %2").arg(name).arg(seconds * 1e3, 0, 'f', 1);
    return l.join(QStringLiteral(", "));
}

bool pinToOneCore()
{
    cpu_set_t one;
    CPU_ZERO(&one);
    // sched_getcpu gives -1 when it fails; core 0 is then taken.
    CPU_SET(std::max(0, sched_getcpu()), &one);
    // Threads made later take their maker's set; those already there (Qt's pools) are moved one by one.
    bool ok = true;
    // The system call stands left of `&& ok`, so one refusal does not keep the remaining threads
    // from being moved. A thread that ends between the listing and its call also makes the result
    // false.
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ok = sched_setaffinity(task.toInt(), sizeof one, &one) == 0 && ok;
    return ok;
}

Resident residentSize()
{
    Resident r;
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return r;
    // Lines such as "VmRSS:\t  421344 kB".
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Both labels are six characters long, so mid(6) leaves the number and its unit: 421344 kB
        // gives 411.5 MB. Lines of other fields are converted too, but their value is not used.
        const double mb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        if (line.startsWith("VmRSS:")) r.now = mb;
        else if (line.startsWith("VmHWM:")) r.peak = mb;
    }
    return r;
}

QString residentText(const Resident& r)
{
    return QStringLiteral("%1 MB resident (peak %2 MB)").arg(r.now, 0, 'f', 0).arg(r.peak, 0, 'f', 0);
}

bool takeFlag(int& argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) != flag) continue;
        // The shift includes argv[argc], the closing null pointer, so the shortened list still
        // ends with one. Only the first occurrence is taken out.
        for (int j = i; j + 1 <= argc; ++j) argv[j] = argv[j + 1];
        --argc;
        return true;
    }
    return false;
}

QString sideAsked(int& argc, char** argv)
{
    // The bound leaves room for the name: a "--side" that comes last is not taken and stays among
    // the arguments.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) != "--side") continue;
        const QString name = QString::fromLocal8Bit(argv[i + 1]);
        for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
        argc -= 2;
        return name;
    }
    return QString();
}

std::vector<double> runSide(const QString& name)
{
    QProcess p;
    // Errors go straight to this process's stderr, while standard output stays readable for the
    // "@side" lines.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Needs the application object, for the path. The child gets only these two arguments, not the
    // others this process was started with.
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--side"), name});
    if (!p.waitForFinished(900000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "the side %s failed\n", qPrintable(name));
        return {};
    }
    std::vector<double> numbers;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        // Whatever else the child printed is passed on, so that its remarks still reach the
        // reader.
        if (!line.startsWith("@side")) {
            if (!line.isEmpty()) std::printf("%s\n", line.constData());
            continue;
        }
        const QList<QByteArray> words = line.split(' ');
        for (qsizetype i = 1; i < words.size(); ++i)
            if (!words[i].isEmpty()) numbers.push_back(words[i].toDouble());
    }
    return numbers;
}

void sayNumbers(const std::vector<double>& numbers)
{
    std::string line = "@side";
    // std::to_string writes six decimals: a value in seconds keeps its microseconds and nothing
    // finer.
    for (const double n : numbers) line += ' ' + std::to_string(n);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Takes a copy because sorting the caller's runs would break their pairing in Sides. {4, 1, 3, 2}
// gives (2 + 3) / 2 = 2.5; no runs give 0.
double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Both times of a pair are stored only once both runs have succeeded, so the two lists stay the
// same length. After a failure the pairs already measured remain, with `ok` false, which callers
// should test before using the medians.
Sides interleave(int pairs, const std::function<double()>& ours, const std::function<double()>& theirs)
{
    Sides s;
    if (ours() < 0 || theirs() < 0) return s;
    for (int i = 0; i < pairs; ++i) {
        const double a = ours();
        if (a < 0) return s;
        const double b = theirs();
        if (b < 0) return s;
        s.ours.push_back(a);
        s.theirs.push_back(b);
    }
    s.ok = true;
    return s;
}

bool report(const Row& r)
{
    // A ratio of 0 stands for a missing reference; the verdict below asks for theirs > 0 so that
    // it does not pass as a perfect score.
    const double ratio = r.theirs > 0 ? r.ours / r.theirs : 0;
    // Ratio of each pair: a row's spread shows whether its median can be trusted on a busy machine.
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(r.oursRuns.size(), r.theirsRuns.size()); ++i)
        if (r.theirsRuns[i] > 0) ratios.push_back(r.oursRuns[i] / r.theirsRuns[i]);
    if (ratios.empty()) ratios.push_back(ratio);
    const double lo = *std::min_element(ratios.begin(), ratios.end());
    const double hi = *std::max_element(ratios.begin(), ratios.end());
    // A row with a check is judged by checkHeld alone. Otherwise every limit set must hold:
    // medians of 0.12 s and 0.10 s give 1.2 and meet a goal of 1.25, yet with goalPair at 1.5 a
    // single pair at 1.6 makes the row miss.
    const bool ok = r.check.isEmpty() ? r.theirs > 0 && ratio <= r.goalRatio &&
                                            (r.goalAbsolute <= 0 || r.ours <= r.goalAbsolute) &&
                                            (r.goalPair <= 0 || hi <= r.goalPair)
                                      : r.checkHeld;
    const double k = r.unit == QLatin1String("ms") ? 1000.0 : 1.0;
    QString goal = r.check.isEmpty() ? QStringLiteral("≤ %1×").arg(r.goalRatio, 0, 'g', 3) : r.check;
    if (r.goalAbsolute > 0)
        goal += QStringLiteral(", ≤ %1 %2").arg(r.goalAbsolute * k, 0, 'f', r.unit == QLatin1String("ms") ? 0 : 2)
                    .arg(r.unit);
    if (r.check.isEmpty() && r.goalPair > 0) goal += QStringLiteral(", no pair above %1×").arg(r.goalPair, 0, 'f', 1);
    QString ours = QStringLiteral("%1 %2").arg(r.ours * k, 0, 'f', 3).arg(r.unit);
    if (!r.memory.isEmpty()) ours += QStringLiteral(", ") + r.memory;
    const QString theirs = QStringLiteral("%1 %2").arg(r.theirs * k, 0, 'f', 3).arg(r.unit);
    const QString spread = QStringLiteral("%1–%2×").arg(lo, 0, 'f', 2).arg(hi, 0, 'f', 2);
    std::printf("  %s: ours %s, %s %s, ratio %.2f (pairs %s; goal %s) %s\n", qPrintable(r.wait), qPrintable(ours),
                qPrintable(r.reference), qPrintable(theirs), ratio, qPrintable(spread), qPrintable(goal),
                ok ? "ok" : "MISSES");
    // Tabs separate the columns, so the texts may hold neither tabs nor line breaks. reportFailure
    // prints the same number of columns and must change along with this.
    std::printf("@row\t%s\t%s\t%s\t%s\t%.2f×\t%s\t%s\t%s\n", qPrintable(r.wait), qPrintable(ours),
                qPrintable(r.reference), qPrintable(theirs), ratio, qPrintable(spread), qPrintable(goal),
                ok ? "ok" : "MISSES");
    std::fflush(stdout);
    return ok;
}

// The goal fields keep their defaults. With goalRatio at 0 and no check, a row with positive times
// misses, so the caller sets one of them before report. `sides.ok` is not carried over.
Row rowOf(const QString& wait, const QString& reference, const Sides& sides, const QString& unit)
{
    Row row;
    row.wait = wait;
    row.reference = reference;
    row.ours = sides.oursMedian();
    row.theirs = sides.theirsMedian();
    row.unit = unit;
    row.oursRuns = sides.ours;
    row.theirsRuns = sides.theirs;
    row.memory = sides.memory;
    return row;
}

bool report(const QString& wait, const QString& reference, const Sides& sides, double goalRatio, const QString& unit,
            double goalAbsolute)
{
    Row row = rowOf(wait, reference, sides, unit);
    row.goalRatio = goalRatio;
    row.goalAbsolute = goalAbsolute;
    return report(row);
}

bool reportWithin(const QString& wait, const QString& reference, const Sides& sides, double within, const QString& unit)
{
    Row row = rowOf(wait, reference, sides, unit);
    const double k = unit == QLatin1String("ms") ? 1000.0 : 1.0;
    // A bound of whole milliseconds shows none of its fraction; one frame of a 60 Hz screen shows 16.7.
    const double shown = within * k;
    // The tolerance absorbs floating-point error in the product: 0.1 s shows as "100 ms", 1/60 s
    // as "16.7 ms".
    const int decimals = unit != QLatin1String("ms") ? 2 : std::abs(shown - std::round(shown)) < 1e-9 ? 0 : 1;
    row.check = QStringLiteral("≤ %1 %2").arg(shown, 0, 'f', decimals).arg(unit);
    // Without runs the median is 0, which lies within any positive bound, so `sides.ok` has to be
    // tested before calling this.
    row.checkHeld = row.ours <= within;
    return report(row);
}

void reportFailure(const QString& wait, const QString& reference, const QString& why)
{
    std::printf("  %s: did not run: %s\n", qPrintable(wait), qPrintable(why));
    // Dashes fill the columns that have no figure, which keeps the verdict in the last one.
    std::printf("@row\t%s\t-\t%s\t-\t-\t-\t-\tFAILED (%s)\n", qPrintable(wait), qPrintable(reference), qPrintable(why));
    std::fflush(stdout);
}

}  // namespace bench
