/*
 * Converts between file bytes and QString for three encodings. UTF-8 goes through Qt in both
 * directions. Mac Roman decodes through a table for the upper 128 bytes and encodes through a hash
 * built from that same table, so the two directions agree.
 */
#include "framework/io/TextEncoding.h"

#include <QHash>

namespace fw {

namespace {

// Mac Roman 0x80..0xFF (0xDB is the euro sign, as in the later revision of the table).
const char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Built on the first call and then shared. The initialisation of a local static is thread-safe in
// C++, and the table does not change afterwards.
const QHash<char16_t, char>& macRomanReverse()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int k = 0; k < 128; ++k)
            t.insert(kMacRoman[k], static_cast<char>(0x80 + k));
        // Two characters therefore encode to 0xDB, but decoding 0xDB gives 0x20AC only: 0x00A4
        // does not survive a round trip.
        t.insert(0x00A4, static_cast<char>(0xDB));  // the currency sign of the older table
        return t;
    }();
    return table;
}

}  // namespace

QString decodeText(const char* bytes, qsizetype length, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::UTF8:
        return QString::fromUtf8(bytes, length);
    case TextEncoding::Latin1:
        return QString::fromLatin1(bytes, length);
    case TextEncoding::MacRoman: {
        QString out(length, Qt::Uninitialized);
        QChar* d = out.data();
        for (qsizetype k = 0; k < length; ++k) {
            // Plain char may be signed, and a negative value would index in front of the table. As
            // unsigned, byte 0x8A gives index 10, which is 0x00E4.
            const auto b = static_cast<unsigned char>(bytes[k]);
            d[k] = b < 0x80 ? QChar(b) : QChar(kMacRoman[b - 0x80]);
        }
        return out;
    }
    }
    return {};
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::UTF8:
        return text.toUtf8();
    case TextEncoding::Latin1: {
        QByteArray out(text.size(), Qt::Uninitialized);
        for (qsizetype k = 0; k < text.size(); ++k) {
            const char16_t u = text[k].unicode();
            // Latin-1 is the first 256 code points, so the value is the byte. The test is per
            // UTF-16 unit, which keeps the output as long as the text; a surrogate pair gives two
            // "?".
            out[k] = u < 0x100 ? static_cast<char>(u) : '?';
        }
        return out;
    }
    case TextEncoding::MacRoman: {
        const auto& reverse = macRomanReverse();
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype k = 0; k < text.size(); ++k) {
            const char16_t u = text[k].unicode();
            if (u < 0x80) {
                out += static_cast<char>(u);
                continue;
            }
            // u still holds the high surrogate after the skip. It is not in the table, so the
            // lookup below falls back to "?". A lone surrogate ends the same way.
            if (QChar::isHighSurrogate(u) && k + 1 < text.size() && text[k + 1].isLowSurrogate())
                ++k;  // one "?" for the whole character
            out += reverse.value(u, '?');
        }
        return out;
    }
    }
    return {};
}

}  // namespace fw
