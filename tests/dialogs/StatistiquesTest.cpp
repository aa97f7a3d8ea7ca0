// The statistics' operations over a list of values (rounding, reordering, the empty list) and the gathering of
// every field of the five sources from the model of a small project.

#include "app/MenuFixture.h"

#include "dialogs/Statistiques.h"
#include "model/dict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using statistiques::operation;
using V = std::vector<double>;

// The codes are positions in statistiques::operations(). Variance divides by the number of values:
// the eight values have mean 40 / 8 = 5 and squared deviations adding up to 32, so the variance is
// 32 / 8 = 4 and the deviation 2. An even count takes the mean of the two middle values, (4 + 5) /
// 2 = 4.5. A code outside the list gives 0.
TEST(StatistiquesOperations, EachOperationRoundedToThreeDecimals)
{
    const V huit{2, 4, 4, 4, 5, 5, 7, 9};
    const struct {
        V valeurs;
        int code;
        double attendu;
    } cas[] = {
        {huit, 6, 40}, {huit, 4, 5}, {huit, 7, 4}, {huit, 0, 2}, {huit, 3, 2}, {huit, 1, 9}, {huit, 2, 4.5},
        {huit, 5, 4},  // three 4s against two 5s
        {{1, 2, 3}, 4, 2}, {{1, 2, 3}, 7, 0.667}, {{1, 2, 3}, 0, 0.816}, {{1, 2, 3}, 2, 2},
        {{1, 2, 3, 10}, 2, 2.5}, {{5, 1, 3}, 2, 3},
        {{12.34567}, 6, 12.346}, {{-2.0 / 3}, 4, -0.667}, {{7.25}, 1, 7.25}, {{7.25}, 5, 7.25},
        {{7.25}, 7, 0}, {{7.25}, 0, 0}, {{-0.0001}, 6, 0},
        {{1, 1, 2}, 8, 0}, {{1, 1, 2}, -1, 0},
        // Values that differ in their last bit are different values: 0.3 once, the sum 0.1 + 0.2 twice.
        {{0.3, 0.1 + 0.2, 0.1 + 0.2}, 5, 0.3},
        {{0.1 + 0.2, 0.3, 0.3}, 5, 0.3},
    };
    for (const auto& c : cas) {
        // A copy, because some operations reorder the list they are given.
        V v = c.valeurs;
        SCOPED_TRACE(testing::Message() << "code " << c.code << " over " << testing::PrintToString(c.valeurs));
        const double r = operation(c.code, v);
        EXPECT_EQ(r, c.attendu);
        // The comparison above cannot see this, since -0.0 equals 0. The sum of {-0.0001} is the
        // case at stake: rounding it to three decimals can leave a zero that still carries the
        // minus sign.
        EXPECT_FALSE(std::signbit(r) && r == 0) << "no negative zero";
    }
}

// The list is passed by reference, so a caller sees any reordering. Max, median and min leave it
// sorted, the most frequent value groups it by count, and the sum, the mean, the variance, the
// deviation and unknown codes leave it as it was.
TEST(StatistiquesOperations, WhatEachOperationLeavesInTheValues)
{
    const struct {
        int code;
        V avant;
        V apres;
    } cas[] = {
        {2, {5, 1, 3}, {1, 3, 5}},  {3, {5, 1, 3}, {1, 3, 5}}, {1, {5, 1, 3}, {1, 3, 5}},
        {6, {5, 1, 3}, {5, 1, 3}},  {4, {5, 1, 3}, {5, 1, 3}}, {7, {5, 1, 3}, {5, 1, 3}},
        {0, {5, 1, 3}, {5, 1, 3}},  {8, {5, 1, 3}, {5, 1, 3}}, {-1, {5, 1, 3}, {5, 1, 3}},
        // By ascending count, ties in gathering order: both 3s last.
        {5, {3, 1, 3, 2}, {1, 2, 3, 3}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        V v = c.avant;
        operation(c.code, v);
        EXPECT_EQ(v, c.apres);
    }
    // The same list as in the last case: 1 and 2 occur once and 3 twice, so the answer is also the
    // value that ends up last.
    V v{3, 1, 3, 2};
    EXPECT_EQ(operation(5, v), 3);
}

// NaN keeps "no result" apart from a real 0. The sum of nothing is 0, and an unknown code gives 0
// whether or not there are values.
TEST(StatistiquesOperations, NoValueGivesASumOfZeroAndNothingElse)
{
    for (int code = 0; code < 8; ++code) {
        V vide;
        const double r = operation(code, vide);
        if (code == statistiques::Somme) EXPECT_EQ(r, 0);
        else EXPECT_TRUE(std::isnan(r)) << code;
    }
    V vide;
    EXPECT_EQ(operation(8, vide), 0);
}

TEST(StatistiquesOperations, TheMostFrequentValueOfManyValuesIsFoundQuickly)
{
    // 200000 values: comparing every pair would take minutes.
    V v;
    // Every thousandth entry is -1.5, which makes 200 of them; each other value occurs once.
    // Comparing all pairs would take about 20 thousand million comparisons.
    for (int i = 0; i < 200000; ++i) v.push_back(i % 1000 == 0 ? -1.5 : double(i));
    EXPECT_EQ(operation(5, v), -1.5);
    EXPECT_EQ(v.size(), 200000u);
}

// The model of a small project, written in place: what the gathering reads.
class StatistiquesSources : public orvtest::MenuProjetTest {
protected:
    // Fills a new record and appends its id to the list. The order of the calls is therefore the
    // order in which the values are expected back, whatever the ids are.
    static void poser(dict::IdStore<dict::Record>& store, std::vector<int>& liste, int id,
                      std::initializer_list<std::pair<int, fw::Variant>> colonnes)
    {
        dict::Record& r = store.fresh(id);
        for (const auto& [k, v] : colonnes) r.setValue(k, v);
        liste.push_back(id);
    }
    // The list starts with a value that no record holds, so a gathering that appended instead of
    // replacing would show a leading 99.
    static V recolter(int source, int champ)
    {
        V v{99};  // emptied first
        statistiques::recolter(source, champ, v);
        return v;
    }
};

TEST_F(StatistiquesSources, EveryFieldOfEverySourceFromTheModel)
{
    // The last slide has no following start and ends here, at 60.
    app().dureeMax = 60;
    // Each list is emptied before it is filled, so the expected values come from the records
    // placed here alone.
    dict::diapoListe.clear();
    poser(dict::dProprietes, dict::diapoListe, 1, {{6, 0.0}, {7, 10}, {8, -5}});
    poser(dict::dProprietes, dict::diapoListe, 5, {{6, 10.0}, {7, 20}, {8, 15}});
    poser(dict::dProprietes, dict::diapoListe, 3, {{6, 25.0}, {7, 30}, {8, 25}});

    // Id 2 is placed before id 1, so results sorted by id would come out reversed.
    dict::curseurListe.clear();
    poser(dict::cProprietes, dict::curseurListe, 2,
          {{2, 1.5}, {3, 10}, {4, 20}, {7, 100}, {8, 40}, {12, 30}});
    poser(dict::cProprietes, dict::curseurListe, 1, {{2, 0.5}, {3, 11}, {4, 21}, {7, 50}, {8, 41}, {12, 0}});

    // The length of an annotation is not stored: it is column 9 minus column 8, here 4.0 - 2.5 =
    // 1.5 and 1.25 - 1.0 = 0.25.
    dict::annoListe.clear();
    poser(dict::aProprietes, dict::annoListe, 7,
          {{0, 1}, {4, 100}, {5, 50}, {6, 40}, {7, 30}, {8, 2.5}, {9, 4.0}, {13, 2}, {14, 8}, {15, 45},
           {16, 70}, {18, 4}, {24, 3}});
    // A sonogram annotation is gathered too, with its page coordinates.
    poser(dict::aProprietes, dict::annoListe, 9,
          {{0, 0}, {4, 900}, {5, 5}, {6, 4}, {7, 3}, {8, 1.0}, {9, 1.25}, {13, 0}, {14, 0}, {15, 0},
           {16, 0}, {18, 17}, {24, 1}});

    // Transparency and size are not in the function's own record. Column 31 gives the id of a
    // record in fFonctionGlobale, whose column 8 is the transparency and column 7 the size. The
    // first two functions have type 10 but style 32, so a lookup by type would not find 30 and 14.
    dict::fonctionListe.clear();
    dict::fFonctionGlobale.fresh(32).setValue(7, 14);
    dict::fFonctionGlobale.ref(32).setValue(8, 30);
    dict::fFonctionGlobale.fresh(4).setValue(7, 9);
    dict::fFonctionGlobale.ref(4).setValue(8, 50);
    poser(dict::fProprietes, dict::fonctionListe, 4,
          {{3, 10}, {18, 1.0}, {19, 3.5}, {20, 5}, {21, 6}, {31, 32}, {33, 7}, {34, 8}});
    // Two edge cases in one record: the empty column 33 must be gathered as 0 and not skipped,
    // which would shift the values after it, and equal start and end dates give a length of 0.
    poser(dict::fProprietes, dict::fonctionListe, 6,
          {{3, 10}, {18, 2.0}, {19, 2.0}, {20, -5}, {21, 16}, {31, 32}, {33, fw::Variant()}, {34, 18}});
    poser(dict::fProprietes, dict::fonctionListe, 2,
          {{3, 4}, {18, 0.0}, {19, 10.0}, {20, 0}, {21, 0}, {31, 4}, {33, 1}, {34, 1}});

    dict::marqueurListe.clear();
    poser(dict::mProprietes, dict::marqueurListe, 3, {{3, 12.5}, {6, 6}});

    // Each row is a source, a field and the values in list order. For the slides, starts 0, 10 and
    // 25 give ends 10, 25 and 60, hence lengths 10, 15 and 35.
    const struct {
        int source, champ;
        V attendu;
    } cas[] = {
        {0, 0, {10, 20, 30}}, {0, 1, {-5, 15, 25}}, {0, 2, {0, 10, 25}}, {0, 3, {10, 25, 60}}, {0, 4, {10, 15, 35}},
        {1, 0, {10, 11}}, {1, 1, {20, 21}}, {1, 2, {100, 50}}, {1, 3, {40, 41}}, {1, 4, {1.5, 0.5}}, {1, 5, {30, 0}},
        {2, 0, {100, 900}}, {2, 1, {50, 5}}, {2, 2, {40, 4}}, {2, 3, {30, 3}}, {2, 4, {2.5, 1}}, {2, 5, {4, 1.25}},
        {2, 6, {1.5, 0.25}}, {2, 7, {2, 0}}, {2, 8, {8, 0}}, {2, 9, {45, 0}}, {2, 10, {70, 0}}, {2, 11, {4, 17}},
        {2, 12, {3, 1}},
        {3, 0, {10, 10, 4}}, {3, 1, {5, -5, 0}}, {3, 2, {6, 16, 0}}, {3, 3, {7, 0, 1}}, {3, 4, {8, 18, 1}},
        {3, 5, {1, 2, 0}}, {3, 6, {3.5, 2, 10}}, {3, 7, {2.5, 0, 10}},
        {3, 8, {30, 30, 50}}, {3, 9, {14, 14, 9}},  // the display style's, not the function's
        {4, 0, {6}}, {4, 1, {12.5}},
        // Outside the catalogue: nothing.
        {4, 2, {}}, {0, -1, {}}, {5, 0, {}}, {-1, 0, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " field " << c.champ);
        EXPECT_EQ(recolter(c.source, c.champ), c.attendu);
    }
    // Gathering again gives the same values, not twice as many.
    V v;
    statistiques::recolter(2, 6, v);
    statistiques::recolter(2, 6, v);
    EXPECT_EQ(v, (V{1.5, 0.25}));
}

// A slide ends at the smallest start strictly later than its own, or at the sound's end when there
// is none. Strictly matters for two slides at 10: each ends at 30 instead of having no length. The
// search covers the whole list, so with starts 25, 0, 10 the first slide is the one that ends at
// 60.
TEST_F(StatistiquesSources, SlideEndsAndLengthsFollowTheNextStartOrTheSound)
{
    const struct {
        double duree;
        V debuts;
        V fins;
    } cas[] = {
        {60, {0, 10, 25}, {10, 25, 60}},
        {60, {25, 0, 10}, {60, 10, 25}},       // the list's order, not time order
        {60, {0, 10, 10, 30}, {10, 30, 30, 60}},  // two slides at 10 both end at 30
        {42.5, {0}, {42.5}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::PrintToString(c.debuts));
        app().dureeMax = c.duree;
        dict::diapoListe.clear();
        for (std::size_t i = 0; i < c.debuts.size(); ++i)
            poser(dict::dProprietes, dict::diapoListe, int(i) + 1, {{6, c.debuts[i]}});
        EXPECT_EQ(recolter(0, 3), c.fins);
        V durees;
        // The expected lengths are worked out from the expected ends, so the two fields are held
        // to agree: for starts 25, 0, 10 they are 35, 10 and 15.
        for (std::size_t i = 0; i < c.fins.size(); ++i) durees.push_back(c.fins[i] - c.debuts[i]);
        EXPECT_EQ(recolter(0, 4), durees);
    }
}

// A name's position is the number passed to recolter() or operation(): "Durée" is field 6 of
// source 2, and "Somme" is operation 6. Moving a name without its calculation would label results
// wrongly, so the order is part of the contract. A source past the last has no fields.
TEST_F(StatistiquesSources, TheFieldsOfEachSourceInOrder)
{
    EXPECT_EQ(statistiques::sources(),
              (QStringList{"Diapositives", "Curseurs", "Annotations", "Fonctions musicales", "Marqueurs"}));
    EXPECT_EQ(statistiques::champs(0),
              (QStringList{"Position X", "Position Y", "Date de début", "Date de fin", "Durée"}));
    EXPECT_EQ(statistiques::champs(1),
              (QStringList{"Position X", "Position Y", "Largeur", "Hauteur", "Date", "Transparence"}));
    EXPECT_EQ(statistiques::champs(2),
              (QStringList{"Position X", "Position Y", "Largeur", "Hauteur", "Date de début", "Date de fin", "Durée",
                           "Taille de bord", "Arrondi", "Rotation", "Transparence", "Taille texte", "Calque"}));
    EXPECT_EQ(statistiques::champs(3),
              (QStringList{"Type", "Position X Diapo", "Position Y Diapo", "Position X Sona", "Position Y Sona",
                           "Date de début", "Date de fin", "Durée", "Transparence", "Taille"}));
    EXPECT_EQ(statistiques::champs(4), (QStringList{"Type", "Date"}));
    EXPECT_TRUE(statistiques::champs(5).isEmpty());
    EXPECT_EQ(statistiques::operations(), (QStringList{"Ecart type", "Max", "Médiane", "Min", "Moyenne",
                                                       "Récurence", "Somme", "Variance"}));
}

}  // namespace
