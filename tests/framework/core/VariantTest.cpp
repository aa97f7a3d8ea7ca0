/*
 * Checks how a Variant picks its type from what it is built from, how it converts to other types,
 * and how equality, hashing and ordering agree with one another. Conversions do not throw in these
 * cases: unreadable input falls back to zero, false or the default colour, and numbers too large
 * are held at the limit of the target type. The last tests rely on the equality rules checked
 * before them, since sorting and hash maps only work if equal values hash alike and neither sorts
 * before the other.
 */
#include "framework/core/Variant.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QStringList>

#include <algorithm>

#include <cmath>
#include <limits>
#include <unordered_map>

using fw::Color;
using fw::Variant;

namespace {

// A minimal object whose own field shows that ObjectAs reaches the derived type and not just the
// base.
struct Thing : fw::Object {
    int n = 7;
};

TEST(Variant, TypesOfConstruction) {
    EXPECT_EQ(Variant().Type(), Variant::TypeNil);
    EXPECT_TRUE(Variant().IsNull());
    EXPECT_EQ(Variant(nullptr).Type(), Variant::TypeNil);
    EXPECT_EQ(Variant(3).Type(), Variant::TypeInteger);
    EXPECT_EQ(Variant(std::int64_t(3)).Type(), Variant::TypeInt64);
    // qint64 is long long while std::int64_t is plain long on some platforms, so both spellings
    // need to resolve to the same stored type.
    EXPECT_EQ(Variant(qint64(3)).Type(), Variant::TypeInt64);
    EXPECT_EQ(Variant(2.5).Type(), Variant::TypeDouble);
    EXPECT_EQ(Variant(true).Type(), Variant::TypeBoolean);
    EXPECT_EQ(Variant("abc").Type(), Variant::TypeString);
    EXPECT_EQ(Variant(QStringLiteral("abc")).Type(), Variant::TypeString);
    EXPECT_EQ(Variant(Color::RGB(1, 2, 3)).Type(), Variant::TypeColor);
    EXPECT_EQ(Variant(std::make_shared<Thing>()).Type(), Variant::TypeObject);
    // An empty pointer becomes nil, so a Variant of type object here always has an object behind
    // it.
    EXPECT_EQ(Variant(std::shared_ptr<Thing>()).Type(), Variant::TypeNil);
    EXPECT_TRUE(Variant(1.5).IsNumeric());
    EXPECT_TRUE(Variant(1).IsNumeric());
    EXPECT_TRUE(Variant(" 1.5e3 ").IsNumeric());
    EXPECT_TRUE(Variant("&hFF").IsNumeric());
    // IsNumeric wants the whole text to be a number, unlike the conversions, which read the
    // leading part: "12.5abc" gives 12.5.
    EXPECT_FALSE(Variant("1a").IsNumeric());
    EXPECT_FALSE(Variant("").IsNumeric());
    EXPECT_FALSE(Variant().IsNumeric());
    EXPECT_FALSE(Variant(true).IsNumeric());
}

TEST(Variant, NumberConversions) {
    struct Case {
        Variant v;
        int i;
        std::int64_t i64;
        double d;
    };
    // Fractions are cut towards zero, so -2.9 gives -2. The text 9007199254740993 is 2^53 + 1,
    // which a double cannot hold: Int64Value must keep it exactly, so it cannot go through
    // DoubleValue, which gives 9007199254740992. A colour converts as its packed number, here 1 *
    // 256 + 2 = 258.
    const Case cases[] = {
        {Variant(), 0, 0, 0},
        {Variant(2.9), 2, 2, 2.9},
        {Variant(-2.9), -2, -2, -2.9},
        {Variant(1e30), std::numeric_limits<int>::max(), std::numeric_limits<std::int64_t>::max(), 1e30},
        {Variant(-1e30), std::numeric_limits<int>::min(), std::numeric_limits<std::int64_t>::min(), -1e30},
        {Variant(std::int64_t(5000000000)), std::numeric_limits<int>::max(), 5000000000, 5e9},
        {Variant("12.5abc"), 12, 12, 12.5},
        {Variant("abc"), 0, 0, 0},
        {Variant(" 3"), 3, 3, 3},
        {Variant("&hFF"), 255, 255, 255},
        {Variant("1e3"), 1000, 1000, 1000},
        {Variant("9007199254740993"), std::numeric_limits<int>::max(), 9007199254740993, 9007199254740992.0},
        {Variant(true), 1, 1, 1},
        {Variant(false), 0, 0, 0},
        {Variant(Color::RGB(0, 1, 2)), 0x102, 0x102, 258},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.StringValue().toStdString());
        EXPECT_EQ(c.v.IntegerValue(), c.i);
        EXPECT_EQ(c.v.Int64Value(), c.i64);
        EXPECT_DOUBLE_EQ(c.v.DoubleValue(), c.d);
    }
    // NaN has no nearest integer and gives 0 instead of a limit.
    EXPECT_EQ(Variant(std::nan("")).IntegerValue(), 0);
    EXPECT_EQ(Variant(std::numeric_limits<std::uint64_t>::max()).Int64Value(),
              std::numeric_limits<std::int64_t>::max());
}

TEST(Variant, BooleanAndText) {
    struct Case {
        Variant v;
        bool b;
        const char* text;
    };
    // Text is true when it reads as "true", whatever its case or outer spaces, or as a nonzero
    // number; "yes" is neither. StringValue returns the text as given, spaces included, and a
    // whole double prints without a decimal part.
    const Case cases[] = {
        {Variant(), false, ""},
        {Variant(0), false, "0"},
        {Variant(-4), true, "-4"},
        {Variant(0.0), false, "0"},
        {Variant(0.25), true, "0.25"},
        {Variant(3.0), true, "3"},
        {Variant(true), true, "True"},
        {Variant(false), false, "False"},
        {Variant("TRUE"), true, "TRUE"},
        {Variant("False"), false, "False"},
        {Variant(" true "), true, " true "},
        {Variant("yes"), false, "yes"},
        {Variant("2"), true, "2"},
        {Variant("0"), false, "0"},
        {Variant(Color::RGB(255, 0, 16)), true, "&hFF0010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.v.BooleanValue(), c.b);
        EXPECT_EQ(c.v.StringValue(), QString::fromUtf8(c.text));
    }
}

TEST(Variant, ColorConversions) {
    EXPECT_EQ(Variant("&h00FF80").ColorValue(), Color::RGB(0, 255, 128));
    EXPECT_EQ(Variant("&cff0000").ColorValue(), Color::RGB(255, 0, 0));
    EXPECT_EQ(Variant(0x010203).ColorValue(), Color::RGB(1, 2, 3));
    // 66051 is 1 * 65536 + 2 * 256 + 3, so decimal text is read as the same packed number as
    // 0x010203.
    EXPECT_EQ(Variant("66051").ColorValue(), Color::RGB(1, 2, 3));
    EXPECT_EQ(Variant().ColorValue(), Color());
}

TEST(Variant, Objects) {
    auto thing = std::make_shared<Thing>();
    Variant a(thing), b(thing), c(std::make_shared<Thing>());
    EXPECT_EQ(a, b);
    // Objects compare by identity: both hold n = 7, but they are separate instances.
    EXPECT_NE(a, c);
    ASSERT_TRUE(a.ObjectAs<Thing>());
    EXPECT_EQ(a.ObjectAs<Thing>()->n, 7);
    EXPECT_EQ(a.ObjectAs<Thing>().get(), thing.get());
    EXPECT_FALSE(Variant(3).ObjectValue());
    struct Other : fw::Object {};
    // Asking for an unrelated type yields an empty pointer, so callers must test the result before
    // using it.
    EXPECT_FALSE(a.ObjectAs<Other>());
}

TEST(Variant, Equality) {
    struct Case {
        Variant a, b;
        bool equal;
    };
    // Numbers compare by value across their types, and exactly: 2^53 + 1 differs from 2^53 even
    // though converting it to double would make them equal. Text ignores case, accented letters
    // included. Nil, booleans, colours and text never equal a number here, and NaN equals itself,
    // which keeps it usable as a key.
    const Case cases[] = {
        {Variant(), Variant(), true},
        {Variant(), Variant(0), false},
        {Variant(), Variant(""), false},
        {Variant(1), Variant(1.0), true},
        {Variant(1), Variant(std::int64_t(1)), true},
        {Variant(1), Variant(1.5), false},
        {Variant(std::int64_t(9007199254740993)), Variant(9007199254740992.0), false},
        {Variant("Abc"), Variant("aBC"), true},
        {Variant("Été"), Variant("éTÉ"), true},
        {Variant("abc"), Variant("abd"), false},
        {Variant("1"), Variant(1), false},
        {Variant(true), Variant(true), true},
        {Variant(true), Variant(1), false},
        {Variant(Color::RGB(1, 2, 3)), Variant(Color::RGB(1, 2, 3)), true},
        {Variant(Color::RGB(1, 2, 3)), Variant(0x010203), false},
        {Variant(std::nan("")), Variant(std::nan("")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.StringValue().toStdString() + " vs " + c.b.StringValue().toStdString());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        // Equal values hash alike and are equivalent in the ordering.
        if (c.equal) {
            EXPECT_EQ(c.a.Hash(), c.b.Hash());
            EXPECT_FALSE(c.a < c.b);
            EXPECT_FALSE(c.b < c.a);
        } else {
            // Exactly one of the two comparisons must be true, so unequal values always have a
            // definite order.
            EXPECT_NE(c.a < c.b, c.b < c.a);
        }
    }
}

TEST(Variant, OrderingSortsByKindThenValue) {
    std::vector<Variant> v = {Variant("b"), Variant(2.5), Variant(), Variant("A"), Variant(-1),
                              Variant(true), Variant(std::int64_t(3)), Variant(false)};
    // No two elements are equal, so the result is fully determined although std::sort is not
    // stable. Nil comes first, then false and true, then numbers merged by value whatever their
    // type, then text without regard to case.
    std::sort(v.begin(), v.end());
    const QStringList expected = {"", "False", "True", "-1", "2.5", "3", "A", "b"};
    QStringList got;
    for (const Variant& x : v) got << x.StringValue();
    EXPECT_EQ(got, expected);
}

TEST(Variant, KeysHashMaps) {
    std::unordered_map<Variant, int> m;
    m[Variant("Key")] = 1;
    m[Variant(2)] = 2;
    // The lookup needs the hash to ignore case as equality does; otherwise "KEY" could land in
    // another bucket and at() would throw.
    EXPECT_EQ(m.at(Variant("KEY")), 1);
    EXPECT_EQ(m.at(Variant(2.0)), 2);
    EXPECT_EQ(m.count(Variant("2")), 0u);
}

}  // namespace
