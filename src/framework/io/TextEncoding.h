#pragma once
// The text encodings files are read and written in: UTF-8 (the default, written without a byte-order mark) and
// Mac Roman (the original's files), plus Latin-1 for raw bytes.

#include <QByteArray>
#include <QString>

namespace fw {

enum class TextEncoding { UTF8, MacRoman, Latin1 };

QString decodeText(const char* bytes, qsizetype length, TextEncoding encoding);
inline QString decodeText(const QByteArray& bytes, TextEncoding encoding)
{
    return decodeText(bytes.constData(), bytes.size(), encoding);
}
// Characters Mac Roman or Latin-1 cannot hold become "?".
QByteArray encodeText(const QString& text, TextEncoding encoding);

}  // namespace fw
