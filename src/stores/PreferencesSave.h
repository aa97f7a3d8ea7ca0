#pragma once
// Saving the preferences dialog's values: each of its 23 preferences is turned into its text, written to its
// pref row (committed row by row) and to its App.preferences entry, then the views that draw them repaint.

#include "framework/core/Color.h"

#include <QString>

#include <utility>
#include <vector>

struct AppState;

namespace PreferencesSave {

// The values the dialog shows, by the pref row each one is kept in.
struct Reglages {
    fw::Color selection;             // 1
    fw::Color teteLecture;           // 2
    fw::Color diapositives;          // 3
    bool videoPleinEcran = true;     // 4
    bool invisiblesEnGris = true;    // 5
    bool importBibliotheque = true;  // 6
    bool fonctionsLiees = true;      // 7
    double dureeAnnotation = 5.0;    // 8, seconds
    fw::Color fondAnnotation;        // 9
    fw::Color bordureAnnotation;     // 10
    fw::Color texteAnnotation;       // 11
    QString transparenceAnnotation;  // 12, the field's text as typed
    bool verifierMiseAJour = true;   // 13
    fw::Color guides;                // 14
    bool interpolationEnLecture = true;  // 15
    bool iconeNote = true;           // 16
    bool copierNote = false;         // 17
    fw::Color fondDiapositive;       // 18
    fw::Color curseur;               // 19
    QString transparenceCurseur;     // 20
    fw::Color marqueur;              // 21
    bool nomOpaque = true;           // 23
    bool sonaPageAuto = true;        // 29
};

// The rows written and their texts, in the order they are written (1 to 21, 23, 29).
std::vector<std::pair<int, QString>> textes(const Reglages& r);
// The values held now in App.preferences, for the dialog to show.
Reglages depuisPreferences(const AppState& state);

// Colour "&hRRGGBB", flag "true"/"false", duration in seconds with "." kept to whole hundredths.
QString texteCouleur(const fw::Color& c);
QString texteCase(bool checked);
QString texteDuree(double seconds);

// Writes every row (its pref row committed on its own, then its App.preferences entry is set), then asks the
// main window to repaint. False when a row could not be written (the others are still written).
bool enregistrer(AppState& state, const Reglages& r);

}  // namespace PreferencesSave
