/*
 * Reads one number from a text in a single forward pass and reports its double value, its integer
 * value when it has one, and the index where it ended. An & prefix leads to digits accumulated
 * straight into 64 bits; decimal text is accumulated the same way and also copied in a normalised
 * ASCII form for std::from_chars, which ignores the locale. A read that meets no digits returns
 * the defaults, with found still false.
 */
#include "framework/core/NumberScan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace fw::detail {

namespace {

inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Letters count on from 10 whatever the base, and the last test rejects what the base lacks: "g"
// becomes 16, which is not below 16, so it ends a hex number.
int digitIn(char16_t c, int base) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'z') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'Z') d = c - u'A' + 10;
    return d < base ? d : -1;
}

std::int64_t saturate(std::uint64_t magnitude, bool negative) {
    if (negative) {
        // Handled before the negation because 2^63 has no positive int64 to negate.
        if (magnitude >= std::uint64_t(1) << 63) return std::numeric_limits<std::int64_t>::min();
        return -std::int64_t(magnitude);
    }
    if (magnitude > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(magnitude);
}

}  // namespace

// The start index is used as it comes, so it must not be negative; at or past the end nothing is
// found.
ScannedNumber scanNumber(const QString& text, qsizetype from, bool commaDecimal) {
    ScannedNumber r;
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = from;
    while (i < n && QChar(s[i]).isSpace()) ++i;

    // &h, &o, &b: unsigned digits of that base.
    if (i + 1 < n && s[i] == u'&') {
        // Setting bit 0x20 turns an ASCII capital into its small letter, so &H and &h read alike.
        const char16_t k = s[i + 1] | 0x20;
        const int base = k == u'h' ? 16 : k == u'o' ? 8 : k == u'b' ? 2 : 0;
        if (base) {
            qsizetype j = i + 2;
            std::uint64_t v = 0;
            bool overflow = false;
            int d;
            while (j < n && (d = digitIn(s[j], base)) >= 0) {
                // The bound is rearranged so that the test itself cannot wrap. Digits are still
                // consumed after an overflow, so that the end index lies past the whole number.
                if (v > (std::numeric_limits<std::uint64_t>::max() - unsigned(d)) / unsigned(base)) overflow = true;
                v = v * unsigned(base) + unsigned(d);
                ++j;
            }
            if (j > i + 2) {
                if (overflow) v = std::numeric_limits<std::uint64_t>::max();
                r.found = true;
                r.value = double(v);
                r.isInteger = true;
                r.integer = saturate(v, false);
                r.end = j;
            }
            return r;
        }
        // Other text after & is not retried as decimal: "&12" finds nothing.
        return r;
    }

    bool negative = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    std::string buf;
    buf.reserve(32);
    qsizetype j = i;
    int intDigits = 0, fracDigits = 0, leadingZeros = 0;
    bool nonZeroSeen = false;
    std::uint64_t magnitude = 0;
    bool magnitudeOverflow = false;
    while (j < n && isDigit(s[j])) {
        const unsigned d = unsigned(s[j] - u'0');
        // Leading zeros are counted apart because they say nothing about size when the range is
        // judged below.
        if (!nonZeroSeen && d == 0) ++leadingZeros;
        else nonZeroSeen = true;
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10) magnitudeOverflow = true;
        magnitude = magnitude * 10 + d;
        buf.push_back(char(s[j]));
        ++intDigits;
        ++j;
    }
    bool fraction = false;
    if (j < n && (s[j] == u'.' || (commaDecimal && s[j] == u','))) {
        qsizetype k = j + 1;
        while (k < n && isDigit(s[k])) {
            if (!fraction) {
                // ".5" is passed on as "0.5", and a decimal comma is passed on as a point.
                if (buf.empty()) buf.push_back('0');
                buf.push_back('.');
            }
            fraction = true;
            buf.push_back(char(s[k]));
            ++fracDigits;
            ++k;
        }
        if (fracDigits > 0 || intDigits > 0) j = k;  // "3." reads as 3 and takes the point
    }
    if (intDigits == 0 && fracDigits == 0) return r;

    int exponent = 0;
    bool hasExponent = false;
    if (j < n && (s[j] | 0x20) == u'e') {
        qsizetype k = j + 1;
        std::string ebuf = "e";
        if (k < n && (s[k] == u'+' || s[k] == u'-')) {
            if (s[k] == u'-') ebuf.push_back('-');
            ++k;
        }
        const qsizetype digitsStart = k;
        while (k < n && isDigit(s[k])) {
            // Growth stops once the value reaches 100000, so a long exponent cannot overflow the
            // int; the text copy keeps every digit.
            if (exponent < 100000) exponent = exponent * 10 + (s[k] - u'0');
            ebuf.push_back(char(s[k]));
            ++k;
        }
        // An "e" without digits is left unread: "3em" gives 3 and ends before the "e".
        if (k > digitsStart) {
            hasExponent = true;
            if (ebuf.size() > 1 && ebuf[1] == '-') exponent = -exponent;
            buf += ebuf;
            j = k;
        }
    }

    r.found = true;
    r.end = j;
    double v = 0;
    const auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large becomes infinite, too small becomes zero.
        const int significantIntDigits = intDigits - leadingZeros;
        // from_chars gives no value when out of range, so the decimal magnitude decides: "1e400"
        // has 1 + 400 > 0 and becomes infinite, "1e-400" has 1 - 400 and becomes zero.
        v = (significantIntDigits + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    r.value = negative ? -v : v;
    if (!fraction && !hasExponent) {
        r.isInteger = true;
        // After an overflow the accumulated magnitude has wrapped and is useless, so the sign
        // alone picks the bound.
        r.integer = magnitudeOverflow ? (negative ? std::numeric_limits<std::int64_t>::min()
                                                  : std::numeric_limits<std::int64_t>::max())
                                      : saturate(magnitude, negative);
    }
    return r;
}

}  // namespace fw::detail
