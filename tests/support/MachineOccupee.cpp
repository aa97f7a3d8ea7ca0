#include "support/MachineOccupee.h"

#include <QByteArray>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvtest {

namespace {

[[noreturn]] void tourner()
{
    volatile unsigned long long x = 0;
    for (;;) x = x * 6364136223846793005ULL + 1442695040888963407ULL;
}

}  // namespace

MachineOccupee::MachineOccupee(int coeurs)
{
    if (coeurs <= 0) coeurs = int(std::max(1u, std::thread::hardware_concurrency()));
    const QString stress = QStandardPaths::findExecutable(QStringLiteral("stress-ng"));
    const QByteArray programme = stress.toLocal8Bit();
    const QByteArray n = QByteArray::number(coeurs);
    const pid_t parent = getpid();
    // One child of ours leads a session of its own: stress-ng, which starts its workers and ends them on a
    // TERM, or a leader of as many spinners, which does the same. It gets a TERM should we die.
    sigset_t term, avant;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        if (!programme.isEmpty()) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(0);
            execl(programme.constData(), "stress-ng", "--cpu", n.constData(), "--quiet", static_cast<char*>(nullptr));
            _exit(127);
        }
        sigprocmask(SIG_BLOCK, &term, &avant);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(0);
        const pid_t chef = getpid();
        std::vector<pid_t> fileurs;
        for (int i = 0; i < coeurs; ++i) {
            const pid_t f = fork();
            if (f == 0) {
                sigprocmask(SIG_SETMASK, &avant, nullptr);
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != chef) _exit(0);
                tourner();
            }
            if (f > 0) fileurs.push_back(f);
        }
        int sig = 0;
        sigwait(&term, &sig);
        for (pid_t f : fileurs) kill(f, SIGKILL);
        for (pid_t f : fileurs) waitpid(f, nullptr, 0);
        _exit(0);
    }
    if (pid > 0) meneur_ = pid;
    quoi_ = programme.isEmpty() ? QStringLiteral("%1 spinning processes (stress-ng is not installed)").arg(coeurs)
                                : QStringLiteral("stress-ng --cpu %1").arg(coeurs);
    // The workers up and spinning before what is measured or tried under the load.
    usleep(500000);
}

MachineOccupee::~MachineOccupee()
{
    if (meneur_ <= 0) return;
    kill(meneur_, SIGTERM);
    // What is still there after a second is killed, the leader's whole session with it.
    bool fini = false;
    for (int i = 0; i < 100 && !fini; ++i) {
        fini = waitpid(meneur_, nullptr, WNOHANG) != 0;
        if (!fini) usleep(10000);
    }
    if (!fini) {
        kill(-meneur_, SIGKILL);
        waitpid(meneur_, nullptr, 0);
    }
}

}  // namespace orvtest
