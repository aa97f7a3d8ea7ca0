/*
 * Checks the table of pitch-class set classes of three to nine notes, along with the functions
 * that reduce a set of notes to its class. A set is a 12-bit mask in which bit p stands for pitch
 * class p. Notes become a mask through fromPitchClasses, primeForm reduces the mask, primeFormText
 * writes it out, and findByPrimeForm looks that text up in the table. Vectors, invariance and Z
 * partners are checked against the masks or against each other, so a wrong entry shows as a
 * disagreement. The tests only read the table and do not depend on their order.
 */
#include "stores/ForteTable.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <bit>
#include <map>

namespace {

using ForteTable::classes;

TEST(ForteTable, HoldsEveryClassOfThreeToNineNotesOnceInItsGroups)
{
    const auto& all = classes();
    // An assertion, because the loop at the end indexes the table up to this count:
    // 12+29+38+50+38+29+12 = 208.
    ASSERT_EQ(all.size(), 208u);
    std::map<int, int> perCardinality;
    QSet<QString> forms, names;
    for (const auto& c : all) {
        ++perCardinality[c.cardinality];
        forms.insert(c.primeForm);
        names.insert(c.name);
        EXPECT_EQ(std::popcount(unsigned(c.prime)), c.cardinality) << c.name.toStdString();
    }
    EXPECT_EQ(perCardinality, (std::map<int, int>{{3, 12}, {4, 29}, {5, 38}, {6, 50}, {7, 38}, {8, 29}, {9, 12}}));
    // The sets drop duplicates, so a size of 208 means that no form, and below no name, occurs
    // twice.
    EXPECT_EQ(forms.size(), 208);
    EXPECT_EQ(names.size(), 208);

    // Every set of 3 to 9 notes reduces to one of the listed prime forms.
    for (unsigned set = 0; set < 4096; ++set) {
        // The loop number is itself the mask: 4096 values cover every subset of the 12 pitch
        // classes, and its count of set bits is the number of notes.
        const int n = std::popcount(set);
        if (n < 3 || n > 9) continue;
        ASSERT_NE(ForteTable::findByPrimeForm(ForteTable::primeFormText(ForteTable::primeForm(ForteTable::PcSet(set)))),
                  nullptr)
            << set;
    }

    // Grouped 3, 9, 4, 8, 5, 7, 6, numbered 1.. within each group.
    const int order[] = {3, 9, 4, 8, 5, 7, 6};
    std::size_t i = 0;
    // The index i runs on across the groups: after 12 classes of 3 notes and 12 of 9, class 4-1 is
    // expected at index 24.
    for (int n : order)
        for (int k = 1; k <= perCardinality[n]; ++k, ++i) {
            EXPECT_EQ(all[i].cardinality, n);
            EXPECT_EQ(all[i].number, k);
        }
}

TEST(ForteTable, CompiledTextHoldsTheTellingRecords)
{
    const QString text = ForteTable::compiledText();
    // A closing separator would make the split below yield a 209th, empty record.
    EXPECT_FALSE(text.endsWith(QChar(13)));
    const QStringList records = text.split(QChar(13));
    EXPECT_EQ(records.size(), 208);
    for (const char* record : {"3-1;012;210000;1,1;", "4-28;0369;004002;4,4;", "6-30;013679;224223;2,0;",
                               "4-Z15;0146;111111;1,0;4-Z29", "6-Z29;023679;224232;1,1;6-Z50",
                               "9-12;0124568910;666963;3,3;"})
        EXPECT_TRUE(records.contains(QString::fromLatin1(record))) << record;
    EXPECT_TRUE(records.first().startsWith("3-1;"));
    EXPECT_TRUE(records.last().startsWith("6-50;") || records.last().startsWith("6-Z50;"));
}

// Notes are written in decimal without separators, so "013457810" has eight notes, the last being
// 10. It stays readable because the notes ascend from 0, and a later 0 can only belong to 10.
TEST(ForteTable, PrimeFormsArePackedFromTheRight)
{
    // Classes whose form packed from the left differs, and one with pitch class 10.
    const std::pair<const char*, const char*> cases[] = {
        {"5-20", "01568"},   {"6-Z29", "023679"},     {"6-31", "014579"},     {"7-Z18", "0145679"},
        {"7-20", "0125679"}, {"8-26", "013457810"},  {"9-6", "0123456810"}, {"6-35", "0246810"},
    };
    for (const auto& [name, form] : cases) {
        const auto* c = ForteTable::findByPrimeForm(form);
        ASSERT_NE(c, nullptr) << form;
        EXPECT_EQ(c->name, name) << form;
    }
    // The left-packed forms reduce to the same classes.
    const std::pair<std::vector<int>, const char*> leftPacked[] = {
        {{0, 1, 3, 7, 8}, "01568"}, {{0, 1, 3, 6, 8, 9}, "023679"}, {{0, 1, 3, 5, 8, 9}, "014579"}};
    // 01378 and 01568 both span 8, but the next note down is 7 in one and 6 in the other; packing
    // from the right prefers the 6.
    for (const auto& [pcs, form] : leftPacked)
        EXPECT_EQ(ForteTable::primeFormText(ForteTable::primeForm(ForteTable::fromPitchClasses(pcs))), form);
}

TEST(ForteTable, FormsVectorsAndInvarianceDoNotDependOnTranspositionOrInversion)
{
    for (const auto& c : classes()) {
        const std::string name = c.name.toStdString();
        EXPECT_TRUE(c.primeForm.startsWith('0')) << name;
        // Nine notes or fewer leave a gap of at least 2 somewhere round the octave, so a form
        // starting at 0 need not reach beyond 10.
        EXPECT_FALSE(c.prime & (1u << 11)) << name;
        int sum = 0;
        for (QChar d : c.icVector) sum += d.digitValue();
        // The vector counts each pair of notes once: 004002 for the four notes of 0369 adds up to
        // 6 = 4*3/2.
        EXPECT_EQ(sum, c.cardinality * (c.cardinality - 1) / 2) << name;
        for (int n = 0; n < 12; ++n) {
            std::vector<int> t, ti;
            for (int p = 0; p < 12; ++p)
                if (c.prime & (1u << p)) {
                    // The sums can pass 11, which also tests the reduction modulo 12; the +12 on
                    // the inversion keeps it from going negative.
                    t.push_back(p + n);
                    ti.push_back(n - p + 12);
                }
            for (const auto& pcs : {t, ti}) {
                const auto set = ForteTable::fromPitchClasses(pcs);
                ASSERT_EQ(ForteTable::primeForm(set), c.prime) << name << " T" << n;
                ASSERT_EQ(ForteTable::intervalVector(set), c.icVector) << name;
                ASSERT_EQ(ForteTable::invariance(set), c.invariance) << name;
            }
        }
    }
    // 0369 maps onto itself under four transpositions (0, 3, 6, 9) and four inversions; 048 does
    // so under three of each.
    EXPECT_EQ(ForteTable::findByPrimeForm("0369")->invariance, "4,4");
    EXPECT_EQ(ForteTable::findByPrimeForm("048")->invariance, "3,3");
}

TEST(ForteTable, ZCorrespondentsArePairedBothWaysAndShareTheirVector)
{
    // The pointers, and the address comparison below, rely on classes() returning the same storage
    // on each call.
    std::map<QString, const ForteTable::SetClass*> byName;
    for (const auto& c : classes()) byName[c.name] = &c;
    int zClasses = 0;
    for (const auto& c : classes()) {
        const std::string name = c.name.toStdString();
        EXPECT_EQ(c.name.contains('Z'), !c.zMate.isEmpty()) << name;
        // Same-sized classes share a vector exactly when they are Z-correspondents.
        for (const auto& d : classes())
            if (&c != &d && c.cardinality == d.cardinality) {
                EXPECT_EQ(c.icVector == d.icVector, c.zMate == d.name) << name << " " << d.name.toStdString();
            }
        if (c.zMate.isEmpty()) continue;
        ++zClasses;
        // Must come before the lookups below: operator[] on an unknown name would insert a null
        // pointer, which they would then dereference.
        ASSERT_TRUE(byName.count(c.zMate)) << name;
        EXPECT_EQ(byName[c.zMate]->zMate, c.name) << name;
        if (c.cardinality == 6) {  // a Z-related hexachord's correspondent is its complement
            // The mask 0xFFF removes the high bits that ~ sets. For 6-Z29, 023679, the complement
            // is 1,4,5,8,10,11, which counted from 4 reads 014679, the form of 6-Z50.
            EXPECT_EQ(byName[c.zMate]->prime, ForteTable::primeForm(ForteTable::PcSet(~c.prime & 0xFFF))) << name;
        }
    }
    EXPECT_EQ(zClasses, 46);
    for (const char* z : {"4-Z15", "4-Z29", "5-Z12", "5-Z36", "5-Z17", "5-Z37", "5-Z18", "5-Z38", "6-Z3", "6-Z36",
                          "6-Z50", "7-Z12", "7-Z36", "7-Z18", "8-Z15", "8-Z29"})
        EXPECT_TRUE(byName.count(z)) << z;
}

}  // namespace
