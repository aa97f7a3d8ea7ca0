// The set page's chain on the worked examples, against a small forte table: normal form, the inversion's
// normal form, prime form, interval structure and the looked-up class; then the shipped table reached by every
// set the chain can key.

#include "functions/palette/PaletteFixture.h"

#include "stores/ForteTable.h"
#include "functions/EnsembleHauteurs.h"
#include "support/TestEnv.h"

#include <bit>

namespace {

using palette::ResultatEnsemble;

class ChaineEnsemble : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        forte_ = palettetest::forte(scratch());
    }
    std::unique_ptr<fw::Database> forte_;
};

TEST_F(ChaineEnsemble, TheWorkedExamples)
{
    struct Cas {
        std::vector<int> hauteurs;
        const char *ech, *pform, *si, *vi, *nom, *zmate;
    };
    const Cas cas[] = {
        {{0, 5, 7}, "[5,7,0]", "(027)", "(5,2,5)", "(010020)", "3-9", ""},
        {{0, 4, 7}, "[0,4,7]", "(037)", "(4,3,5)", "(001110)", "3-11", ""},
        {{0, 6}, "[0,6]", "(06)", "(6,6)", "", "", ""},
        {{0, 5, 6, 11}, "[5,6,11,0]", "(0167)", "(5,1,5,1)", "(200022)", "4-9", ""},
        {{1, 2, 7, 8}, "[1,2,7,8]", "(0167)", "(1,5,1,5)", "(200022)", "4-9", ""},
        {{0, 4, 8}, "[0,4,8]", "(048)", "(4,4,4)", "(000300)", "3-12", ""},
        {{0, 1, 4, 6}, "[0,1,4,6]", "(0146)", "(1,3,2,6)", "(111111)", "4-Z15", "4-Z29"},
        {{0, 2, 3, 6, 7, 9}, "[0,2,3,6,7,9]", "(023679)", "(2,1,3,1,2,3)", "(224232)", "6-Z29", "6-Z50"},
        {{0, 2, 4, 6, 8, 10}, "[0,2,4,6,8,10]", "(0246810)", "(2,2,2,2,2,2)", "", "", ""},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "[0,1,2,3,4,5,6,7,8,9,10,11]", "(01234567891011)",
         "(1,1,1,1,1,1,1,1,1,1,1,1)", "", "", ""},
        {{2}, "[2]", "", "", "", "", ""},
        {{}, "", "", "", "", "", ""},
    };
    for (const Cas& c : cas) {
        const ResultatEnsemble r = palette::calculNormalForm(c.hauteurs, forte_.get());
        SCOPED_TRACE(c.ech);
        EXPECT_EQ(r.hauteurs, c.hauteurs);
        EXPECT_EQ(r.ECH, c.ech);
        EXPECT_EQ(r.PFORM, c.pform);
        EXPECT_EQ(r.SI, c.si);
        EXPECT_EQ(r.VI, c.vi);
        EXPECT_EQ(r.forteName, c.nom);
        EXPECT_EQ(r.forteZmate, c.zmate);
    }
}

TEST_F(ChaineEnsemble, TheFormsBehindTheTexts)
{
    // {0, 5, 7}: inverted to 5, 7, 12, whose normal form is 5 7 12; {0, 4, 7}: 5, 8, 12, and B wins.
    ResultatEnsemble r = palette::calculNormalForm({0, 5, 7}, forte_.get());
    EXPECT_EQ(r.normalForm, (std::vector<int>{5, 7, 0}));
    EXPECT_EQ(r.normalFormInvert, (std::vector<int>{5, 7, 12}));
    EXPECT_EQ(r.primForm, (std::vector<int>{0, 2, 7}));
    r = palette::calculNormalForm({0, 4, 7}, forte_.get());
    EXPECT_EQ(r.normalFormInvert, (std::vector<int>{5, 8, 12}));
    EXPECT_EQ(r.primForm, (std::vector<int>{0, 3, 7}));
    // Emptied, the texts go and the forms stay as they were.
    const ResultatEnsemble vide = palette::calculNormalForm({}, forte_.get(), r);
    EXPECT_TRUE(vide.ECH.isEmpty());
    EXPECT_EQ(vide.primForm, r.primForm);
    // Without the functions database the computed fields still show.
    r = palette::calculNormalForm({0, 4, 7}, nullptr);
    EXPECT_EQ(r.PFORM, "(037)");
    EXPECT_TRUE(r.forteName.isEmpty());
}

TEST(ChaineEnsembleForte, EverySetOfThreeToNineFindsItsClassInTheShippedTable)
{
    // The shipped prime forms follow the chain's rule, so no set the palette keys is left without a class.
    int sansClasse = 0;
    for (unsigned m = 0; m < 4096; ++m) {
        const int n = std::popcount(m);
        if (n < 3 || n > 9) continue;
        std::vector<int> h;
        for (int p = 0; p < 12; ++p)
            if (m & (1u << p)) h.push_back(p);
        const QString pf = fonctions::textePrimeForm(fonctions::formePremiere(h));
        if (!ForteTable::findByPrimeForm(pf.mid(1, pf.size() - 2))) ++sansClasse;
    }
    EXPECT_EQ(sansClasse, 0);
}

TEST(ChaineEnsembleHorloge, PositionsOutsideTheTwelveAreEmpty)
{
    EXPECT_EQ(fonctions::positionHorloge(0), "67,8");
    EXPECT_EQ(fonctions::positionHorloge(7), "38,119");
    EXPECT_EQ(fonctions::positionHorloge(12), "");
    EXPECT_EQ(fonctions::positionHorloge(-1), "");
}

}  // namespace
