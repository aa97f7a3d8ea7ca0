// The plan picture renderer's frame: the picture made, the frame set from the call's arguments, then the
// passes bottom to top, each behind its gate; the slide background and offset.

#include "mainwindow/plan/RenduPlan.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"

namespace plan::rendu {

namespace {

// The window's state as the renderer reads it: the search has no effect on a picture.
EtatFenetre etatRendu(const WinGen& w)
{
    EtatFenetre e = etatFenetre(w);
    e.recherche = false;
    return e;
}

}  // namespace

void preparer(Cadre& c, const Arguments& a)
{
    c.horsEcran = true;
    c.zoomPlan = a.echelle;
    c.tempsCourant = a.tempsDessin;
    c.diapoCourante = a.idDiapo;
    c.largeurPlan = a.largeur;
    c.hauteurPlan = a.hauteur;
    c.debutDiapo = a.debutDiapo;
    c.valeurZoomDiapo = a.zoom;
    c.diapo = dict::dProprietes.find(a.idDiapo);
    c.formes = dict::aShape.at(a.idDiapo);
    c.formesMasque = dict::aShapeMasque.at(a.idDiapo);
    c.masque = dict::masqueCouleur() || dict::masqueTransparence();
    c.selection = dict::couleurSelection();
    c.annotationsAffichees = &dict::aAffich;
}

void fond(Cadre& c)
{
    if (etat().eyeScenario[4]) fondDiapo(c);
    // The offset moves every object with the slide picture; a pending drag moves the picture alone.
    c.origineX = c.diapo->real(7);
    c.origineY = c.diapo->real(8);
}

}  // namespace plan::rendu

std::shared_ptr<fw::Picture> WinGen::dessinCPlan(double t, int diapo, double debut, double echelle, int largeur,
                                                 int hauteur, int zoom)
{
    auto image = std::make_shared<fw::Picture>(largeur, hauteur, 32);
    // A slide id without a record (no caller passes one) gives the picture as made.
    if (!etatExiste() || !dict::dProprietes.find(diapo)) return image;
    const AppState& a = etat();
    plan::groupesAuZoom();

    // An export gives way between elements and a print may draw meanwhile: that call keeps its own store.
    std::unique_ptr<plan::Memoire> propre;
    plan::Memoire* memoire = nullptr;
    if (memoireImagePlanPrise_) {
        propre = std::make_unique<plan::Memoire>();
        memoire = propre.get();
    } else {
        if (!memoireImagePlan_) memoireImagePlan_ = std::make_unique<plan::Memoire>();
        memoire = memoireImagePlan_.get();
        memoireImagePlanPrise_ = true;
    }
    struct Rendre {
        bool& prise;
        bool rendre;
        ~Rendre() { if (rendre) prise = false; }
    } rendre{memoireImagePlanPrise_, !propre};

    const plan::EtatFenetre etat = plan::rendu::etatRendu(*this);
    plan::Cadre c(image->Graphics(), *this, etat, *memoire);
    plan::rendu::preparer(c, {t, diapo, debut, echelle, largeur, hauteur, zoom});

    plan::rendu::fond(c);
    if (!dict::aAffich.empty() && a.eyeAnno > 0) {
        plan::rendu::ligneAlignement(c);
        plan::rendu::annotations(c);
    }
    if (!dict::fAffich.empty() && a.eyeScenario[1]) plan::rendu::fonctions(c);
    if (!dict::multiListe.empty() && a.eyeAnno > 0) plan::rendu::multimedia(c);
    if (a.eyeScenario[3]) plan::rendu::curseur(c);
    image->Graphics().end();
    return image;
}
