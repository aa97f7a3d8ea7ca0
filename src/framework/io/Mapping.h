#pragma once
// Memory mapped for one owner and given back to the system with it.
//
// AnonymousMapping: pages of their own, outside the C library's heaps (whose freed blocks a thread's heap keeps),
// for large buffers made and let go on workers. FileMapping: a file's bytes mapped read only, for readers that
// take a few of many bytes in place.
//
// A file mapped and then cut short by another program would end this one (the system's bus error on a read
// past the file's new end): a FileMapping's pages past it read as zeros instead, and the mapping says it was cut
// (truncated()), so that a reader drops what it read.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fw {

class AnonymousMapping {
public:
    AnonymousMapping() = default;
    // `bytes` of zeroed memory; empty for none, or when the system refuses. With `populate` its pages are faulted
    // in at once, in one call, where a write to each would fault on its own.
    explicit AnonymousMapping(std::size_t bytes, bool populate = false);
    // The pages of an earlier release(), owned again.
    static AnonymousMapping adopt(std::uint8_t* data, std::size_t bytes);
    ~AnonymousMapping();
    AnonymousMapping(AnonymousMapping&& other) noexcept;
    AnonymousMapping& operator=(AnonymousMapping&& other) noexcept;
    AnonymousMapping(const AnonymousMapping&) = delete;
    AnonymousMapping& operator=(const AnonymousMapping&) = delete;

    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }
    // The pages handed to the caller, who gives them back (adopt) with their size: for a buffer whose last user is
    // another owner's (a picture's last copy).
    std::uint8_t* release();
    void reset();

private:
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

class FileMapping {
public:
    FileMapping() = default;
    // The first `length` bytes of `file`, a regular file opened as the framework opens files; empty when the file
    // is shorter, `length` is not above 0, or the system refuses.
    FileMapping(const std::filesystem::path& file, std::int64_t length);
    ~FileMapping();
    FileMapping(FileMapping&& other) noexcept;
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }
    // The file was cut short under the mapping while it was read: from then on it reads as zeros throughout.
    bool truncated() const;

private:
    void reset();

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    int slot_ = -1;  // in the table of mappings the bus error is looked up in
};

}  // namespace fw
