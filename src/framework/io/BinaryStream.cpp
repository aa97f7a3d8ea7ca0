/*
 * Serves reads and writes at one shared position, pos_, from either bytes in memory or a file
 * descriptor with a single buffer window. The number, text and block methods all go through
 * readBytes and writeBytes, which choose the backend. For files, the window starts at offset
 * bufStart_ and holds bufLen_ valid bytes, and changes wait in it as one dirty range until Flush
 * writes them out. Moving the window, changing the length and closing therefore flush first.
 * Errors are kept in error_, which nothing here resets to 0.
 */
#include "framework/io/BinaryStream.h"

#include "framework/core/MemoryBlock.h"
#include "framework/io/OpenFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

constexpr std::int64_t kBuffer = 64 * 1024;

}  // namespace

std::unique_ptr<BinaryStream> BinaryStream::openWith(const std::filesystem::path& file, int flags, bool writeable,
                                                     bool atEnd, int* error)
{
    std::int64_t size = 0;
    const int fd = detail::openFile(file, flags, &size, error);
    if (fd < 0)
        return nullptr;
    std::unique_ptr<BinaryStream> s(new BinaryStream());
    s->fd_ = fd;
    s->writeable_ = writeable;
    s->fileLen_ = size;
    // The position is only set once here, so an appending stream can still be moved back to read
    // or overwrite earlier bytes.
    s->pos_ = atEnd ? s->fileLen_ : 0;
    s->buf_.resize(static_cast<std::size_t>(kBuffer));
    return s;
}

std::unique_ptr<BinaryStream> BinaryStream::Open(const std::filesystem::path& file, bool writeable, int* error)
{
    return openWith(file, writeable ? O_RDWR : O_RDONLY, writeable, false, error);
}

std::unique_ptr<BinaryStream> BinaryStream::Create(const std::filesystem::path& file, int* error)
{
    return openWith(file, O_RDWR | O_CREAT | O_TRUNC, true, false, error);
}

std::unique_ptr<BinaryStream> BinaryStream::Append(const std::filesystem::path& file, int* error)
{
    // No O_APPEND: on Linux it makes pwrite ignore its offset and add at the end, which would
    // break Flush. Read access is needed because load fills the same window.
    return openWith(file, O_RDWR | O_CREAT, true, true, error);
}

// A null pointer gives an empty stream that is not writeable: Length() is 0, reads return nothing
// and writes record EACCES.
BinaryStream::BinaryStream(QByteArray* bytes) : bytes_(bytes), writeable_(bytes != nullptr) {}

BinaryStream::BinaryStream(MemoryBlock* block) : block_(block), writeable_(block != nullptr) {}

std::unique_ptr<BinaryStream> BinaryStream::fromBytes(const QByteArray& bytes)
{
    std::unique_ptr<BinaryStream> s(new BinaryStream());
    s->owned_ = bytes;
    // Points into the object itself, which holds because the class cannot be copied. The first
    // data() call detaches the shared QByteArray, so writes leave the caller's bytes alone.
    s->bytes_ = &s->owned_;
    s->writeable_ = true;
    return s;
}

BinaryStream::~BinaryStream() { Close(); }

// ---- memory ------------------------------------------------------------------------------------------------

char* BinaryStream::memData() const
{
    if (bytes_)
        return bytes_->data();
    return block_ ? reinterpret_cast<char*>(block_->data()) : nullptr;
}

std::int64_t BinaryStream::memSize() const
{
    if (bytes_)
        return bytes_->size();
    return block_ ? block_->Size() : 0;
}

void BinaryStream::memResize(std::int64_t size)
{
    if (bytes_) {
        // QByteArray::resize leaves added bytes uninitialized, so the old size is kept to zero
        // just the new tail.
        const auto old = bytes_->size();
        bytes_->resize(static_cast<qsizetype>(size));
        if (size > old)
            std::memset(bytes_->data() + old, 0, static_cast<std::size_t>(size - old));
    } else if (block_) {
        block_->setSize(size);  // new bytes are zero
    }
}

// ---- file buffer -------------------------------------------------------------------------------------------

bool BinaryStream::Flush()
{
    // With nothing pending, the result still reports whether an earlier operation failed.
    if (fd_ < 0 || dirtyFrom_ < 0)
        return error_ == 0;
    // Dirty offsets are absolute file offsets. With bufStart_ 1000 and a dirty range of 1010 to
    // 1014, four bytes go out from buf_ + 10 to file offset 1010.
    const char* p = buf_.data() + (dirtyFrom_ - bufStart_);
    std::int64_t left = dirtyTo_ - dirtyFrom_;
    std::int64_t at = dirtyFrom_;
    while (left > 0) {
        const ssize_t n = ::pwrite(fd_, p, static_cast<std::size_t>(left), at);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            break;
        }
        p += n;
        at += n;
        left -= n;
    }
    dirtyFrom_ = dirtyTo_ = -1;
    return left == 0;
}

bool BinaryStream::load(std::int64_t at)
{
    // Must come before bufStart_ changes, since Flush uses it to find the dirty bytes. It also
    // lets the pread below see data written a moment ago.
    Flush();
    bufStart_ = at;
    bufLen_ = 0;
    while (bufLen_ < kBuffer) {
        const ssize_t n = ::pread(fd_, buf_.data() + bufLen_, static_cast<std::size_t>(kBuffer - bufLen_),
                                  at + bufLen_);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            break;
        }
        if (n == 0)
            break;
        bufLen_ += n;
    }
    // Bytes obtained before an error or the end of the file still count as success.
    return bufLen_ > 0;
}

std::int64_t BinaryStream::Length() const
{
    if (isMemory())
        return memSize();
    // fileLen_ is the size at opening, then kept up by writeBytes and setLength, so it includes
    // bytes not yet flushed.
    return fd_ >= 0 ? fileLen_ : 0;
}

bool BinaryStream::setLength(std::int64_t length)
{
    if (length < 0 || !writeable_ || closed_) {
        error_ = closed_ ? EBADF : EINVAL;
        return false;
    }
    if (isMemory()) {
        memResize(length);
        return true;
    }
    // Pending bytes go out before the cut; flushed afterwards, they could make the file grow
    // again.
    Flush();
    if (::ftruncate(fd_, length) != 0) {
        error_ = errno;
        return false;
    }
    fileLen_ = length;
    // Empties the window so that no bytes from beyond a new, shorter end are served from it.
    bufLen_ = 0;
    return true;
}

std::int64_t BinaryStream::readBytes(char* dst, std::int64_t n)
{
    if (n <= 0)
        return 0;
    if (closed_) {
        error_ = EBADF;
        return 0;
    }
    if (isMemory()) {
        const std::int64_t size = memSize();
        const std::int64_t got = pos_ >= size ? 0 : std::min(n, size - pos_);
        if (got > 0)
            std::memcpy(dst, memData() + pos_, static_cast<std::size_t>(got));
        pos_ += got;
        // A short read ends at the end of the data, but a position already past it stays put. With
        // 10 bytes and pos_ 8, reading 4 returns 2 and leaves pos_ at 10; from pos_ 15 it stays
        // 15.
        if (got < n)
            pos_ = std::max(pos_, size);
        return got;
    }
    if (fd_ < 0)
        return 0;
    std::int64_t done = 0;
    while (done < n && pos_ < fileLen_) {
        if (pos_ < bufStart_ || pos_ >= bufStart_ + bufLen_) {
            if (!load(pos_))
                break;
        }
        // Limited to the rest of the window, so a read crossing its end takes another turn and
        // loads the next one.
        const std::int64_t k = std::min(n - done, bufStart_ + bufLen_ - pos_);
        std::memcpy(dst + done, buf_.data() + (pos_ - bufStart_), static_cast<std::size_t>(k));
        done += k;
        pos_ += k;
    }
    if (done < n)
        pos_ = std::max(pos_, fileLen_);
    return done;
}

void BinaryStream::writeBytes(const char* src, std::int64_t n)
{
    if (n <= 0)
        return;
    if (closed_ || !writeable_) {
        error_ = closed_ ? EBADF : EACCES;
        return;
    }
    if (isMemory()) {
        // Growing to pos_ + n also zeroes the gap: size 4, pos_ 6 and n 2 give size 8 with bytes 4
        // and 5 zero. memData() is fetched afterwards because resizing may move the storage.
        if (pos_ + n > memSize())
            memResize(pos_ + n);
        std::memcpy(memData() + pos_, src, static_cast<std::size_t>(n));
        pos_ += n;
        return;
    }
    std::int64_t done = 0;
    while (done < n) {
        // The buffer takes the write when it lands inside or right after its valid bytes.
        const bool fits = pos_ >= bufStart_ && pos_ <= bufStart_ + bufLen_ && pos_ < bufStart_ + kBuffer;
        if (!fits) {
            Flush();
            // The window restarts empty without reading the file, so only the bytes written next
            // are valid and a read beyond them triggers load.
            bufStart_ = pos_;
            bufLen_ = 0;
        }
        // With bufStart_ 0, pos_ 65530 and n 10, the first turn stores 6 bytes; the second
        // flushes, restarts the window at 65536 and stores 4.
        const std::int64_t k = std::min(n - done, bufStart_ + kBuffer - pos_);
        std::memcpy(buf_.data() + (pos_ - bufStart_), src + done, static_cast<std::size_t>(k));
        // One range spans separate writes. Changing 10 to 12 and then 50 to 52 makes 10 to 52
        // dirty, which is correct because the bytes between are valid window contents.
        dirtyFrom_ = dirtyFrom_ < 0 ? pos_ : std::min(dirtyFrom_, pos_);
        dirtyTo_ = std::max(dirtyTo_, pos_ + k);
        done += k;
        pos_ += k;
        bufLen_ = std::max(bufLen_, pos_ - bufStart_);
        fileLen_ = std::max(fileLen_, pos_);
    }
}

std::uint8_t BinaryStream::ReadUInt8()
{
    char c = 0;
    return readBytes(&c, 1) == 1 ? static_cast<std::uint8_t>(c) : 0;
}

std::uint64_t BinaryStream::readNumber(int size)
{
    unsigned char b[8] = {};
    // An incomplete number gives 0 and its partial bytes are discarded. size may be at most 8, the
    // length of b.
    if (readBytes(reinterpret_cast<char*>(b), size) != size)
        return 0;
    std::uint64_t v = 0;
    // Bytes 12 34 (hex) give 0x3412 when LittleEndian is set and 0x1234 otherwise.
    if (LittleEndian) {
        for (int k = size - 1; k >= 0; --k)
            v = (v << 8) | b[k];
    } else {
        for (int k = 0; k < size; ++k)
            v = (v << 8) | b[k];
    }
    return v;
}

void BinaryStream::writeNumber(std::uint64_t v, int size)
{
    unsigned char b[8];
    for (int k = 0; k < size; ++k) {
        // For 0x1234 in two bytes, big-endian shifts by 8 then 0 and stores 12 34; little-endian
        // shifts by 0 then 8 and stores 34 12.
        const int shift = 8 * (LittleEndian ? k : size - 1 - k);
        b[k] = static_cast<unsigned char>((v >> shift) & 0xFF);
    }
    writeBytes(reinterpret_cast<const char*>(b), size);
}

// Going through the integer bits applies the LittleEndian setting to floats too; an incomplete
// read gives 0.0.
float BinaryStream::ReadSingle() { return std::bit_cast<float>(static_cast<std::uint32_t>(readNumber(4))); }
double BinaryStream::ReadDouble() { return std::bit_cast<double>(readNumber(8)); }
void BinaryStream::WriteSingle(float v) { writeNumber(std::bit_cast<std::uint32_t>(v), 4); }
void BinaryStream::WriteDouble(double v) { writeNumber(std::bit_cast<std::uint64_t>(v), 8); }

QByteArray BinaryStream::Read(std::int64_t count)
{
    if (count <= 0)
        return {};
    // Caps the allocation at what is left, so a huge count read from a damaged file does not
    // reserve that much memory.
    const std::int64_t left = std::max<std::int64_t>(0, Length() - pos_);
    QByteArray out(static_cast<qsizetype>(std::min(count, left)), Qt::Uninitialized);
    const std::int64_t got = readBytes(out.data(), out.size());
    out.truncate(static_cast<qsizetype>(got));
    if (got < count)
        pos_ = std::max(pos_, Length());
    return out;
}

QString BinaryStream::ReadString(std::int64_t count, TextEncoding encoding) { return decodeText(Read(count), encoding); }

QString BinaryStream::ReadPString(TextEncoding encoding)
{
    if (EOF_()) {
        // Yields no byte here, but records EBADF when the stream is closed.
        ReadUInt8();
        return {};
    }
    const int length = ReadUInt8();
    return decodeText(Read(length), encoding);
}

void BinaryStream::WritePString(const QString& text, TextEncoding encoding)
{
    QByteArray bytes = encodeText(text, encoding);
    if (bytes.size() > 255)
        bytes.truncate(255);
    WriteUInt8(static_cast<std::uint8_t>(bytes.size()));
    Write(bytes);
}

void BinaryStream::Close()
{
    if (closed_)
        return;
    if (fd_ >= 0) {
        // The result is not returned; a failure shows in LastErrorCode().
        Flush();
        ::close(fd_);
        fd_ = -1;
        buf_.clear();
        buf_.shrink_to_fit();
    }
    closed_ = true;
    // Dropping the pointers makes Length() 0, while owned_ is kept, so Bytes() still works after
    // closing.
    bytes_ = nullptr;
    block_ = nullptr;
}

}  // namespace fw
