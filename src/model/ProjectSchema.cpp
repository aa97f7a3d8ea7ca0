/*
 * Holds the create statements of a project database in one constant array and derives from it both
 * the making of tables and the checks on their names. Creation by name goes through a lookup in
 * that array, while full creation walks it in order; the annotation tables are built from a shared
 * column list because their names are not in the array. The slide functions read the ids in
 * diapositives and turn the valid ones into table names. The name tests rest on the same lookup
 * and on the inverse of the slide naming, and the search for objects in the way applies them to
 * the schema. Nothing is kept between calls: the database is passed in each time.
 */
#include "model/ProjectSchema.h"

#include "framework/db/Database.h"

#include <limits>

namespace projet {

namespace {

// Pairs a table name with its statement. The order of the entries is the creation order and also
// the order of the names that tablesDuProjet returns.
struct Statement {
    // Lookup key, which has to be the same name as the one inside sql: trouver compares this field
    // and never parses the statement.
    const char* table;
    const char* sql;
};

// The create statements, character for character (blanks after some commas included).
const Statement kStatements[] = {
    {"info",
     "create table info (id integer,valeur varchar)"},
    {"diapositives",
     "create table diapositives (id integer,nom varchar,couleurFond varchar,imageVisible boolean,image integer,debut double,imageX integer,imageY integer,imageW integer,imageH integer,imageWo integer,imageHo integer,zoom integer,verouillage boolean,commentaire varchar,contraste integer)"},
    {"calques",
     "create table calques (id integer,nom varchar,visible boolean)"},
    {"marqueurs",
     "create table marqueurs (id integer,nom varchar,date double,couleur varchar,commentaire varchar,type integer,position double,url varchar,file varchar,son varchar,debutSon double,finSon double,dureeAc boolean,duree double,visible boolean,automatique boolean,video varchar)"},
    {"images",
     "create table images (id integer,nom varchar,largeur integer,hauteur integer,fond boolean)"},
    {"fonctions",
     "create table fonctions (id integer,nom varchar,fonction integer,valeurA varchar,valeurB varchar,valeurC varchar,valeurD integer,valeurE integer,valeurF integer,valeurG boolean,valeurH boolean,valeurI boolean,valeurJ double,valeurK double,valeurL double, valeurM date,image integer, debut double,fin double,x integer,y integer,w integer,h integer,x2 integer,y2 integer,diapositive integer,annotation integer,couleurT varchar,couleurF varchar,couleurAc boolean,idfonction integer,recherche varchar,xS integer,yS integer,wS integer,hS integer,x2S integer,y2S integer,sona boolean)"},
    {"fonctionGlobale",
     "create table fonctionGlobale (id integer,couleurT varchar,fondAc boolean,couleurF varchar,formeAc boolean,forme integer,taille integer,transparence integer,tailleSona integer)"},
    {"curseur",
     "create table curseur (id integer,date double,x integer,y integer,x2 integer,y2 integer,largeur integer,hauteur integer,couleur varchar,visible boolean,interpole boolean,transparence integer,alignement boolean)"},
    {"guides",
     "create table guides (id integer,sens integer,position integer,sona boolean)"},
    {"library",
     "create table library (id integer,nom varchar,affichNom integer,x integer,y integer,w integer,h integer,debut double,fin double,type varchar,couleurFond varchar,couleurBord varchar,tailleBord integer,arrondi integer,rotation integer,transparence integer,police varchar,tailletexte integer,texteGras boolean,texteItalic boolean,texteSouligne boolean,fondTransp boolean,visible boolean,calque integer,niveau integer,zoom double,image integer,verouillage boolean,flecheDebut integer,flecheFin integer,imageW integer,imageH integer,texte varchar,typeLigne integer,typeLiaison integer,coteA boolean,coteB boolean,coteC boolean,coteD boolean,x1 integer,x2 integer,fonction integer,y2 integer,flecheMilieu integer,orientation integer,note varchar,categorie varchar)"},
    {"copie",
     "create table copie (id integer,nom varchar,affichNom integer,x integer,y integer,w integer,h integer,debut double,fin double,type varchar,couleurFond varchar,couleurBord varchar,tailleBord integer,arrondi integer,rotation integer,transparence integer,police varchar,tailletexte integer,texteGras boolean,texteItalic boolean,texteSouligne boolean,fondTransp boolean,visible boolean,calque integer,niveau integer,zoom double,image integer,verouillage boolean,flecheDebut integer,flecheFin integer,imageW integer,imageH integer,texte varchar,typeLigne integer,typeLiaison integer,coteA boolean,coteB boolean,coteC boolean,coteD boolean,x1 integer,x2 integer,fonction integer,y2 integer,flecheMilieu integer,orientation integer,note varchar)"},
    {"medias",
     "create table medias (id integer,type integer,nom varchar,chemin varchar,w integer,h integer,duree double,debut double,fin double,taille varchar)"},
    {"rapports",
     "create table rapports (id integer,valeur varchar,couleur varchar)"},
    {"supprImage",
     "create table supprImage (nom varchar)"},
    {"fctVisible",
     "create table fctVisible (id integer,visible boolean)"},
    {"graphiques",
     "create table graphiques (id integer,curseur boolean,couleur varchar, transparence integer, graphique integer,afficher boolean,axeY integer, forme integer, trait boolean, nom boolean,thematique boolean,sensibilite integer,optionA varchar,optionB varchar)"},
    {"fctAvancees",
     "create table fctAvancees (id integer,varA boolean,varB boolean,varC boolean,varD boolean,varE boolean,varF boolean,varG boolean,varH boolean,varI boolean,varJ boolean)"},
    {"postit",
     "create table postit (id integer,diapo integer,x integer,y integer,texte varchar,sona boolean,date double)"},
    {"sonaListe",
     "create table sonaListe (id integer,nom varchar,fenetrage integer,taille integer,gain integer,limite integer,taillepage integer,couleur integer,termine boolean)"},
    {"espace",
     "create table espace (id integer,tableau varchar)"},
    {"multimedia",
     "create table multimedia (id integer,x integer,y integer,date double,couleur varchar,type integer,chemin varchar,w integer,h integer,diapo integer,titre varchar,calque integer,titreVisible boolean,taille integer)"},
};

// The annotation record as it follows the table name (the same text as in copie).
constexpr const char* kColonnesAnnotation =
    " (id integer,nom varchar,affichNom integer,x integer,y integer,w integer,h integer,debut double,fin double,type varchar,couleurFond varchar,couleurBord varchar,tailleBord integer,arrondi integer,rotation integer,transparence integer,police varchar,tailletexte integer,texteGras boolean,texteItalic boolean,texteSouligne boolean,fondTransp boolean,visible boolean,calque integer,niveau integer,zoom double,image integer,verouillage boolean,flecheDebut integer,flecheFin integer,imageW integer,imageH integer,texte varchar,typeLigne integer,typeLiaison integer,coteA boolean,coteB boolean,coteC boolean,coteD boolean,x1 integer,x2 integer,fonction integer,y2 integer,flecheMilieu integer,orientation integer,note varchar)";

// Shared by tableDiapo, which writes the names, and idTableDiapo, which reads them back, so both
// directions change together.
constexpr char kPrefixeDiapo[] = "d";
constexpr char kTableSonagramme[] = "sonagramme";

// Linear search without regard to case, so "Calques" finds calques. The pointer refers to the
// constant array and stays valid for the whole run; it is null for a name outside the array, which
// includes sonagramme and the d<id> tables.
const Statement* trouver(const QString& table) {
    for (const Statement& s : kStatements) {
        if (table.compare(QLatin1String(s.table), Qt::CaseInsensitive) == 0) return &s;
    }
    return nullptr;
}

}  // namespace

QStringList tablesDuProjet() {
    QStringList noms;
    for (const Statement& s : kStatements) noms << QString::fromLatin1(s.table);
    return noms;
}

QString instructionCreation(const QString& table) {
    const Statement* s = trouver(table);
    return s ? QString::fromLatin1(s->sql) : QString();
}

QString colonnesAnnotation() { return QString::fromLatin1(kColonnesAnnotation); }

bool creerTable(fw::Database& db, const QString& table) {
    const Statement* s = trouver(table);
    // An unknown name ends here before the database is touched, so this false comes with no new
    // database error, unlike the false of a failed statement.
    if (!s) return false;
    return db.SQLExecute(QString::fromLatin1(s->sql));
}

// Tables made before a failing statement are not dropped here; undoing them is left to the
// caller's transaction. The statements have no "if not exists", so a table that is already there
// makes the call fail.
bool creerTables(fw::Database& db) {
    for (const Statement& s : kStatements) {
        if (!db.SQLExecute(QString::fromLatin1(s.sql))) return false;
    }
    return true;
}

// For ids from 1, idTableDiapo gives the number back: 12 becomes "d12", which reads as 12. An id
// of 0 would give "d0", which idTableDiapo does not accept as a slide table.
QString tableDiapo(int idDiapo) { return QString::fromLatin1(kPrefixeDiapo) + QString::number(idDiapo); }

bool addDbAnnotation(fw::Database& db, int idDiapo) {
    // Only a number goes into the name: the table is always d<id> of an existing slide.
    return db.SQLExecute(QStringLiteral("create table ") + tableDiapo(idDiapo) + colonnesAnnotation());
}

bool addDbSonagramme(fw::Database& db) {
    return db.SQLExecute(QStringLiteral("create table ") + QLatin1String(kTableSonagramme) + colonnesAnnotation());
}

QStringList diapositivesIgnorees(fw::Database& db)
{
    QStringList ids;
    // The separate null test is needed because the condition on a null id yields null, and "not
    // null" is still null, so the row would be missed. quote() keeps the stored kinds apart in the
    // list: a null comes out as NULL and a text id in quotes.
    auto rs = db.SQLSelect(QStringLiteral("select quote(id) from diapositives where not (") +
                           QLatin1String(kDiapositiveValide) + QStringLiteral(") or id is null"));
    for (; rs && !rs->EOF_(); rs->MoveNext()) ids << rs->IdxField(1).StringValue();
    return ids;
}

QStringList tablesNecessaires(fw::Database& db)
{
    QStringList noms = tablesDuProjet();
    noms << QLatin1String(kTableSonagramme);
    // With distinct, two rows of the same id give one table name. If this select fails, the list
    // still holds the fixed names and sonagramme, but no slide table.
    auto rs = db.SQLSelect(QStringLiteral("select distinct cast(id as integer) from diapositives where ") +
                           QLatin1String(kDiapositiveValide));
    // Narrowing to int loses nothing, as the condition caps the id at 2147483647.
    for (; rs && !rs->EOF_(); rs->MoveNext()) noms << tableDiapo(int(rs->IdxField(1).Int64Value()));
    return noms;
}

bool nomDuProgramme(const QString& nom)
{
    // The array lookup covers the fixed tables; the second test adds sonagramme and the slide
    // tables, whether or not such a slide exists yet.
    return trouver(nom) || estTableAnnotations(nom);
}

bool estTableAnnotations(const QString& nom)
{
    // Any positive id counts, even one beyond the int range of real slides, so "d3000000000" is
    // also taken as an annotation table.
    return nom.compare(QLatin1String(kTableSonagramme), Qt::CaseInsensitive) == 0 || idTableDiapo(nom) > 0;
}

qint64 idTableDiapo(const QString& nom)
{
    // d<id>, as tableDiapo writes it for any id to come: a whole number from 1, without leading zero.
    const QString prefixe = QString::fromLatin1(kPrefixeDiapo);
    // The size test refuses a bare "d" and guarantees that front() below has a character to read.
    if (!nom.startsWith(prefixe, Qt::CaseInsensitive) || nom.size() == prefixe.size()) return 0;
    const QStringView id = QStringView(nom).mid(prefixe.size());
    // Refuses "d0" and "d01": tableDiapo writes no such name for an id from 1.
    if (id.front() == u'0') return 0;
    // Checked by hand because toLongLong would accept a sign or surrounding blanks. This also
    // rejects ordinary names with the same first letter, such as diapositives, at their second
    // character.
    for (QChar c : id)
        if (c < u'0' || c > u'9') return 0;
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    // Only digits are left at this point, so a failed conversion means overflow. Returning the
    // maximum keeps the result positive, and a name with twenty nines after the d still counts as
    // a slide table; 0 would release it.
    return ok ? n : std::numeric_limits<qint64>::max();
}

// Joins the program's names with the engine's; a name is free only when both tests refuse it.
bool nomReserve(const QString& nom) { return nomDuProgramme(nom) || fw::nomDuMoteur(nom); }

// Filters by kind in SQL and by name in C++, so that the name rule stays in nomDuProgramme alone.
// Ordinary tables are not selected, since they hold these names rightfully.
std::optional<ObjetEnTravers> objetEnTravers(fw::Database& db)
{
    // A virtual table is a table to the schema: its create statement, which SQLite writes from its own words,
    // tells it apart.
    auto rs = db.SQLSelectReadOnly(QStringLiteral(
        "select case when type='table' then 'virtual table' else type end, name from main.sqlite_master "
        "where type in ('view','index') or (type='table' and sql like 'CREATE VIRTUAL TABLE %') order by rowid"));
    // Fields are counted from 1 in select order: the kind first, then the name. The rows come in
    // rowid order, and the search stops at the first match.
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        const QString nom = rs->IdxField(2).StringValue();
        if (nomDuProgramme(nom)) return ObjetEnTravers{rs->IdxField(1).StringValue(), nom};
    }
    return std::nullopt;
}

// The results are positions in the create statement of marqueurs, so moving or inserting a column
// there before video would make them point at the wrong field. As positions start at 1, 0 can not
// be mistaken for a column.
int colonneLienMarqueur(int type)
{
    switch (type) {
    case 4: return 9;
    case 5: return 10;
    case 6: return 17;
    default: return 0;
    }
}

}  // namespace projet
