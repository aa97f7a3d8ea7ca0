#pragma once
// Opening step: the time line's state kept in the project's info rows (loop range, track locks and shown
// flags, annotation display mode, time selection, project number) into the application state. Reads only.

#include "model/LignesInfo.h"

#include <QString>

struct AppState;

namespace fw {
class Database;
}

namespace projet {

// Rows 7, 8 (boucle 0-1), 64-68 (lockScenario 0-4), 69, 15, 14, 10 (eyeScenario 0, 1, 3, 4), 12 (eyeAnno),
// 70, 71 (debutFin 0-1) and 73 (numFichier), in that order, each replacing the property outright (no range
// check). eyeScenario entry 2 is not touched. Returns the id of the first row that is missing (the properties
// of the rows before it are set, the rest untouched), or 0 when all were read.
int chargerReglagesProjet(fw::Database& db, AppState& a);

// The largest zoom of the time line: the smaller of 32000 / (screen width - 275) and the length in seconds,
// each truncated (0 for a sound under a second; 0 too for a screen of 275 pixels or less).
int maximumZoomScenario(int largeurEcran, double dureeMax);

}  // namespace projet
