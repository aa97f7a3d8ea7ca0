/*
 * Converts between numbers and text and supplies small arithmetic helpers that stay defined at the
 * edges of their types. The text readers are thin layers over detail::scanNumber, differing in
 * whether a comma may be the decimal separator and which fields of the result they use. Writing
 * goes through std::to_chars, so neither direction depends on a locale.
 */
#include "framework/core/Numbers.h"

#include "framework/core/NumberScan.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace fw {

int toInt(double value) {
    // NaN fails every comparison, so without this test it would reach the cast, which is undefined
    // for it. The bounds are tested before the cast for the same reason.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return int(value);
}

std::int64_t toInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(value);
}

int toInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}

double Val(const QString& text) { return detail::scanNumber(text, 0, false).value; }

double CDbl(const QString& text) { return detail::scanNumber(text, 0, true).value; }

std::int64_t ValInt64(const QString& text) {
    const detail::ScannedNumber n = detail::scanNumber(text, 0, false);
    // "9007199254740993" is returned exactly, where its double would round to ...992; "1e3" is not
    // marked as an integer and goes through the double to 1000.
    return n.isInteger ? n.integer : toInt64(n.value);
}

bool IsNumericText(const QString& text) {
    const detail::ScannedNumber n = detail::scanNumber(text, 0, false);
    if (!n.found) return false;
    // Only blanks may follow the number: "12 " passes, "12 3" and "12,5" do not.
    for (qsizetype i = n.end; i < text.size(); ++i)
        if (!text[i].isSpace()) return false;
    return true;
}

QString Str(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    auto sci = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // Decimal exponent of the shortest form decides between plain and exponent notation.
    const char* e = buf;
    while (e < sci.ptr && *e != 'e') ++e;
    int exponent = 0;
    // from_chars refuses a leading plus, so it is stepped over: 1500 is "1.5e+03" and gives 3. A
    // minus is left for it to read.
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), sci.ptr, exponent);
    if (exponent >= -4 && exponent < 16) {
        auto fixed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        return QString::fromLatin1(buf, fixed.ptr - buf);
    }
    // This form picks the shorter of plain and exponent notation, so a large value with many
    // digits can still come out plain.
    auto general = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, general.ptr - buf);
}

QString Str(std::int64_t value) { return QString::number(qint64(value)); }

double Round(double value) { return std::round(value); }
double Floor(double value) { return std::floor(value); }
double Ceil(double value) { return std::ceil(value); }
double Abs(double value) { return std::fabs(value); }

std::int64_t Abs(std::int64_t value) {
    // Negating the lowest value would overflow, as its positive counterpart does not fit.
    if (value == std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::max();
    return value < 0 ? -value : value;
}

int Abs(int value) {
    if (value == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
    return value < 0 ? -value : value;
}

// A comparison with NaN is false, so a is returned when either argument is NaN.
double Min(double a, double b) { return b < a ? b : a; }
double Max(double a, double b) { return b > a ? b : a; }

double Min(std::initializer_list<double> values) {
    double m = std::numeric_limits<double>::quiet_NaN();
    bool first = true;
    for (double v : values) {
        // The first value replaces the NaN without a comparison, since Min would keep a NaN in
        // first place. An empty list therefore gives NaN.
        m = first ? v : Min(m, v);
        first = false;
    }
    return m;
}

double Max(std::initializer_list<double> values) {
    double m = std::numeric_limits<double>::quiet_NaN();
    bool first = true;
    for (double v : values) {
        m = first ? v : Max(m, v);
        first = false;
    }
    return m;
}

// The unsigned cast of the same width fixes the digit count of negatives: -1 gives eight F here
// and sixteen for int64.
QString Hex(int value) { return QString::number(quint32(value), 16).toUpper(); }
QString Hex(std::int64_t value) { return QString::number(quint64(value), 16).toUpper(); }
QString Oct(std::int64_t value) { return QString::number(quint64(value), 8); }
QString Bin(std::int64_t value) { return QString::number(quint64(value), 2); }

}  // namespace fw
