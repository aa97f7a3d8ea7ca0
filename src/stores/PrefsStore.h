#pragma once
// The preferences database "preferences" of the data folder: table pref (one row per preference, ids 1 to 30),
// fichiers (projects created), ouverts (projects opened) and couleurs (the 12 swatch colours). A preference lives in its pref row and in
// App.preferences entry id - 1; both are written together (ecrire).

#include "framework/core/Color.h"
#include "framework/io/FolderItem.h"

#include <QString>

#include <utility>
#include <vector>

struct AppState;

namespace PrefsStore {

struct PrefDefault {
    int id;
    QString valeur;
};

// The rows of pref as a new file holds them, ids 1 to 30 in ascending order.
const std::vector<PrefDefault>& defautsPref();
// The colours of couleurs rows 1 to 12, in ascending order.
const std::vector<fw::Color>& defautsCouleurs();
// Default text of pref row id; empty for an unknown id.
QString defaut(int id);

// Start-up step: opens "preferences" in `dossier`, or creates it; either way a table it lacks is made with its
// default rows (one transaction), then the file is loaded by id and any missing pref row added with its
// default. Leaves the connection in state.dbPref, the values in state.preferences and state.paletteCouleur.
// Never shows a message: a file that cannot be opened leaves an unconnected connection and the defaults in
// memory only.
void ouvrir(AppState& state, const fw::FolderItem& dossier);

// Writes one preference: its pref row (selected by id, edited, updated; inserted when missing), committed, and
// its App.preferences entry. False when the database refused the write (the entry is still set).
bool ecrire(AppState& state, int id, const QString& valeur);
// The same for several preferences (id, text), in one commit; a row that already holds its text is not
// rewritten, and nothing is committed when every row did.
bool ecrire(AppState& state, const std::vector<std::pair<int, QString>>& valeurs);

// Writes swatch colour id (1 to 12 and beyond): its couleurs row, committed, and App.paletteCouleur id - 1.
bool ecrireCouleur(AppState& state, int id, const fw::Color& couleur);

// Records a project just created in fichiers (id 1, its package path and its name), committed.
bool ajouterFichier(AppState& state, const QString& chemin, const QString& nom);

// Records a project just opened in ouverts (its package path), once, committed.
bool noterOuvert(AppState& state, const QString& chemin);

// Reads pref row id from the database (the sonogram rows 24 to 28 and 30 are read this way): its text, or
// empty when the row is missing or the database is not open.
QString lire(AppState& state, int id);
// The same read as an integer (0 when missing).
int lireEntier(AppState& state, int id);

}  // namespace PrefsStore
