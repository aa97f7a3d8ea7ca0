/*
 * Turns termination signals into a quit run by the event loop. surSignal writes to one end of a
 * socket pair, the notifier watches the other, and surReveil does the real work outside signal
 * context.
 */
#include "app/SignauxArret.h"

#include "app/App.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace SignauxArret {

namespace {

constexpr int kSignaux[] = {SIGTERM, SIGINT, SIGHUP};
int paire[2] = {-1, -1};
QSocketNotifier* veilleur = nullptr;

// Async-signal-safe only: one byte into the pair, errno kept for the interrupted code.
extern "C" void surSignal(int)
{
    const int sauve = errno;
    const char octet = 1;
    [[maybe_unused]] const ssize_t n = ::write(paire[1], &octet, 1);
    errno = sauve;
}

void surReveil()
{
    char tampon[16];
    // Empties the pair, so that signals arriving close together cause one quit; the non-blocking
    // read ends the loop when nothing is left.
    while (::read(paire[0], tampon, sizeof tampon) > 0) {
    }
    if (App::exists()) app().Quit(true);
    else QCoreApplication::quit();
}

}  // namespace

bool installer()
{
    if (veilleur) return true;
    if (!QCoreApplication::instance()) return false;
    // The pair must exist before the handlers, which write to it; non-blocking, it can't stall a
    // handler when full.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, paire) != 0) return false;
    veilleur = new QSocketNotifier(paire[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(veilleur, &QSocketNotifier::activated, [] { surReveil(); });

    struct sigaction sa = {};
    sa.sa_handler = surSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSignaux) ::sigaction(s, &sa, nullptr);
    return true;
}

void retirer()
{
    if (!veilleur) return;
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    // Defaults return before the pair is closed, so no handler writes to a closed descriptor.
    for (int s : kSignaux) ::sigaction(s, &sa, nullptr);
    delete veilleur;
    veilleur = nullptr;
    ::close(paire[0]);
    ::close(paire[1]);
    paire[0] = paire[1] = -1;
}

}  // namespace SignauxArret
