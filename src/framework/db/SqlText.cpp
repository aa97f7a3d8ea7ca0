/*
 * Scans SQL text by hand, without building a parse tree, to quote names and answer a few questions
 * about a statement. At the bottom, skipBlank and nextWord step over blanks and cut out one bare
 * word. classify needs only the leading words, while walkWords runs through the whole text and
 * hands bare words to a callback with their parenthesis depth. insertValuesTable uses both: word
 * by word up to the table name, then a walk over the rest. Text comes as pointer and length, so no
 * terminating zero is needed, and no state is kept between calls.
 */
#include "framework/db/SqlText.h"

#include <cctype>
#include <cstring>

namespace fw::sqltext {

QString quoteIdentifier(const QString& name)
{
    QString out;
    out.reserve(name.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : name) {
        // An inner quote is written twice so that it does not end the identifier: a"b becomes
        // "a""b".
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QByteArray quoteIdentifierUtf8(const QByteArray& name)
{
    QByteArray out;
    out.reserve(name.size() + 2);
    out += '"';
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

namespace {

bool isIdentChar(char c)
{
    // Bytes from 0x80 up belong to UTF-8 sequences, so a non-ASCII name stays one word. The cast
    // matters because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (static_cast<unsigned char>(c) >= 0x80);
}

// Skips white space and comments from i; returns the new offset.
int skipBlank(const char* s, int n, int i)
{
    while (i < n) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
        } else if (s[i] == '-' && i + 1 < n && s[i + 1] == '-') {
            while (i < n && s[i] != '\n')
                ++i;
        } else if (s[i] == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/'))
                ++i;
            // An unterminated block comment swallows the rest of the text.
            i = (i + 1 < n) ? i + 2 : n;
        } else {
            break;
        }
    }
    return i;
}

// Reads the word at i (after blanks); returns its [start, end) and moves i past it.
bool nextWord(const char* s, int n, int& i, int& start, int& end)
{
    i = skipBlank(s, n, i);
    start = i;
    while (i < n && isIdentChar(s[i]))
        ++i;
    end = i;
    return end > start;
}

// Only the text is upper-cased, so word must be given in capitals. The length test comes first, so
// FROMAGE does not match FROM.
bool wordIs(const char* s, int start, int end, const char* word)
{
    const int len = static_cast<int>(std::strlen(word));
    if (end - start != len)
        return false;
    for (int k = 0; k < len; ++k)
        if (std::toupper(static_cast<unsigned char>(s[start + k])) != word[k])
            return false;
    return true;
}

}  // namespace

Kind classify(const char* s, int n)
{
    int i = 0, a = 0, b = 0;
    if (!nextWord(s, n, i, a, b))
        return Kind::Other;
    if (wordIs(s, a, b, "SELECT"))
        return Kind::Select;
    if (wordIs(s, a, b, "BEGIN"))
        return Kind::Begin;
    if (wordIs(s, a, b, "COMMIT") || wordIs(s, a, b, "END"))
        return Kind::Commit;
    if (wordIs(s, a, b, "ROLLBACK")) {
        // ROLLBACK [TRANSACTION] TO [SAVEPOINT] name keeps the transaction open.
        int j = i;
        // Two words are enough to look at: in ROLLBACK TRANSACTION TO x, TO is the second. A
        // semicolon or the end of the text stops the loop early.
        for (int k = 0; k < 2 && nextWord(s, n, j, a, b); ++k)
            if (wordIs(s, a, b, "TO"))
                return Kind::Other;
        return Kind::Rollback;
    }
    if (wordIs(s, a, b, "VACUUM") || wordIs(s, a, b, "ATTACH") || wordIs(s, a, b, "DETACH"))
        return Kind::Outside;
    if (wordIs(s, a, b, "PRAGMA"))
        return Kind::Pragma;
    return Kind::Other;
}

namespace {

// Calls onWord(start, end, depth) for every bare word outside literals and comments, with its parenthesis
// depth; stops when it returns true.
template <class F>
bool walkWords(const char* s, int n, F onWord)
{
    int depth = 0;
    int i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = (c == '[') ? ']' : c;
            ++i;
            while (i < n) {
                if (s[i] == close) {
                    // A doubled quote is part of the literal, as in 'it''s'. Brackets have no such
                    // escape, so the first ] closes.
                    if (close != ']' && i + 1 < n && s[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps over the closing quote; after an unterminated literal i passes n, which ends
            // the outer loop.
            ++i;
        } else if ((c == '-' && i + 1 < n && s[i + 1] == '-') || (c == '/' && i + 1 < n && s[i + 1] == '*')) {
            i = skipBlank(s, n, i);
        } else if (isIdentChar(c)) {
            const int a = i;
            while (i < n && isIdentChar(s[i]))
                ++i;
            if (onWord(a, i, depth))
                return true;
        } else {
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
            ++i;
        }
    }
    return false;
}

}  // namespace

bool hasSetKeyword(const char* s, int n)
{
    static const char* const words[] = {"DISTINCT", "GROUP", "UNION", "INTERSECT", "EXCEPT", "WINDOW", "OVER",
                                        "WITH"};
    // Depth is ignored, so a keyword inside a subquery counts too, and so does an unquoted column
    // name spelled like one.
    return walkWords(s, n, [&](int a, int b, int) {
        for (const char* w : words)
            if (wordIs(s, a, b, w))
                return true;
        return false;
    });
}

int selectListEnd(const char* s, int n)
{
    if (classify(s, n) != Kind::Select)
        return -1;
    int found = -1;
    walkWords(s, n, [&](int a, int b, int depth) {
        // Depth 0 passes over a subquery's own FROM: in SELECT (SELECT x FROM t) FROM u the result
        // is 25, the offset of the second one.
        if (depth == 0 && wordIs(s, a, b, "FROM")) {
            found = a;
            return true;
        }
        return false;
    });
    return found;
}

namespace {

// Reads a name at i (after blanks), bare or quoted ("", ``, []); its text unquoted, i moved past it.
bool nextName(const char* s, int n, int& i, QByteArray& name)
{
    i = skipBlank(s, n, i);
    name.clear();
    if (i >= n)
        return false;
    const char c = s[i];
    if (c == '"' || c == '`' || c == '[') {
        const char close = (c == '[') ? ']' : c;
        for (++i; i < n; ++i) {
            if (s[i] == close) {
                if (close != ']' && i + 1 < n && s[i + 1] == close) {
                    name += close;
                    ++i;
                    continue;
                }
                ++i;
                return true;
            }
            name += s[i];
        }
        // The closing quote never came, so there is no name; the partial text left in name must
        // not be used.
        return false;
    }
    int a = 0, b = 0;
    if (!nextWord(s, n, i, a, b))
        return false;
    name = QByteArray(s + a, b - a);
    return true;
}

}  // namespace

QByteArray insertValuesTable(const char* s, int n)
{
    int i = 0, a = 0, b = 0;
    if (!nextWord(s, n, i, a, b))
        return {};
    if (wordIs(s, a, b, "INSERT")) {
        // Looks ahead with a copy, so that i still stands before INTO when no OR clause follows.
        // With INSERT OR IGNORE, i then moves past IGNORE.
        int j = i;
        if (nextWord(s, n, j, a, b) && wordIs(s, a, b, "OR")) {
            if (!nextWord(s, n, j, a, b))
                return {};
            i = j;
        }
    } else if (!wordIs(s, a, b, "REPLACE")) {
        return {};
    }
    if (!nextWord(s, n, i, a, b) || !wordIs(s, a, b, "INTO"))
        return {};
    QByteArray table;
    if (!nextName(s, n, i, table))
        return {};
    // schema.table
    if (const int j = skipBlank(s, n, i); j < n && s[j] == '.') {
        // The second name replaces the first: main.t gives t.
        i = j + 1;
        if (!nextName(s, n, i, table))
            return {};
    }
    bool values = false;
    // The walk starts after the table name, so the offsets it hands over count from s + i, not
    // from s.
    walkWords(s + i, n - i, [&](int x, int y, int depth) {
        // A column list is at depth 1, so a column called values in it decides nothing.
        if (depth != 0)
            return false;
        if (wordIs(s + i, x, y, "VALUES") || wordIs(s + i, x, y, "DEFAULT")) {
            values = true;
            return true;
        }
        // A SELECT met first stops the walk with values still false, and the result is empty.
        return wordIs(s + i, x, y, "SELECT");
    });
    return values ? table : QByteArray();
}

}  // namespace fw::sqltext
