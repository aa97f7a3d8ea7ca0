// The helpers the upgrade stages share: whether a table exists, asked of the base or of the list of its tables
// kept while an upgrade runs.

#include "AncienProjet.h"

#include "model/upgrade/UpgradeCommon.h"

#include <optional>

using namespace upgradetest;

namespace {

class UpgradeCommonTest : public orvtest::TempHomeTest {};

// The same answers with the list and without it, as tables come and go, in a transaction and out of it, with
// a view and a column of the same name beside them.
TEST_F(UpgradeCommonTest, TheListOfTablesAnswersAsTheBaseDoesWhileItsSchemaChanges) {
    for (const bool liste : {false, true}) {
        SCOPED_TRACE(liste ? "with the list" : "without");
        Paquet paquet(scratch() / (liste ? "avec" : "sans"));
        fw::Database& db = *paquet.db;
        std::optional<projet::maj::ListeTables> tables;
        if (liste) tables.emplace(db);
        using projet::maj::tableExiste;

        exec(db, S("create table Diapositives (id integer, vue text)"));
        exec(db, S("create view apercu as select id from Diapositives"));
        EXPECT_TRUE(tableExiste(db, S("diapositives")));
        EXPECT_TRUE(tableExiste(db, S("DIAPOSITIVES")));
        EXPECT_FALSE(tableExiste(db, S("apercu")));  // a view is no table
        EXPECT_FALSE(tableExiste(db, S("vue")));
        EXPECT_FALSE(tableExiste(db, S("d2")));

        ASSERT_TRUE(db.Commit());
        exec(db, S("create table d2 (id integer)"));  // in the transaction the next write opens
        EXPECT_TRUE(tableExiste(db, S("d2")));
        db.Rollback();
        EXPECT_FALSE(tableExiste(db, S("d2")));

        exec(db, S("drop table Diapositives"));
        EXPECT_FALSE(tableExiste(db, S("diapositives")));
        EXPECT_TRUE(projet::maj::ajouterColonne(db, S("diapositives"), S("x"), S("integer")));  // no table: nothing
        EXPECT_FALSE(tableExiste(db, S("diapositives")));
    }
}

}  // namespace
