/*
 * Copies a fixed list of info rows into the application state, and works out the upper end of the
 * time line's zoom. The rows are driven by a table pairing each id with a setter, read in table
 * order until one is missing.
 */
#include "startwindow/ouverture/ReglagesProjet.h"

#include "app/AppState.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/db/Database.h"

#include <algorithm>

namespace projet {

int chargerReglagesProjet(fw::Database& db, AppState& a)
{
    struct Ligne {
        int id;
        void (*poser)(AppState&, const QString&);
    };
    // The order matters: a missing row ends the reading, so whatever follows it keeps its earlier
    // value. With row 12 absent the result is 12, the loop, the locks and eyeScenario 0 and 1 are
    // set, and rows 14 to 73 are not applied. A new row is least disruptive at the end.
    static const Ligne lignes[] = {
        {7, [](AppState& s, const QString& v) { s.boucle[0] = lectureNombre(v); }},
        {8, [](AppState& s, const QString& v) { s.boucle[1] = lectureNombre(v); }},
        {64, [](AppState& s, const QString& v) { s.lockScenario[0] = lectureDrapeau(v); }},
        {65, [](AppState& s, const QString& v) { s.lockScenario[1] = lectureDrapeau(v); }},
        {66, [](AppState& s, const QString& v) { s.lockScenario[2] = lectureDrapeau(v); }},
        {67, [](AppState& s, const QString& v) { s.lockScenario[3] = lectureDrapeau(v); }},
        {68, [](AppState& s, const QString& v) { s.lockScenario[4] = lectureDrapeau(v); }},
        {69, [](AppState& s, const QString& v) { s.eyeScenario[0] = lectureDrapeau(v); }},
        {15, [](AppState& s, const QString& v) { s.eyeScenario[1] = lectureDrapeau(v); }},
        {12, [](AppState& s, const QString& v) { s.eyeAnno = lectureEntier(v); }},
        {14, [](AppState& s, const QString& v) { s.eyeScenario[3] = lectureDrapeau(v); }},
        {10, [](AppState& s, const QString& v) { s.eyeScenario[4] = lectureDrapeau(v); }},
        {70, [](AppState& s, const QString& v) { s.debutFin[0] = lectureNombre(v); }},
        {71, [](AppState& s, const QString& v) { s.debutFin[1] = lectureNombre(v); }},
        {73, [](AppState& s, const QString& v) { s.numFichier = v; }},
    };
    for (const Ligne& l : lignes) {
        const std::optional<QString> v = lireInfo(db, l.id);
        if (!v) return l.id;
        l.poser(a, *v);
    }
    return 0;
}

int maximumZoomScenario(int largeurEcran, double dureeMax)
{
    // The slider's minimum is 1: a sound under a second, or a narrow screen, still gets a usable range.
    if (largeurEcran <= 275) return 1;
    // The test above keeps the divisor at 1 or more. A width of 1920 gives 32000 / 1645, so 19: a
    // sound of 300.7 s gets 19, one of 12.9 s gets 12.
    const int z = fw::toInt(32000.0 / double(largeurEcran - 275));
    const int d = fw::toInt(dureeMax);
    return std::max(1, z < d ? z : d);
}

}  // namespace projet
