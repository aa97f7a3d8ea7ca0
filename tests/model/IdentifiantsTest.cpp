// The ids new objects take: past their counter row and every id the tables of their kind hold, whatever lags
// behind; the tables of thousands of slides read once, then the ids given since known without reading them.

#include "support/ProjectFixtures.h"
#include "support/TestEnv.h"

#include "model/Identifiants.h"
#include "model/ProjectSchema.h"
#include "model/ProjectSettingsDefaults.h"

#include "framework/db/Database.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using projet::Compteur;

class Identifiants : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        std::filesystem::create_directories(scratch());
        projet::oublierIds();
        db = std::make_unique<fw::Database>(scratch() / "base");
        ASSERT_NO_FATAL_FAILURE(orvtest::creerBaseEssai(*db));
    }
    void executer(const QString& sql)
    {
        ASSERT_TRUE(db->SQLExecute(sql)) << db->ErrorMessage().toStdString();
        ASSERT_TRUE(db->Commit());
    }
    QString ligne(Compteur c) { return orvtest::info(*db, int(c)); }
    void compteur(Compteur c, int valeur) { executer(QStringLiteral("update info set valeur='%1' where id=%2").arg(valeur).arg(int(c))); }
    // Machine steps (hundreds of SQLite's instructions) the call takes.
    int pas(const std::function<void()>& f)
    {
        int n = 0;
        db->setProgressHandler([&n] { ++n; return true; }, 100);
        f();
        db->setProgressHandler({});
        return n;
    }

    std::unique_ptr<fw::Database> db;
};

TEST_F(Identifiants, EachCounterBehindItsTablesGivesAnIdPastThemAndOneAheadGoesOn)
{
    // Each case in turn, its counter row set back to 3 first; the tables keep what the cases before put there.
    struct Cas {
        Compteur compteur;
        const char* sql;  // what puts the greatest id of its kind in the base
        int attendu;
    } const cas[] = {
        {Compteur::Diapositives, "insert into diapositives (id) values (40)", 41},
        {Compteur::Diapositives, "create table d55 (id integer)", 56},  // a slide's table left without its slide
        {Compteur::Marqueurs, "insert into marqueurs (id) values (40)", 41},
        {Compteur::Images, "insert into images (id) values (40)", 41},
        {Compteur::Fonctions, "insert into fonctions (id) values (40)", 41},
        {Compteur::Annotations, "insert into d1 (id,type) values (40,'rectangle')", 41},
        {Compteur::Annotations, "insert into sonagramme (id,type) values (45,'oval')", 46},
        {Compteur::Annotations, "insert into espace (id,tableau) values (48,'')", 49},  // a motion path left behind
        {Compteur::Annotations, "insert into d55 (id) values (50)", 51},
        {Compteur::Calques, "insert into calques (id) values (40)", 41},
        {Compteur::Calques, "insert into calques (id) values ('quarante-deux')", 41},  // no number, no id
        {Compteur::Curseurs, "insert into curseur (id) values (40)", 41},
        {Compteur::Guides, "insert into guides (id) values (40)", 41},
        {Compteur::Bibliotheque, "insert into library (id) values (40)", 41},
        {Compteur::Rapports, "insert into rapports (id) values (40.5)", 41},
        {Compteur::Masques, "insert into d1 (id,type,image) values (60,'note',40)", 41},
        {Compteur::Masques, "insert into sonagramme (id,type,image) values (61,'Note',44)", 45},
        {Compteur::Masques, "insert into d1 (id,type,image) values (62,'image',90)", 45},  // a picture's id
        {Compteur::PostIts, "insert into postit (id) values (40)", 41},
        {Compteur::Medias, "insert into multimedia (id) values (40)", 41},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.sql);
        const bool rang = int(c.compteur) > 0;
        if (rang) {
            ASSERT_NO_FATAL_FAILURE(compteur(c.compteur, 3));
        }
        ASSERT_NO_FATAL_FAILURE(executer(QString::fromLatin1(c.sql)));
        EXPECT_EQ(projet::dernierId(*db, c.compteur), c.attendu - 1);
        EXPECT_EQ(projet::idSuivant(*db, c.compteur), c.attendu);
        if (rang) {
            EXPECT_EQ(ligne(c.compteur), QString::number(c.attendu)) << "the row holds the last id given";
        }
        EXPECT_EQ(projet::idSuivant(*db, c.compteur), c.attendu + (rang ? 1 : 0));
        if (!rang) continue;
        ASSERT_NO_FATAL_FAILURE(compteur(c.compteur, 500));
        EXPECT_EQ(projet::idSuivant(*db, c.compteur), 501) << "a row ahead of its tables goes on from itself";
    }
    EXPECT_EQ(orvtest::info(*db, 89), "501") << "each counter keeps to its own row";
    EXPECT_EQ(db->SQLSelect("select * from info where id<0")->EOF_(), true) << "those without a row write none";
}

TEST_F(Identifiants, SeveralIdsAtOnceAndNoneWithoutTheRowOrPastTheLargestInt)
{
    ASSERT_NO_FATAL_FAILURE(executer("insert into curseur (id) values (7)"));
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Curseurs, 3), 8);
    EXPECT_EQ(ligne(Compteur::Curseurs), "10");
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Curseurs, 0), 0);
    EXPECT_EQ(ligne(Compteur::Curseurs), "10");

    ASSERT_NO_FATAL_FAILURE(executer("delete from info where id=21"));
    EXPECT_EQ(projet::dernierId(*db, Compteur::Annotations), std::nullopt);
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Annotations), 0);
    EXPECT_EQ(ligne(Compteur::Annotations), "<none>") << "no row is made";

    ASSERT_NO_FATAL_FAILURE(compteur(Compteur::Guides, 2147483646));
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Guides, 2), 0);
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Guides), 2147483647);
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Guides), 0);
    ASSERT_NO_FATAL_FAILURE(executer("insert into marqueurs (id) values (3000000000)"));
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Marqueurs), 0);
    EXPECT_EQ(ligne(Compteur::Marqueurs), "0");
}

// A project of 2,000 slides of five annotations each, its counter far behind.
TEST_F(Identifiants, TheTablesOfThousandsOfSlidesAreReadOnceAndAgainOnlyWhenTheBaseChangedOtherwise)
{
    constexpr int kDiapos = 2000, kParDiapo = 5, kDernier = kDiapos * kParDiapo;
    for (int d = 2; d <= kDiapos; ++d) ASSERT_TRUE(projet::addDbAnnotation(*db, d));
    for (int d = 1; d <= kDiapos; ++d) {
        auto st = db->Prepare(QStringLiteral("insert into d%1 (id,type,texte) values (?,'rectangle',?)").arg(d));
        for (int k = 1; k <= kParDiapo; ++k)
            ASSERT_TRUE(st->SQLExecute((d - 1) * kParDiapo + k, QStringLiteral("100,100;200,200;300,100")));
    }
    ASSERT_NO_FATAL_FAILURE(compteur(Compteur::Annotations, 21));

    QElapsedTimer montre;
    montre.start();
    int premier = 0;
    const int pasPremier = pas([&] { premier = projet::idSuivant(*db, Compteur::Annotations); });
    const double msPremier = double(montre.nsecsElapsed()) / 1e6;
    EXPECT_EQ(premier, kDernier + 1);
    // Each later id: the row read and written, no table.
    constexpr int kSuivants = 200;
    int pasMax = 0;
    qint64 nsSuivants = 0;
    for (int i = 1; i <= kSuivants; ++i) {
        int id = 0;
        montre.restart();
        pasMax = std::max(pasMax, pas([&] { id = projet::idSuivant(*db, Compteur::Annotations); }));
        nsSuivants += montre.nsecsElapsed();
        ASSERT_EQ(id, premier + i);
        // As a creation does: its row, committed.
        ASSERT_TRUE(db->SQLExecute(QStringLiteral("insert into d7 (id,type) values (%1,'oval')").arg(id)));
        ASSERT_TRUE(db->Commit());
    }
    const double msSuivant = double(nsSuivants) / 1e6 / kSuivants;
    std::printf("%d slides of %d annotations: the first id %.2f ms (%d steps), each later one %.3f ms (at most "
                "%d steps)\n",
                kDiapos, kParDiapo, msPremier, pasPremier, msSuivant, pasMax);
    RecordProperty("premierMs", QString::number(msPremier, 'f', 2).toStdString());
    RecordProperty("suivantMs", QString::number(msSuivant, 'f', 3).toStdString());
    EXPECT_LT(pasMax * 20, pasPremier) << "a later id reads no annotation table";

    int dernier = premier + kSuivants;
    // The counter row moved by another writer (an import that writes its own ids): the tables are read again.
    ASSERT_NO_FATAL_FAILURE(executer("insert into d2000 (id) values (20000)"));
    ASSERT_NO_FATAL_FAILURE(compteur(Compteur::Annotations, dernier - 5));
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Annotations), 20001);
    // The file put back under a new connection (an undo): read again, though the row reads as it was left.
    db->Close();
    {
        fw::Database autre(scratch() / "base");
        ASSERT_TRUE(autre.Connect());
        ASSERT_TRUE(autre.SQLExecute("insert into sonagramme (id) values (30000)") && autre.Commit());
    }
    ASSERT_TRUE(db->Connect());
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Annotations), 30001);
    // A write the program did not make itself (a typed command), then told.
    ASSERT_NO_FATAL_FAILURE(executer("insert into d3 (id) values (40000)"));
    projet::oublierIds();
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Annotations), 40001);
    ASSERT_TRUE(db->Commit());
    // A creation rolled back with its row: the counter's earlier value is read again, with the tables.
    ASSERT_EQ(projet::idSuivant(*db, Compteur::Annotations), 40002);
    ASSERT_TRUE(db->SQLExecute("insert into d3 (id) values (40002)"));
    ASSERT_TRUE(db->Rollback());
    EXPECT_EQ(ligne(Compteur::Annotations), "40001");
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Annotations), 40002);
}

}  // namespace

// A rule of the base that drops the counter row's write: no id is given, so none is given twice; an info row's
// write dropped the same way fails.
namespace {

TEST_F(Identifiants, ACounterWriteTheBaseDropsGivesNoId)
{
    compteur(Compteur::Marqueurs, 4);
    executer("create trigger garde before update on info begin select raise(ignore); end");
    EXPECT_EQ(projet::idSuivant(*db, Compteur::Marqueurs), 0);
    EXPECT_NE(db->ErrorMessage().indexOf("garde"), -1) << db->ErrorMessage().toStdString();
    ASSERT_TRUE(db->Rollback());
    EXPECT_EQ(ligne(Compteur::Marqueurs), "4");
    EXPECT_FALSE(projet::ecrireLigneInfo(*db, int(Compteur::Marqueurs), QStringLiteral("9")));
    ASSERT_TRUE(db->Rollback());
    EXPECT_EQ(ligne(Compteur::Marqueurs), "4");
}

}  // namespace
