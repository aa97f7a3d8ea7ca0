// The sonogram painter's frame: the values every layer shares, read once at the start of a paint; the
// motion-path window's canvases; the page picture during a resize; the early exit while no project is loaded;
// then the layers in their order, each behind its guard.

#include "mainwindow/sonogram/PeintreSonagramme.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"
#include "sonogram/ImageSonagramme.h"

#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

#include <algorithm>
#include <cstdlib>

void WinGen::cSonagramme_Paint(fw::Graphics& g)
{
    const plan::EtatFenetre etat = plan::etatFenetre(*this);
    plan::Cadre c(g, *this, etat, *memoireSonagramme_);
    // In sonogram mode the window's scale is this canvas's; reading it here keeps a paint in slide mode (a
    // picture of the page for an export) at the canvas's own scale.
    const int W = cSonagramme.Width(), H = cSonagramme.Height();
    sona::peindre(c, W, H, std::min(W / 1024.0, H / 768.0), true);
}

namespace sona {

void peindre(plan::Cadre& c, int largeur, int hauteur, double echelle, bool edition)
{
    WinGen& w = c.w;
    const plan::EtatFenetre& etat = c.etat;
    cadrePage(c, largeur, hauteur, echelle, dict::soundPlayerPosition(-1));
    // A presentation's titles take the scale once.
    if (!edition) c.titresDeuxFois = false;

    if (!etatExiste()) return;
    const AppState& a = ::etat();
    plan::suivreEspace();
    if (w.redimWindowEnCours) pageEnRedimensionnement(c, w.SonagrammeEnCours);
    if (!a.chargement) return;
    plan::preparerRecherche(c);

    if (edition && etat.dessinMainLibre && etat.traitX->size() > 1) plan::traitEnCours(c);
    if (!dict::aAffichSona.empty() && a.eyeAnno > 0) {
        if (a.copieStyle[1] > 0) plan::ligneAlignement(c);
        plan::annotations(c);
    }
    if (!dict::fAffich.empty() && a.eyeScenario[1]) sona::fonctions(c);
    if (edition && !dict::noteListe.empty() && w.inspecteur.CheckBox39.Value()) plan::postits(c);
    if (!dict::multiListe.empty() && a.eyeAnno > 0) plan::multimedia(c);
    if (w.inspecteur.CheckBox62.Value()) teteLecture(c, w.SonagrammeEnCours, a.SonnaTaillePage);
    if (edition) {
        if (etat.guides) plan::guides(c);
        const auto& s = etat.outilsSelection;
        if (etat.outilsSelectionOk && std::abs(s[2] - s[0]) > 4 && std::abs(s[3] - s[1]) > 4)
            plan::ombreSelection(c);
    }
    if (etat.recherche) plan::voileRecherche(c);
}

void cadrePage(plan::Cadre& c, int largeur, int hauteur, double echelle, double t)
{
    const WinGen& w = c.w;
    c.largeurPlan = largeur;
    c.hauteurPlan = hauteur;
    c.zoomPlan = echelle;
    c.tempsCourant = t;
    c.diapoCourante = 0;
    c.debutDiapo = 0.0;
    c.valeurZoomDiapo = 50;
    c.annotationsAffichees = &dict::aAffichSona;
    c.sonagramme = true;
    c.titresDeuxFois = true;
    c.debutPage = w.datesSonaEnCours[0];
    c.finPage = w.datesSonaEnCours[1];
    c.memoire.groupesRecherche.clear();
    c.formes = dict::aShape.at(0);
    c.formesMasque = dict::aShapeMasque.at(0);
    c.masque = w.inspecteur.CheckBox40.Value() || w.inspecteur.CheckBox41.Value();
    c.selection = dict::couleurSelection();
}

void pageEnRedimensionnement(plan::Cadre& c, int page)
{
    sonagramme::dessinerTuile(c.g, page, c.largeurPlan, c.hauteurPlan);
}

void teteLecture(plan::Cadre& c, int page, int taillePage)
{
    const std::optional<int> x = sonagramme::xTeteLecture(c.tempsCourant, page, taillePage, c.largeurPlan);
    if (!x) return;
    fw::Graphics& g = c.g;
    g.ForeColor = fw::Variant(::etat().preferences[1]).ColorValue();
    g.PenWidth = g.PenHeight = 1;
    g.DrawRect(*x, 0, 2, c.hauteurPlan);
}

}  // namespace sona
