/*
 * Implements text functions over QString that take and return 1-based positions while working with
 * 0-based indexes inside. Equality, ordering and hashing share one reader of case-folded code
 * points, which keeps them consistent with each other. Searching, replacing and field splitting
 * rely on QString's own search, with the case rule passed as a parameter. The functions keep no
 * state and return new texts.
 */
#include "framework/core/Text.h"

namespace fw {

namespace {

// Next code point of s from i, case folded; ASCII takes the short road.
inline char32_t nextFolded(const char16_t* s, qsizetype n, qsizetype& i) {
    // Moves i past one unit, or past two for a surrogate pair, so callers must check i < n before
    // each call. A surrogate without its partner is folded as a single unit.
    const char16_t c = s[i++];
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char32_t(c + 32) : char32_t(c);
    char32_t cp = c;
    if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(s[i])) cp = QChar::surrogateToUcs4(c, s[i++]);
    return QChar::toCaseFolded(cp);
}

inline const char16_t* units(const QString& t) { return reinterpret_cast<const char16_t*>(t.constData()); }

// Turns a 1-based start into a 0-based index; 0 and negatives count as 1.
qsizetype clampStart(int start) { return start < 1 ? 0 : qsizetype(start) - 1; }

int findIn(int start, const QString& text, const QString& find, Qt::CaseSensitivity cs) {
    if (find.isEmpty()) return 0;
    const qsizetype from = clampStart(start);
    if (from >= text.size()) return 0;
    const qsizetype at = text.indexOf(find, from, cs);
    // Index 0 becomes position 1, which leaves 0 free to mean not found.
    return at < 0 ? 0 : int(at + 1);
}

QString replaceIn(const QString& text, const QString& find, const QString& with, Qt::CaseSensitivity cs,
                  bool all) {
    if (find.isEmpty() || text.isEmpty()) return text;
    qsizetype at = text.indexOf(find, 0, cs);
    // Without a match the text is returned as it is and no new buffer is built.
    if (at < 0) return text;
    QString out;
    // Makes room for one replacement that is longer than what it replaces; further ones let the
    // buffer grow.
    out.reserve(text.size() + (with.size() > find.size() ? with.size() - find.size() : 0));
    qsizetype from = 0;
    while (at >= 0) {
        out.append(QStringView(text).mid(from, at - from));
        out.append(with);
        // The search goes on in the source text after the match, so inserted text is not searched
        // again and matches do not overlap: replacing "aa" by "b" throughout "aaa" gives "ba".
        from = at + find.size();
        if (!all) break;
        at = text.indexOf(find, from, cs);
    }
    out.append(QStringView(text).mid(from));
    return out;
}

}  // namespace

bool textEquals(const QString& a, const QString& b) {
    const qsizetype na = a.size(), nb = b.size();
    const char16_t* sa = units(a);
    const char16_t* sb = units(b);
    qsizetype i = 0, j = 0;
    while (i < na && j < nb)
        if (nextFolded(sa, na, i) != nextFolded(sb, nb, j)) return false;
    // Both texts must be used up: "ab" and "abc" agree all through the loop and still differ.
    return i == na && j == nb;
}

int textCompare(const QString& a, const QString& b) {
    const qsizetype na = a.size(), nb = b.size();
    const char16_t* sa = units(a);
    const char16_t* sb = units(b);
    qsizetype i = 0, j = 0;
    while (i < na && j < nb) {
        const char32_t ca = nextFolded(sa, na, i), cb = nextFolded(sb, nb, j);
        // Order follows the folded code point, not the UTF-16 unit, so characters outside the
        // Basic Multilingual Plane sort after all those in it.
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is the beginning of the other, the shorter sorts first.
    if (i == na) return j == nb ? 0 : -1;
    return 1;
}

std::size_t textHash(const QString& text, std::size_t seed) {
    // FNV-1a over folded code points.
    std::uint64_t h = 1469598103934665603ull ^ seed;
    const qsizetype n = text.size();
    const char16_t* s = units(text);
    qsizetype i = 0;
    while (i < n) {
        // Must fold exactly as textEquals does, or equal texts would land in different hash
        // buckets.
        h ^= nextFolded(s, n, i);
        h *= 1099511628211ull;
    }
    return std::size_t(h);
}

int StrComp(const QString& a, const QString& b, int mode) {
    const int c = mode == 0 ? QString::compare(a, b, Qt::CaseSensitive) : textCompare(a, b);
    // QString::compare promises only the sign, so the result is reduced to -1, 0 or 1.
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QString NthField(const QString& text, const QString& separator, int n) {
    if (n < 1) return QString();
    if (separator.isEmpty()) return n == 1 ? text : QString();
    qsizetype from = 0;
    for (int field = 1;; ++field) {
        const qsizetype at = text.indexOf(separator, from, Qt::CaseInsensitive);
        // Tested before the missing separator below, because the last field has none after it. For
        // "a,b,c" and n = 2, the first pass moves from to 2, the second finds the comma at 3 and
        // returns "b".
        if (field == n) return at < 0 ? text.mid(from) : text.mid(from, at - from);
        if (at < 0) return QString();
        from = at + separator.size();
    }
}

int CountFields(const QString& text, const QString& separator) {
    if (separator.isEmpty()) return 1;
    int count = 1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, from, Qt::CaseInsensitive);
        if (at < 0) return count;
        // Each separator adds one field, even next to another: "a,,b" counts 3. Stepping and case
        // rule match NthField, so that both agree on the fields.
        ++count;
        from = at + separator.size();
    }
}

QStringList Split(const QString& text, const QString& separator) {
    // QString::split would cut between all characters on an empty separator, so that case is
    // answered here.
    if (separator.isEmpty()) return QStringList{text};
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

QString Join(const QStringList& parts, const QString& separator) { return parts.join(separator); }

int InStr(const QString& text, const QString& find) { return findIn(1, text, find, Qt::CaseInsensitive); }
int InStr(int start, const QString& text, const QString& find) {
    return findIn(start, text, find, Qt::CaseInsensitive);
}
int InStrB(const QString& text, const QString& find) { return findIn(1, text, find, Qt::CaseSensitive); }
int InStrB(int start, const QString& text, const QString& find) {
    return findIn(start, text, find, Qt::CaseSensitive);
}

QString Mid(const QString& text, int start) { return Mid(text, start, -1); }

QString Mid(const QString& text, int start, int length) {
    const qsizetype from = clampStart(start);
    if (from >= text.size() || length == 0) return QString();
    // A length that reaches the end or beyond gives the rest. Mid("hello", 2, 3) has from = 1 and
    // 3 < 4, so it takes "ell".
    if (length < 0 || qsizetype(length) >= text.size() - from) return text.mid(from);
    return text.mid(from, length);
}

QString Left(const QString& text, int count) {
    // QString::left returns the whole text for a negative count, so such counts are caught first;
    // Right does the same.
    if (count <= 0) return QString();
    return text.left(count);
}

QString Right(const QString& text, int count) {
    if (count <= 0) return QString();
    return text.right(count);
}

QString Trim(const QString& text) { return text.trimmed(); }

QString LTrim(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    return text.mid(i);
}

QString RTrim(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace()) --n;
    return text.left(n);
}

QString Replace(const QString& text, const QString& find, const QString& with) {
    return replaceIn(text, find, with, Qt::CaseInsensitive, false);
}
QString ReplaceAll(const QString& text, const QString& find, const QString& with) {
    return replaceIn(text, find, with, Qt::CaseInsensitive, true);
}
QString ReplaceB(const QString& text, const QString& find, const QString& with) {
    return replaceIn(text, find, with, Qt::CaseSensitive, false);
}
QString ReplaceAllB(const QString& text, const QString& find, const QString& with) {
    return replaceIn(text, find, with, Qt::CaseSensitive, true);
}

QString Uppercase(const QString& text) { return text.toUpper(); }
QString Lowercase(const QString& text) { return text.toLower(); }

QString Titlecase(const QString& text) {
    // Everything is lowered first, so the loop only has to raise the letters that start a word.
    QString out = text.toLower();
    bool wordStart = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        if (c.isLetter()) {
            if (wordStart) out[i] = c.toTitleCase();
            wordStart = false;
        } else {
            // Digits and combining marks do not start a word: "3rd" stays as it is, while "o'neil"
            // becomes "O'Neil".
            wordStart = !c.isDigit() && !c.isMark();
        }
    }
    return out;
}

int Asc(const QString& text) {
    if (text.isEmpty()) return 0;
    const char16_t c = text[0].unicode();
    // A surrogate pair is joined into one code point; a lone surrogate is returned as its own unit
    // value.
    if (QChar::isHighSurrogate(c) && text.size() > 1 && text[1].isLowSurrogate())
        return int(QChar::surrogateToUcs4(c, text[1].unicode()));
    return c;
}

QString Chr(int codePoint) {
    // Surrogate values are halves of pairs, not characters, so they are refused along with values
    // outside Unicode's range.
    if (codePoint < 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return QString();
    const char32_t cp = char32_t(codePoint);
    return QString::fromUcs4(&cp, 1);
}

int Len(const QString& text) { return int(text.size()); }

}  // namespace fw
