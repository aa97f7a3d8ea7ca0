// The tables of a new project database: names, order, columns and types as the file format fixes them.

#include "support/TestEnv.h"

#include "model/ProjectSchema.h"

#include "framework/db/Database.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using Colonnes = std::vector<std::pair<QString, QString>>;  // name, declared type

// Creates the project tables in a scratch database and reads SQLite's own schema back to compare
// it with a hand-written list of names, columns and types. The fixture opens an empty database for
// each test; creerTout adds the full set of tables, and the readers below query table_info and
// sqlite_master. The list is kept apart from the statements under test, so a change to the file
// format has to be made in both places. The remaining tests cover lookup of single statements,
// typed values, a failing statement and foreign objects that occupy a program name.
struct TableAttendue {
    const char* nom;
    Colonnes colonnes;
};

// Every table of a new project in creation order, with its columns as documented, column by column.
const std::vector<TableAttendue> kTables = {
    {"info", {{"id", "integer"}, {"valeur", "varchar"}}},
    {"diapositives", {{"id", "integer"}, {"nom", "varchar"}, {"couleurFond", "varchar"}, {"imageVisible", "boolean"}, {"image", "integer"}, {"debut", "double"}, {"imageX", "integer"}, {"imageY", "integer"}, {"imageW", "integer"}, {"imageH", "integer"}, {"imageWo", "integer"}, {"imageHo", "integer"}, {"zoom", "integer"}, {"verouillage", "boolean"}, {"commentaire", "varchar"}, {"contraste", "integer"}}},
    {"calques", {{"id", "integer"}, {"nom", "varchar"}, {"visible", "boolean"}}},
    {"marqueurs", {{"id", "integer"}, {"nom", "varchar"}, {"date", "double"}, {"couleur", "varchar"}, {"commentaire", "varchar"}, {"type", "integer"}, {"position", "double"}, {"url", "varchar"}, {"file", "varchar"}, {"son", "varchar"}, {"debutSon", "double"}, {"finSon", "double"}, {"dureeAc", "boolean"}, {"duree", "double"}, {"visible", "boolean"}, {"automatique", "boolean"}, {"video", "varchar"}}},
    {"images", {{"id", "integer"}, {"nom", "varchar"}, {"largeur", "integer"}, {"hauteur", "integer"}, {"fond", "boolean"}}},
    {"fonctions", {{"id", "integer"}, {"nom", "varchar"}, {"fonction", "integer"}, {"valeurA", "varchar"}, {"valeurB", "varchar"}, {"valeurC", "varchar"}, {"valeurD", "integer"}, {"valeurE", "integer"}, {"valeurF", "integer"}, {"valeurG", "boolean"}, {"valeurH", "boolean"}, {"valeurI", "boolean"}, {"valeurJ", "double"}, {"valeurK", "double"}, {"valeurL", "double"}, {"valeurM", "date"}, {"image", "integer"}, {"debut", "double"}, {"fin", "double"}, {"x", "integer"}, {"y", "integer"}, {"w", "integer"}, {"h", "integer"}, {"x2", "integer"}, {"y2", "integer"}, {"diapositive", "integer"}, {"annotation", "integer"}, {"couleurT", "varchar"}, {"couleurF", "varchar"}, {"couleurAc", "boolean"}, {"idfonction", "integer"}, {"recherche", "varchar"}, {"xS", "integer"}, {"yS", "integer"}, {"wS", "integer"}, {"hS", "integer"}, {"x2S", "integer"}, {"y2S", "integer"}, {"sona", "boolean"}}},
    {"fonctionGlobale", {{"id", "integer"}, {"couleurT", "varchar"}, {"fondAc", "boolean"}, {"couleurF", "varchar"}, {"formeAc", "boolean"}, {"forme", "integer"}, {"taille", "integer"}, {"transparence", "integer"}, {"tailleSona", "integer"}}},
    {"curseur", {{"id", "integer"}, {"date", "double"}, {"x", "integer"}, {"y", "integer"}, {"x2", "integer"}, {"y2", "integer"}, {"largeur", "integer"}, {"hauteur", "integer"}, {"couleur", "varchar"}, {"visible", "boolean"}, {"interpole", "boolean"}, {"transparence", "integer"}, {"alignement", "boolean"}}},
    {"guides", {{"id", "integer"}, {"sens", "integer"}, {"position", "integer"}, {"sona", "boolean"}}},
    {"library", {{"id", "integer"}, {"nom", "varchar"}, {"affichNom", "integer"}, {"x", "integer"}, {"y", "integer"}, {"w", "integer"}, {"h", "integer"}, {"debut", "double"}, {"fin", "double"}, {"type", "varchar"}, {"couleurFond", "varchar"}, {"couleurBord", "varchar"}, {"tailleBord", "integer"}, {"arrondi", "integer"}, {"rotation", "integer"}, {"transparence", "integer"}, {"police", "varchar"}, {"tailletexte", "integer"}, {"texteGras", "boolean"}, {"texteItalic", "boolean"}, {"texteSouligne", "boolean"}, {"fondTransp", "boolean"}, {"visible", "boolean"}, {"calque", "integer"}, {"niveau", "integer"}, {"zoom", "double"}, {"image", "integer"}, {"verouillage", "boolean"}, {"flecheDebut", "integer"}, {"flecheFin", "integer"}, {"imageW", "integer"}, {"imageH", "integer"}, {"texte", "varchar"}, {"typeLigne", "integer"}, {"typeLiaison", "integer"}, {"coteA", "boolean"}, {"coteB", "boolean"}, {"coteC", "boolean"}, {"coteD", "boolean"}, {"x1", "integer"}, {"x2", "integer"}, {"fonction", "integer"}, {"y2", "integer"}, {"flecheMilieu", "integer"}, {"orientation", "integer"}, {"note", "varchar"}, {"categorie", "varchar"}}},
    {"copie", {{"id", "integer"}, {"nom", "varchar"}, {"affichNom", "integer"}, {"x", "integer"}, {"y", "integer"}, {"w", "integer"}, {"h", "integer"}, {"debut", "double"}, {"fin", "double"}, {"type", "varchar"}, {"couleurFond", "varchar"}, {"couleurBord", "varchar"}, {"tailleBord", "integer"}, {"arrondi", "integer"}, {"rotation", "integer"}, {"transparence", "integer"}, {"police", "varchar"}, {"tailletexte", "integer"}, {"texteGras", "boolean"}, {"texteItalic", "boolean"}, {"texteSouligne", "boolean"}, {"fondTransp", "boolean"}, {"visible", "boolean"}, {"calque", "integer"}, {"niveau", "integer"}, {"zoom", "double"}, {"image", "integer"}, {"verouillage", "boolean"}, {"flecheDebut", "integer"}, {"flecheFin", "integer"}, {"imageW", "integer"}, {"imageH", "integer"}, {"texte", "varchar"}, {"typeLigne", "integer"}, {"typeLiaison", "integer"}, {"coteA", "boolean"}, {"coteB", "boolean"}, {"coteC", "boolean"}, {"coteD", "boolean"}, {"x1", "integer"}, {"x2", "integer"}, {"fonction", "integer"}, {"y2", "integer"}, {"flecheMilieu", "integer"}, {"orientation", "integer"}, {"note", "varchar"}}},
    {"medias", {{"id", "integer"}, {"type", "integer"}, {"nom", "varchar"}, {"chemin", "varchar"}, {"w", "integer"}, {"h", "integer"}, {"duree", "double"}, {"debut", "double"}, {"fin", "double"}, {"taille", "varchar"}}},
    {"rapports", {{"id", "integer"}, {"valeur", "varchar"}, {"couleur", "varchar"}}},
    {"supprImage", {{"nom", "varchar"}}},
    {"fctVisible", {{"id", "integer"}, {"visible", "boolean"}}},
    {"graphiques", {{"id", "integer"}, {"curseur", "boolean"}, {"couleur", "varchar"}, {"transparence", "integer"}, {"graphique", "integer"}, {"afficher", "boolean"}, {"axeY", "integer"}, {"forme", "integer"}, {"trait", "boolean"}, {"nom", "boolean"}, {"thematique", "boolean"}, {"sensibilite", "integer"}, {"optionA", "varchar"}, {"optionB", "varchar"}}},
    {"fctAvancees", {{"id", "integer"}, {"varA", "boolean"}, {"varB", "boolean"}, {"varC", "boolean"}, {"varD", "boolean"}, {"varE", "boolean"}, {"varF", "boolean"}, {"varG", "boolean"}, {"varH", "boolean"}, {"varI", "boolean"}, {"varJ", "boolean"}}},
    {"postit", {{"id", "integer"}, {"diapo", "integer"}, {"x", "integer"}, {"y", "integer"}, {"texte", "varchar"}, {"sona", "boolean"}, {"date", "double"}}},
    {"sonaListe", {{"id", "integer"}, {"nom", "varchar"}, {"fenetrage", "integer"}, {"taille", "integer"}, {"gain", "integer"}, {"limite", "integer"}, {"taillepage", "integer"}, {"couleur", "integer"}, {"termine", "boolean"}}},
    {"espace", {{"id", "integer"}, {"tableau", "varchar"}}},
    {"multimedia", {{"id", "integer"}, {"x", "integer"}, {"y", "integer"}, {"date", "double"}, {"couleur", "varchar"}, {"type", "integer"}, {"chemin", "varchar"}, {"w", "integer"}, {"h", "integer"}, {"diapo", "integer"}, {"titre", "varchar"}, {"calque", "integer"}, {"titreVisible", "boolean"}, {"taille", "integer"}}},
};

// Finds the expected description by name, comparing the text and not the pointers. An unknown name
// throws, so a misspelt one fails the test instead of comparing against an empty list.
const TableAttendue& table(const char* nom) {
    for (const auto& t : kTables)
        if (QString::fromLatin1(t.nom) == QString::fromLatin1(nom)) return t;
    throw std::logic_error("no such table");
}

class ProjectSchemaTest : public orvtest::TempHomeTest {
protected:
    // Leaves the database without tables, because some tests need to create just one or to put an
    // obstacle in place first.
    void SetUp() override {
        TempHomeTest::SetUp();
        std::filesystem::create_directories(scratch());
        db = std::make_unique<fw::Database>(scratch() / "base");
        // A failed assertion in SetUp keeps GoogleTest from running the test body, so the tests
        // can count on an open database.
        ASSERT_TRUE(db->CreateDatabaseFile()) << db->ErrorMessage().toStdString();
    }

    // Makes the project's own tables first, then d1 and sonagramme, which come from separate
    // functions. The order matters to the test that compares the file's table list.
    void creerTout() {
        ASSERT_TRUE(projet::creerTables(*db)) << db->ErrorMessage().toStdString();
        ASSERT_TRUE(projet::addDbAnnotation(*db, 1)) << db->ErrorMessage().toStdString();
        ASSERT_TRUE(projet::addDbSonagramme(*db)) << db->ErrorMessage().toStdString();
    }

    // Asks SQLite for the columns as it parsed them, one row per column in declared order, so the
    // result reflects the file and not the statement text.
    Colonnes colonnes(const QString& t) {
        Colonnes out;
        auto rs = db->SQLSelect("PRAGMA table_info(\"" + t + "\")");
        EXPECT_TRUE(rs) << t.toStdString() << ": " << db->ErrorMessage().toStdString();
        // The failed EXPECT above only records the error; without this return the loop would use
        // an absent result.
        if (!rs) return out;
        // SQLite reports the standard type names in capitals ("INTEGER"); SQL types ignore case.
        for (; !rs->EOF_(); rs->MoveNext())
            out.emplace_back(rs->Field("name").StringValue(), rs->Field("type").StringValue().toLower());
        return out;
    }

    // The statement as the file keeps it (SQLite writes the leading keywords in capitals).
    QString instructionStockee(const QString& t) {
        auto rs = db->SQLSelect("select sql from sqlite_master where type='table' and name='" + t + "'");
        // Gives a null string when no table has that name; views and indexes are left out by the
        // type condition.
        return rs && !rs->EOF_() ? rs->IdxField(1).StringValue() : QString();
    }

    QStringList tablesDuFichier() {
        QStringList noms;
        // Rows enter sqlite_master as tables are made, so the rowid order is the creation order,
        // which the tests compare as well as the names.
        auto rs = db->SQLSelect("select name from sqlite_master where type='table' order by rowid");
        for (; rs && !rs->EOF_(); rs->MoveNext()) noms << rs->IdxField(1).StringValue();
        return noms;
    }

    std::unique_ptr<fw::Database> db;
};

// Joins the columns into one text such as "id integer,valeur varchar,", so that a failed
// comparison shows the differing names instead of raw pair contents.
std::string texte(const Colonnes& c) {
    std::string s;
    for (const auto& [n, t] : c) s += n.toStdString() + " " + t.toStdString() + ",";
    return s;
}

TEST_F(ProjectSchemaTest, CreatesExactlyTheTablesInOrder) {
    QStringList attendues;
    for (const auto& t : kTables) attendues << QString::fromLatin1(t.nom);
    // The list holds only the tables that belong to the project as a whole; d1 and sonagramme are
    // not part of it.
    EXPECT_EQ(projet::tablesDuProjet(), attendues);

    creerTout();
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as one between macro arguments.
    EXPECT_EQ(tablesDuFichier(), (attendues + QStringList{"d1", "sonagramme"}));
}

TEST_F(ProjectSchemaTest, EveryTableHasItsColumnsInOrderWithTheirTypes) {
    creerTout();
    // Each table is checked twice: by its parsed columns, then by its stored statement. Both
    // statements lose their first 13 characters, the length of "CREATE TABLE ", since only the
    // letter case of that part may differ.
    for (const auto& t : kTables) {
        // Blanks after some commas in the statements must not reach the column names.
        EXPECT_EQ(texte(colonnes(t.nom)), texte(t.colonnes)) << t.nom;
        // SQLite keeps the text after its own "CREATE TABLE " as it was written.
        EXPECT_EQ(instructionStockee(t.nom).mid(13).toStdString(), projet::instructionCreation(t.nom).mid(13).toStdString());
    }
    // The statements are run as written, blanks after commas included.
    EXPECT_TRUE(instructionStockee("fonctions").contains("valeurL double, valeurM date,image integer, debut double"));
    EXPECT_TRUE(instructionStockee("graphiques").contains("couleur varchar, transparence integer, graphique"));
}

TEST_F(ProjectSchemaTest, AnnotationTablesMatchCopieAndLibraryAddsCategorie) {
    creerTout();
    // Any number gives its own table, d followed by the number; 27 shows that it need not follow
    // on from d1.
    ASSERT_TRUE(projet::addDbAnnotation(*db, 27));
    const Colonnes copie = colonnes("copie");
    // Stops the test on a wrong size, because an element is read by index further down.
    ASSERT_EQ(copie.size(), 46u);
    // Ties the file to the documented list first; the comparisons after it then need only the
    // columns read from copie.
    EXPECT_EQ(copie, table("copie").colonnes);
    EXPECT_EQ(colonnes("d1"), copie);
    EXPECT_EQ(colonnes("d27"), copie);
    EXPECT_EQ(colonnes("sonagramme"), copie);

    Colonnes library = colonnes("library");
    // The 46 shared columns plus categorie.
    ASSERT_EQ(library.size(), 47u);
    EXPECT_EQ(library.back(), std::make_pair(QString("categorie"), QString("varchar")));
    // With categorie removed, the rest has to match column for column, order included.
    library.pop_back();
    EXPECT_EQ(library, copie);
    // The kind of an annotation is its name, not a number.
    EXPECT_EQ(copie[9], std::make_pair(QString("type"), QString("varchar")));
}

TEST_F(ProjectSchemaTest, StatementsAreAvailableByTableNameForAnUpgrade) {
    EXPECT_EQ(projet::instructionCreation("supprImage"), "create table supprImage (nom varchar)");
    // The lookup ignores case, but the statement returned keeps the table's own spelling.
    EXPECT_EQ(projet::instructionCreation("SUPPRIMAGE"), "create table supprImage (nom varchar)");
    // The numbered annotation tables have no statement of their own here; they are made through
    // addDbAnnotation. An unknown name gives an empty text as well.
    EXPECT_TRUE(projet::instructionCreation("d1").isEmpty());
    EXPECT_TRUE(projet::instructionCreation("sqlite_master").isEmpty());
    // colonnesAnnotation supplies everything after the table name, brackets included, so the same
    // text can serve each annotation table.
    EXPECT_EQ(projet::instructionCreation("copie"), "create table copie" + projet::colonnesAnnotation());

    // An older project lacking a table gets exactly that one.
    ASSERT_TRUE(projet::creerTable(*db, "postit"));
    EXPECT_EQ(tablesDuFichier(), QStringList{"postit"});
    // A name without a statement is refused with false and not passed over as a success.
    EXPECT_FALSE(projet::creerTable(*db, "nosuchtable"));
}

TEST_F(ProjectSchemaTest, ColumnNamesMatchWithoutCaseAndTypedValuesRoundTrip) {
    creerTout();
    fw::DatabaseRecord r;
    // The record's keys differ in case from some declared columns, as in tailleTexte and
    // TEXTEGRAS. The insertion has to match them all the same.
    r.IntegerColumn("id") = 7;
    r.Column("type") = "texte";
    r.IntegerColumn("tailleTexte") = 17;  // the column is tailletexte
    r.BooleanColumn("TEXTEGRAS") = true;
    r.BooleanColumn("texteItalic") = false;
    // One third has no exact decimal form, so the exact comparison below would fail if the value
    // went through a shortened text on its way.
    r.DoubleColumn("debut") = 1.0 / 3.0;
    r.DoubleColumn("zoom") = -1.0;
    r.Column("couleurFond") = "&hDCDCDC";
    ASSERT_TRUE(db->InsertRecord("sonagramme", r)) << db->ErrorMessage().toStdString();

    auto rs = db->SQLSelect("select * from sonagramme where id=7");
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    // The index counts from 1 in the declared order, so 18 is tailletexte. The vectors above count
    // from 0, where the type column is 9; here it is 10.
    EXPECT_EQ(rs->IdxField(18).IntegerValue(), 17);
    EXPECT_EQ(rs->IdxField(10).StringValue(), "texte");
    EXPECT_TRUE(rs->IdxField(19).BooleanValue());
    // SQLite has no boolean storage class, so the stored value alone could not give this type.
    EXPECT_EQ(rs->IdxField(19).Value().Type(), fw::Variant::TypeBoolean);
    EXPECT_FALSE(rs->IdxField(20).BooleanValue());
    EXPECT_EQ(rs->IdxField(8).DoubleValue(), 1.0 / 3.0);
    EXPECT_EQ(rs->IdxField(26).DoubleValue(), -1.0);
    // A column missing from the record stays null and does not turn into an empty text.
    EXPECT_TRUE(rs->IdxField(46).IsNull());  // note was not set
}

TEST_F(ProjectSchemaTest, AFailedStatementStopsAndKeepsTheError) {
    // A table already there (a package made twice into one file) fails at once, with the database's error.
    ASSERT_TRUE(db->SQLExecute("create table calques (x integer)"));
    EXPECT_FALSE(projet::creerTables(*db));
    EXPECT_TRUE(db->Error());
    EXPECT_TRUE(db->ErrorMessage().contains("calques")) << db->ErrorMessage().toStdString();
    // Nothing after the failed statement was made.
    EXPECT_EQ(tablesDuFichier(), (QStringList{"calques", "info", "diapositives"}));

    // An earlier error does not block later statements: the first call makes d3, and only the
    // second fails, because the table is then there.
    ASSERT_TRUE(projet::addDbAnnotation(*db, 3));
    EXPECT_FALSE(projet::addDbAnnotation(*db, 3));
    EXPECT_TRUE(db->Error());
}

// What takes the place of one of the program's tables is found, whatever made it: a view, an index, a virtual
// table (of a module this build has or not, its shadow tables aside); a plain table, and any object under a name of
// the user's, are not in the way.
TEST_F(ProjectSchemaTest, AVirtualTableUnderAProgramNameIsInTheWayAsAViewOrAnIndexIs) {
    creerTout();
    ASSERT_TRUE(db->SQLExecute("create virtual table mienne using fts5(x); create view vue as select 1; "
                               "create table d7 (x)"));
    // Makes this state the one each rollback below returns to; without it the first rollback would
    // take away all the tables.
    ASSERT_TRUE(db->Commit());
    // vue and mienne do not bear program names, and d7 does but is a plain table, whatever its
    // columns are.
    EXPECT_FALSE(projet::objetEnTravers(*db)) << "only names of the user's, and a plain table";
    // Each case puts one object in place of a program table. D2 shows that names match without
    // regard to case and are reported as written in the file. d9 is an index on a shadow table of
    // mienne, so the name of the index counts and not the table it belongs to.
    const struct {
        const char* sql;
        const char* type;
        const char* nom;
    } cas[] = {
        {"drop table postit; create virtual table postit using fts5(texte)", "virtual table", "postit"},
        {"create virtual table D2 using rtree(id, a, b)", "virtual table", "D2"},
        {"drop table sonagramme; create view sonagramme as select 1", "view", "sonagramme"},
        {"create index d9 on mienne_content (id)", "index", "d9"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.sql);
        ASSERT_TRUE(db->SQLExecute(c.sql)) << db->ErrorMessage().toStdString();
        const auto o = projet::objetEnTravers(*db);
        // Stops here when nothing was found, because the result is dereferenced next.
        ASSERT_TRUE(o);
        EXPECT_EQ(o->type, QString::fromLatin1(c.type));
        EXPECT_EQ(o->nom, QString::fromLatin1(c.nom));
        // Brings back the dropped table and removes the new object, so that the next case finds
        // only its own obstacle.
        ASSERT_TRUE(db->Rollback());
    }
    // One of a module no build has (made by a program that had it) is read from the schema all the same.
    ASSERT_TRUE(db->SQLExecute("drop table postit; pragma writable_schema=on; insert into sqlite_master "
                               "values ('table', 'postit', 'postit', 0, 'CREATE VIRTUAL TABLE postit USING absent(x)')"));
    // The edited schema has to reach the file before the connection is closed, or the row would be
    // lost.
    ASSERT_TRUE(db->Commit());
    db->Close();
    // A new connection makes SQLite parse the schema again from the file; the old one would still
    // be working from the schema it had already loaded.
    ASSERT_TRUE(db->Connect());
    const auto o = projet::objetEnTravers(*db);
    ASSERT_TRUE(o);
    // The row's own type column says 'table', so the answer has to come from the CREATE VIRTUAL
    // TABLE text.
    EXPECT_EQ(o->type, QStringLiteral("virtual table"));
    EXPECT_EQ(o->nom, QStringLiteral("postit"));
}

}  // namespace
