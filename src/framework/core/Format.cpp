/*
 * Formats a number through a mask in stages: the mask is cut into sections, one is chosen by the
 * number's sign, that section is parsed into a flat token list with counts and flags, and
 * rendering walks the tokens in order. The number is held as decimal digits and a point position,
 * so rounding and the shift to an exponent work on digits, not on binary fractions. Parsing must
 * finish before rendering starts, since what the first whole placeholder writes depends on how
 * many follow it.
 */
#include "framework/core/Format.h"

#include "framework/core/Numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace fw {

namespace {

enum class Tok { Lit, IntDigit, Point, FracDigit, Sign, ExpMark, ExpDigit };

struct Token {
    Tok kind;
    QChar ch;  // the literal, the placeholder ('0'/'#'), the sign ('+'/'-') or the exponent letter
    bool expPlus = false;
};

struct Section {
    std::vector<Token> tokens;
    // intCount and fracCount include both '0' and '#', while expCount counts only '0', because it
    // serves as the exponent's minimum width.
    int intCount = 0, fracCount = 0, expCount = 0;
    bool grouping = false, percent = false, hasSign = false, hasExp = false;
};

// Decimal digits of a value: value = 0.digits x 10^point.. written as digits with the point after `point` digits.
struct Decimal {
    std::string digits;  // no leading zeros; empty for zero
    int point = 0;
};

Decimal toDecimal(double v) {
    Decimal d;
    if (v == 0) return d;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const char* p = buf;
    while (p < res.ptr && *p != 'e') {
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
        ++p;
    }
    int e = 0;
    // from_chars does not accept a leading '+', so it is stepped over; a '-' is left for it to
    // read.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, e);
    d.point = e + 1;
    return d;
}

// Rounds half away from zero to `frac` digits after the point.
void roundTo(Decimal& d, int frac) {
    // keep is how many leading digits survive. 9.96 to one place has digits "996" and point 1, so
    // keep is 2: the 6 rounds up, both nines turn to zero, a 1 goes in front and point becomes 2,
    // which reads as 10.
    const int keep = d.point + frac;
    if (keep >= int(d.digits.size())) return;
    // The first digit lies too far below the last kept place to reach half a unit: 0.04 to zero
    // places has keep -1. With keep 0 the first digit still decides, so 0.6 becomes 1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') d.digits[std::size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[std::size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// Positions outside the stored digits read as '0', which restores the zeros that are not stored:
// 1200 is held as "12" with point 4.
char digitAt(const Decimal& d, int index) {
    return index >= 0 && index < int(d.digits.size()) ? d.digits[std::size_t(index)] : '0';
}

// Quotes and backslashes are copied through because parse interprets them later; here they only
// keep a ';' from ending a section. The result has at least one section, possibly empty.
std::vector<QString> splitSections(const QString& mask) {
    std::vector<QString> out(1);
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'\\' && i + 1 < mask.size()) {
            out.back() += c;
            out.back() += mask[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            out.back() += c;
        } else if (c == u';' && !quoted) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

Section parse(const QString& mask) {
    Section s;
    bool afterPoint = false, inExp = false, quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // Quoted characters become plain literals, so a quoted '%' does not scale the number.
        if (quoted) {
            if (c == u'"') quoted = false;
            else s.tokens.push_back({Tok::Lit, c});
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u'\\') {
            if (i + 1 < mask.size()) s.tokens.push_back({Tok::Lit, mask[++i]});
        } else if (c == u'0' || c == u'#') {
            if (inExp) {
                s.tokens.push_back({Tok::ExpDigit, c});
                if (c == u'0') ++s.expCount;
            } else if (afterPoint) {
                s.tokens.push_back({Tok::FracDigit, c});
                ++s.fracCount;
            } else {
                s.tokens.push_back({Tok::IntDigit, c});
                ++s.intCount;
            }
        } else if (c == u'.' && !afterPoint && !inExp) {
            afterPoint = true;
            s.tokens.push_back({Tok::Point, c});
        } else if (c == u',' && !afterPoint && !inExp) {
            s.grouping = true;
        } else if (c == u'%') {
            s.percent = true;
            s.tokens.push_back({Tok::Lit, c});
        } else if ((c == u'e' || c == u'E') && !inExp && i + 1 < mask.size() &&
                   (mask[i + 1] == u'+' || mask[i + 1] == u'-' || mask[i + 1] == u'0' || mask[i + 1] == u'#')) {
            // An 'e' is the exponent mark only when a sign or a digit placeholder follows, so
            // those in "metres" stay literal. From here on '0' and '#' belong to the exponent.
            inExp = true;
            s.hasExp = true;
            Token t{Tok::ExpMark, c};
            if (mask[i + 1] == u'+' || mask[i + 1] == u'-') t.expPlus = mask[++i] == u'+';
            s.tokens.push_back(t);
        } else if ((c == u'+' || c == u'-') && !inExp) {
            s.hasSign = true;
            s.tokens.push_back({Tok::Sign, c});
        } else {
            s.tokens.push_back({Tok::Lit, c});
        }
    }
    return s;
}

QString render(const Section& s, double value, bool negative, bool autoSign) {
    double v = std::fabs(value);
    if (s.percent) v *= 100;
    Decimal d = toDecimal(v);
    int exponent = 0;
    if (s.hasExp && !d.digits.empty()) {
        // Moves the point so that the whole placeholders are filled: 12345 with "0.00e+00" has
        // point 5 and one whole placeholder, giving exponent 4 and the text "1.23e+04".
        exponent = d.point - s.intCount;
        d.point = s.intCount;
        roundTo(d, s.fracCount);
        // 9.996 with "0.00e+00" rounds to 10, so the point goes back to 1 and the exponent rises
        // to 1: "1.00e+01".
        if (d.point > s.intCount) {  // rounding carried into a new digit
            --d.point;
            ++exponent;
        }
        if (d.digits.empty()) exponent = 0;
    } else {
        roundTo(d, s.fracCount);
    }
    if (d.digits.empty()) negative = false;  // never "-0"

    // The whole part's digits, padded to the zeros the mask forces.
    std::string whole;
    for (int i = 0; i < d.point; ++i) whole.push_back(digitAt(d, i));
    // The first '0' forces itself and each whole placeholder after it, even a '#': "#,##0" forces
    // one digit, "0##" three.
    int forced = 0;
    {
        int idx = 0;
        for (const Token& t : s.tokens)
            if (t.kind == Tok::IntDigit) {
                if (t.ch == u'0') {
                    forced = s.intCount - idx;
                    break;
                }
                ++idx;
            }
    }
    if (int(whole.size()) < forced) whole.insert(0, std::size_t(forced) - whole.size(), '0');
    const int L = int(whole.size());

    // Fraction digits, trailing zeros dropped past the last "0" placeholder.
    std::string frac;
    for (int i = 0; i < s.fracCount; ++i) frac.push_back(digitAt(d, d.point + i));
    {
        // For 1.5 with "0.0##" frac starts as "500" and is cut to "5"; the '0' placeholder would
        // keep one digit even for a whole number.
        int lastZero = -1, idx = 0;
        for (const Token& t : s.tokens)
            if (t.kind == Tok::FracDigit) {
                if (t.ch == u'0') lastZero = idx;
                ++idx;
            }
        while (int(frac.size()) > lastZero + 1 && !frac.empty() && frac.back() == '0') frac.pop_back();
    }

    QString out;
    out.reserve(s.tokens.size() + L + 8);
    if (negative && autoSign) out += u'-';
    int g = 0;  // next whole digit to write
    // Calls share g, so each continues where the last stopped. The comma test counts the digits
    // still to come: seven digits get commas before g = 1 and g = 4, as in 1,234,567.
    auto writeWhole = [&](int count) {
        for (int k = 0; k < count && g < L; ++k, ++g) {
            if (s.grouping && g > 0 && (L - g) % 3 == 0) out += u',';
            out += QLatin1Char(whole[std::size_t(g)]);
        }
    };
    int intIdx = 0, fracIdx = 0;
    bool wholeWritten = s.intCount > 0;
    QString expDigits;
    if (s.hasExp) {
        expDigits = QString::number(std::abs(exponent));
        if (expDigits.size() < s.expCount) expDigits = QString(s.expCount - expDigits.size(), u'0') + expDigits;
    }
    bool expWritten = false;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Tok::Lit: out += t.ch; break;
        case Tok::IntDigit: {
            // Right-aligned: the first placeholder takes any extra digits.
            const int count = intIdx == 0 ? L - (s.intCount - 1) : 1;
            // 12345 with "###" writes 123 here, then 4 and 5. For 12 with "####" the count is -1,
            // taken as none, and later placeholders write nothing until the digits left match the
            // placeholders left.
            if (intIdx == 0) writeWhole(count > 0 ? count : 0);
            else if (L - g >= s.intCount - intIdx) writeWhole(1);
            ++intIdx;
            break;
        }
        case Tok::Point:
            // Without whole placeholders, as in ".00", the whole digits go just before the point:
            // 12.5 gives "12.50" and 0.5 gives ".50".
            if (!wholeWritten) {
                writeWhole(L);
                wholeWritten = true;
            }
            out += u'.';
            break;
        case Tok::FracDigit:
            if (fracIdx < int(frac.size())) out += QLatin1Char(frac[std::size_t(fracIdx)]);
            ++fracIdx;
            break;
        case Tok::Sign:
            if (negative) out += u'-';
            else if (t.ch == u'+') out += u'+';
            break;
        case Tok::ExpMark:
            out += t.ch;
            if (exponent < 0) out += u'-';
            else if (t.expPlus) out += u'+';
            break;
        case Tok::ExpDigit:
            // The padded exponent comes out entire at its first placeholder, so one longer than
            // its placeholders is not cut.
            if (!expWritten) {
                out += expDigits;
                expWritten = true;
            }
            break;
        }
    }
    if (!wholeWritten && L > 0) {
        // A mask with no digit placeholders at all: the digits go first.
        QString rest;
        std::swap(rest, out);
        // The sign written earlier is the first character of rest and has to move ahead of the
        // digits: -5 with "%" turns "-%" into "-500%".
        if (negative && autoSign) {
            out += u'-';
            rest.remove(0, 1);
        }
        writeWhole(L);
        out += rest;
    }
    return out;
}

}  // namespace

QString Format(double number, const QString& mask) {
    if (!std::isfinite(number) || mask.isEmpty()) return Str(number);
    const std::vector<QString> sections = splitSections(mask);
    const bool negative = number < 0;
    // The zero section is chosen by the number before rounding, so 0.001 with "0.0;(0.0);none"
    // uses the first section and gives "0.0". An empty section falls back to the first.
    if (number == 0 && sections.size() >= 3 && !sections[2].isEmpty()) return render(parse(sections[2]), 0, false, false);
    if (negative && sections.size() >= 2 && !sections[1].isEmpty()) return render(parse(sections[1]), number, false, false);
    const Section s = parse(sections[0]);
    return render(s, number, negative, !s.hasSign);
}

}  // namespace fw
