/*
 * Encodes text and writes it through a stdio handle that the stream owns. Errors are sticky:
 * error_ keeps the first errno while later calls go on, so a caller can write freely and check the
 * result of Close once.
 */
#include "framework/io/TextOutputStream.h"

#include <cerrno>

namespace fw {

std::unique_ptr<TextOutputStream> TextOutputStream::openWith(const std::filesystem::path& file, const char* mode,
                                                             int* error)
{
    if (error)
        *error = 0;
    std::FILE* f = std::fopen(file.c_str(), mode);
    if (!f) {
        if (error)
            *error = errno;
        return nullptr;
    }
    std::unique_ptr<TextOutputStream> s(new TextOutputStream());
    s->file_ = f;
    return s;
}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const std::filesystem::path& file, int* error)
{
    // The "e" asks for close-on-exec, so a child process started later does not inherit the
    // handle.
    return openWith(file, "wbe", error);
}

std::unique_ptr<TextOutputStream> TextOutputStream::Append(const std::filesystem::path& file, int* error)
{
    return openWith(file, "abe", error);
}

TextOutputStream::~TextOutputStream() { Close(); }

void TextOutputStream::put(const QByteArray& bytes)
{
    if (!file_) {
        // A write after Close is recorded as EBADF, unless an earlier error is already kept.
        if (!error_)
            error_ = EBADF;
        return;
    }
    if (!bytes.isEmpty() && std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file_) !=
                                static_cast<std::size_t>(bytes.size()) &&
        !error_)
        error_ = errno ? errno : EIO;
}

void TextOutputStream::Write(const QString& text) { put(encodeText(text, Encoding)); }

// The delimiter is joined before encoding, so it goes through the same Encoding as the text.
void TextOutputStream::WriteLine(const QString& text) { put(encodeText(text + Delimiter, Encoding)); }

bool TextOutputStream::Flush()
{
    if (file_ && std::fflush(file_) != 0 && !error_)
        error_ = errno;
    return error_ == 0;
}

bool TextOutputStream::Close()
{
    if (!file_)
        return error_ == 0;
    Flush();
    if (std::fclose(file_) != 0 && !error_)
        error_ = errno;
    // fclose gives up the handle even when it fails, so it must not be used again. A second Close
    // just repeats the result.
    file_ = nullptr;
    return error_ == 0;
}

}  // namespace fw
