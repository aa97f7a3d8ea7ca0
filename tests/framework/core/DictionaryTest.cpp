/*
 * Exercises fw::Dictionary through its public calls: insertion order, key equality, missing keys,
 * removal and copying. Each test builds its own dictionaries, so no state passes between them. The
 * ordering test reads the iteration through keysOf, and the copy test uses Thing as an object that
 * two dictionaries can share. The random test applies the same edits to a std::map and compares
 * both at the end.
 */
#include "framework/core/Dictionary.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include <QStringList>

#include <map>
#include <random>

using fw::Dictionary;
using fw::Variant;

namespace {

struct Thing : fw::Object {
    int n = 0;
};

QStringList keysOf(const Dictionary& d) {
    QStringList out;
    for (const auto& e : d) out << e.key.StringValue();
    return out;
}

TEST(Dictionary, KeepsInsertionOrderAndPositions) {
    Dictionary d;
    d.setValue("zeta", 1);
    d.setValue(10, "ten");
    d.setValue("alpha", 2.5);
    d.setValue("ZETA", 3);  // same key: keeps its place and first spelling
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(keysOf(d), (QStringList{"zeta", "10", "alpha"}));
    EXPECT_EQ(d.Key(0).StringValue(), "zeta");
    EXPECT_EQ(d.ValueAt(0).IntegerValue(), 3);
    EXPECT_EQ(d.ValueAt(2).DoubleValue(), 2.5);
    EXPECT_THROW(d.Key(3), fw::OutOfBoundsException);
    EXPECT_THROW(d.ValueAt(-1), fw::OutOfBoundsException);
}

TEST(Dictionary, KeysFollowVariantEquality) {
    // The key true is stored after 1 and must not replace it: 1 still answers "one" below, and the
    // text "1" matches neither.
    Dictionary d{{"Name", "x"}, {1, "one"}, {true, "yes"}};
    EXPECT_TRUE(d.HasKey("NAME"));
    EXPECT_TRUE(d.HasKey("name"));
    EXPECT_EQ(d.Value(1.0).StringValue(), "one");
    EXPECT_EQ(d.Value(std::int64_t(1)).StringValue(), "one");
    EXPECT_FALSE(d.HasKey("1"));
    EXPECT_FALSE(d.HasKey(Variant()));
    EXPECT_EQ(d.Value(true).StringValue(), "yes");
    // A null Variant is a key like another, absent until something is stored under it.
    d[Variant()] = "nil";
    EXPECT_EQ(d.Value(Variant()).StringValue(), "nil");
}

TEST(Dictionary, MissingKeys) {
    Dictionary d{{"a", 1}};
    EXPECT_THROW(d.Value("b"), fw::KeyNotFoundException);
    EXPECT_EQ(d.Lookup("b", 42).IntegerValue(), 42);
    EXPECT_EQ(d.Value("b", "dflt").StringValue(), "dflt");
    EXPECT_EQ(d.Value("A", 0).IntegerValue(), 1);
    EXPECT_EQ(d.find("b"), nullptr);
    EXPECT_TRUE(d["b"].IsNull());  // operator[] adds nil
    // "a" plus the "b" that operator[] added; the failed lookups before it added nothing.
    EXPECT_EQ(d.Count(), 2);
    EXPECT_FALSE(d.Remove("zz"));
}

TEST(Dictionary, RemoveKeepsOrderAndLookups) {
    Dictionary d;
    for (int i = 1; i <= 200; ++i) d.setValue(i, i * 10);
    // Takes out 1, 4, 7 up to 199, which is 67 keys, and leaves 133.
    for (int i = 1; i <= 200; i += 3) EXPECT_TRUE(d.Remove(i));
    EXPECT_FALSE(d.Remove(1));
    int expected = 0;
    for (int i = 1; i <= 200; ++i) {
        if ((i - 1) % 3 == 0) {
            EXPECT_FALSE(d.HasKey(i)) << i;
            continue;
        }
        // Positions close up after removals: key 2 stands at 0, 3 at 1, 5 at 2.
        EXPECT_EQ(d.Key(expected).IntegerValue(), i);
        EXPECT_EQ(d.Value(i).IntegerValue(), i * 10);
        ++expected;
    }
    EXPECT_EQ(d.Count(), expected);
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_FALSE(d.HasKey(2));
    d.setValue(2, 1);
    EXPECT_EQ(d.Value(2).IntegerValue(), 1);
}

TEST(Dictionary, MatchesAReferenceMapUnderRandomEdits) {
    // Random inserts and removals of colliding-prone keys against std::map as the reference.
    std::mt19937 rng(12345);
    Dictionary d;
    std::map<int, int> ref;
    for (int step = 0; step < 5000; ++step) {
        // With 300 keys over 5000 steps, many edits hit a key already present or already removed.
        const int k = int(rng() % 300);
        if (rng() % 3 == 0) {
            EXPECT_EQ(d.Remove(k), ref.erase(k) == 1);
        } else {
            d.setValue(k, step);
            ref[k] = step;
        }
    }
    ASSERT_EQ(d.Count(), int(ref.size()));
    for (const auto& [k, v] : ref) ASSERT_EQ(d.Value(k).IntegerValue(), v);
}

TEST(Dictionary, CopyIsDeepButObjectsAreShared) {
    auto thing = std::make_shared<Thing>();
    Dictionary a{{1, "x"}, {2, Variant(thing)}};
    Dictionary b = a;
    b.setValue(1, "changed");
    b.setValue(3, "new");
    EXPECT_EQ(a.Value(1).StringValue(), "x");
    EXPECT_FALSE(a.HasKey(3));
    // Written through b and read through a: the copy holds the same Thing.
    b.Value(2).ObjectAs<Thing>()->n = 5;
    EXPECT_EQ(a.Value(2).ObjectAs<Thing>()->n, 5);

    // A dictionary can itself be held by a Variant.
    auto shared = std::make_shared<Dictionary>(a);
    Variant v(shared);
    ASSERT_TRUE(v.ObjectAs<Dictionary>());
    EXPECT_EQ(v.ObjectAs<Dictionary>()->Count(), 2);
}

}  // namespace
