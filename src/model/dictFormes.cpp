// Shape scale, and the rebuilds after a change of zoom, of display options or of output size.

#include "model/dict.h"

#include "stores/AppState.h"

#include <algorithm>

namespace dict {

double facteurZoom(int zoom)
{
    if (zoom == 50) return 1.0;
    if (zoom > 50) return double(zoom - 50) / 10.0 + 1.0;
    return double(zoom) / 66.66 + 0.25;
}

double echelleDiapo(double ajustement, double multiplicateur)
{
    return multiplicateur / (1024.0 / (1024.0 * ajustement));
}

double facteurTaille(int largeur, int hauteur)
{
    if (largeur == -1 && hauteur == -1) {
        const QSize plan = taillePlan();
        return std::min(double(plan.width()) / 1024.0, double(plan.height()) / 768.0);
    }
    return std::min(double(largeur) / 1024.0, double(hauteur) / 768.0);
}

int zoomDiapo(int slide)
{
    // A slide without a record (a function or annotation left pointing at a deleted slide) is drawn at 1:1.
    const Record* r = dProprietes.find(slide);
    if (!r || !r->HasKey(13) || (*r)[13].IsNull()) return 50;
    return r->integer(13);
}

CadreAnno cadreAnno(int idDiapo, int idAnno, int zoom, bool couleurMasque, bool transparenceMasque,
                    int largeurCible, int hauteurCible, int variante)
{
    CadreAnno c;
    c.idDiapo = idDiapo;
    c.idAnno = idAnno;
    c.zoom = zoom;
    c.couleurMasque = couleurMasque;
    c.transparenceMasque = transparenceMasque;
    c.largeurCible = largeurCible;
    c.hauteurCible = hauteurCible;
    c.variante = variante;
    c.echelleCanvas = facteurTaille(largeurCible, hauteurCible);
    c.facteurZoom = idDiapo > 0 ? facteurZoom(zoom) : 1.0;
    c.facteurDessin = echelleDiapo(c.echelleCanvas, c.facteurZoom);
    return c;
}

namespace {

template <typename Choix>
void masques(Choix pris)
{
    const bool couleur = masqueCouleur();
    const bool transparence = masqueTransparence();
    for (std::size_t i = 0; i < annoListe.size(); ++i) {
        const int id = annoListe[i];
        const int slide = aProprietes[id].integer(0);
        if (!pris(slide)) continue;
        const int zoom = slide == 0 ? 50 : zoomDiapo(slide);
        createAnno(slide, id, zoom, couleur, transparence, -1, -1, -1);
    }
}

}  // namespace

void createMasqueAnno()
{
    masques([](int) { return true; });
}

void createMasqueAnnoDiapo(int slide, bool autres)
{
    if (autres) return masques([slide](int s) { return s != slide; });
    // The slide's own groups name its annotations: no walk through the whole project's list.
    const ShapeDict* groupes = aShape.at(slide);
    if (!groupes) return;
    const bool couleur = masqueCouleur();
    const bool transparence = masqueTransparence();
    const int zoom = slide == 0 ? 50 : zoomDiapo(slide);
    for (int i = 0; i < groupes->Count(); ++i)
        createAnno(slide, groupes->Key(i), zoom, couleur, transparence, -1, -1, -1);
}

void modifZoomDiapo(int slide, int zoom)
{
    // Annotations that already have a group on this slide (the count is read again at every step).
    if (const ShapeDict* groupes = aShape.at(slide)) {
        for (int i = 0; i < groupes->Count(); ++i)
            createAnno(slide, groupes->Key(i), zoom, masqueCouleur(), masqueTransparence(), -1, -1, -1);
    }
    modifZoomFonctions(slide);
}

void modifZoomFonctions(int slide)
{
    // At the zoom the slide's record holds (the zoom controls store it before calling).
    for (int i = 0; i < fShape.Count(); ++i) {
        const int f = fShape.Key(i);
        if (fProprietes[f].integer(26) == slide) createFonction(f, zoomDiapo(slide), -1, -1, -1, 0);
    }
}

void MAJAnnoFonctions(int largeur, int hauteur, bool diapos)
{
    for (int i = 0; i < fShape.Count(); ++i) {
        const int f = fShape.Key(i);
        createFonction(f, zoomDiapo(fProprietes[f].integer(26)), largeur, hauteur, -1, 0);
    }
    const bool deux = largeur >= 0 && hauteur >= 0;
    for (std::size_t i = 0; i < annoListe.size(); ++i) {
        const int a = annoListe[i];
        const Record& r = aProprietes[a];
        if (r[26].IntegerValue() == -1) {
            createAnno(0, a, 50, false, false, largeur, hauteur, -1);
            if (deux) createAnno(0, a, 50, true, true, largeur, hauteur, -1);
        } else if (diapos) {
            const int slide = r.integer(0);
            const int zoom = zoomDiapo(slide);
            // The plain shape always: with a mask option on it is still drawn inside the annotation's span. A
            // slide still to be built takes the plan's size then; another size is drawn now.
            if (deux || !aShape.attend(slide)) createAnno(slide, a, zoom, false, false, largeur, hauteur, -1);
            const bool couleur = masqueCouleur(), transparence = masqueTransparence();
            if (couleur || transparence) createAnno(slide, a, zoom, couleur, transparence, largeur, hauteur, -1);
            else if (deux) createAnno(slide, a, zoom, true, true, largeur, hauteur, -1);
        }
    }
}

}  // namespace dict
