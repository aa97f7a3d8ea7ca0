#pragma once
// What every benchmark program shares: a home of its own, the inputs made once, the clock, the side-by-side runs
// (ours and the reference interleaved, A B A B, medians), whole processes timed from start to exit, and the row
// each program hands to bench/run for the closing table.

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The event loop run until `fini` holds or `limite` seconds have passed since `debut`, waiting for events as the
// program's own loop does (in the window system's poll) instead of turning without rest: on one core, a loop
// that never sleeps keeps the toolkit's thread reading the X server's events off the core, and an input event
// waited for reached the main thread up to 5 ms late.
void attendreQue(const std::function<bool()>& fini, Clock::time_point debut, double limite);

// The build folder the benchmarks run from (ORV_BENCH_DIR, else the folder above the program's own).
QString benchDir();
// Where the inputs are made once and kept between runs: <bench dir>/media.
QString mediaDir();

// HOME, the XDG data, config, cache and runtime folders, Desktop and Music of a fresh folder under
// <bench dir>/homes, set for this process (and the processes it starts) and removed when the object goes. Made
// first in main, before any Qt object reads a standard path.
class Home {
public:
    explicit Home(const QString& name);
    ~Home();
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;
    const QString& path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }

private:
    QString path_;
};

// Before the application object: the offscreen platform with the screens the tests use (1680 x 1050 at 72 dpi),
// unless QT_QPA_PLATFORM says otherwise, also for the processes started after it; and the heap set as the
// program's entry sets it.
void setUpProcess();

// The music of Music.h encoded by lame (VBR, about 190 kbit/s), made once per length into mediaDir(). Empty
// when it cannot be made (the reason is on stderr).
QString musicMp3(int minutes);
// Makes the three lengths the benchmarks use (1, 10 and 60 minutes) at once, each encoder in its own process.
bool makeAllMusic();

// A whole process from its start to its exit, in seconds; -1 when it cannot start or fails (its error output
// goes to stderr). Standard output is dropped.
double timeProcess(const QString& program, const QStringList& arguments);
// The moments a process said it reached on its way (lines "@step <name> <ns>"), in the order said: each
// name with its seconds from the process's start.
using Steps = std::vector<std::pair<QString, double>>;
// A whole process from its start to the moment it says a window of it is shown, a line "@shown <ns>" on its
// standard output (the steady clock's count, the one all processes share); it must then end without an
// error. In seconds; -1 when it cannot start, fails or never says so. With `steps`, the moments it said on
// its way are put there.
double timeProcessToShown(const QString& program, const QStringList& arguments, Steps* steps = nullptr);
// The line above, written by the process at the moment its window is shown.
void markShown();
// The same for a moment already past (the screen read back showing the window, support/Ecran.h).
void markShown(Clock::time_point when);
// A moment on the way, "@step <name> <ns>" (the name without spaces).
void markStep(const char* name);
// The steps as a row's detail says them: "name 12.3, name 45.6" in milliseconds.
QString stepsText(const Steps& steps);

double median(std::vector<double> values);

// Keeps this process and every thread it has or starts on the one core it runs on now; false when the system
// refuses.
bool pinToOneCore();

// Our side and the reference, each run `pairs` times, interleaved A B A B after one run of each that is not
// counted (caches, first-use costs). A side returns its seconds, or a negative number when it failed, which
// stops the runs.
struct Sides {
    std::vector<double> ours, theirs;
    bool ok = false;
    // What the row shows beside our time, the resident size as residentText words it; empty for most rows.
    QString memory;
    double oursMedian() const { return median(ours); }
    double theirsMedian() const { return median(theirs); }
};
Sides interleave(int pairs, const std::function<double()>& ours, const std::function<double()>& theirs);

constexpr int kPairs = 7;

// This process's resident size now and the most it has been (VmRSS and VmHWM of /proc/self/status), in MB;
// zeros where the system does not say.
struct Resident {
    double now = 0, peak = 0;
};
Resident residentSize();
// A row's words for it: "412 MB resident (peak 430 MB)".
QString residentText(const Resident& r);

// Whether `flag` is among the arguments; it is taken out of them, so that those after it move up.
bool takeFlag(int& argc, char** argv, const char* flag);

// A memory row measures each side in a program of its own, started afresh, not after another opening: the
// benchmark starts itself again with "--side <name>" (sideAsked then gives the name, taken out of the arguments;
// empty in the first process), and that process says its numbers on a line "@side n1 n2 ..." (sayNumbers).
// runSide returns them; empty when the process failed (its error output goes to stderr).
QString sideAsked(int& argc, char** argv);
std::vector<double> runSide(const QString& name);
void sayNumbers(const std::vector<double>& numbers);

// One line of the closing table: the user's wait, our median, the reference and its median, the goal as the
// largest ratio allowed, and for a goal also in absolute time the largest time allowed (0: none). Times are in
// seconds; `unit` says how the row shows them ("s" or "ms"). Printed as a line bench/run collects.
struct Row {
    QString wait;
    QString reference;
    double ours = 0;
    double theirs = 0;
    double goalRatio = 0;
    double goalAbsolute = 0;
    // The largest ratio any one pair may have (0: none): a median within its goal with pairs far above it is a
    // wait the user meets now and then.
    double goalPair = 0;
    QString unit = QStringLiteral("s");
    // Shown beside our time (Sides::memory).
    QString memory;
    // A row whose goal is a check rather than a ratio: its words, and whether it held.
    QString check;
    bool checkHeld = false;
    // The side-by-side runs the medians come from, pair by pair (ours[i] next to theirs[i]): the table shows
    // the smallest and the largest of their ratios. Empty for a row of one run each.
    std::vector<double> oursRuns, theirsRuns;
};
// A row of both sides' runs and medians, its goal still to set.
Row rowOf(const QString& wait, const QString& reference, const Sides& sides, const QString& unit);
// Prints the row (and the same in words); returns whether it meets its goal. The table's columns: the wait,
// our median, the reference and its median, the ratio of the medians, the smallest and largest ratio of a
// pair, the goal, and "ok" or "MISSES".
bool report(const Row& row);
// The row of a side-by-side run: both medians, the goal as the largest ratio (and time) allowed.
bool report(const QString& wait, const QString& reference, const Sides& sides, double goalRatio,
            const QString& unit = QStringLiteral("s"), double goalAbsolute = 0);
// The row of a side-by-side run whose goal is our median alone: at most `within` (seconds), shown in `unit`.
bool reportWithin(const QString& wait, const QString& reference, const Sides& sides, double within,
                  const QString& unit = QStringLiteral("ms"));
// A row whose benchmark could not run.
void reportFailure(const QString& wait, const QString& reference, const QString& why);

}  // namespace bench
