// A library whose loading holds the dynamic loader until the test lets it go: its constructor, which the
// loader runs under its lock, says so on one pipe and waits on another (their descriptors in
// ORV_TEST_CHARGEMENT, "<said> <waited>"; 30 s at most).

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void tenirLeChargeur()
{
    const char* v = std::getenv("ORV_TEST_CHARGEMENT");
    int dit = -1, attendu = -1;
    if (!v || std::sscanf(v, "%d %d", &dit, &attendu) != 2) return;
    const char c = 1;
    if (::write(dit, &c, 1) != 1) return;
    pollfd p{attendu, POLLIN, 0};
    ::poll(&p, 1, 30000);
}

}  // namespace
