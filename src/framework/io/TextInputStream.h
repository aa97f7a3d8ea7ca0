#pragma once
// Text read by lines from a file or from bytes. Lines end at CR, LF or CRLF (mixed freely); a last line without
// an ending is still a line. Encoding can change between reads; UTF-8 is the default and a leading UTF-8
// byte-order mark is skipped.

#include "framework/io/TextEncoding.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace fw {

class TextInputStream {
public:
    // Null when the file cannot be read, with errno in *error.
    static std::unique_ptr<TextInputStream> Open(const std::filesystem::path& file, int* error = nullptr);
    explicit TextInputStream(QByteArray bytes, TextEncoding encoding = TextEncoding::UTF8);

    TextEncoding Encoding = TextEncoding::UTF8;

    // The next line without its ending; empty at the end.
    QString ReadLine();
    // Everything left.
    QString ReadAll();
    // The next count characters (fewer at the end).
    QString Read(std::int64_t count);
    bool EOF_() const;
    // Byte offset of the next read.
    std::int64_t Position() const { return pos_; }
    void Close();

private:
    void skipMark();
    QByteArray bytes_;
    qsizetype pos_ = 0;
};

}  // namespace fw
