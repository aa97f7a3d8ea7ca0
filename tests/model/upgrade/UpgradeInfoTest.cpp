// Settings rows of an older project: missing ids, the version row and the one-time scaling of symbol sizes.

#include "AncienProjet.h"

#include "model/upgrade/Upgrade.h"

using namespace upgradetest;

namespace {

// Cuts a current project down to an older shape with construire, runs projet::mettreAJourInfo on
// it, then reads the info and fonctionGlobale tables back as text. The returned EtatInfo is
// checked against the same base, so both the flags and the stored rows count. Each test starts
// from a new package folder holding an empty base, and has to call construire before the update.
class UpgradeInfoTest : public orvtest::TempHomeTest {
protected:
    void SetUp() override {
        orvtest::TempHomeTest::SetUp();
        paquet = std::make_unique<Paquet>(scratch() / "Projet.orvalune");
        // construire fills its tables under version 1.0.0, so a 3012 found in row 90 comes from
        // the update and this context.
        ctx.versionMajeure = 3;
        ctx.versionMineure = 0;
        ctx.versionCorrective = 12;
    }
    std::unique_ptr<Paquet> paquet;
    projet::InfoContexte ctx;
};

TEST_F(UpgradeInfoTest, MissingIdsAreFoundByIdNotByCount) {
    struct Cas {
        const char* nom;
        QString retirer;  // where clause of the rows the project lacks
        bool conversion;
        bool tailles;
    };
    // The expected flags follow two ids: conversion is true when row 102 is lacking, tailles when
    // row 90 is. "sans102" still has row 90, so only the first is set; "exactement89" lacks both.
    const Cas cas[] = {
        // 110 rows with two holes: counting would find nothing missing.
        {"trous", S("id in (57,95)"), false, false},
        {"sans102", S("id=102"), true, false},
        {"moinsDe88", S("id>80"), true, true},
        {"exactement89", S("id>89"), true, true},
        {"complet", S("0"), false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Replaces the package made by SetUp; the reference to its base must be taken after this.
        paquet = std::make_unique<Paquet>(scratch() / c.nom);
        fw::Database& db = *paquet->db;
        ASSERT_NO_FATAL_FAILURE(construire(db, kV110));
        exec(db, S("delete from info where ") + c.retirer);
        // A marker in a row that is already there, to show that filling the gaps does not reset
        // it.
        exec(db, S("update info set valeur='x' where id=1"));
        ASSERT_TRUE(db.Commit());

        const projet::EtatInfo e = projet::mettreAJourInfo(db, ctx);
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(e.conversionGeometrie, c.conversion);
        EXPECT_EQ(e.taillesConverties, c.tailles);
        QStringList ids;
        // kV110 stops at row 110, so even "complet" has 111 and 112 to gain.
        for (int i = 1; i <= 112; ++i) ids << QString::number(i);
        EXPECT_EQ(colonne(db, S("select id from info order by id")), ids);
        // Where row 90 survived the delete, as in "trous", this shows it is rewritten, not just
        // added when absent.
        EXPECT_EQ(colonne(db, S("select valeur from info where id=90")), QStringList{S("3012")});
        EXPECT_EQ(colonne(db, S("select valeur from info where id=1")), QStringList{S("x")});  // kept
        db.Rollback();
    }
}

TEST_F(UpgradeInfoTest, AppendedRowsTakeTheirDefaults) {
    fw::Database& db = *paquet->db;
    ASSERT_NO_FATAL_FAILURE(construire(db, kV88));
    ASSERT_TRUE(projet::mettreAJourInfo(db, ctx).ok);
    // Rows 89 to 112 in id order, 24 values; the second is the version row.
    const QStringList attendu = {S("0"), S("3012"), S(""), S("false"), S("true"), S("false"), S("true"),
                                 S("false"), S("false"), S(""), S("false"), S(""), S("true"), S("false"),
                                 S("60"), S("0"), S("0"), S("true"), S("false"), S("true"), S("0"), S("false"),
                                 S("true"), S("false")};
    EXPECT_EQ(colonne(db, S("select valeur from info where id>=89 order by id")), attendu);
}

TEST_F(UpgradeInfoTest, SymbolSizesAreScaledOnceWithTheFractionDropped) {
    fw::Database& db = *paquet->db;
    ASSERT_NO_FATAL_FAILURE(construire(db, kV88));
    exec(db, S("delete from fonctionGlobale"));
    // Spliced into the SQL unquoted, so "NULL" is stored as a real null.
    const char* tailles[] = {"23", "13", "10", "0", "NULL", "-3"};
    for (int i = 0; i < 6; ++i)
        exec(db, S("insert into fonctionGlobale (id,taille) values (") + QString::number(i + 1) + S(",") +
                     S(tailles[i]) + S(")"));
    ASSERT_TRUE(db.Commit());

    ASSERT_TRUE(projet::mettreAJourInfo(db, ctx).ok);
    // The results fit a factor of 2.2 cut toward zero: 23 gives 50.6, kept as 50, and -3 gives
    // -6.6, kept as -6, where rounding down would give -7. Null stays null.
    const QStringList attendu = {S("50"), S("28"), S("22"), S("0"), S("<null>"), S("-6")};
    EXPECT_EQ(colonne(db, S("select taille from fonctionGlobale order by id")), attendu);
    // Row 90 now exists: a second pass leaves the sizes.
    ASSERT_TRUE(projet::mettreAJourInfo(db, ctx).ok);
    EXPECT_EQ(colonne(db, S("select taille from fonctionGlobale order by id")), attendu);
}

TEST_F(UpgradeInfoTest, EmptyFunctionTableStillGetsItsVersionRow) {
    fw::Database& db = *paquet->db;
    ASSERT_NO_FATAL_FAILURE(construire(db, kV88));
    exec(db, S("delete from fonctionGlobale"));
    ASSERT_TRUE(db.Commit());
    const projet::EtatInfo e = projet::mettreAJourInfo(db, ctx);
    ASSERT_TRUE(e.ok);
    // True with no size to scale: the flag tells that the step was due, not that rows changed.
    EXPECT_TRUE(e.taillesConverties);
    EXPECT_EQ(colonne(db, S("select valeur from info where id=90")), QStringList{S("3012")});
}

}  // namespace
