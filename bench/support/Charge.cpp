#include "support/Charge.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace bench {

namespace {

// ORV_BENCH_CHARGE sets another count of busy workers, for a profile of a heavier load.
int coeursCharges() { return std::max(0, qEnvironmentVariableIntValue("ORV_BENCH_CHARGE")); }

}  // namespace

Charge::Charge() : occupee_(coeursCharges())
{
    // Where the kernel shares the cores program by program (its groups by session, as a desktop's by application),
    // a one-thread reference keeps about a core of its own under the load, and a program of several threads
    // shares what it gets between them: said beside the figures, which depend on it.
    QFile groupes(QStringLiteral("/proc/sys/kernel/sched_autogroup_enabled"));
    const bool parSession = groupes.open(QIODevice::ReadOnly) && groupes.readAll().trimmed() == "1";
    std::printf("  the machine made busy: %s, %s; cores shared %s\n", qPrintable(quoi()),
                qPrintable(chargeEnCeMoment()),
                parSession ? "program by program (the kernel's groups by session)" : "thread by thread");
    std::fflush(stdout);
}

Charge::~Charge()
{
    if (!active()) return;
    std::printf("  at the end: %s\n", qPrintable(chargeEnCeMoment()));
    std::fflush(stdout);
}

QString chargeEnCeMoment()
{
    // /proc/loadavg: the three averages, then the tasks running now / all of them.
    QFile f(QStringLiteral("/proc/loadavg"));
    const QStringList champs =
        f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split(QLatin1Char(' ')) : QStringList();
    return champs.size() > 3 ? QStringLiteral("load %1, %2 running now").arg(champs[0], champs[3].section(QLatin1Char('/'), 0, 0))
                             : QStringLiteral("load unknown");
}

namespace {

// Busy seconds of every core since the boot at normal priority: the first line of /proc/stat less its idle and
// waiting columns, and less the time of lowered priority (`nice`), which a row's processes, at normal priority,
// take their cores from: a machine running only niced work (builds, tests) is a quiet one for the rows.
double secondesMachine()
{
    QFile f(QStringLiteral("/proc/stat"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> champs = f.readLine().simplified().split(' ');
    double occupe = 0;
    // cpu user nice system idle iowait irq softirq steal
    for (int i = 1; i < champs.size() && i <= 8; ++i)
        if (i != 2 && i != 4 && i != 5) occupe += champs[i].toDouble();
    return occupe / double(sysconf(_SC_CLK_TCK));
}

// This process's busy seconds and those of its children waited for.
double secondesPropres()
{
    rusage r{}, e{};
    getrusage(RUSAGE_SELF, &r);
    getrusage(RUSAGE_CHILDREN, &e);
    const auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return s(r.ru_utime) + s(r.ru_stime) + s(e.ru_utime) + s(e.ru_stime);
}

}  // namespace

Occupation::Occupation() : machine_(secondesMachine()), propre_(secondesPropres()), debut_(Clock::now()) {}

double Occupation::coeursAutres() const
{
    const double duree = secondsSince(debut_);
    if (duree <= 0) return 0;
    return std::max(0.0, (secondesMachine() - machine_) - (secondesPropres() - propre_)) / duree;
}

bool attendreCalme(double secondes)
{
    const auto debut = Clock::now();
    double vu = 0;
    do {
        Occupation o;
        usleep(1000000);
        vu = o.coeursAutres();
        if (vu < kCoeursCalme) {
            std::printf("  the machine quiet: other processes keep %.1f cores busy (%s)\n", vu,
                        qPrintable(chargeEnCeMoment()));
            std::fflush(stdout);
            return true;
        }
    } while (secondsSince(debut) < secondes);
    std::printf("  the machine stayed busy for %.0f s: other processes keep %.1f cores busy (%s)\n", secondes, vu,
                qPrintable(chargeEnCeMoment()));
    std::fflush(stdout);
    return false;
}

namespace {

Temps lire(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> champs = f.readAll().split(' ');
    if (champs.size() < 2) return {};
    return {champs[0].toDouble() * 1e-9, champs[1].toDouble() * 1e-9};
}

}  // namespace

Temps tempsDuFil()
{
    return lire(QStringLiteral("/proc/thread-self/schedstat"));
}

Temps tempsDuProcessus()
{
    // The time on a core from the process's own account, which keeps that of the threads ended. The waits only
    // threads there now can tell: each thread's last reading is kept for when it has ended.
    static std::map<QString, double> attentes;
    static std::mutex verrou;
    std::lock_guard garde(verrou);
    for (const QString& fil : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const Temps u = lire(QStringLiteral("/proc/self/task/%1/schedstat").arg(fil));
        if (u.surCoeur > 0) attentes[fil] = u.enFile;
    }
    Temps t;
    for (const auto& [fil, attente] : attentes) t.enFile += attente;
    rusage r{};
    if (getrusage(RUSAGE_SELF, &r) == 0)
        t.surCoeur = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
    return t;
}

bool reportUnderLoad(const QString& wait, const QString& reference, const Sides& calme, const Sides& charge,
                     double marge, double autresCalme, const QString& unit, double plafond)
{
    if (!calme.ok || !charge.ok || calme.theirsMedian() <= 0 || charge.theirsMedian() <= 0) {
        reportFailure(wait, reference, QStringLiteral("a run failed"));
        return false;
    }
    const double k = unit == QLatin1String("ms") ? 1000.0 : 1.0;
    const double rCalme = calme.oursMedian() / calme.theirsMedian();
    const double rCharge = charge.oursMedian() / charge.theirsMedian();
    std::printf("  quiet: ours %.3f %s, reference %.3f %s, ratio %.2f; under load: ours %.3f %s (%.2f× quiet), "
                "reference %.3f %s (%.2f× quiet), ratio %.2f\n",
                calme.oursMedian() * k, qPrintable(unit), calme.theirsMedian() * k, qPrintable(unit), rCalme,
                charge.oursMedian() * k, qPrintable(unit), charge.oursMedian() / calme.oursMedian(),
                charge.theirsMedian() * k, qPrintable(unit), charge.theirsMedian() / calme.theirsMedian(), rCharge);
    Row row = rowOf(wait, reference, charge, unit);
    if (plafond > 0) {
        row.check = QStringLiteral("≤ %1× under load (quiet %2×)").arg(plafond, 0, 'f', 2).arg(rCalme, 0, 'f', 2);
        row.checkHeld = rCharge <= plafond;
    } else {
        row.check = QStringLiteral("≤ %1× (%2 × the quiet %3×)")
                        .arg(marge * rCalme, 0, 'f', 2)
                        .arg(marge, 0, 'f', 2)
                        .arg(rCalme, 0, 'f', 2);
        row.checkHeld = rCharge <= marge * rCalme;
    }
    // A quiet side measured on a busy machine is no reference: the row cannot hold on it.
    std::printf("  other processes kept %.1f cores busy while the quiet side ran\n", autresCalme);
    if (autresCalme > kCoeursCalme) {
        row.check += QStringLiteral(", the quiet side not quiet (%1 cores busy)").arg(autresCalme, 0, 'f', 1);
        row.checkHeld = false;
    }
    return report(row);
}

}  // namespace bench
