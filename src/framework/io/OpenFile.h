#pragma once
// The one way the streams open a file: a descriptor closed on exec, refused for a folder, with the file's size.

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fw::detail {

// The open descriptor (size in *size), or -1 with the reason in *error (EISDIR for a folder). *error is 0 on
// success.
inline int openFile(const std::filesystem::path& file, int flags, std::int64_t* size, int* error)
{
    if (error)
        *error = 0;
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error)
            *error = errno;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        if (error)
            *error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return -1;
    }
    if (size)
        *size = st.st_size;
    return fd;
}

}  // namespace fw::detail
