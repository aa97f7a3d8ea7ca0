// The module's variables, what it reads of the main window, and the time of the project's movie.

#include "model/dict.h"

#include "stores/AppState.h"
#include "framework/media/Movie.h"

namespace dict {

// Holds the model's shared stores and lists, and answers questions about the current view and the
// movie. The view accessors call a hook held by vueGen() when one is assigned and otherwise return
// a fallback, so they give a usable value without a window. The two time functions read the movie
// through etat() and give 0 when the state or its movie is absent.
IdStore<Record> dProprietes;
IdStore<Record> aProprietes;
IdStore<Record> calquePropr;
IdStore<Record> fFonctionGlobale;
IdStore<Record> fFctVisible;
IdStore<Record> fFctAvancees;
IdStore<Record> fProprietes;
IdStore<Record> cProprietes;
IdStore<Record> mProprietes;
IdStore<Record> rPropriete;
IdStore<Record> gProprietes;
IdStore<Record> graphiques;
IdStore<Record> nProprietes;
IdStore<Record> eProprietes;
IdStore<Record> multiProprietes;
IdStore<Record> autoProprietes;

std::vector<int> diapoListe;
std::vector<int> annoListe;
std::vector<int> fonctionListe;
std::vector<int> curseurListe;
std::vector<int> marqueurListe;
std::vector<int> listeRapport;
std::vector<int> listeGuide;
std::vector<int> noteListe;
std::vector<int> multiListe;

ShapeStore aShape;
ShapeStore aShapeMasque;
ShapeDict fShape;
ShapeStore aFlashShape;
ShapeStore aFlashMaskShape;
ShapeDict fdFlashShape;
ShapeDict fdFlashMaskShape;
ShapeDict fsFlashShape;
ShapeDict fsFlashMaskShape;

std::vector<int> aAffich;
std::vector<int> aAffichSona;
std::vector<int> fAffich;
// Here -1 stands for no cursor; curseurActuelSuivant resets both to it before scanning the list.
int curseurActuel = -1;
int curseurSuivant = -1;

// The object is built on the first call and returned by reference, so a hook assigned through it
// stays for later callers.
VueGen& vueGen()
{
    static VueGen v;
    return v;
}

double debutDiapoEnCours()
{
    const auto& f = vueGen().debutDiapoEnCours;
    return f ? f() : 0.0;
}

std::array<double, 2> datesSonaEnCours()
{
    const auto& f = vueGen().datesSonaEnCours;
    if (f) return f();
    // Without a hook the range is one page from zero: a page of 30 gives {0, 30}, and no state
    // gives {0, 0}.
    const double page = etatExiste() ? double(etat().SonnaTaillePage) : 0.0;
    return {0.0, page};
}

bool masqueCouleur()
{
    const auto& f = vueGen().masqueCouleur;
    return f ? f() : false;
}

bool masqueTransparence()
{
    const auto& f = vueGen().masqueTransparence;
    return f ? f() : false;
}

QSize taillePlan()
{
    const auto& f = vueGen().taillePlan;
    return f ? f() : QSize(1024, 768);
}

bool pleinEcran()
{
    const auto& f = vueGen().pleinEcran;
    return f && f();
}

double tempsCourant()
{
    if (!etatExiste() || !etat().m) return 0.0;
    return etat().m->Time();
}

// Exactly -1.0 asks for the movie's current time; another value is multiplied by the movie's time
// scale, so 2.5 at a scale of 600 gives 1500.
double soundPlayerPosition(double t)
{
    if (!etatExiste() || !etat().m) return 0.0;
    if (t == -1.0) return etat().m->Time();
    return t * double(etat().m->TimeScaleMBS());
}

}  // namespace dict
