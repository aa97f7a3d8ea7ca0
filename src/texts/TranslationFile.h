#pragma once
// Translation files: one UTF-8 file per language, "<language>.txt" (e.g. "en.txt", "pt_BR.txt"), one text
// a line:
//
//     # a comment line; blank lines are skipped
//     tradGeneral.Tannuler<TAB>Cancel
//     tradWinLicence.Tu1<TAB>- commercial use allowed\r- changes allowed
//
// The key runs up to the first tab, exactly as the tables spell it (letter case and accents count); the
// text is the rest of the line, spaces kept. In the text "\r" is a line break (one carriage return, as
// every text of the interface uses), "\n" a line feed, "\t" a tab and "\\" a backslash. Lines may end in
// LF or CRLF; a leading byte-order mark is skipped. A key a file does not give keeps its French default.

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace texts {

struct Translation {
    QHash<QString, QString> texts;  // key -> translated text, never empty
    QStringList problems;           // one line per rejected or doubtful line, "line 12: ..."
};

// Files larger than this are refused whole: no translation comes near it.
inline constexpr qint64 kMaxTranslationFileBytes = 4 * 1024 * 1024;

// Reads a file of the form above. Lines that cannot be used (no tab, empty key or text, bad UTF-8) are
// skipped and listed in `problems`; a key given twice keeps its last text.
Translation parseTranslation(QByteArrayView data);

// nullopt when the file cannot be read or exceeds kMaxTranslationFileBytes.
std::optional<Translation> readTranslationFile(const QString& path);

// The text as it is written in a file (the inverse of what parseTranslation reads).
QString escapeTranslationText(const QString& text);

}  // namespace texts
