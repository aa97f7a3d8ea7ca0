#pragma once
// The rows a new project's tables start with (besides `info`): one per table, so that the creation chain can
// insert each right after creating its table. None commits.

#include <QString>

namespace fw {
class Database;
}

namespace projet {

bool insererDiapositive1(fw::Database& db);     // slide 1, "Diapositive n°1", white, from 0 s
bool insererCalques(fw::Database& db);          // layers 1..5, "Calque n°k", visible
bool insererFonctionGlobale(fw::Database& db);  // kinds 1..50: red on light grey, shape off for 26..30
bool insererFctVisible(fw::Database& db);       // kinds 1..50 visible
bool insererGraphiques(fw::Database& db);       // chart settings 1..9, all alike
bool insererFctAvancees(fw::Database& db);      // the one row, id 0
bool insererSonaListe(fw::Database& db);        // sonogram 1, not yet computed
bool insererSonaListe(fw::Database& db, int couleur);  // the same in colour scheme couleur

// The default rows of the table (name matched without case): true for a table that starts empty.
bool insererLignesDe(fw::Database& db, const QString& table);

}  // namespace projet
