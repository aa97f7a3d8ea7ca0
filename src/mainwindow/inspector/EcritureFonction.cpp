#include "mainwindow/inspector/EcritureFonction.h"

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "functions/Symboles.h"
#include "mainwindow/inspector/CycleEditionAnno.h"
#include "mainwindow/EtatGen.h"
#include "model/dict.h"

namespace {

// The page that shows the function filled again from the base: the function's own, or the annotation's it is
// attached to.
void remontrer()
{
    WinGen* w = gen::fenetre();
    if (!w) return;
    if (w->inspecteur.PagePanel1.Value() == 7) w->AffproprFonctions(w->inspecteurFonction.fonctionAffichee, true);
    else if (w->annoSelect > 0) w->AffproprAnnotations(w->annoSelect);
}

bool colonne(const char* table, dict::IdStore<dict::Record>& modele, int id, const char* nom, int cle,
             const fw::Variant& v)
{
    bool refusee = false;
    cycleAnno::Relu relu = cycleAnno::Relu::Telle;
    if (!cycleAnno::ecrireColonne(table, id, nom, v, &refusee, &relu)) {
        if (refusee) remontrer();
        return false;
    }
    WinGen* w = gen::fenetre();
    if (w && !cycleAnno::relueGardee(*w, relu, QString::fromLatin1(nom))) {
        remontrer();
        return false;
    }
    modele.ref(id).setValue(cle, v);
    // Rewritten as written: the model holds the row the base kept, and the page shows it.
    cycleAnno::prendreReecrite(relu, QString::fromLatin1(table), id, modele, remontrer);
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
