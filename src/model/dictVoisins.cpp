// Neighbours in time: the cursor in force and the next one, the end of a slide's or a cursor's span, and the
// slide in force at a time. Each is one pass over its list; the list order only breaks ties.

#include "model/dict.h"

#include "stores/AppState.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace dict {

namespace {

double dureeMax() { return etatExiste() ? etat().dureeMax : 0.0; }

}  // namespace

void trierCurseurs()
{
    std::vector<std::pair<double, int>> dates;
    dates.reserve(curseurListe.size());
    for (const int id : curseurListe) {
        const Record* r = cProprietes.find(id);
        dates.emplace_back(r ? r->real(2) : 0.0, id);
    }
    std::stable_sort(dates.begin(), dates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < dates.size(); ++i) curseurListe[i] = dates[i].second;
}

void curseurActuelSuivant(double t)
{
    double suivant = dureeMax();
    double actuel = 0.0;
    curseurSuivant = -1;
    curseurActuel = -1;
    for (const int id : curseurListe) {
        const Record* r = cProprietes.find(id);
        if (!r) continue;
        const double date = r->real(2);
        if (t < date && date < suivant) {
            curseurSuivant = id;
            suivant = date;
        }
        if (date <= t && actuel <= date) {
            curseurActuel = id;
            actuel = date;
        }
    }
}

double diapoSuivante(int slide)
{
    const double fin = dureeMax();
    const Record* propre = dProprietes.find(slide);
    if (!propre) return fin;  // an unknown slide spans to the end of the sound
    const double debut = propre->real(6);
    double resultat = fin;
    for (const int id : diapoListe) {
        const Record* r = dProprietes.find(id);
        if (!r) continue;
        const double d = r->real(6);
        if (debut < d && d < resultat) resultat = d;
    }
    return resultat;
}

double curseurSuivantCalc(int cursor)
{
    if (!etatExiste() || !etat().chargement) return 0.0;
    double resultat = dureeMax();
    const Record* propre = cProprietes.find(cursor);
    if (!propre) return resultat;  // an unknown cursor spans to the end of the sound
    const double date = propre->real(2);
    for (const int id : curseurListe) {
        const Record* r = cProprietes.find(id);
        if (!r) continue;
        const double d = r->real(2);
        if (d > date && d < resultat) resultat = d;
    }
    return resultat;
}

int diapoEnCours(double t)
{
    int enCours = -1, premiere = -1;
    double debutEnCours = 0.0, debutPremiere = 0.0;
    for (const int id : diapoListe) {
        const Record* r = dProprietes.find(id);
        if (!r) continue;
        const double d = r->real(6);
        if (d <= t && (enCours == -1 || debutEnCours <= d)) {
            enCours = id;
            debutEnCours = d;
        }
        if (premiere == -1 || d < debutPremiere) {
            premiere = id;
            debutPremiere = d;
        }
    }
    // Before the first slide starts, the first slide is the one to show: a time never lacks its slide.
    return enCours != -1 ? enCours : premiere;
}

int diapoProchaine(double t)
{
    int prochaine = -1;
    double borne = dureeMax();
    for (const int id : diapoListe) {
        const Record* r = dProprietes.find(id);
        if (!r) continue;
        const double d = r->real(6);
        if (t < d && d < borne) {
            prochaine = id;
            borne = d;
        }
    }
    return prochaine;
}

}  // namespace dict
