// The database browser on an open project: the popup offers the prompt and every table in the database's own
// order; choosing a table shows its columns and all its rows, the prompt empties the list and keeps the
// headings; the run button follows the field's text; a typed command runs on the project database and the
// chosen table is listed again, whatever the command did; a typed change stays across an undo and a redo; a
// table the opening needs is neither dropped nor altered, nor is how the base is written changed; rows are
// striped white and grey.

#include "app/MenuFixture.h"

#include "dialogs/WinDb.h"
#include "model/Historique.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace {

using namespace orvtest;

class NavigateurDb : public MenuProjetTest {
protected:
    void TearDown() override
    {
        if (WinDb::isOpen()) WinDb::instance().Close();
        MenuProjetTest::TearDown();
    }
    static WinDb& w() { return WinDb::instance(); }
    static void choisirTable(const QString& nom)
    {
        fw::PopupMenu& p = w().PopupMenu1;
        for (int i = 0; i < p.ListCount(); ++i)
            if (p.List(i) == nom) return p.setListIndex(i);
        ADD_FAILURE() << "no entry " << nom.toStdString();
    }
    static QStringList entetes()
    {
        QStringList h;
        for (int c = 0; c < w().ListBox1.ColumnCount(); ++c) h << w().ListBox1.Heading(c);
        return h;
    }
    static QStringList ligne(int r)
    {
        QStringList l;
        for (int c = 0; c < w().ListBox1.ColumnCount(); ++c) l << w().ListBox1.Cell(r, c);
        return l;
    }
    // The command run; what the box that follows says (empty when none came).
    static QString taper(const QString& commande)
    {
        w().EditField1.setText(commande);
        EXPECT_TRUE(w().PushButton1.Enabled());
        const std::size_t avant = fw::DialogService::history().size();
        fw::DialogService::answerNext(fw::DialogAnswer::pressButton(1));
        w().PushButton1.Push();
        if (fw::DialogService::history().size() == avant) {
            fw::DialogService::reset();
            return {};
        }
        return fw::DialogService::lastRecord()->text;
    }
    QStringList tables()
    {
        QStringList t;
        auto rs = db().SQLSelect("select name from sqlite_master where type='table' order by rowid");
        for (; rs && !rs->EOF_(); rs->MoveNext()) t << rs->IdxField(1).StringValue();
        return t;
    }
};

TEST_F(NavigateurDb, OpensOnThePromptWithEveryTableAndTheCommandLocked)
{
    executer("create table d7 (id integer, x integer)");
    choisir("mDebogue");
    ASSERT_TRUE(WinDb::isOpen());
    WinDb& f = w();
    EXPECT_EQ(f.Title(), tradGeneral::Tdebug());
    EXPECT_EQ(f.Width(), 800);
    EXPECT_EQ(f.Height(), 600);
    QStringList entrees;
    for (int i = 0; i < f.PopupMenu1.ListCount(); ++i) entrees << f.PopupMenu1.List(i);
    EXPECT_EQ(entrees, QStringList{"Choisissez une table"} + tables());
    EXPECT_TRUE(entrees.contains("d1"));
    EXPECT_TRUE(entrees.contains("d7"));
    EXPECT_EQ(f.PopupMenu1.ListIndex(), 0);
    EXPECT_EQ(f.ListBox1.ListCount(), 0);
    EXPECT_EQ(f.EditField1.Text(), WinDb::avertissement());
    EXPECT_FALSE(f.PushButton1.Enabled());
    EXPECT_EQ(f.StaticText1.Text(), tradGeneral::Tdonnees());
}

TEST_F(NavigateurDb, ATableShowsItsColumnsAndRowsAndThePromptKeepsTheHeadings)
{
    executer("create table \"mes \"\"notes\"\"\" (id integer, texte varchar, note double)");
    executer("insert into \"mes \"\"notes\"\"\" values (1, 'a', 2.5), (2, null, 3)");
    executer("create table vide (a integer, b varchar)");
    choisirTable("mes \"notes\"");
    EXPECT_EQ(entetes(), (QStringList{"id", "texte", "note"}));
    ASSERT_EQ(w().ListBox1.ListCount(), 2);
    EXPECT_EQ(ligne(0), (QStringList{"1", "a", "2.5"}));
    EXPECT_EQ(ligne(1), (QStringList{"2", "", "3"}));

    w().PopupMenu1.setListIndex(0);
    EXPECT_EQ(w().ListBox1.ListCount(), 0);
    EXPECT_EQ(entetes(), (QStringList{"id", "texte", "note"}));

    choisirTable("vide");
    EXPECT_EQ(entetes(), (QStringList{"a", "b"}));
    EXPECT_EQ(w().ListBox1.ListCount(), 0);

    choisirTable("calques");
    EXPECT_EQ(w().ListBox1.ListCount(), compte("calques"));
}

TEST_F(NavigateurDb, TheRunButtonFollowsTheFieldsText)
{
    const struct {
        QString texte;
        bool actif;
    } cas[] = {
        {"x", true},
        {"", false},
        {WinDb::avertissement(), false},
        {WinDb::avertissement() + " ", true},
        {WinDb::avertissement().toUpper(), true},
        {"select 1", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        w().EditField1.setText(c.texte);
        EXPECT_EQ(w().PushButton1.Enabled(), c.actif);
    }
}

TEST_F(NavigateurDb, ACommandRunsAsTypedAndTheChosenTableIsListedAgain)
{
    executer("create table essai (id integer, nom varchar)");
    executer("insert into essai values (1, 'un')");
    executer("create table unique_ (id integer primary key)");
    const int diapos = int(dict::diapoListe.size());
    ASSERT_GT(diapos, 0);
    choisirTable("essai");
    ASSERT_EQ(w().ListBox1.ListCount(), 1);

    // Done and said, with the rows it changed; committed at once (nothing is left pending).
    EXPECT_EQ(taper("insert into essai values (2, 'deux'); update essai set nom='UN' where id=1"),
              QStringLiteral("La commande a été exécutée et enregistrée : 2 ligne(s) ajoutée(s), modifiée(s) ou supprimée(s). "
                             "Elle est reportée dans chaque étape de l'historique : Annuler ne la défera pas."));
    ASSERT_EQ(w().ListBox1.ListCount(), 2);
    EXPECT_EQ(ligne(0), (QStringList{"1", "UN"}));
    EXPECT_EQ(valeur("select nom from essai where id=2"), "deux");
    EXPECT_FALSE(db().InTransaction());
    EXPECT_TRUE(w().PushButton1.Enabled());  // the same command may run again

    // Not done, and why: a command the base does not understand, one against a constraint; a first statement
    // that ran goes with the failing one.
    const struct {
        const char* commande;
        const char* raison;
    } refusees[] = {
        {"insert into nulle_part values (1)", "ce n'est pas une commande SQL"},
        {"selec 1", "ce n'est pas une commande SQL"},
        {"insert into essai values (3, 'trois'); insert into unique_ values (1); insert into unique_ values (1)",
         "enfreint une contrainte"},
    };
    for (const auto& r : refusees) {
        SCOPED_TRACE(r.commande);
        const QString message = taper(QString::fromUtf8(r.commande));
        EXPECT_TRUE(message.startsWith(QStringLiteral("La commande n'a pas été exécutée, rien n'a été modifié"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(r.raison))) << message.toStdString();
        EXPECT_FALSE(db().InTransaction());
    }
    EXPECT_EQ(w().ListBox1.ListCount(), 2);
    EXPECT_EQ(compte("unique_"), 0);
    EXPECT_EQ(valeur("select count(*) from essai where id=3"), "0");

    // A new table is not offered until the window is made again.
    const int entrees = w().PopupMenu1.ListCount();
    taper("create table nouvelle (id integer)");
    EXPECT_EQ(w().PopupMenu1.ListCount(), entrees);
    w().Close();
    EXPECT_EQ(w().PopupMenu1.ListCount(), entrees + 1);

    // The chosen table dropped: the list has no rows, the headings stay.
    choisirTable("essai");
    taper("drop table essai");
    EXPECT_EQ(w().ListBox1.ListCount(), 0);
    EXPECT_EQ(entetes(), (QStringList{"id", "nom"}));

    // Under the prompt the command runs all the same and the list stays empty.
    w().PopupMenu1.setListIndex(0);
    taper("delete from diapositives");
    EXPECT_EQ(compte("diapositives"), 0);
    EXPECT_EQ(w().ListBox1.ListCount(), 0);
    // The model is left as it was.
    EXPECT_EQ(int(dict::diapoListe.size()), diapos);

    // A project locked with its password takes no command.
    choisirTable("nouvelle");
    app().Verouillage = true;
    taper("insert into nouvelle values (7)");
    EXPECT_EQ(compte("nouvelle"), 0);
    app().Verouillage = false;
}

// The typed command acts on the project's base alone: a file outside the package is neither attached, written
// by VACUUM INTO, nor reached through a schema name; the base takes the commands that follow, and none while
// the project is locked.
TEST_F(NavigateurDb, TheTypedCommandReachesNoFileOutsideTheBase)
{
    namespace fs = std::filesystem;
    executer("create table essai (id integer)");
    choisir("mDebogue");
    choisirTable("essai");
    const fs::path dehors = scratch() / "dehors.db";
    const QString q = QString::fromStdString(dehors.string());
    for (const auto& [commande, raison] :
         {std::pair{"attach '" + q + "' as d; create table d.t (x); insert into d.t values (1)", "que sur la base du projet"},
          std::pair{"vacuum into '" + q + "'", "que sur la base du projet"},
          std::pair{QString("insert into temp.sqlite_master values (1)"), "n'a pas été exécutée"}}) {
        SCOPED_TRACE(commande.toStdString());
        const QString message = taper(commande);
        EXPECT_TRUE(message.contains(QString::fromUtf8(raison))) << message.toStdString();
        EXPECT_FALSE(fs::exists(dehors));
    }
    // Nor is its schema table written as rows: the project opens as before.
    for (const char* commande : {"PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='x' WHERE name='essai'",
                                 "UPDATE sqlite_master SET sql='x' WHERE name='essai'"}) {
        SCOPED_TRACE(commande);
        EXPECT_TRUE(taper(QString::fromUtf8(commande)).contains(QStringLiteral("n'a pas été exécutée")));
    }
    EXPECT_EQ(valeur("select sql from sqlite_master where name='essai'"), "CREATE TABLE essai (id integer)");
    fw::Database autre(db().DatabaseFile);
    ASSERT_TRUE(autre.Connect());
    EXPECT_TRUE(autre.SQLSelect("select count(*) from essai"));
    EXPECT_EQ(valeur("pragma integrity_check"), "ok");
    taper("insert into main.essai values (1); insert into essai values (2)");
    EXPECT_EQ(compte("essai"), 2);
    EXPECT_EQ(w().ListBox1.ListCount(), 2);
    EXPECT_EQ(valeur("select group_concat(name) from pragma_database_list where name<>'temp'"), "main")
        << "nothing left attached";

    app().Verouillage = true;
    taper("insert into essai values (3)");
    EXPECT_EQ(compte("essai"), 2);
    app().Verouillage = false;
}

// A typed change takes no undo step and no undo takes it away: an undo of an earlier step keeps it, and so does
// the redo; the part of it that acts on what the earlier step made goes with that step and comes back with it.
TEST_F(NavigateurDb, ATypedChangeStaysAcrossAnUndoOfAnEarlierStepAndItsRedo)
{
    namespace fs = std::filesystem;
    // The earlier step, as the program takes one: a change, then its snapshot.
    executer("insert into calques (id,nom,visible) values (40,'Étape','true')");
    ASSERT_TRUE(app().addHistorique());
    ASSERT_EQ(app().historiquePosition, 1);
    choisir("mDebogue");
    choisirTable("diapositives");
    EXPECT_EQ(taper("UPDATE diapositives SET nom='Renommée' WHERE id=1; update calques set nom='Tapé' where id=40"),
              tradErreurs::TcommandeFaite().arg(2) + ' ' + tradErreurs::TcommandeSansAnnulation())
        << "told that Annuler will not take it back";
    EXPECT_EQ(app().historiquePosition, 1) << "no undo step of its own";

    choisir("Mannuler");
    ASSERT_EQ(app().historiquePosition, 0);
    EXPECT_EQ(valeur("select nom from diapositives where id=1"), QStringLiteral("Renommée"));
    EXPECT_EQ(valeur("select count(*) from calques where id=40"), "0") << "the earlier step is undone";
    choisir("Mretablir");
    ASSERT_EQ(app().historiquePosition, 1);
    EXPECT_EQ(valeur("select nom from diapositives where id=1"), QStringLiteral("Renommée"));
    EXPECT_EQ(valeur("select nom from calques where id=40"), QStringLiteral("Tapé"));
    EXPECT_TRUE(fs::exists(paquet / "TEMP" / "0"));
    EXPECT_FALSE(fs::exists(paquet / "TEMP" / "0.commande")) << "no copy left behind";

    // A snapshot that cannot take it: the change stands, and the user is told that an undo will take it back.
    {
        std::ofstream(paquet / "TEMP" / "0", std::ios::trunc) << "pas une base";
    }
    const std::size_t avant = fw::DialogService::history().size();
    EXPECT_EQ(taper("update diapositives set nom='Encore' where id=1"),
              tradErreurs::TcommandeFaite().arg(1) + ' ' + tradErreurs::TcommandeHorsHistorique());
    ASSERT_GT(fw::DialogService::history().size(), avant);
    EXPECT_EQ(valeur("select nom from diapositives where id=1"), QStringLiteral("Encore"));
    EXPECT_FALSE(fs::exists(paquet / "TEMP" / "0.commande"));
}

// What no project opens without, or what the undo snapshots rely on, is refused with its reason, and the base
// is left as it was: still a project, still written as one file.
TEST_F(NavigateurDb, TablesTheOpeningNeedsAndHowTheBaseIsWrittenAreRefusedWithTheirReason)
{
    namespace fs = std::filesystem;
    executer("create table d7 (id integer)");  // no slide 7: a table of the user's own
    choisir("mDebogue");
    const auto table = [](const char* t) { return tradErreurs::TcommandeTableNecessaire().arg(QLatin1String(t)); };
    const auto reglage = [](const char* r) { return tradErreurs::TcommandeReglageBase().arg(QLatin1String(r)); };
    const auto declencheur = [](const char* t) { return tradErreurs::TcommandeDeclencheur().arg(QLatin1String(t)); };
    const struct {
        const char* commande;
        QString raison;
    } cas[] = {
        {"DROP TABLE diapositives", table("diapositives")},
        {"drop table info", table("info")},
        {"delete from calques; drop table d1", table("d1")},
        {"ALTER TABLE diapositives RENAME TO vieilles", table("diapositives")},
        {"alter table info add column x integer", table("info")},
        {"alter table calques rename column nom to titre", table("calques")},
        {"create temp table info (id integer, valeur varchar)", table("info")},
        {"create table temp.info (id integer, valeur varchar)", table("info")},
        {"CREATE VIEW temp.info AS SELECT 1 AS id, 'zz' AS valeur", table("info")},
        {"create table TEMP.d1 (id)", table("d1")},
        {"CREATE TRIGGER vide AFTER INSERT ON curseur BEGIN DELETE FROM d1; END", declencheur("curseur")},
        {"create temp trigger vide after update on d1 begin delete from calques; end", declencheur("d1")},
        {"PRAGMA query_only=1", reglage("query_only")},
        {"PRAGMA journal_mode=WAL", reglage("journal_mode")},
        {"pragma locking_mode = exclusive", reglage("locking_mode")},
        {"pragma page_size=1024; vacuum", reglage("page_size")},
    };
    const int calques = compte("calques");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.commande);
        EXPECT_EQ(taper(QString::fromUtf8(c.commande)), tradErreurs::TcommandeRefusee().arg(c.raison));
    }
    for (const char* t : {"diapositives", "info", "d1", "calques"})
        EXPECT_EQ(valeur(QStringLiteral("select count(*) from sqlite_master where type='table' and name='%1'").arg(t)), "1") << t;
    EXPECT_EQ(compte("calques"), calques);
    EXPECT_EQ(valeur("select count(*) from pragma_table_info('info')"), "2");
    EXPECT_EQ(valeur("pragma journal_mode"), "delete");
    EXPECT_EQ(valeur("select count(*) from sqlite_master where type='trigger'"), "0");
    EXPECT_EQ(valeur("select count(*) from sqlite_temp_master"), "0") << "nothing hides a table";
    EXPECT_EQ(valeur("pragma query_only"), "0");
    EXPECT_EQ(valeur("pragma page_size"), "4096");
    EXPECT_FALSE(fs::exists(paquet / "base-wal"));

    // The user's own tables stay theirs; reading the journal mode is no change of it.
    EXPECT_EQ(taper("drop table d7"), tradErreurs::TcommandeFaite().arg(0) + ' ' + tradErreurs::TcommandeSansAnnulation());
    EXPECT_EQ(valeur("select count(*) from sqlite_master where name='d7'"), "0");
    EXPECT_EQ(taper("pragma journal_mode"), tradErreurs::TcommandeFaite().arg(0));
}

TEST_F(NavigateurDb, RowsAreStripedWhiteAndGreyFromTheFirst)
{
    executer("create table trois (id integer)");
    executer("insert into trois values (1), (2), (3)");
    w().Show();
    choisirTable("trois");
    fw::ListBox& l = w().ListBox1;
    QImage img(l.tree()->viewport()->size(), QImage::Format_ARGB32);
    img.fill(Qt::black);
    l.tree()->viewport()->render(&img);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const QRect c = l.cellRect(r, 0);
        ASSERT_TRUE(c.isValid());
        // Right of the cell's text, where only the background shows.
        const QPoint p(c.right() - 2, c.center().y());
        const QColor attendu = r == 1 ? QColor(229, 229, 229) : QColor(255, 255, 255);
        EXPECT_EQ(QColor(img.pixel(p)), attendu);
    }
}

}  // namespace
