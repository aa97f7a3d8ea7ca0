#pragma once
// A file copied with the system's own error number kept, so that a full disk is told as such.

#include <filesystem>

namespace fw {

// Copies the regular file `from` to the new file `to` (an existing file or link there is an error, never
// written through). 0 when the whole file was written, else the system's error number of the step that failed
// (ENOSPC or EFBIG for a full disk, never a general input-output error for it), `to` then removed.
int copyNewFile(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace fw
