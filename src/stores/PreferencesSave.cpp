/*
 * Carries the dialog's values between a Reglages and the preferences, in both directions.
 * depuisPreferences builds the values from the texts in memory; enregistrer has textes turn them
 * back into texts, writes these through PrefsStore and then asks for the refresh. The row numbers
 * stand in both textes and depuisPreferences, so a row changed in one must be changed in the
 * other.
 */
#include "stores/PreferencesSave.h"

#include "stores/AppState.h"
#include "stores/PrefsStore.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"

#include <cmath>

namespace PreferencesSave {

QString texteCouleur(const fw::Color& c) { return c.ToText(); }

QString texteCase(bool checked) { return checked ? QStringLiteral("true") : QStringLiteral("false"); }

QString texteDuree(double seconds)
{
    // The time-code field counts hundredths: keep exactly those, so 62.5 is written "62.5", not 62.500000001.
    return fw::Str(std::round(seconds * 100.0) / 100.0);
}

std::vector<std::pair<int, QString>> textes(const Reglages& r)
{
    // Rows 22, 24 to 28 and 30 are not among these values, so saving leaves them alone. The two
    // transparencies pass through as typed, with no check or rounding.
    return {
        {1, texteCouleur(r.selection)},        {2, texteCouleur(r.teteLecture)},
        {3, texteCouleur(r.diapositives)},     {4, texteCase(r.videoPleinEcran)},
        {5, texteCase(r.invisiblesEnGris)},    {6, texteCase(r.importBibliotheque)},
        {7, texteCase(r.fonctionsLiees)},      {8, texteDuree(r.dureeAnnotation)},
        {9, texteCouleur(r.fondAnnotation)},   {10, texteCouleur(r.bordureAnnotation)},
        {11, texteCouleur(r.texteAnnotation)}, {12, r.transparenceAnnotation},
        {13, texteCase(r.verifierMiseAJour)},  {14, texteCouleur(r.guides)},
        {15, texteCase(r.interpolationEnLecture)}, {16, texteCase(r.iconeNote)},
        {17, texteCase(r.copierNote)},         {18, texteCouleur(r.fondDiapositive)},
        {19, texteCouleur(r.curseur)},         {20, r.transparenceCurseur},
        {21, texteCouleur(r.marqueur)},        {23, texteCase(r.nomOpaque)},
        {29, texteCase(r.sonaPageAuto)},
    };
}

Reglages depuisPreferences(const AppState& state)
{
    // Entries count from 0 and rows from 1: row 8, the duration, is entry 7 in the direct reads
    // below.
    const auto couleur = [&](int id) { return fw::Color::FromText(state.preferences[id - 1]); };
    // Any text other than the true word, an empty one included, reads as unticked.
    const auto coche = [&](int id) { return fw::textEquals(state.preferences[id - 1], QStringLiteral("true")); };
    Reglages r;
    r.selection = couleur(1);
    r.teteLecture = couleur(2);
    r.diapositives = couleur(3);
    r.videoPleinEcran = coche(4);
    r.invisiblesEnGris = coche(5);
    r.importBibliotheque = coche(6);
    r.fonctionsLiees = coche(7);
    r.dureeAnnotation = fw::Val(state.preferences[7]);
    r.fondAnnotation = couleur(9);
    r.bordureAnnotation = couleur(10);
    r.texteAnnotation = couleur(11);
    r.transparenceAnnotation = state.preferences[11];
    r.verifierMiseAJour = coche(13);
    r.guides = couleur(14);
    r.interpolationEnLecture = coche(15);
    r.iconeNote = coche(16);
    r.copierNote = coche(17);
    r.fondDiapositive = couleur(18);
    r.curseur = couleur(19);
    r.transparenceCurseur = state.preferences[19];
    r.marqueur = couleur(21);
    r.nomOpaque = coche(23);
    r.sonaPageAuto = coche(29);
    return r;
}

bool enregistrer(AppState& state, const Reglages& r)
{
    bool ok = true;
    // The write stands left of && so that it still runs after an earlier row has failed.
    for (const auto& [id, texte] : textes(r)) ok = PrefsStore::ecrire(state, id, texte) && ok;
    // Done even after a failure, since ecrire sets the entry in memory before it tries the
    // database.
    state.rafraichirApresPreferences();
    return ok;
}

}  // namespace PreferencesSave
