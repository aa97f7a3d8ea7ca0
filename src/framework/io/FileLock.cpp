#include "framework/io/FileLock.h"


#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

bool memeFichier(int fd, const std::filesystem::path& path)
{
    struct stat a {}, b {};
    if (::fstat(fd, &a) != 0 || ::lstat(path.c_str(), &b) != 0) return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

enum class Autre { Tenu, Retire, Illisible };

// The lock file under `path` that this user may not open for writing: held by its owner's program, or left
// free (then removed under its lock, if the folder lets this user), or not even readable.
Autre autreUtilisateur(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return Autre::Illisible;
    struct stat st {};
    Autre r = Autre::Illisible;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            r = errno == EWOULDBLOCK ? Autre::Tenu : Autre::Illisible;
        else if (memeFichier(fd, path) && ::unlink(path.c_str()) == 0)
            r = Autre::Retire;
    }
    ::close(fd);
    return r;
}

bool ecrireTout(int fd, const QByteArray& content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::pwrite(fd, content.constData() + done, std::size_t(content.size() - done), done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

bool FileLock::isHeld(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno == EACCES;
    struct stat st {};
    bool tenu = false;
    // A shared lock, let go at once: it conflicts with a holder's and leaves the file as it was.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) tenu = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return tenu;
}

std::unique_ptr<FileLock> FileLock::tryLock(const std::filesystem::path& file, std::error_code* ec)
{
    std::error_code local;
    std::error_code& err = ec ? *ec : local;
    err.clear();
    // A holder that removes its file between our open and our lock leaves us a lock on a name no longer there:
    // taken again on the file now under the name.
    for (int essai = 0; essai < 8; ++essai) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) {
            const int e = errno;
            err = std::error_code(e, std::generic_category());
            if (e != EACCES && e != EPERM) return nullptr;
            // Another user's file (this one may read it, not write it): held, it is another's lock, named as
            // such; free, it is what a program of theirs that is gone left, removed when the folder lets this
            // user, and made again as this run's.
            switch (autreUtilisateur(file)) {
            case Autre::Tenu: err = std::make_error_code(std::errc::resource_unavailable_try_again); return nullptr;
            case Autre::Retire: continue;
            case Autre::Illisible: return nullptr;
            }
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            err = std::make_error_code(std::errc::invalid_argument);
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            err = std::error_code(e == EWOULDBLOCK ? EAGAIN : e, std::generic_category());
            return nullptr;
        }
        if (memeFichier(fd, file)) return std::unique_ptr<FileLock>(new FileLock(file, fd));
        ::close(fd);
    }
    err = std::make_error_code(std::errc::resource_unavailable_try_again);
    return nullptr;
}

std::unique_ptr<FileLock> FileLock::tryLockWith(const std::filesystem::path& file, const QByteArray& content,
                                                std::error_code* ec)
{
    std::error_code local;
    std::error_code& err = ec ? *ec : local;
    err.clear();
    const auto enPlace = [&] {
        auto l = tryLock(file, &err);
        if (l && !l->write(content)) err = std::error_code(errno, std::generic_category());
        return l;
    };
    const std::filesystem::path dossier = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int neuf = ::open(dossier.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    if (neuf < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            err = std::error_code(e, std::generic_category());
            return nullptr;
        }
        return enPlace();
    }
    struct Ferme {
        int fd;
        ~Ferme()
        {
            if (fd >= 0) ::close(fd);
        }
    } garde{neuf};
    // Words that can not be written (a full disk) keep nobody from the lock: taken in place, as a file system
    // without unnamed files has it.
    if (!ecrireTout(neuf, content)) {
        ::close(neuf);
        garde.fd = -1;
        return enPlace();
    }
    // Nobody else knows the file yet: its lock is taken at once.
    if (::flock(neuf, LOCK_EX | LOCK_NB) != 0) {
        err = std::error_code(errno, std::generic_category());
        return nullptr;
    }
    const std::string lien = "/proc/self/fd/" + std::to_string(neuf);
    for (int essai = 0; essai < 8; ++essai) {
        if (::linkat(AT_FDCWD, lien.c_str(), AT_FDCWD, file.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            garde.fd = -1;
            return std::unique_ptr<FileLock>(new FileLock(file, neuf));
        }
        const int e = errno;
        if (e == ENOENT && ::access(lien.c_str(), F_OK) != 0) return enPlace();  // no /proc to name it by
        if (e != EEXIST) {
            err = std::error_code(e, std::generic_category());
            return nullptr;
        }
        // A file under the name: a holder's, or one that is gone left it, removed under its lock.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            if (errno == ENOENT) continue;
            err = std::error_code(errno, std::generic_category());
            return nullptr;
        }
        struct stat st {};
        int refus = 0;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) refus = EINVAL;
        else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) refus = errno == EWOULDBLOCK ? EAGAIN : errno;
        else if (memeFichier(fd, file) && ::unlink(file.c_str()) != 0) refus = errno;
        ::close(fd);
        if (refus) {
            err = std::error_code(refus, std::generic_category());
            return nullptr;
        }
    }
    err = std::make_error_code(std::errc::resource_unavailable_try_again);
    return nullptr;
}

FileLock::~FileLock()
{
    if (fd_ >= 0) ::close(fd_);
}

QByteArray FileLock::read() const
{
    QByteArray out;
    if (fd_ < 0) return out;
    char buf[4096];
    for (off_t pos = 0;;) {
        const ssize_t n = ::pread(fd_, buf, sizeof buf, pos);
        if (n <= 0 || out.size() > (1 << 20)) break;
        out.append(buf, n);
        pos += n;
    }
    return out;
}

bool FileLock::write(const QByteArray& content)
{
    if (fd_ < 0 || ::ftruncate(fd_, 0) != 0) return false;
    if (!ecrireTout(fd_, content)) return false;
    // Not synced to the disk: the content is for the programs running now (the lock itself lives no longer
    // than its holder), and a sync would make the opening wait on the disk's other writes.
    return true;
}

void FileLock::releaseAndRemove()
{
    if (fd_ < 0) return;
    if (memeFichier(fd_, path_)) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

QByteArray FileLock::peek(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    QByteArray out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        char buf[1024];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) out = QByteArray(buf, n);
    }
    ::close(fd);
    return out;
}

}  // namespace fw
