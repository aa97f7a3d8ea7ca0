#pragma once
// An advisory lock on a file (flock), held while the object lives. The system drops it when its holder ends,
// however it ends (a crash, a kill, the computer going down), so the lock of a program that is gone is simply
// taken again: no guess from process ids. The file itself may carry a few words on its holder, for those refused.
// Two locks of one file conflict even inside one process.

#include <QByteArray>

#include <filesystem>
#include <memory>
#include <system_error>

namespace fw {

class FileLock {
public:
    // Takes the lock of `file` (made, empty, when missing) without waiting. nullptr when another holds it
    // (ec: resource_unavailable_try_again), another user's program included, or when the file cannot be opened
    // or made (ec: the system's error; a link under the name is refused, never followed). Another user's file
    // that nobody holds is replaced by this process's own when the folder lets it remove it.
    static std::unique_ptr<FileLock> tryLock(const std::filesystem::path& file, std::error_code* ec = nullptr);
    // The same, the file under the name carrying `content` from its first instant: a new file, written and locked
    // before it takes the name (a file of a holder that is gone is removed under its lock first), so that nobody
    // ever reads an empty file or the words of the one before. Where the file system makes no unnamed file, the
    // folder may not be written or the words can not be (a full disk), the lock is taken in place and `content`
    // written just after, as far as it goes.
    static std::unique_ptr<FileLock> tryLockWith(const std::filesystem::path& file, const QByteArray& content,
                                                 std::error_code* ec = nullptr);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The file's whole content, read and replaced through the locked descriptor.
    QByteArray read() const;
    bool write(const QByteArray& content);

    // Releases the lock and removes the file (the removal comes first, and a locker checks that the file it
    // locked is still the one under the name, so that two never hold the lock of one name at once).
    void releaseAndRemove();

    // Whether another (of any user) holds the lock of `file` now, asked without making, changing or taking it;
    // a file this user may not even read counts as held (nothing says it is not).
    static bool isHeld(const std::filesystem::path& file);

    // What a file names as its holder, read without taking the lock.
    static QByteArray peek(const std::filesystem::path& file);

private:
    FileLock(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace fw
