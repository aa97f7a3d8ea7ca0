/*
 * Pins the exact colours drawn by mGraphics::gradient and the strings StringFunctions::TruncString
 * returns for a given room. The gradient values fit height + 1 lines, line i mixing the two
 * colours with weights 1 - i / height and i / height. The truncation tests count room in
 * characters of a monospaced font measured at run time, so no pixel width is written into them.
 * The whole text may be as wide as the room, whereas a shortened candidate must be strictly
 * narrower.
 */
#include "controls/Gradient.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

fw::Color at(fw::Picture& pic, int x, int y) { return pic.RGBSurface().Pixel(x, y); }

TEST(Gradient, LinesRunFromTheFirstColourToTheSecondAcrossTheWholeWidth)
{
    fw::Picture pic(30, 20);
    mGraphics::gradient(pic.Graphics(), 0, 20, fw::Color(0xA1, 0xA3, 0xA7), fw::Color(0x6C, 0x6E, 0x71));
    EXPECT_EQ(at(pic, 0, 0), fw::Color(0xA1, 0xA3, 0xA7));
    EXPECT_EQ(at(pic, 29, 0), fw::Color(0xA1, 0xA3, 0xA7)) << "the line reaches the right edge";
    // For red, (0xA1 + 0x6C) / 2 = (161 + 108) / 2 = 134.5, cut to 134 = 0x86.
    EXPECT_EQ(at(pic, 0, 10), fw::Color(0x86, 0x88, 0x8C)) << "truncated mean at mid height";
    // One line before the end the weights are 1/20 and 19/20: 161 / 20 + 108 * 19 / 20 = 110.65,
    // cut to 110 = 0x6E.
    EXPECT_EQ(at(pic, 15, 19), fw::Color(0x6E, 0x70, 0x73));
    // The context is left at the colour of the last line, the one just below the picture.
    EXPECT_EQ(pic.Graphics().ForeColor, fw::Color(0x6C, 0x6E, 0x71));
}

TEST(Gradient, WeightsAreDividedSeparatelyAndTheSumTruncated)
{
    // 7 × 1/3 + 7 × 2/3 is just below 7 in doubles: the reference drops to 6 on that line.
    fw::Picture pic(4, 4);
    mGraphics::gradient(pic.Graphics(), 0, 3, fw::Color(7, 7, 7), fw::Color(7, 7, 7));
    EXPECT_EQ(at(pic, 1, 0), fw::Color(7, 7, 7));
    EXPECT_EQ(at(pic, 1, 1), fw::Color(6, 6, 6));
    EXPECT_EQ(at(pic, 1, 3), fw::Color(7, 7, 7));
}

TEST(Gradient, ABandBelowTopLeavesTheLinesAboveAndAZeroHeightDrawsOneLine)
{
    fw::Picture pic(5, 12);
    mGraphics::gradient(pic.Graphics(), 4, 4, fw::Color(0, 0, 0), fw::Color(200, 100, 40));
    EXPECT_EQ(at(pic, 2, 3), fw::Color(255, 255, 255));
    EXPECT_EQ(at(pic, 2, 4), fw::Color(0, 0, 0));
    EXPECT_EQ(at(pic, 2, 6), fw::Color(100, 50, 20));
    EXPECT_EQ(at(pic, 2, 8), fw::Color(200, 100, 40));
    EXPECT_EQ(at(pic, 2, 9), fw::Color(255, 255, 255));

    fw::Picture one(5, 5);
    // A height of 0 leaves no divisor for the weights; the single line must take the first colour.
    mGraphics::gradient(one.Graphics(), 2, 0, fw::Color(10, 20, 30), fw::Color(200, 200, 200));
    EXPECT_EQ(at(one, 0, 2), fw::Color(10, 20, 30));
    EXPECT_EQ(at(one, 0, 1), fw::Color(255, 255, 255));
    EXPECT_EQ(at(one, 0, 3), fw::Color(255, 255, 255));
}

// Truncation is measured in a monospaced font so that every candidate's width is known from its length.
class Truncation : public ::testing::Test {
protected:
    // Checks what roomFor() relies on: the advance must exceed 1 so that its extra pixel stays
    // below one more character, and ten letters must measure ten advances. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override
    {
        advance = width(QStringLiteral("a"));
        ASSERT_GT(advance, 1.0);
        ASSERT_NEAR(width(QStringLiteral("abcdefghij")), 10 * advance, 0.01) << "font is not monospaced";
    }
    static double width(const QString& s)
    {
        fw::Picture pic(1, 1);
        pic.Graphics().TextFont = kFont;
        pic.Graphics().TextSize = kSize;
        return pic.Graphics().StringWidth(s);
    }
    // An available width just wider than `chars` characters and narrower than chars + 1.
    int roomFor(int chars) const { return int(std::floor(chars * advance)) + 1; }
    static QString trunc(const QString& s, int w, bool middle)
    {
        return StringFunctions::TruncString(s, w, middle, kFont, kSize);
    }

    static inline const QString kFont = QStringLiteral("Courier");
    static constexpr int kSize = 12;
    double advance = 0;
};

TEST_F(Truncation, MiddleModeKeepsTheMostCharactersOnBothSides)
{
    const QString ten = QStringLiteral("abcdefghij");
    struct Case {
        int room;  // characters that fit strictly
        const char* expected;
    };
    // With k letters on each side a candidate is 2k + 3 characters wide, so the widths tried are
    // 9, 7, 5 and 3. Room 8 therefore gives the same text as room 7, and room 6 falls to the
    // 5-character one.
    const Case cases[] = {
        {12, "abcdefghij"},  // fits whole
        {10, "abcdefghij"},
        {9, "abc...hij"},    // (n - 3) / 2 = 3 kept on each side
        {8, "ab...ij"},
        {7, "ab...ij"},
        {6, "a...j"},
        {4, "..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trunc(ten, roomFor(c.room), true), QString::fromUtf8(c.expected)) << c.room;
    // Even "..." must be strictly narrower than the room.
    EXPECT_EQ(trunc(ten, int(std::floor(3 * advance)), true), QString());
}

TEST(TruncationEdge, EqualWidthFitsForTheTextButNotForACandidate)
{
    // A size at which the monospaced advance is a whole number of pixels, so that widths can be met exactly.
    const QString font = QStringLiteral("Courier");
    const auto width = [&](const QString& s, int size) {
        fw::Picture pic(1, 1);
        pic.Graphics().TextFont = font;
        pic.Graphics().TextSize = size;
        return pic.Graphics().StringWidth(s);
    };
    int size = 0;
    // Takes the first size where one letter has a whole-pixel advance and ten letters measure
    // exactly ten of them; only then does int() lose nothing and the room equal the text's width.
    for (int s = 5; s <= 60 && size == 0; ++s) {
        const double a = width(QStringLiteral("a"), s);
        if (a == std::floor(a) && width(QStringLiteral("abcdefghij"), s) == 10 * a)
            size = s;
    }
    if (size == 0)
        GTEST_SKIP() << "no size with whole-pixel advances";
    const QString ten = QStringLiteral("abcdefghij");
    EXPECT_EQ(StringFunctions::TruncString(ten, int(width(ten, size)), true, font, size), ten);
    // A candidate exactly as wide as the room is refused: 3 + "..." + 3 is 9 characters wide.
    const int nine = int(width(QStringLiteral("abc...hij"), size));
    EXPECT_EQ(StringFunctions::TruncString(ten, nine, true, font, size), QStringLiteral("ab...ij"));
    // End mode has an 8-character candidate, 5 + 3, where middle mode has to fall from 9 to 7.
    EXPECT_EQ(StringFunctions::TruncString(ten, nine, false, font, size), QStringLiteral("abcde..."));
}

TEST_F(Truncation, EndModeDropsAtLeastTwoCharacters)
{
    const QString ten = QStringLiteral("abcdefghij");
    EXPECT_EQ(trunc(ten, roomFor(10), false), ten);
    // The letters kept are the room less three for the dots: 9 - 3 = 6, 8 - 3 = 5, 4 - 3 = 1.
    EXPECT_EQ(trunc(ten, roomFor(9), false), QStringLiteral("abcdef..."));
    EXPECT_EQ(trunc(ten, roomFor(8), false), QStringLiteral("abcde..."));
    EXPECT_EQ(trunc(ten, roomFor(4), false), QStringLiteral("a..."));
    EXPECT_EQ(trunc(ten, roomFor(3), false), QStringLiteral("..."));
}

TEST_F(Truncation, HopelessCasesGiveTheEmptyText)
{
    // QString compares null and empty as equal, so these checks accept either.
    for (bool middle : {true, false}) {
        EXPECT_EQ(trunc(QStringLiteral("W"), 0, middle), QString()) << "one character that does not fit";
        EXPECT_EQ(trunc(QStringLiteral("abcdef"), 0, middle), QString());
        EXPECT_EQ(trunc(QStringLiteral("abcdef"), -5, middle), QString());
        EXPECT_EQ(trunc(QString(), 0, middle), QString());
        EXPECT_EQ(trunc(QString(), 10, middle), QString());
    }
}

TEST_F(Truncation, CharactersOutsideTheBasicPlaneAreNeverCutInHalf)
{
    // Each clef takes two UTF-16 units, so a cut at an odd index would split a pair. The loop
    // stays below the full width, so the text never fits whole.
    const QString clefs = QString::fromUtf8("\U0001D11E\U0001D11E\U0001D11E\U0001D11E\U0001D11E\U0001D11E");
    for (int w = 0; w < int(width(clefs)); w += 3) {
        for (bool middle : {true, false}) {
            const QString out = trunc(clefs, w, middle);
            for (int i = 0; i < out.size(); ++i) {
                if (out.at(i).isHighSurrogate()) {
                    ASSERT_LT(i + 1, out.size());
                    EXPECT_TRUE(out.at(i + 1).isLowSurrogate());
                    // Steps over the low half just checked, so a low surrogate met by the else
                    // branch has lost its high half.
                    ++i;
                } else {
                    EXPECT_FALSE(out.at(i).isLowSurrogate()) << w;
                }
            }
        }
    }
}

}  // namespace
