#pragma once
// Text functions with the old framework's rules. Positions are 1-based, lengths and positions count UTF-16
// units (a character outside the Basic Multilingual Plane counts as two). Comparisons and searches ignore
// letter case (simple Unicode case folding) unless the name ends in B ("binary", exact).

#include <QString>
#include <QStringList>

#include <cstddef>

namespace fw {

// The case-insensitive equality used wherever texts compare.
bool textEquals(const QString& a, const QString& b);
// Case-insensitive ordering for sorting: <0, 0, >0. Texts equal by textEquals compare 0.
int textCompare(const QString& a, const QString& b);
// Hash consistent with textEquals.
std::size_t textHash(const QString& text, std::size_t seed = 0);
// mode 0: exact comparison by code unit; any other mode: case-insensitive. Returns -1, 0 or 1.
int StrComp(const QString& a, const QString& b, int mode);

// Fields separated by `separator` (found ignoring case). Empty text is one empty field; an empty separator
// makes the whole text one field. NthField is 1-based and gives "" outside 1..CountFields.
QString NthField(const QString& text, const QString& separator, int n);
int CountFields(const QString& text, const QString& separator);
QStringList Split(const QString& text, const QString& separator);
QString Join(const QStringList& parts, const QString& separator);

// 1-based position of `find` at or after `start`, 0 when absent or when `find` is empty.
int InStr(const QString& text, const QString& find);
int InStr(int start, const QString& text, const QString& find);
int InStrB(const QString& text, const QString& find);
int InStrB(int start, const QString& text, const QString& find);

// Mid from the 1-based `start` (below 1 counts from 1); a negative length means to the end.
QString Mid(const QString& text, int start);
QString Mid(const QString& text, int start, int length);
QString Left(const QString& text, int count);
QString Right(const QString& text, int count);
// Blanks are Unicode white space (spaces, tabs, line ends).
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// Replace the first / every non-overlapping occurrence, found ignoring case (B: exactly). An empty `find`
// leaves the text unchanged.
QString Replace(const QString& text, const QString& find, const QString& with);
QString ReplaceAll(const QString& text, const QString& find, const QString& with);
QString ReplaceB(const QString& text, const QString& find, const QString& with);
QString ReplaceAllB(const QString& text, const QString& find, const QString& with);

QString Uppercase(const QString& text);
QString Lowercase(const QString& text);
// First letter of each word upper case, the rest lower case; a word starts after any non-letter, non-digit.
QString Titlecase(const QString& text);

// Code point of the first character, 0 for an empty text.
int Asc(const QString& text);
// The character of a code point; "" for an invalid one.
QString Chr(int codePoint);
int Len(const QString& text);

}  // namespace fw
