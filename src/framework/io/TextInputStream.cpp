/*
 * Loads the whole file into memory at Open, then serves each read by decoding a slice of those
 * bytes. The reads share pos_, a byte offset and not a character count, so Encoding can change
 * between two reads without losing the place.
 */
#include "framework/io/TextInputStream.h"

#include "framework/io/OpenFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

std::unique_ptr<TextInputStream> TextInputStream::Open(const std::filesystem::path& file, int* error)
{
    std::int64_t size = 0;
    const int fd = detail::openFile(file, O_RDONLY, &size, error);
    if (fd < 0)
        return nullptr;
    QByteArray bytes;
    // The size only saves reallocations. The loop reads until read returns 0, so a file that grew
    // or shrank meanwhile is still taken to its real end.
    bytes.reserve(static_cast<qsizetype>(size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (error)
                *error = errno;
            ::close(fd);
            return nullptr;
        }
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    ::close(fd);
    return std::make_unique<TextInputStream>(std::move(bytes));
}

TextInputStream::TextInputStream(QByteArray bytes, TextEncoding encoding) : Encoding(encoding), bytes_(std::move(bytes))
{
}

void TextInputStream::skipMark()
{
    // The mark counts only at offset 0 and under UTF-8; elsewhere the same three bytes are text.
    if (pos_ == 0 && Encoding == TextEncoding::UTF8 && bytes_.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
}

bool TextInputStream::EOF_() const
{
    // A file holding just the mark is already at its end. Without this test a loop on EOF_ would
    // get one empty line from it.
    if (pos_ == 0 && Encoding == TextEncoding::UTF8 && bytes_ == "\xEF\xBB\xBF")
        return true;
    return pos_ >= bytes_.size();
}

QString TextInputStream::ReadLine()
{
    skipMark();
    const qsizetype n = bytes_.size();
    if (pos_ >= n)
        return {};
    const char* d = bytes_.constData();
    qsizetype end = pos_;
    while (end < n && d[end] != '\n' && d[end] != '\r')
        ++end;
    QString line = decodeText(d + pos_, end - pos_, Encoding);
    if (end < n) {
        // CRLF counts as one ending. In "a\r\nb" the scan stops at 1, and the two steps move to 3,
        // the "b".
        if (d[end] == '\r' && end + 1 < n && d[end + 1] == '\n')
            ++end;
        ++end;
    }
    pos_ = end;
    return line;
}

QString TextInputStream::ReadAll()
{
    skipMark();
    if (pos_ >= bytes_.size())
        return {};
    QString all = decodeText(bytes_.constData() + pos_, bytes_.size() - pos_, Encoding);
    pos_ = bytes_.size();
    return all;
}

QString TextInputStream::Read(std::int64_t count)
{
    skipMark();
    const qsizetype n = bytes_.size();
    if (count <= 0 || pos_ >= n)
        return {};
    qsizetype end = pos_;
    if (Encoding == TextEncoding::UTF8) {
        // Whole characters: a lead byte and its continuation bytes.
        for (std::int64_t k = 0; k < count && end < n; ++k) {
            // Characters are code points here, not UTF-16 units: Read(1) on a two-byte "é" moves
            // pos_ by 2.
            ++end;
            while (end < n && (static_cast<unsigned char>(bytes_[end]) & 0xC0) == 0x80)
                ++end;
        }
    } else {
        // One byte is one character in the other encodings, so count only needs clipping to what
        // is left.
        end = pos_ + static_cast<qsizetype>(std::min<std::int64_t>(count, n - pos_));
    }
    QString out = decodeText(bytes_.constData() + pos_, end - pos_, Encoding);
    pos_ = end;
    return out;
}

void TextInputStream::Close()
{
    bytes_.clear();
    pos_ = 0;
}

}  // namespace fw
