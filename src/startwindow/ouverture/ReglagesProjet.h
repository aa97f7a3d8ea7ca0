#pragma once
// Opening step: the time line's state kept in the project's info rows (loop range, track locks and shown
// flags, annotation display mode, time selection, project number) into the application state. Reads only.

#include <QString>

#include <optional>

struct AppState;

namespace fw {
class Database;
}

namespace projet {

// valeur of info row `id` as text; nullopt when the table or the row is missing.
std::optional<QString> lireInfo(fw::Database& db, int id);

// Writes valeur of info row `id` (the row is selected, edited and updated; inserted when missing) and commits.
// `valeur` is bound, never composed into the statement. False when the database refused it.
bool ecrireInfo(fw::Database& db, int id, const QString& valeur);

// The three readings of a settings value: leading decimal number (0 when none), flag ("true" in any case),
// whole number (the number truncated toward zero).
double lectureNombre(const QString& valeur);
bool lectureDrapeau(const QString& valeur);
int lectureEntier(const QString& valeur);

// Rows 7, 8 (boucle 0-1), 64-68 (lockScenario 0-4), 69, 15, 14, 10 (eyeScenario 0, 1, 3, 4), 12 (eyeAnno),
// 70, 71 (debutFin 0-1) and 73 (numFichier), in that order, each replacing the property outright (no range
// check). eyeScenario entry 2 is not touched. Returns the id of the first row that is missing (the properties
// of the rows before it are set, the rest untouched), or 0 when all were read.
int chargerReglagesProjet(fw::Database& db, AppState& a);

// The largest zoom of the time line: the smaller of 32000 / (screen width - 275) and the length in seconds,
// each truncated (0 for a sound under a second; 0 too for a screen of 275 pixels or less).
int maximumZoomScenario(int largeurEcran, double dureeMax);

}  // namespace projet
