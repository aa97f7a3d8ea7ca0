#pragma once
// The one way the framework opens a file for its streams and readers: a descriptor closed on exec, regular
// files only, with the file's size. A FIFO, a device or a socket where a file is expected is refused before it
// is opened (opening or reading one could wait for ever), and the descriptor is opened without waiting in case
// one was put there in between.

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace fw::detail {

// The errno the framework gives for something that is neither a file nor a folder (FolderItem::NotAFile).
inline constexpr int kNotAFile = ENODEV;

// The reason a path cannot be opened as a regular file: EISDIR for a folder, kNotAFile for anything else that
// is no file, 0 when it is a file or does not exist (the open then says why).
inline int notRegular(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : kNotAFile;
}

// The open descriptor (size in *size), or -1 with the reason in *error. *error is 0 on success.
inline int openFile(const std::filesystem::path& file, int flags, std::int64_t* size, int* error)
{
    if (error)
        *error = 0;
    auto fail = [&](int e) {
        if (error)
            *error = e;
        return -1;
    };
    struct stat before {};
    if (::stat(file.c_str(), &before) == 0)
        if (const int e = notRegular(before))
            return fail(e);
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
        return fail(errno);
    struct stat st {};
    const int e = ::fstat(fd, &st) != 0 ? errno : notRegular(st);
    if (e != 0) {
        ::close(fd);
        return fail(e);
    }
    // Reads and writes of a regular file wait as usual.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl != -1)
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    if (size)
        *size = st.st_size;
    return fd;
}

// `file` opened in `mode` on the descriptor openFile gives for `flags`, the QFile owning it. On failure false,
// with the errno in *error, or 0 there when the QFile refused the descriptor (its errorString says why).
inline bool openQFile(const std::filesystem::path& path, int flags, QIODevice::OpenMode mode, QFile& file,
                      std::int64_t* size = nullptr, int* error = nullptr)
{
    const int fd = openFile(path, flags, size, error);
    if (fd < 0)
        return false;
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

}  // namespace fw::detail
