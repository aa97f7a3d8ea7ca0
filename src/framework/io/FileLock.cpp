#include "framework/io/FileLock.h"


#include <cerrno>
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

}  // namespace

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
            err = std::error_code(errno, std::generic_category());
            return nullptr;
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
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n = ::pwrite(fd_, content.constData() + done, std::size_t(content.size() - done), done);
        if (n <= 0) return false;
        done += n;
    }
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
