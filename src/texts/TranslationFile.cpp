/*
 * Turns the bytes of a translation file into a table from key to text, and a text back into its
 * written form. readTranslationFile refuses what it cannot open or what is too large, then hands
 * the bytes to parseTranslation, which works line by line and passes the part after the tab to
 * unescape. A bad line costs only itself: it is noted in `problems` and the loop goes on.
 * escapeTranslationText writes the same four escapes that unescape reads, so the two must be
 * changed together.
 */
#include "texts/TranslationFile.h"

#include <QFile>
#include <QStringDecoder>

namespace texts {

namespace {

// Undoes the escapes of a file's text; an unknown escape is kept as written and reported.
QString unescape(QStringView raw, bool& doubtful)
{
    // `doubtful` is only ever set here, never cleared, so the caller must pass it in as false.
    QString out;
    // The result cannot outgrow the raw text: an escape of two characters gives one, or two when
    // it is unknown.
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // A backslash at the very end has no partner, and reading one would run past the view. It
        // is kept as an ordinary character and reported.
        if (c != u'\\' || i + 1 == raw.size()) {
            if (c == u'\\')
                doubtful = true;
            out += c;
            continue;
        }
        // Taking both characters at once keeps pairs from overlapping: the written characters \\n
        // give a backslash followed by the letter n, not a line feed.
        const QChar e = raw[++i];
        switch (e.unicode()) {
        case u'r': out += QChar(u'\r'); break;
        case u'n': out += QChar(u'\n'); break;
        case u't': out += QChar(u'\t'); break;
        case u'\\': out += QChar(u'\\'); break;
        default:
            doubtful = true;
            out += c;
            out += e;
        }
    }
    return out;
}

}  // namespace

// Works on raw bytes until a line has been cut out, and decodes only that line. Cutting first is
// sound because in UTF-8 the bytes of a line feed, a carriage return and '#' cannot occur inside a
// longer character. Empty input gives an empty result with no problems.
Translation parseTranslation(QByteArrayView data)
{
    Translation result;
    // Left in place, the mark would hide a '#' at the start of the first line, and that comment
    // would be reported as a line with no tab.
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);

    int lineNumber = 0;
    qsizetype pos = 0;
    while (pos < data.size()) {
        // The last line may lack its line feed; it then runs to the end of the data. `pos` becomes
        // one more than the size, which still ends the loop.
        qsizetype end = data.indexOf('\n', pos);
        if (end < 0)
            end = data.size();
        QByteArrayView line = data.sliced(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers in `problems` start
        // at 1 and match those of a text editor.
        ++lineNumber;
        // Only one carriage return is removed, the one of a CRLF ending. This comes before the
        // empty test so that a blank CRLF line counts as blank.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.front() == '#')
            continue;

        const auto problem = [&](const char* what) {
            result.problems << QStringLiteral("line %1: %2").arg(lineNumber).arg(QLatin1String(what));
        };
        // A new decoder for each line, so that an error found in one line does not mark the
        // following ones as bad.
        QStringDecoder decode(QStringDecoder::Utf8);
        const QString decoded = decode(line);
        if (decode.hasError()) {
            problem("not UTF-8, skipped");
            continue;
        }
        // Only the first tab separates: "a<TAB>b<TAB>c" has the key "a", and its text keeps the
        // second tab as it stands.
        const qsizetype tab = decoded.indexOf(u'\t');
        if (tab < 0) {
            problem("no tab between key and text, skipped");
            continue;
        }
        const QString key = decoded.first(tab);
        if (key.isEmpty()) {
            problem("empty key, skipped");
            continue;
        }
        bool doubtful = false;
        QString text = unescape(QStringView(decoded).sliced(tab + 1), doubtful);
        // Tested after unescaping, on the text that would be shown. A text of spaces is not empty
        // and is accepted.
        if (text.isEmpty()) {
            // An empty caption is never right; the French default stays.
            problem("empty text, skipped");
            continue;
        }
        if (doubtful)
            problem("unknown escape kept as written");
        // Has to come before the insert, after which the key would be found in any case. Since
        // rejected lines never get this far, a bad repeat of a key leaves its earlier good text in
        // place.
        if (result.texts.contains(key))
            problem("key given again, the later text is kept");
        result.texts.insert(key, std::move(text));
    }
    return result;
}

// The size is checked twice, before and after reading, because the size reported first need not be
// what is read: a file can grow in between, and some special files report 0. The file closes when
// `file` goes out of scope.
std::optional<Translation> readTranslationFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > kMaxTranslationFileBytes)
        return std::nullopt;
    // Asking for one byte more than the limit tells a file of exactly the limit from a larger one,
    // without reading the larger one whole: 4194304 bytes pass, 4194305 are refused.
    const QByteArray data = file.read(kMaxTranslationFileBytes + 1);
    if (data.size() > kMaxTranslationFileBytes)
        return std::nullopt;
    return parseTranslation(data);
}

// Goes through the text once, so the backslashes it adds are not escaped again. The backslash
// itself must be escaped: a text holding C:\new is written C:\\new, whereas C:\new in a file would
// be read back with a line feed in place of \n. Other characters pass unchanged, so an empty text
// stays empty, which parseTranslation would reject.
QString escapeTranslationText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\r': out += u"\\r"; break;
        case u'\n': out += u"\\n"; break;
        case u'\t': out += u"\\t"; break;
        case u'\\': out += u"\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace texts
