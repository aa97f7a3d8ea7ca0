// What is shown at a time: the annotations of the plan and of the sonogram, and the functions.
//
// Each rebuild works on local lists and replaces the module's lists at the end, without giving way in
// between: a cooperative thread that rebuilds for its own time can never interleave with another rebuild.

#include "model/dict.h"

#include "stores/AppState.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace dict {

namespace {

bool montreDiapo(int mode, double debut, double fin, double t, double d)
{
    if (mode < 2) return debut + d <= t && t <= fin + d;
    if (mode == 2) return debut + d <= t;
    return mode == 3;
}

bool montreSona(int mode, double debut, double fin, double t, double S, double E)
{
    if (mode < 2) return debut <= t && t <= fin;
    if (mode == 2) return debut <= t && debut < E && fin > S;
    if (mode == 3) return debut < E && fin > S;
    return false;
}

}  // namespace

namespace {

using Niveaux = std::array<std::vector<int>, 5>;

// What the sorting reads of an annotation: its id, level (key 25) and times (keys 8 and 9), side by side, so that
// a walk over a slide's thousands of annotations reads one small array rather than a record apiece.
struct Entree {
    int id;
    int niveau;
    double debut, fin;
};

// The values of one list's annotations, as they were when generationFiches stood at `fiches`.
struct Valeurs {
    std::uint64_t fiches = ~std::uint64_t(0);
    std::vector<Entree> entrees;
};

// The annotations by where they lie, each list in annoListe order: those of each slide's plan (by key 0) and
// those of the sonogram (key 26 = -1), so that a shown list walks one slide's annotations, not the project's.
// Made again at its next use when annoListe's ids or order changed, or the places moved (generationPlaces: a
// key 0 or 26 written, a record replaced, an annotation added or removed), as after an edit, an undo or a reload.
// Each list's values are taken at its first walk and again at the first walk after any record was written
// (generationFiches), a slide at a time.
struct Index {
    std::unordered_map<int, std::vector<int>> plan;
    std::vector<int> sona;
    std::unordered_map<int, Valeurs> valeursPlan;
    Valeurs valeursSona;
    std::uint64_t generation = ~std::uint64_t(0);
    std::uint64_t empreinte = 0;
    std::size_t taille = 0;
};

std::uint64_t empreinte(const std::vector<int>& ids)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (const int id : ids) h = (h ^ std::uint32_t(id)) * 1099511628211ULL;
    return h;
}

Index& leIndex()
{
    static Index x;
    return x;
}

void viderIndex(Index& x)
{
    for (auto& [s, ids] : x.plan) ids.clear();
    x.sona.clear();
    for (auto& [s, v] : x.valeursPlan) v.entrees.clear();
    x.valeursSona.entrees.clear();
}

// Puts annotations into an index in annoListe's order; a slide's come in runs, whose lists are looked up once.
class Placeur {
public:
    explicit Placeur(Index& x) : x_(x) {}
    void operator()(const PlaceAnno& p)
    {
        const Entree a{p.id, p.niveau, p.debut, p.fin};
        if (p.sona) {
            x_.sona.push_back(p.id);
            x_.valeursSona.entrees.push_back(a);
            return;
        }
        if (!ids_ || p.slide != slide_) {
            slide_ = p.slide;
            ids_ = &x_.plan[slide_];
            valeurs_ = &x_.valeursPlan[slide_].entrees;
        }
        ids_->push_back(p.id);
        valeurs_->push_back(a);
    }

private:
    Index& x_;
    int slide_ = 0;
    std::vector<int>* ids_ = nullptr;  // a map's entries stay where they are as it grows
    std::vector<Entree>* valeurs_ = nullptr;
};

// The index as it stands for annoListe, with its values as they were when generationFiches stood at `lues`
// (none to trust when ~0) and its places as when generationPlaces stood at `g`.
void arreter(Index& x, std::uint64_t g, std::uint64_t lues, std::uint64_t e)
{
    for (auto& [s, v] : x.valeursPlan) v.fiches = lues;
    x.valeursSona.fiches = lues;
    x.generation = g;
    x.taille = annoListe.size();
    x.empreinte = e;
}

Index& index()
{
    Index& x = leIndex();
    const std::uint64_t g = generationPlaces.load(std::memory_order_relaxed);
    const std::uint64_t e = empreinte(annoListe);
    if (x.generation == g && x.taille == annoListe.size() && x.empreinte == e) return x;
    viderIndex(x);
    // The values are taken in the same walk, each record read once: the first listing of every slide after a
    // load then reads none.
    const std::uint64_t f = generationFiches.load(std::memory_order_relaxed);
    Placeur placer(x);
    for (const int id : annoListe)
        if (const Record* r = std::as_const(aProprietes).find(id)) placer(placeAnno(id, *r));
    // A record written meanwhile by another thread: the values are read again at their first use.
    arreter(x, g, generationFiches.load(std::memory_order_relaxed) == f ? f : ~std::uint64_t(0), e);
    return x;
}

// The values of the annotations `ids`, read again from their records when any record was written since.
const std::vector<Entree>& valeurs(const std::vector<int>& ids, Valeurs& v)
{
    const std::uint64_t f = generationFiches.load(std::memory_order_relaxed);
    if (v.fiches == f) return v.entrees;
    v.entrees.clear();
    v.entrees.reserve(ids.size());
    for (const int id : ids) {
        const Record* r = std::as_const(aProprietes).find(id);
        if (!r) continue;
        v.entrees.push_back({id, r->integer(25), r->real(8), r->real(9)});
    }
    v.fiches = f;
    return v.entrees;
}

// One walk over slide s's annotations (and the sonogram's when asked), sorted into the levels 5..1; within a
// level the order of annoListe.
void trier(double t, int s, double d, Niveaux& plan, Niveaux* sona)
{
    const int mode = etatExiste() ? etat().eyeAnno : 0;
    const auto page = datesSonaEnCours();
    for (auto& v : plan) v.clear();
    if (sona)
        for (auto& v : *sona) v.clear();
    if (mode > 3) return;
    Index& x = index();
    if (const auto it = x.plan.find(s); it != x.plan.end())
        for (const Entree& a : valeurs(it->second, x.valeursPlan[s])) {
            if (a.niveau < 1 || a.niveau > 5) continue;
            if (montreDiapo(mode, a.debut, a.fin, t, d)) plan[std::size_t(5 - a.niveau)].push_back(a.id);
        }
    if (!sona) return;
    for (const Entree& a : valeurs(x.sona, x.valeursSona)) {
        if (a.niveau < 1 || a.niveau > 5) continue;
        if (montreSona(mode, a.debut, a.fin, t, page[0], page[1])) (*sona)[std::size_t(5 - a.niveau)].push_back(a.id);
    }
}

void joindre(const Niveaux& niveaux, std::vector<int>& liste)
{
    liste.clear();
    for (const auto& v : niveaux) liste.insert(liste.end(), v.begin(), v.end());
}

}  // namespace

PlaceAnno placeAnno(int id, const Record& r)
{
    return {id, r.integer(0), r[26].IntegerValue() == -1, r.integer(25), r.real(8), r.real(9)};
}

void indexerChargement(const std::vector<PlaceAnno>& places)
{
    // Only a list that is annoListe's own, each id once (a store of as many records as the list has ids): an id
    // listed twice is indexed from the one record it has, as the walk does.
    if (places.size() != annoListe.size() || std::size_t(aProprietes.count()) != annoListe.size()) return;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i].id != annoListe[i]) return;
    Index& x = leIndex();
    viderIndex(x);
    Placeur placer(x);
    for (const PlaceAnno& p : places) placer(p);
    arreter(x, generationPlaces.load(std::memory_order_relaxed), generationFiches.load(std::memory_order_relaxed),
            empreinte(annoListe));
}

void listeAnno(double t, int s, double d)
{
    if (d == -1.0) d = debutDiapoEnCours();
    static Niveaux plan, sona;
    trier(t, s, d, plan, &sona);
    joindre(plan, aAffich);
    joindre(sona, aAffichSona);
}

void annotationsMontrees(double t, int s, double d, std::vector<int>& liste)
{
    static Niveaux plan;
    trier(t, s, d, plan, nullptr);
    joindre(plan, liste);
}

void listeFonctions(int s)
{
    const bool sonagramme = etatExiste() && etat().sonnaAffichage;
    const auto page = datesSonaEnCours();
    static std::vector<int> liste;
    liste.clear();
    for (const int id : fonctionListe) {
        const Record* f = fProprietes.find(id);
        if (!f) continue;
        if (!sonagramme) {
            if (f->integer(26) == s) liste.push_back(id);
            continue;
        }
        // Attached to an annotation, a function follows the annotation's times; one whose annotation has no
        // record (a broken link) falls back on its own.
        const Record* temps = f;
        int debutKey = 18, finKey = 19;
        const int a = f->integer(27);
        if (a != -1) {
            if (const Record* anno = aProprietes.find(a)) {
                temps = anno;
                debutKey = 8;
                finKey = 9;
            }
        }
        if (temps->real(finKey) >= page[0] && temps->real(debutKey) < page[1]) liste.push_back(id);
    }
    fAffich.assign(liste.begin(), liste.end());
}

}  // namespace dict
