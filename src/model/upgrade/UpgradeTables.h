#pragma once
// Tables and columns that later releases added, in the order the opening runs them, and the completion of
// whatever an older or damaged project still lacks against the current schema.

#include "framework/io/FolderItem.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace fw {
class Database;
}

namespace projet {

// The sonogram tables and columns (sonagramme, guides.sona, postit.sona and .date, sonaListe with its first row
// and folder SONS/1, fonctionGlobale.tailleSona, the sonogram box of fonctions, multimedia with folder MEDIAS),
// and an empty annotation table d<N> for a listed slide that has none. Only what is missing is made; a table
// that is wholly missing (guides, postit) is left to completerSchema / the function-table stage. Folders are
// made only when dossierProjet names a folder. No commit.
bool mettreAJourTables(fw::Database& db, const fw::FolderItem& dossierProjet);

// A slide lock lasts for one opening: every locked slide of `diapositives` is unlocked. No commit.
bool deverrouillerDiapositives(fw::Database& db);

// Last stage: every table of tablesDuProjet() still missing is created with its default rows, and every table
// (the d<N> of the slides and sonagramme included) gains the columns of its current statement that it lacks,
// appended at the end, where every release added its columns. No commit.
bool completerSchema(fw::Database& db);

// (name, type) of each column of a create statement, in order: "create table t (a integer,b varchar)".
std::vector<std::pair<QString, QString>> colonnesDeInstruction(const QString& instruction);

}  // namespace projet
