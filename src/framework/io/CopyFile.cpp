#include "framework/io/CopyFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace fw {

namespace fs = std::filesystem;

int copyNewFile(const fs::path& from, const fs::path& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return errno;
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        const int e = errno;
        ::close(in);
        return e;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(in);
        return ENODEV;
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return e;
    }
    int erreur = 0;
    // In the kernel first: nothing passes through this process's memory, and a file system that can share the
    // blocks until one side changes shares them. A file system or kernel that cannot leaves the rest (all of it,
    // or nothing at the end of the file) to the reads and writes below, from where it stopped.
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0);
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != ENOSYS && errno != EXDEV && errno != EINVAL && errno != EOPNOTSUPP &&
            errno != EPERM && errno != EBADF)
            erreur = errno;
        break;
    }
    // On the heap: the copy may run on a cooperative thread's small stack.
    std::vector<char> tampon(erreur ? 0 : std::size_t(1) << 16);
    while (!erreur) {
        const ssize_t n = ::read(in, tampon.data(), tampon.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            erreur = errno;
            break;
        }
        if (n == 0) break;
        for (ssize_t fait = 0; fait < n;) {
            const ssize_t w = ::write(out, tampon.data() + fait, std::size_t(n - fait));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                erreur = w < 0 ? errno : ENOSPC;
                break;
            }
            fait += w;
        }
        if (erreur) break;
    }
    if (::close(out) != 0 && !erreur) erreur = errno;
    ::close(in);
    if (erreur) ::unlink(to.c_str());
    return erreur;
}

}  // namespace fw
