#include "mainwindow/inspector/EcritureFonction.h"

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "functions/Symboles.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "model/dict.h"

namespace {

bool colonne(const char* table, dict::IdStore<dict::Record>& modele, int id, const char* nom, int cle,
             const fw::Variant& v)
{
    if (!cycleAnno::ecrireColonne(table, id, nom, v)) return false;
    modele.ref(id).setValue(cle, v);
    return true;
}

}  // namespace

namespace ecritureFonction {

bool colonneFonction(int fonction, const char* nom, int cle, const fw::Variant& v)
{
    return colonne("fonctions", dict::fProprietes, fonction, nom, cle, v);
}

bool colonneStyle(int style, const char* nom, int cle, const fw::Variant& v)
{
    return colonne("fonctionGlobale", dict::fFonctionGlobale, style, nom, cle, v);
}

bool ecrireStyle(WinGen& w, int style, const char* nom, int cle, const fw::Variant& v, bool geste)
{
    if (!etatExiste() || etat().editionVerrouillee()) return false;
    if (!colonneStyle(style, nom, cle, v)) return false;
    cycleAnno::annuler(w, geste);
    dict::modifFonctions(style);
    peindreFonctions(w);
    return true;
}

bool ecrireFonction(WinGen& w, int fonction, const char* nom, int cle, const fw::Variant& v)
{
    if (!colonneFonction(fonction, nom, cle, v)) return false;
    cycleAnno::annuler(w, false);
    // The zoom counts on the slides only.
    dict::createFonction(fonction, w.zoomDiapo.value, -1, -1, -1, 0);
    return true;
}

void peindreFonctions(WinGen& w)
{
    w.inspecteurPages.Canvas39.Refresh();
    w.redessincPlan = true;
    w.cPlan.Refresh();
    w.cSonagramme.Refresh();
    w.cScenario.Refresh();
}

}  // namespace ecritureFonction
