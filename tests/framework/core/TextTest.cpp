/*
 * Checks the text functions: fields, searching, slices, replacing, case, characters and
 * comparison. Positions and field numbers count from 1, and 0 means not found. Case is ignored by
 * default, while the names ending in B compare exactly. Inputs out of range are expected to give
 * an empty text, 0 or a clamped result rather than an exception.
 */
#include "framework/core/Text.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"

namespace {

TEST(Text, Fields) {
    struct Case {
        const char* text;
        const char* sep;
        int n;
        const char* field;
        int count;
    };
    // A field number outside 1 to the count gives an empty text. Empty text still counts as one
    // field, and an empty separator leaves the text whole.
    const Case cases[] = {
        {"a,b,c", ",", 1, "a", 3},
        {"a,b,c", ",", 3, "c", 3},
        {"a,b,c", ",", 4, "", 3},
        {"a,b,c", ",", 0, "", 3},
        {"a,,c", ",", 2, "", 3},
        {"", ",", 1, "", 1},
        {"abc", "", 1, "abc", 1},
        {"oneANDtwoandthree", "and", 2, "two", 3},  // separator ignores case
        {"x::y", "::", 2, "y", 2},
        {",a", ",", 1, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.sep);
        EXPECT_EQ(fw::NthField(c.text, c.sep, c.n), QString::fromUtf8(c.field));
        EXPECT_EQ(fw::CountFields(c.text, c.sep), c.count);
        EXPECT_EQ(fw::Split(c.text, c.sep).size(), c.count);
    }
    EXPECT_EQ(fw::Split("1X2x3", "x"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(fw::Join({"1", "2", "3"}, ";"), "1;2;3");
}

TEST(Text, Search) {
    struct Case {
        int start;
        const char* text;
        const char* find;
        int pos, posExact;
    };
    // The position is counted from the beginning of the text, not from the start argument: from 3,
    // the second "a" of "abcabc" is found at 4. A start below 1 acts as 1, and an empty search
    // text is not found.
    const Case cases[] = {
        {1, "Hello World", "world", 7, 0},
        {1, "Hello World", "World", 7, 7},
        {1, "Hello", "", 0, 0},
        {1, "", "a", 0, 0},
        {3, "abcabc", "a", 4, 4},
        {4, "abcabc", "a", 4, 4},
        {5, "abcabc", "a", 0, 0},
        {0, "abc", "a", 1, 1},
        {-5, "abc", "c", 3, 3},
        {99, "abc", "c", 0, 0},
        {1, "ÉCOLE", "école", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find);
        EXPECT_EQ(fw::InStr(c.start, QString::fromUtf8(c.text), QString::fromUtf8(c.find)), c.pos);
        EXPECT_EQ(fw::InStrB(c.start, QString::fromUtf8(c.text), QString::fromUtf8(c.find)), c.posExact);
    }
    EXPECT_EQ(fw::InStr("xyz", "Z"), 3);
}

TEST(Text, Slices) {
    EXPECT_EQ(fw::Mid("abcdef", 2), "bcdef");
    EXPECT_EQ(fw::Mid("abcdef", 2, 3), "bcd");
    // A start of 0 acts as 1 and the length stays 2.
    EXPECT_EQ(fw::Mid("abcdef", 0, 2), "ab");
    EXPECT_EQ(fw::Mid("abcdef", 5, 99), "ef");
    EXPECT_EQ(fw::Mid("abcdef", 7), "");
    // A negative length means up to the end, while 0 takes nothing.
    EXPECT_EQ(fw::Mid("abcdef", 2, -1), "bcdef");
    EXPECT_EQ(fw::Mid("abcdef", 2, 0), "");
    EXPECT_EQ(fw::Left("abc", 2), "ab");
    EXPECT_EQ(fw::Left("abc", 9), "abc");
    EXPECT_EQ(fw::Left("abc", -1), "");
    EXPECT_EQ(fw::Right("abc", 2), "bc");
    EXPECT_EQ(fw::Right("abc", 0), "");
    EXPECT_EQ(fw::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(fw::LTrim("  a "), "a ");
    EXPECT_EQ(fw::RTrim("  a "), "  a");
    // Counts letters, not the five bytes they take in UTF-8.
    EXPECT_EQ(fw::Len("été"), 3);
}

TEST(Text, ReplaceIgnoresCaseUnlessExact) {
    EXPECT_EQ(fw::Replace("a-A-a", "a", "x"), "x-A-a");
    // The first match in either case is the "A"; ReplaceB below passes over it and takes the last
    // "a".
    EXPECT_EQ(fw::Replace("b-A-a", "a", "x"), "b-x-a");
    EXPECT_EQ(fw::ReplaceAll("a-A-a", "a", "x"), "x-x-x");
    EXPECT_EQ(fw::ReplaceB("b-A-a", "a", "x"), "b-A-x");
    EXPECT_EQ(fw::ReplaceAllB("a-A-a", "a", "xy"), "xy-A-xy");
    EXPECT_EQ(fw::ReplaceAll("aaa", "aa", "a"), "aa");  // left to right, no overlap, no re-scan
    EXPECT_EQ(fw::ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(fw::ReplaceAll("a.b", ".", ""), "ab");
}

TEST(Text, CaseAndCharacters) {
    EXPECT_EQ(fw::Uppercase("été"), "ÉTÉ");
    EXPECT_EQ(fw::Lowercase("ÉTÉ"), "été");
    // A letter after an apostrophe is raised, one after a digit is not.
    EXPECT_EQ(fw::Titlecase("hello wORLD o'neil 2nd"), "Hello World O'Neil 2nd");
    EXPECT_EQ(fw::Asc("A"), 65);
    EXPECT_EQ(fw::Asc(""), 0);
    EXPECT_EQ(fw::Asc("é"), 0xE9);
    // One character beyond 16 bits, held by QString as two units, must come back as a single code
    // point.
    EXPECT_EQ(fw::Asc(QString::fromUtf8("\xF0\x9F\x8E\xB5")), 0x1F3B5);
    EXPECT_EQ(fw::Chr(65), "A");
    EXPECT_EQ(fw::Chr(0x1F3B5), QString::fromUtf8("\xF0\x9F\x8E\xB5"));
    EXPECT_EQ(fw::Chr(-1), "");
    // A lone surrogate is no character, so the answer is empty, as for a negative code.
    EXPECT_EQ(fw::Chr(0xD800), "");
}

TEST(Text, ComparisonIgnoresCase) {
    struct Case {
        const char* a;
        const char* b;
        int cmp;
    };
    const Case cases[] = {
        {"abc", "ABC", 0}, {"abc", "abd", -1}, {"B", "a", 1}, {"ab", "abc", -1}, {"", "", 0},
        {"Straße", "STRASSE", 1},  // simple folding: ß stays ß
        {"Élan", "élan", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        // Only the sign of textCompare counts, so it is brought to -1, 0 or 1 before the
        // comparison.
        EXPECT_EQ(fw::textCompare(a, b) < 0 ? -1 : fw::textCompare(a, b) > 0 ? 1 : 0, c.cmp);
        EXPECT_EQ(fw::textEquals(a, b), c.cmp == 0);
        EXPECT_EQ(fw::StrComp(a, b, 1), c.cmp);
        // Texts that compare equal must hash alike, or a hashed lookup would miss them. Different
        // texts may share a hash, so nothing is asked of them.
        if (c.cmp == 0) {
            EXPECT_EQ(fw::textHash(a), fw::textHash(b));
        }
    }
    // Mode 0 compares exactly: "a" has a higher code than "A", hence 1, where mode 1 gave 0.
    EXPECT_EQ(fw::StrComp("abc", "ABC", 0), 1);
    EXPECT_EQ(fw::StrComp("abc", "abc", 0), 0);
}

}  // namespace
