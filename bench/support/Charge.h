#pragma once
// The machine made busy for a row measured under load: `stress-ng --cpu <cores>` started by the object and ended
// when it goes (with its workers), and with the benchmark's process too should that die first. Where
// stress-ng is not installed, as many spinning processes of our own take its place. Also the row that sets the
// ratio under load beside the ratio on the quiet machine.

#include "support/Bench.h"
#include "support/MachineOccupee.h"

#include <QString>

namespace bench {

class Charge {
public:
    Charge();
    ~Charge();
    Charge(const Charge&) = delete;
    Charge& operator=(const Charge&) = delete;
    bool active() const { return occupee_.active(); }
    // What keeps the cores busy, for the row's note: "stress-ng --cpu 15" or "15 spinning processes".
    const QString& quoi() const { return occupee_.quoi(); }

private:
    orvtest::MachineOccupee occupee_;
};

// How much our ratio to the reference may grow from the quiet machine to the busy one: the runs under load
// spread by about a tenth, a fifth more is a wait that degrades more than its reference.
constexpr double kMargeCharge = 1.2;
// Pairs of runs under load: a single-threaded reference there now gets a core of its own, now half of one, so
// its median needs more runs than on the quiet machine.
constexpr int kPairesCharge = 15;

// The load average over the last minute, as uptime shows it, and the count of tasks running at this moment.
QString chargeEnCeMoment();

// The cores other processes kept busy at normal priority from its making to each reading: the machine's busy
// time (/proc/stat, niced work left out) less this process's own and its children's, over the time gone.
class Occupation {
public:
    Occupation();
    double coeursAutres() const;

private:
    double machine_ = 0, propre_ = 0;
    Clock::time_point debut_;
};

// A quiet side is one that other processes left with at most this many cores busy.
constexpr double kCoeursCalme = 2.0;
// Waits, at most `secondes`, for a second in which other processes keep fewer than kCoeursCalme cores busy, so
// that the quiet side of a row measured under load is measured quiet; says what it saw. False when the machine
// stayed busy.
bool attendreCalme(double secondes = 120);

// Where a thread's time went, from the kernel's scheduler statistics (/proc/.../schedstat): on a core, and
// ready but waiting for one, in seconds.
struct Temps {
    double surCoeur = 0;
    double enFile = 0;
    Temps operator-(const Temps& o) const { return {surCoeur - o.surCoeur, enFile - o.enFile}; }
};
// This thread's (the calling one's).
Temps tempsDuFil();
// The sum over every thread of this process, those ended included; the wait of a thread that began and ended
// between two readings is not seen.
Temps tempsDuProcessus();

// The row of a wait measured quiet and then under load, each beside its reference in the same conditions: the goal
// is our ratio under load at most `marge` times our ratio on the quiet machine (the wait degrades no more than
// the reference's does, within the margin).
// `autresCalme` is the cores other processes kept busy while the quiet side ran (Occupation): above
// kCoeursCalme the quiet side was no quiet reference, and the row says so instead of holding.
// With `plafond` above 0 the goal is the table's own instead: our ratio under load at most `plafond`, whatever the
// quiet ratio.
bool reportUnderLoad(const QString& wait, const QString& reference, const Sides& calme, const Sides& charge,
                     double marge, double autresCalme, const QString& unit = QStringLiteral("s"), double plafond = 0);

}  // namespace bench
