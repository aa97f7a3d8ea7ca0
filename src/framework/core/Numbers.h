#pragma once
// Numbers with the old framework's rules: reading a leading number from text (Val), writing a double as the
// shortest text that reads back to it (Str), and the one rule that turns reals into whole numbers (toInt).
// Text is always written and read with "." as the decimal separator, whatever the C or Qt locale.

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace fw {

// Truncation toward zero, saturating at the type's bounds; NaN gives 0. Every conversion of a real to a whole
// number in the framework goes through these.
int toInt(double value);
std::int64_t toInt64(double value);
// Saturating narrowing of a 64-bit integer.
int toInt(std::int64_t value);

// Reads the leading number of a text: blanks skipped, optional sign, digits with an optional "." fraction and
// an optional exponent ("1e3"), or "&h" hex / "&o" octal / "&b" binary digits. Stops at the first character that
// does not fit; no number gives 0 ("12.5abc" -> 12.5, "abc" -> 0, "&hFF" -> 255).
double Val(const QString& text);
// Like Val, and also reads a "," as the decimal separator when no "." came first ("12,5" -> 12.5). No grouping
// separators are read ("1,234.5" -> 1.234).
double CDbl(const QString& text);
// Like Val but exact for whole numbers beyond 2^53; a fraction or exponent goes through Val and toInt64.
std::int64_t ValInt64(const QString& text);
// Whether the whole text (blanks around allowed) is one number Val reads.
bool IsNumericText(const QString& text);

// Shortest text that Val reads back to the same double: integers below 1e16 without ".0", exponent form only
// for very large or small magnitudes ("1e+16", "1e-05"); "INF", "-INF" and "NAN" for non-finite values.
QString Str(double value);
QString Str(std::int64_t value);
inline QString Str(int value) { return Str(std::int64_t(value)); }
inline QString Str(long long value) { return Str(std::int64_t(value)); }
inline QString CStr(double value) { return Str(value); }
inline QString CStr(std::int64_t value) { return Str(value); }
inline QString CStr(int value) { return Str(std::int64_t(value)); }
inline QString CStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Half away from zero.
double Round(double value);
double Floor(double value);
double Ceil(double value);
double Abs(double value);
// Saturating: the most negative value gives the most positive one.
std::int64_t Abs(std::int64_t value);
inline long long Abs(long long value) { return Abs(std::int64_t(value)); }
int Abs(int value);
double Min(double a, double b);
double Max(double a, double b);
double Min(std::initializer_list<double> values);
double Max(std::initializer_list<double> values);

// Upper-case digits. A negative int gives its 32-bit two's complement, a negative int64 its 64-bit one.
QString Hex(int value);
QString Hex(std::int64_t value);
inline QString Hex(long long value) { return Hex(std::int64_t(value)); }
QString Oct(std::int64_t value);
QString Bin(std::int64_t value);

}  // namespace fw
