#pragma once
// The tables of a project database (`base`): their create statements, the settings rows of `info` and the
// default rows of the other tables. The statements and their column order are the file format: every reader
// keys a loaded row by the 1-based position of its column.
//
// Every function runs inside the database's open write transaction and does not commit: the caller commits once
// the whole project is made, or throws the package away. Each returns false at the first failed statement, with
// the database's Error/ErrorMessage left as that statement set them, and writes nothing after it.

#include "framework/core/Date.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace fw {
class Database;
}

namespace projet {

// What the settings rows take from the run, gathered by the caller so that this code needs no window.
struct InfoContexte {
    QString fsonName;          // name of the chosen sound or movie file (rows 5 and 62)
    QString fsonTaille;        // its size in bytes, decimal text (row 61)
    QString fsonChemin;        // full path of the chosen file (row 23 when the sound is read where it lies)
    bool importSon = true;     // the sound is copied into the package: row 23 stays empty
    bool MLA = false;          // made from an ML Annotation project: cursor interpolation on (row 25)
    bool video = false;        // video project (row 98 is written later by the video thread, not here)
    QString utilisateur;       // author (row 53); empty: the system account's name (nomUtilisateur())
    // Creation date of rows 51 and 52; a zero TotalSeconds (the default Date): the clock at the call.
    fw::Date date;
    // Project number of row 73 (App.numFichier); empty: a new one from numeroProjet().
    QString numFichier;
    // Version of the running program (row 90: the three numbers joined without separators).
    int versionMajeure = 0;
    int versionMineure = 1;
    int versionCorrective = 0;
};

// The name of the current system account (getpwuid, then $USER); empty when none is known.
QString nomUtilisateur();

// A new project number for the global library: digits only, the local date and time zero-padded
// (yyyyMMddHHmmss) then a random part, so that two projects made in the same second never share a number.
QString numeroProjet(const fw::Date& quand);

// The text of a date as the settings rows keep it (rows 51, 52): "YYYY-MM-DD HH:MM:SS".
QString texteDate(const fw::Date& d);

// Every table of a new project, in creation order, each by its exact statement: info, diapositives, calques,
// marqueurs, images, fonctions, fonctionGlobale, curseur, guides, library, copie, medias, rapports, supprImage,
// fctVisible, graphiques, fctAvancees, postit, sonaListe, espace, multimedia. No rows (see below), no d1 and no
// sonagramme (addDbAnnotation, addDbSonagramme).
bool creerTables(fw::Database& db);
// One table of tablesDuProjet() by its statement (name matched without case); false for another name. For
// callers that interleave creation with the default rows, and for the opening of an older project.
bool creerTable(fw::Database& db, const QString& table);

// The 107 settings rows that creation writes at once (1..69, 72..97, 99..110), every value text. Rows 70 and 71
// (time selection) and 98 (movie of a video project) are added later by the creation chain.
bool insererInfo(fw::Database& db, const InfoContexte& ctx);

// The default rows of the other tables: slide 1, layers 1..5, fonctionGlobale 1..50, fctVisible 1..50,
// graphiques 1..9, fctAvancees row 0, sonaListe row 1.
bool insererLignesParDefaut(fw::Database& db);

// The name of a slide's annotation table: d<idDiapo>.
QString tableDiapo(int idDiapo);
// "create table d<idDiapo> (...)": the annotation table of a slide, the 46 annotation columns of `copie`.
bool addDbAnnotation(fw::Database& db, int idDiapo);
// "create table sonagramme (...)": the annotations placed on the sonogram, the same 46 columns.
bool addDbSonagramme(fw::Database& db);

// Names of the tables creerTables makes, in creation order (without d<n> and sonagramme).
QStringList tablesDuProjet();

// The exact create statement of a table of tablesDuProjet() (empty text for another name). Used by the
// opening of an older project to create a table it lacks.
QString instructionCreation(const QString& table);

// The 46 annotation columns, as they follow "create table <name> " (with the parentheses).
QString colonnesAnnotation();

// Slides have whole ids from 1 to the largest int (0 names the sonogram, and the table of a slide is d<id>): a
// row of `diapositives` with another id is no slide, and one past the program's ids is never read as another
// slide's. Every reader of the table adds this condition to its select (" where " + kDiapositiveValide), and the
// opening names the rows left out (diapositivesIgnorees).
inline constexpr char kDiapositiveValide[] = "id>0 and id=cast(id as integer) and id<=2147483647";
// The ids, as stored, of the rows of `diapositives` that are no slide; empty when the table can not be read.
QStringList diapositivesIgnorees(fw::Database& db);
// The tables the opening and the model read, whose loss or change of columns no project survives: those of
// tablesDuProjet(), sonagramme, and the table d<id> of every slide of `diapositives`.
QStringList tablesNecessaires(fw::Database& db);
// Whether the program names a table of its own so, now or later (letter case aside, as in SQL): a table of
// tablesDuProjet(), sonagramme, or the table d<id> of any slide, those to come included. No object of another
// kind or origin may take such a name: the program would find it in place of its table.
bool nomDuProgramme(const QString& nom);
// The slide id a table name d<id> stands for (letter case aside), the greatest qint64 for one past it; 0 for a
// name of another form.
qint64 idTableDiapo(const QString& nom);
// Whether a table of that name holds annotations: a slide's d<id> or the sonogram's (letter case aside).
bool estTableAnnotations(const QString& nom);
// The one list of names no object a user makes may take, which the browser's guard refuses: those of the
// program's tables (nomDuProgramme) and those SQLite keeps for its own tables and its pragma functions
// (fw::nomDuMoteur), which the program reads.
bool nomReserve(const QString& nom);
// An object of the base, not a plain table, under the name of one of the program's tables (a view, an index or a
// virtual table made outside it), which takes the place of the table the opening reads or makes: no opening works
// with it.
struct ObjetEnTravers {
    QString type;  // "view" or "index" as the schema gives it, or "virtual table"
    QString nom;
};
// The first such object, read from main's schema; none when the schema holds none or can not be read.
std::optional<ObjetEnTravers> objetEnTravers(fw::Database& db);
// The column of `marqueurs` (1-based) that holds the linked path of a marker of that type: 9 `file` (4),
// 10 `son` (5), 17 `video` (6); 0 for a type with no linked file.
int colonneLienMarqueur(int type);

}  // namespace projet
