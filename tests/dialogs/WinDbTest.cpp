// The database browser on an open project: the popup offers the prompt and every table in the database's own
// order; choosing a table shows its columns and all its rows, the prompt empties the list and keeps the
// headings; the run button follows the field's text; a typed command runs on the project database and the
// chosen table is listed again, whatever the command did; a typed change stays across an undo and a redo; a
// table the opening needs is neither dropped nor altered, nor is how the base is written changed; no create
// takes a name of the program's tables, present or to come; no virtual table and no pragma set is made, each
// refused naming what was typed, and the program's work after what is let through goes as before; a command is one
// transaction that none of its statements ends, and the rules of the user's tables are named; a long command
// is stopped by the button, Escape or a termination signal; rows are striped white and grey.

#include "app/MenuFixture.h"

#include "app/SignauxArret.h"
#include "dialogs/WinDb.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/Historique.h"
#include "model/ProjectSchema.h"
#include "model/dict.h"
#include "texts/tradErreurs.h"
#include "texts/tradGeneral.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <csignal>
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
    // What the file holds, read as a reopening reads it: through a connection of its own.
    QString dansLeFichier(const QString& sql)
    {
        fw::Database autre(db().DatabaseFile);
        EXPECT_TRUE(autre.Connect());
        auto rs = autre.SQLSelect(sql);
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QStringLiteral("?");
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
    executer("create table regle (n integer not null, constraint positif check (n > 0), check (n < 100))");
    executer("create trigger pas_sept before insert on regle when new.n = 7 begin select raise(abort, 'pas de 7'); end");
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

    // Not done, and why: a command the base does not understand, one against a rule of the user's own tables,
    // named as the rule is (its name or expression, its message, its columns); a first statement that ran goes
    // with the failing one.
    const struct {
        const char* commande;
        QString raison;
    } refusees[] = {
        {"insert into nulle_part values (1)", "ce n'est pas une commande SQL"},
        {"selec 1", "ce n'est pas une commande SQL"},
        {"insert into essai values (3, 'trois'); insert into unique_ values (1); insert into unique_ values (1)",
         tradErreurs::TcommandeRefusUnicite().arg("unique_.id")},
        {"insert into essai values (3, 'trois'); insert into regle values (-1)",
         tradErreurs::TcommandeRefusVerification().arg("positif")},
        {"insert into regle values (500)", tradErreurs::TcommandeRefusVerification().arg("n < 100")},
        {"insert into regle values (null)", tradErreurs::TcommandeRefusNonNul().arg("regle.n")},
        {"insert into regle values (5); insert into regle values (7)", tradErreurs::TcommandeRefusDeclencheur().arg("pas de 7")},
    };
    for (const auto& r : refusees) {
        SCOPED_TRACE(r.commande);
        const QString message = taper(QString::fromUtf8(r.commande));
        EXPECT_TRUE(message.startsWith(QStringLiteral("La commande n'a pas été exécutée, rien n'a été modifié"))) << message.toStdString();
        EXPECT_TRUE(message.contains(r.raison)) << message.toStdString();
        EXPECT_FALSE(db().InTransaction());
    }
    EXPECT_EQ(w().ListBox1.ListCount(), 2);
    EXPECT_EQ(compte("unique_"), 0);
    EXPECT_EQ(compte("regle"), 0);
    EXPECT_EQ(valeur("select count(*) from essai where id=3"), "0");

    // The rows a table made from a select holds are rows written, which the base counts in no change; one that
    // was there already (IF NOT EXISTS) is not counted again, and a temporary one is counted too.
    const QString suite = QStringLiteral("with recursive c(x) as (select 1 union all select x+1 from c where x<%1) "
                                         "select x from c");
    const QString sansAnnulation = QLatin1Char(' ') + tradErreurs::TcommandeSansAnnulation();
    EXPECT_EQ(taper("create table grande as " + suite.arg(3000)), tradErreurs::TcommandeFaite().arg(3000) + sansAnnulation);
    EXPECT_EQ(taper("create table if not exists grande as " + suite.arg(5)), tradErreurs::TcommandeFaite().arg(0));
    EXPECT_EQ(taper("create temp table tt as " + suite.arg(7) + "; insert into grande select * from tt"),
              tradErreurs::TcommandeFaite().arg(14) + sansAnnulation);
    EXPECT_EQ(compte("grande"), 3007);
    taper("drop table grande");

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

    // A project locked with its password takes no command, and says why.
    choisirTable("nouvelle");
    app().Verouillage = true;
    EXPECT_EQ(taper("insert into nouvelle values (7)"),
              tradErreurs::TcommandeRefusee().arg(tradErreurs::TcommandeVerrouillee()));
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
// A row a typed command adds holds an id the counter does not know of: the next new object passes it.
TEST_F(NavigateurDb, TheNextNewObjectPassesTheIdsATypedCommandAdded)
{
    const int premier = creation::addrectangle(QStringLiteral("d1"), 10, 10);
    ASSERT_GT(premier, 0);
    choisir("mDebogue");
    taper(QStringLiteral("insert into d1 (id,type) values (%1,'oval')").arg(premier + 1));
    ASSERT_EQ(info(21), QString::number(premier));
    EXPECT_EQ(creation::addrectangle(QStringLiteral("d1"), 10, 10), premier + 2);
}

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
    executer("create table d7 (id integer)");  // no slide 7: made before the browser refused the name
    choisir("mDebogue");
    const auto table = [](const char* t) { return tradErreurs::TcommandeTableNecessaire().arg(QLatin1String(t)); };
    const auto reglage = [](const char* r) { return tradErreurs::TcommandeReglageBase().arg(QLatin1String(r)); };
    const auto declencheur = [](const char* t) { return tradErreurs::TcommandeDeclencheur().arg(QLatin1String(t)); };
    const auto cree = [](const QString& objet, const char* nom) {
        return tradErreurs::TcommandeNomReserve().arg(objet, QLatin1String(nom));
    };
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
        {"create temp table info (id integer, valeur varchar)", cree(tradErreurs::TobjetTableTemp(), "info")},
        {"create table temp.info (id integer, valeur varchar)", cree(tradErreurs::TobjetTableTemp(), "info")},
        {"CREATE VIEW temp.info AS SELECT 1 AS id, 'zz' AS valeur", cree(tradErreurs::TobjetVueTemp(), "info")},
        {"create table TEMP.d1 (id)", cree(tradErreurs::TobjetTableTemp(), "d1")},
        {"create unique index u on calques (nom)", tradErreurs::TcommandeIndex().arg(QLatin1String("calques"))},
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

    // A table not needed stays free to drop; reading the journal mode is no change of it.
    EXPECT_EQ(taper("drop table d7"), tradErreurs::TcommandeFaite().arg(0) + ' ' + tradErreurs::TcommandeSansAnnulation());
    EXPECT_EQ(valeur("select count(*) from sqlite_master where name='d7'"), "0");
    EXPECT_EQ(taper("pragma journal_mode"), tradErreurs::TcommandeFaite().arg(0));
}

// No create of any kind, temporary or not, takes a name the program gives its own tables, present (d1, calques)
// or to come (the table of the next slide): each is refused with what it was and why, and the program's writes
// that follow reach the file's own table, there after a reopening. A name of the user's own is free.
TEST_F(NavigateurDb, ACreateUnderANameOfTheProgramIsRefusedWhateverItsKind)
{
    ouvrirSon(20);
    executer("create table mienne (x)");
    choisir("mDebogue");
    const QString aVenir = projet::tableDiapo(valeur("select valeur from info where id=1").toInt() + 1);
    const struct {
        const char* modele;  // %1: the name
        QString objet;
    } genres[] = {
        {"create table %1 (id)", tradErreurs::TobjetTable()},
        {"create temp table %1 as select * from main.d1 where 0", tradErreurs::TobjetTableTemp()},
        {"create table temp.%1 (id)", tradErreurs::TobjetTableTemp()},
        {"create view %1 as select 1", tradErreurs::TobjetVue()},
        {"create temp view %1 as select * from main.d1", tradErreurs::TobjetVueTemp()},
        {"create index %1 on mienne (x)", tradErreurs::TobjetIndex()},
        {"create temp table tt (x); create index temp.%1 on tt (x)", tradErreurs::TobjetIndexTemp()},
        {"create trigger %1 after insert on mienne begin select 1; end", tradErreurs::TobjetDeclencheur()},
        {"create temp trigger %1 after insert on mienne begin select 1; end", tradErreurs::TobjetDeclencheurTemp()},
    };
    const QString refus = QStringLiteral("ALTER TABLE mienne RENAME TO ") + aVenir;
    EXPECT_EQ(taper(refus), tradErreurs::TcommandeRefusee().arg(tradErreurs::TcommandeRenommageReserve().arg(aVenir)));
    for (const QString& nom : {QStringLiteral("d1"), QStringLiteral("CALQUES"), aVenir}) {
        for (const auto& g : genres) {
            const QString commande = QString::fromLatin1(g.modele).arg(nom);
            SCOPED_TRACE(commande.toStdString());
            const QString message = taper(commande);
            const QString refusee = tradErreurs::TcommandeRefusee();
            // An index under the name of a table there is refused by SQLite first, for the name taken.
            if (nom == aVenir || !commande.startsWith(QLatin1String("create index")))
                EXPECT_EQ(message, refusee.arg(tradErreurs::TcommandeNomReserve().arg(g.objet, nom)));
            else
                EXPECT_TRUE(message.startsWith(refusee.arg(QString()))) << message.toStdString();
            EXPECT_EQ(valeur("select count(*) from sqlite_temp_master"), "0");
        }
    }
    EXPECT_EQ(dansLeFichier(QStringLiteral("select count(*) from sqlite_master where name like '%1'").arg(aVenir)),
              "0");

    // The edits that use those names: a slide inserted makes its table in the file, the rectangle drawn later on
    // the slide it cuts in two moves there, and what is drawn on it and on the first slide is written there.
    app().m->Time(15.0);
    const int deplace = creation::addrectangle(QStringLiteral("d1"), 30, 30);
    ASSERT_GT(deplace, 0);
    app().m->Time(12.0);
    objetsTemps::addDiapositive(10.0, 0, 0, 0, 0, 0, false);
    ASSERT_EQ(projet::tableDiapo(dict::diapoListe.back()), aVenir);
    const int surNouvelle = creation::addrectangle(aVenir, 10, 10);
    const int surPremiere = creation::addrectangle(QStringLiteral("d1"), 20, 20);
    ASSERT_GT(surNouvelle, 0);
    ASSERT_GT(surPremiere, 0);
    ASSERT_TRUE(db().Commit());
    EXPECT_EQ(dansLeFichier(QStringLiteral("select count(*) from %1 where id=%2").arg(aVenir).arg(surNouvelle)), "1");
    EXPECT_EQ(dansLeFichier(QStringLiteral("select count(*) from d1 where id=%1").arg(surPremiere)), "1");
    EXPECT_EQ(dansLeFichier(QStringLiteral("select count(*) from %1 where id=%2").arg(aVenir).arg(deplace)), "1");

    // Names of the user's own stay free, and what is not temporary is in the file.
    for (const auto& g : genres) {
        static int n = 0;
        const QString nom = QStringLiteral("mien%1").arg(++n);
        const QString commande = QString::fromLatin1(g.modele).arg(nom);
        SCOPED_TRACE(commande.toStdString());
        EXPECT_TRUE(taper(commande).startsWith(tradErreurs::TcommandeFaite().arg(0))) << commande.toStdString();
        const bool temporaire = commande.contains(QStringLiteral("temp"));
        EXPECT_EQ(dansLeFichier(QStringLiteral("select count(*) from sqlite_master where name='%1'").arg(nom)),
                  temporaire ? "0" : "1");
        executer(QStringLiteral("drop table if exists temp.tt"));
    }
}

// Each kind of statement that would change what the program's own work meets is refused with its reason, naming
// what was typed: a virtual table of any name (in temp too, where it would hide the program's table), a pragma that
// sets how the program's writes behave, an index under the sonogram's name, a rename to SQLite's; a name the base
// has is said to be taken. What is let through stays harmless: the program's work that follows (a new slide and its
// table, a rectangle, a copy and its paste, a slide deleted though a table of the user's refers to it, an undo)
// does what it does without the command, and the base stays whole and opens.
TEST_F(NavigateurDb, EachKindOfStatementIsRefusedWithItsReasonOrLeavesTheProgramsWorkAsItWas)
{
    ouvrirSon(20);
    executer("create table mien (a, diapo integer references diapositives (id) on delete restrict)");
    executer("insert into mien values (1, 1)");
    choisir("mDebogue");
    const auto refusee = [](const QString& raison) { return tradErreurs::TcommandeRefusee().arg(raison); };
    const auto virtuelle = [](bool temporaire, const char* nom, const char* module) {
        return tradErreurs::TcommandeTableVirtuelle().arg(
            temporaire ? tradErreurs::TobjetTableVirtuelleTemp() : tradErreurs::TobjetTableVirtuelle(),
            QLatin1String(nom), QLatin1String(module));
    };
    const auto reglage = [](const char* r) { return tradErreurs::TcommandeReglageProgramme().arg(QLatin1String(r)); };
    const QString aVenir = projet::tableDiapo(valeur("select valeur from info where id=1").toInt() + 1);
    const struct {
        QString commande;
        QString raison;
    } cas[] = {
        {"CREATE VIRTUAL TABLE " + aVenir + " USING rtree(id, a, b)", virtuelle(false, qPrintable(aVenir), "rtree")},
        {"CREATE VIRTUAL TABLE d2 USING fts5(x)", virtuelle(false, "d2", "fts5")},
        {"create virtual table notes using fts5(texte)", virtuelle(false, "notes", "fts5")},
        {"CREATE VIRTUAL TABLE temp.diapositives USING dbstat(main)", virtuelle(true, "diapositives", "dbstat")},
        {"CREATE VIRTUAL TABLE temp.d1 USING rtree(id, a, b)", virtuelle(true, "d1", "rtree")},
        {"CREATE VIRTUAL TABLE temp.sonagramme USING rtree(id, a, b)", virtuelle(true, "sonagramme", "rtree")},
        {"PRAGMA foreign_keys=ON", reglage("foreign_keys")},
        {"PRAGMA max_page_count=1", reglage("max_page_count")},
        {"pragma hard_heap_limit=10000", reglage("hard_heap_limit")},
        {"pragma soft_heap_limit=10000", reglage("soft_heap_limit")},
        {"PRAGMA recursive_triggers=ON", reglage("recursive_triggers")},
        {"pragma cache_size=1", reglage("cache_size")},
        {"PRAGMA main.case_sensitive_like=1", reglage("case_sensitive_like")},
        {"CREATE INDEX sonagramme ON mien(a)", tradErreurs::TcommandeNomReserve().arg(tradErreurs::TobjetIndex(), "sonagramme")},
        {"CREATE INDEX d1 ON mien(a)", tradErreurs::TcommandeNomReserve().arg(tradErreurs::TobjetIndex(), "d1")},
        {"ALTER TABLE mien RENAME TO sqlite_mien", tradErreurs::TcommandeRenommageMoteur().arg("sqlite_mien")},
        {"create table sqlite_mien (a)", tradErreurs::TcommandeNomMoteur().arg(tradErreurs::TobjetTable(), "sqlite_mien")},
        {"create index mien on diapositives (id)", tradErreurs::TcommandeNomPris().arg(tradErreurs::TobjetIndex(), "mien")},
        {"create table mien (a)", tradErreurs::TcommandeNomPris().arg(tradErreurs::TobjetTable(), "mien")},
    };
    const QString schema = valeur("select group_concat(name) from (select name from sqlite_master order by 1)");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.commande.toStdString());
        EXPECT_EQ(taper(c.commande), refusee(c.raison));
        EXPECT_EQ(valeur("select group_concat(name) from (select name from sqlite_master order by 1)"), schema);
        EXPECT_EQ(valeur("select count(*) from sqlite_temp_master"), "0");
    }
    // Let through: tables of the user's with their constraints, and the settings read.
    for (const char* commande : {"create table u (a unique, b text primary key)", "alter table u rename to u2",
                                 "create table s (id integer primary key autoincrement); insert into s default values",
                                 "PRAGMA foreign_keys", "pragma max_page_count", "select * from pragma_table_info('d1')"}) {
        SCOPED_TRACE(commande);
        EXPECT_TRUE(taper(QString::fromUtf8(commande)).startsWith(QStringLiteral("La commande a été exécutée")));
    }
    EXPECT_EQ(valeur("pragma foreign_keys"), "0");
    EXPECT_EQ(valeur("pragma recursive_triggers"), "0");

    // The program's work on the tables named: a new slide with its table, a rectangle on it and on the first slide,
    // a copy pasted, a slide deleted though a row of the user's refers to it, and its undo.
    app().m->Time(12.0);
    objetsTemps::addDiapositive(10.0, 0, 0, 0, 0, 0, false);
    ASSERT_EQ(projet::tableDiapo(dict::diapoListe.back()), aVenir);
    EXPECT_EQ(valeur("select sql from sqlite_master where name='" + aVenir + "'"), "CREATE TABLE " + aVenir + projet::colonnesAnnotation());
    const int rectangle = creation::addrectangle(aVenir, 10, 10);
    ASSERT_GT(rectangle, 0);
    ASSERT_GT(creation::addrectangle(QStringLiteral("d1"), 20, 20), 0);
    const int nouvelle = dict::diapoListe.back();
    executer(QStringLiteral("insert into mien values (2, %1)").arg(nouvelle));
    WinGen::instance().diapo = nouvelle;
    WinGen::instance().annoSelect = rectangle;
    choisir("Mcopier");
    choisir("Mcoller");
    EXPECT_EQ(compte(aVenir), 2);
    const int diapositives = compte("diapositives");
    WinGen::instance().annoSelect = 0;
    WinGen::instance().diapoClic = nouvelle;
    choisir("Msupprimer");
    EXPECT_EQ(compte("diapositives"), diapositives - 1) << "no foreign key keeps it";
    choisir("Mannuler");
    EXPECT_EQ(compte("diapositives"), diapositives);
    EXPECT_EQ(compte(aVenir), 2);
    ASSERT_TRUE(db().Commit());

    EXPECT_EQ(valeur("pragma integrity_check"), "ok");
    EXPECT_FALSE(projet::objetEnTravers(db()));
}

// A command is one transaction, the window's: a statement in it that would end it, begin another or divide it, a
// VACUUM (which would commit what ran before it), an extension loaded, a write to SQLite's own tables, are each
// refused with their reason before they run, and the rest of the command goes with them: the file holds what it
// held, as another connection reads it, and what the answer says. A RAISE(IGNORE) drops rows without a word: the
// rows counted are those the base holds.
TEST_F(NavigateurDb, ACommandThatWouldEndItsTransactionIsRefusedWholeAndTheAnswerSaysWhatTheBaseHolds)
{
    choisir("mDebogue");
    executer("create table mienne (x)");
    executer("insert into mienne values (1), (2), (3)");
    ASSERT_TRUE(db().Commit());
    const QString tables = QStringLiteral("select group_concat(name) from (select name from sqlite_master order by 1)");
    const QString schema = dansLeFichier(tables);
    const auto refusee = [](const QString& raison) { return tradErreurs::TcommandeRefusee().arg(raison); };
    const auto transaction = [&](const char* mot) { return refusee(tradErreurs::TcommandeTransaction().arg(QLatin1String(mot))); };
    const struct {
        QString commande;
        QString message;
    } cas[] = {
        {"DELETE FROM mienne; COMMIT; PRAGMA foreign_keys=ON", transaction("COMMIT")},
        {"CREATE TABLE mien(x); INSERT INTO mien VALUES (1); COMMIT; CREATE VIRTUAL TABLE v USING fts5(t)", transaction("COMMIT")},
        {"delete from mienne; end", transaction("END")},
        {"DELETE FROM mienne; ROLLBACK; CREATE TABLE mien(x)", transaction("ROLLBACK")},
        {"delete from mienne; begin", transaction("BEGIN")},
        {"SAVEPOINT s; DELETE FROM mienne; RELEASE s", transaction("SAVEPOINT")},
        {"delete from mienne; rollback to s", transaction("ROLLBACK TO")},
        {"DELETE FROM mienne; VACUUM", refusee(tradErreurs::TcommandeVacuum())},
        {"delete from mienne; SELECT load_extension('/tmp/ext.so')", refusee(tradErreurs::TcommandeExtension().arg("load_extension"))},
        {"delete from mienne; INSERT INTO sqlite_master VALUES ('table','t','t',0,'CREATE TABLE t(x)')",
         refusee(tradErreurs::TcommandeTableMoteur().arg("sqlite_master"))},
        {"UPDATE sqlite_master SET sql='x' WHERE name='mienne'", refusee(tradErreurs::TcommandeTableMoteur().arg("sqlite_master"))},
        // Past the null character SQLite would read nothing: a DELETE of every row.
        {QStringLiteral("DELETE FROM mienne") + QChar(0) + QStringLiteral(" WHERE x = -1"),
         refusee(tradErreurs::TcommandeCaractereNul())},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.commande.toStdString());
        EXPECT_EQ(taper(c.commande), c.message);
        EXPECT_FALSE(db().InTransaction());
        EXPECT_EQ(dansLeFichier("select count(*) from mienne"), "3");
        EXPECT_EQ(dansLeFichier(tables), schema);
        EXPECT_EQ(dansLeFichier("pragma foreign_keys"), "0");
    }
    // A trigger's RAISE(IGNORE) keeps two rows: the count said is the one row the base lost, and the trigger that
    // ran is named; one that did not run is not.
    executer("create trigger garde before delete on mienne when old.x > 1 begin select raise(ignore); end");
    ASSERT_TRUE(db().Commit());
    EXPECT_EQ(taper("delete from mienne"), tradErreurs::TcommandeFaite().arg(1) + ' ' +
                                               tradErreurs::TcommandeIgnoree().arg("garde", "mienne") + ' ' +
                                               tradErreurs::TcommandeSansAnnulation());
    EXPECT_EQ(dansLeFichier("select group_concat(x) from mienne"), "2,3");
    EXPECT_EQ(taper("update mienne set x=x+10"), tradErreurs::TcommandeFaite().arg(2) + ' ' + tradErreurs::TcommandeSansAnnulation());
}

// A long command is stopped by the run button ("Arrêter" while it runs) or by Escape, the window repainting
// meanwhile: nothing is changed, the user is told, and the window stays open with its button back.
TEST_F(NavigateurDb, ALongCommandIsStoppedByTheButtonOrEscapeAndTheWindowAnswersMeanwhile)
{
    executer("create table compte (n integer)");
    choisir("mDebogue");
    choisirTable("compte");
    w().Show();
    const QString longue = QStringLiteral(
        "with recursive c(x) as (select 1 union all select x+1 from c where x < 100000000) "
        "insert into compte select max(x) from c");
    for (const bool parEchap : {false, true}) {
        SCOPED_TRACE(parEchap ? "Escape" : "the button");
        int peints = 0, peintsPendant = 0;
        QString legende;
        bool actifs = true;
        struct Compteur : QObject {
            int& n;
            explicit Compteur(int& c) : n(c) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint) ++n;
                return false;
            }
        } compteur(peints);
        // Put on the loop before the run: they come in the middle of it, as the user's do.
        QMetaObject::invokeMethod(qApp, [&] {
            w().ListBox1.tree()->viewport()->installEventFilter(&compteur);
            w().ListBox1.tree()->viewport()->update();
            QMetaObject::invokeMethod(qApp, [&] {
                peintsPendant = peints;
                legende = w().PushButton1.Caption();
                actifs = w().EditField1.Enabled() || w().PopupMenu1.Enabled();
                if (parEchap) frapper(w().widget(), Qt::Key_Escape);
                else cliquerSur(w().PushButton1.widget());
            }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        QElapsedTimer duree;
        duree.start();
        EXPECT_EQ(taper(longue), tradErreurs::TcommandeRefusee().arg(tradErreurs::TcommandeArretee()));
        EXPECT_LT(duree.elapsed(), 10000);
        w().ListBox1.tree()->viewport()->removeEventFilter(&compteur);
        EXPECT_GT(peintsPendant, 0) << "the window repainted during the run";
        EXPECT_EQ(legende, tradGeneral::Tarreter());
        EXPECT_FALSE(actifs) << "the rest of the window takes nothing meanwhile";
        EXPECT_EQ(compte("compte"), 0);
        EXPECT_FALSE(w().isClosed()) << "Escape stops the command, not the window";
        EXPECT_EQ(w().PushButton1.Caption(), QStringLiteral("mySQL"));
        EXPECT_TRUE(w().PushButton1.Enabled());
        EXPECT_TRUE(w().EditField1.Enabled());
    }
    EXPECT_TRUE(taper("insert into compte values (1)").startsWith(tradErreurs::TcommandeFaite().arg(1)));
}

// A termination signal in the middle of a long command stops it, and the quit follows at once.
TEST_F(NavigateurDb, ATerminationSignalStopsALongCommandAndTheQuitFollows)
{
    ASSERT_TRUE(SignauxArret::installer());
    executer("create table compte (n integer)");
    choisir("mDebogue");
    w().EditField1.setText(QStringLiteral(
        "with recursive c(x) as (select 1 union all select x+1 from c where x < 100000000) "
        "insert into compte select max(x) from c"));
    const std::filesystem::path fichier = db().DatabaseFile;
    QMetaObject::invokeMethod(qApp, [] { std::raise(SIGTERM); }, Qt::QueuedConnection);
    const std::size_t boites = fw::DialogService::history().size();
    QElapsedTimer duree;
    duree.start();
    w().PushButton1.Push();
    EXPECT_LT(duree.elapsed(), 10000);
    EXPECT_EQ(fw::DialogService::history().size(), boites) << "nothing to tell: the program quits";
    EXPECT_TRUE(runUntil([] { return !app().WinGenOpen; }));
    SignauxArret::retirer();
    fw::Database autre(fichier);
    ASSERT_TRUE(autre.Connect());
    auto rs = autre.SQLSelect("select count(*) from compte");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 0);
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
