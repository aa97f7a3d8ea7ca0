#pragma once
// Text written to a file. WriteLine ends each line with Delimiter: LF by default here (the original wrote CR on
// its Mac; set Delimiter to "\r" or "\r\n" where a file must keep that). UTF-8 without a byte-order mark by
// default; write one explicitly when a format wants it. Buffered; Close (or destruction) flushes.

#include "framework/io/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fw {

class TextOutputStream {
public:
    // Creates the file or empties an existing one. Null on failure, with errno in *error.
    static std::unique_ptr<TextOutputStream> Create(const std::filesystem::path& file, int* error = nullptr);
    // Writes at the end, creating the file when missing.
    static std::unique_ptr<TextOutputStream> Append(const std::filesystem::path& file, int* error = nullptr);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    TextEncoding Encoding = TextEncoding::UTF8;
    QString Delimiter = QStringLiteral("\n");

    void Write(const QString& text);
    void WriteLine(const QString& text = QString());
    bool Flush();
    // Flushes and closes; false when something could not be written.
    bool Close();
    // 0, or the errno of the first failed write.
    int LastErrorCode() const { return error_; }

private:
    TextOutputStream() = default;
    static std::unique_ptr<TextOutputStream> openWith(const std::filesystem::path& file, const char* mode, int* error);
    void put(const QByteArray& bytes);
    std::FILE* file_ = nullptr;
    int error_ = 0;
};

}  // namespace fw
