// Settings rows into the application state, and the time line's zoom bound.

#include "startwindow/ouverture/ReglagesProjet.h"

#include "stores/AppState.h"
#include "model/ProjectSchema.h"

#include "framework/db/Database.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a real base on disk with the info rows of a new project, and a fresh AppState to
// read them into.
class Reglages : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The folder has to exist before the database file can be created in it.
        std::filesystem::create_directories(scratch());
        db.DatabaseFile = scratch() / "base";
        ASSERT_TRUE(db.CreateDatabaseFile());
        ASSERT_TRUE(projet::creerTable(db, QStringLiteral("info")));
        projet::InfoContexte ctx;
        ctx.numFichier = QStringLiteral("42");
        ASSERT_TRUE(projet::insererInfo(db, ctx));
        // These two rows give the start and end read into debutFin; the 95.5 comes back in
        // NewProjectGivesItsDefaults.
        ASSERT_TRUE(db.SQLExecute(QStringLiteral("insert into info values (70,'0');insert into info values (71,'95.5')")));
    }
    void poser(int id, const char* valeur)
    {
        ASSERT_TRUE(projet::ecrireInfo(db, id, QString::fromUtf8(valeur)));
    }
    fw::Database db;
    AppState a;
};

TEST_F(Reglages, NewProjectGivesItsDefaults)
{
    a.eyeScenario[2] = true;
    // Three equal marks show what the reading touches: the first two become 0 from their rows, the
    // third has none and stays 9.
    a.boucle = {9, 9, 9};
    // 0 means that every row was found; otherwise the result is the id of the missing one.
    ASSERT_EQ(projet::chargerReglagesProjet(db, a), 0);
    EXPECT_EQ(a.boucle[0], 0.0);
    EXPECT_EQ(a.boucle[1], 0.0);
    EXPECT_EQ(a.boucle[2], 9.0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(a.lockScenario[std::size_t(i)]) << i;
    EXPECT_TRUE(a.eyeScenario[0] && a.eyeScenario[1] && a.eyeScenario[3] && a.eyeScenario[4]);
    EXPECT_TRUE(a.eyeScenario[2]);
    EXPECT_EQ(a.eyeAnno, 1);
    EXPECT_EQ(a.debutFin[0], 0.0);
    EXPECT_EQ(a.debutFin[1], 95.5);
    EXPECT_EQ(a.numFichier, QStringLiteral("42"));
}

TEST_F(Reglages, ValuesAreReadAsStoredWithoutRangeChecks)
{
    poser(70, "20");
    poser(71, "12.5");     // end before start: kept
    poser(7, "");          // empty number: 0
    poser(8, "7.25s");     // leading number
    poser(12, "2.9");      // whole number: truncated
    poser(64, "TRUE");     // flags ignore case
    poser(69, "false");
    poser(15, "");         // empty flag: false
    poser(73, "");
    ASSERT_EQ(projet::chargerReglagesProjet(db, a), 0);
    EXPECT_EQ(a.debutFin[0], 20.0);
    EXPECT_EQ(a.debutFin[1], 12.5);
    EXPECT_EQ(a.boucle[0], 0.0);
    EXPECT_EQ(a.boucle[1], 7.25);
    EXPECT_EQ(a.eyeAnno, 2);
    EXPECT_TRUE(a.lockScenario[0]);
    EXPECT_FALSE(a.lockScenario[1]);
    EXPECT_FALSE(a.eyeScenario[0]);
    EXPECT_FALSE(a.eyeScenario[1]);
    EXPECT_TRUE(a.numFichier.isEmpty());
}

TEST_F(Reglages, MissingRowIsNamedAndStopsTheReading)
{
    ASSERT_TRUE(db.SQLExecute(QStringLiteral("delete from info where id=12")));
    // Rows are not read in the order of their ids: 69 comes before 12 and is taken, 14 comes after
    // it and is not. What was read before the stop stays in the state.
    poser(69, "false");
    poser(14, "false");
    a.eyeScenario[3] = true;
    EXPECT_EQ(projet::chargerReglagesProjet(db, a), 12);
    EXPECT_FALSE(a.eyeScenario[0]);  // before the missing row: read
    EXPECT_TRUE(a.eyeScenario[3]);   // after it: untouched
}

TEST_F(Reglages, WriteBindsTheValueAndAddsAMissingRow)
{
    // The quote and the semicolon would break or end a statement built as text; the value must
    // come back letter for letter.
    poser(23, "/tmp/l'été; drop table info");
    EXPECT_EQ(projet::lireInfo(db, 23).value_or(QString()), QStringLiteral("/tmp/l'été; drop table info"));
    // No row has this id yet, so the write has to add it; an update alone would change nothing.
    poser(500, "x");
    EXPECT_EQ(projet::lireInfo(db, 500).value_or(QString()), QStringLiteral("x"));
    // An absent row gives no value at all, which is not the same as an empty text.
    EXPECT_FALSE(projet::lireInfo(db, 501).has_value());
}

TEST(ZoomScenario, SmallerOfScreenBoundAndLengthAtLeastOne)
{
    struct Cas {
        int largeur;
        double duree;
        int attendu;
    };
    // The screen bound falls as the width grows: 42 at 1024, 31 at 1280, 19 at 1920. A shorter
    // length wins and is cut to a whole number, so 10.5 gives 10. A length of 0.9 would give 0 and
    // is raised to 1; at width 200 the length of 50 is not the limit, yet the result is still 1.
    for (const Cas& c : {Cas{1024, 300.0, 42}, Cas{1440, 10.5, 10}, Cas{1280, 31.9, 31}, Cas{1680, 0.9, 1},
                         Cas{200, 50.0, 1}, Cas{1024, 10.5, 10}, Cas{1280, 600.0, 31}, Cas{1920, 600.0, 19}})
        EXPECT_EQ(projet::maximumZoomScenario(c.largeur, c.duree), c.attendu) << c.largeur << " " << c.duree;
}

}  // namespace
