/*
 * Checks how numbers are converted, read from text, written to text, rounded and formatted by
 * mask. Most tests walk a table of inputs and expected results, with SCOPED_TRACE naming the
 * failing row. Str and Val are also checked as a pair, since a written double must read back as
 * the same double. The last test changes the process-wide C and Qt locales and puts both back
 * before it ends.
 */
#include "framework/core/Format.h"
#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QLocale>

#include <clocale>
#include <cmath>
#include <limits>
#include <random>

namespace {

TEST(Numbers, ToIntTruncatesAndSaturates) {
    struct Case {
        double in;
        int i;
        std::int64_t i64;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are dropped towards zero, values out of range stop at the nearest limit, and NaN
    // gives 0. So 3e9 becomes 2147483647 as an int but stays 3000000000 in 64 bits. In the last
    // row the literal rounds up to 2^63 as a double, one past the 64-bit maximum, so it has to be
    // clamped too.
    const Case cases[] = {
        {2.99, 2, 2},
        {-2.99, -2, -2},
        {-0.5, 0, 0},
        {2147483647.9, 2147483647, 2147483647},
        {3e9, 2147483647, 3000000000},
        {-3e9, -2147483647 - 1, -3000000000},
        {1e300, 2147483647, std::numeric_limits<std::int64_t>::max()},
        {-inf, -2147483647 - 1, std::numeric_limits<std::int64_t>::min()},
        {inf, 2147483647, std::numeric_limits<std::int64_t>::max()},
        {std::nan(""), 0, 0},
        {9223372036854775807.0, 2147483647, std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(fw::toInt(c.in), c.i);
        EXPECT_EQ(fw::toInt64(c.in), c.i64);
    }
    // The 64-bit integer argument saturates as well, where a plain cast would keep the low 32 bits
    // and give 0.
    EXPECT_EQ(fw::toInt(std::int64_t(1) << 40), 2147483647);
}

TEST(Numbers, ValReadsALeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // Val takes the longest numeric start and gives 0 when there is none. An exponent without
    // digits is left out, so "2e+" reads as 2. A space may come before the sign but not after it,
    // and "0x10" stops at the x, since hexadecimal is written "&h".
    const Case cases[] = {
        {"12.5abc", 12.5}, {"abc", 0},      {" 3", 3},        {"\t-3.5", -3.5}, {"+7", 7},
        {"&hFF", 255},     {"&Hff", 255},   {"&o17", 15},     {"&b101", 5},     {"&hZZ", 0},
        {"1e3", 1000},     {"1E-2", 0.01},  {"2e", 2},        {"2e+", 2},       {"1.5e3x", 1500},
        {".5", 0.5},       {"-.5", -0.5},   {"3.", 3},        {".", 0},         {"-", 0},
        {"", 0},           {"1,5", 1},      {"- 3", 0},       {"0x10", 0},      {"007", 7},
        {"1e999", std::numeric_limits<double>::infinity()},   {"1e-999", 0},
        {"0.1", 0.1},      {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fw::Val(QString::fromUtf8(c.text)), c.value);
    }
    // A comma serves as the decimal mark only when no point came first: "12,5" is 12.5, but
    // "1.234,5" stops at the comma and gives 1.234.
    EXPECT_EQ(fw::CDbl("12,5"), 12.5);
    EXPECT_EQ(fw::CDbl("12.5"), 12.5);
    EXPECT_EQ(fw::CDbl("1.234,5"), 1.234);
    EXPECT_EQ(fw::ValInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fw::ValInt64("99999999999999999999"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fw::ValInt64("-12.9"), -12);
    EXPECT_TRUE(fw::IsNumericText(" 12.5 "));
    EXPECT_TRUE(fw::IsNumericText("&hFF"));
    // Unlike Val, which would read 12.5 here, IsNumericText wants the whole text to be a number.
    EXPECT_FALSE(fw::IsNumericText("12.5a"));
    EXPECT_FALSE(fw::IsNumericText(""));
}

TEST(Numbers, StrWritesShortestText) {
    struct Case {
        double value;
        const char* text;
    };
    // The rows around 1e15 and 1e16, and 0.0001 and 0.00001, mark where plain digits give way to
    // an exponent. Negative zero loses its sign.
    const Case cases[] = {
        {0, "0"},           {-0.0, "0"},        {1, "1"},           {-42, "-42"},
        {0.1, "0.1"},       {2.5, "2.5"},       {1.0 / 3, "0.3333333333333333"},
        {1e15, "1000000000000000"},             {1e16, "1e+16"},    {123456789, "123456789"},
        {0.0001, "0.0001"}, {0.00001, "1e-05"}, {1.5e-10, "1.5e-10"},
        {std::numeric_limits<double>::infinity(), "INF"},           {std::nan(""), "NAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fw::Str(c.value), QString::fromLatin1(c.text));
    }
    // This value is -(2^53 + 1), which a double cannot hold; going through one would change the
    // last digit.
    EXPECT_EQ(fw::Str(std::int64_t(-9007199254740993)), "-9007199254740993");
    EXPECT_EQ(fw::CStr(true), "True");
}

TEST(Numbers, StrReadsBackExactly) {
    std::mt19937_64 rng(7);
    std::vector<double> values = {std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::epsilon(),
                                  0.1 + 0.2, 1e22, 5e-324, 123.456, -98765.4321};
    std::uniform_real_distribution<double> unit(-1, 1);
    std::uniform_int_distribution<int> exp10(-300, 300);
    for (int i = 0; i < 2000; ++i) values.push_back(unit(rng) * std::pow(10.0, exp10(rng)));
    // The mask clears the sign and the lowest exponent bit, so the exponent is never all ones.
    // That keeps out infinities and NaN, and a NaN would fail the comparison because it never
    // equals itself.
    for (int i = 0; i < 500; ++i) values.push_back(std::bit_cast<double>(rng() & 0x7fefffffffffffffull));
    for (double x : values) ASSERT_EQ(fw::Val(fw::Str(x)), x) << fw::Str(x).toStdString();
}

TEST(Numbers, Rounding) {
    EXPECT_EQ(fw::Round(2.5), 3);
    EXPECT_EQ(fw::Round(-2.5), -3);
    // Adding 0.5 to this value and taking the floor would give 1, because the sum rounds up to 1.0
    // in a double.
    EXPECT_EQ(fw::Round(0.49999999999999994), 0);
    EXPECT_EQ(fw::Floor(-1.5), -2);
    EXPECT_EQ(fw::Ceil(-1.5), -1);
    EXPECT_EQ(fw::Abs(-3.5), 3.5);
    // The smallest 64-bit integer has no positive counterpart, so the result stops at the maximum.
    EXPECT_EQ(fw::Abs(std::numeric_limits<std::int64_t>::min()), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fw::Min(3, 2), 2);
    EXPECT_EQ(fw::Max({1, 7, -2}), 7);
    EXPECT_EQ(fw::Hex(255), "FF");
    // The argument's width decides the digits: eight for an int, sixteen for a 64-bit value.
    EXPECT_EQ(fw::Hex(-1), "FFFFFFFF");
    EXPECT_EQ(fw::Hex(std::int64_t(-1)), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(fw::Bin(5), "101");
    EXPECT_EQ(fw::Oct(8), "10");
}

TEST(Format, Masks) {
    struct Case {
        double value;
        const char* mask;
        const char* text;
    };
    // Sections split by ";" serve positive, negative and zero values; an empty negative section
    // falls back to the first with a minus sign, so -7 under "0;;zero" gives "-7". Rounding can
    // carry: 999.999 becomes "1,000.00", and 9.99 under "0.0e+0" becomes "1.0e+1". A value that
    // rounds to zero loses its sign, as -0.001 does.
    const Case cases[] = {
        {3.14159, "0.00", "3.14"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {2.675, "0.00", "2.68"},
        {0.25, "#.##", ".25"},
        {3, "#.##", "3."},
        {3.1, "#.00", "3.10"},
        {0, "#", ""},
        {0, "0", "0"},
        {5, "000", "005"},
        {12345, "##", "12345"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {999.999, "#,##0.00", "1,000.00"},
        {12, "#,##0", "12"},
        {0.256, "0%", "26%"},
        {0.5, "0.0%", "50.0%"},
        {5, "+0", "+5"},
        {-5, "+0", "-5"},
        {5, "-0", "5"},
        {-5, "0-", "5-"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);zero", "zero"},
        {7, "0;(0);zero", "7"},
        {-7, "0;;zero", "-7"},
        {-0.001, "0.00", "0.00"},
        {42, "\\#0", "#42"},
        {42, "\"n=\"0", "n=42"},
        {42, "$ 0 kg", "$ 42 kg"},
        {-42, "$0", "-$42"},
        {12345.678, "0.00e+00", "1.23e+04"},
        {0.000123, "0.0E-00", "1.2E-04"},
        {9.99, "0.0e+0", "1.0e+1"},
        {12.5, "", "12.5"},
        {1.5, ".0", "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " of " + std::to_string(c.value));
        EXPECT_EQ(fw::Format(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.text));
    }
}

// Numbers written or read as text keep "." whatever the C or Qt locale says.
TEST(Numbers, DecimalCommaLocaleChangesNothing) {
    const QLocale savedQt;
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    // A null result means the French C locale is not installed; the test goes on with the Qt
    // locale alone.
    const bool haveFrench = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(fw::Str(1234.5), "1234.5");
    EXPECT_EQ(fw::Val("1234.5"), 1234.5);
    EXPECT_EQ(fw::Format(1234.5, "#,##0.00"), "1,234.50");
    EXPECT_EQ(fw::Variant(0.25).StringValue(), "0.25");
    EXPECT_EQ(fw::Variant("0.25").DoubleValue(), 0.25);
    EXPECT_EQ(fw::CDbl("0,25"), 0.25);
    // The checks above are EXPECTs, so a failed one still reaches these two restoring calls and
    // later tests do not inherit French settings.
    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(savedQt);
    if (!haveFrench) GTEST_LOG_(INFO) << "fr_FR.UTF-8 not installed; checked the Qt locale only";
}

}  // namespace
