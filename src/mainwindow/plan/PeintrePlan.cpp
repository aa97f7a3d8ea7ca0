// The plan painter's frame: the values every layer shares, taken once at the start of a paint; the motion-path
// window's canvases; the early exit while no project is loaded; then the steps in their order, each behind its
// guard. Also the window state the painter reads.

#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "stores/ImagesGardees.h"
#include "import/WinEspace.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"
#include "render/WinPE.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace plan {

int Cadre::px(double x) const { return fw::toInt((x + origineX) * zoomPlan); }
int Cadre::py(double y) const { return fw::toInt((y + origineY) * zoomPlan); }
int Cadre::origineXPixel() const { return fw::toInt(origineX * zoomPlan); }
int Cadre::origineYPixel() const { return fw::toInt(origineY * zoomPlan); }

EtatFenetre etatFenetre(const WinGen& w)
{
    EtatFenetre s;
    s.annoSelect = w.annoSelect;
    s.fonctionSelect = w.fonctionSelect;
    s.curseurSelect = w.curseurSelect;
    s.marqueurClic = w.marqueurClic;
    s.diapoClic = w.diapoClic;
    s.pagePanel4 = w.PagePanel4.Value();
    s.postitSelect = w.postitSelect[0];
    s.outilsSelectionOk = w.outilsSelectionOk;
    std::copy_n(w.outilsSelection.begin(), s.outilsSelection.size(), s.outilsSelection.begin());
    s.lecture = w.lecture;
    s.guidesAff = w.guidesAff;
    s.guides = w.inspecteur.CheckBox38.Value();

    s.polygoneEnCours = w.polygoneEnCours;
    s.annoClicAngle = w.annoClicAngle;
    s.polygoneAngle = w.polygoneAngle;
    s.bezierAngle = w.bezierAngle;
    s.bezierControl = w.bezierControl;
    s.dragCouleur = w.dragCouleur;
    s.multiSelect = w.multiSelect[0];
    s.curseurClicCarre = w.curseurClicCarre;
    s.dessinMainLibre = w.dessinMainLibre;
    s.traitX = &w.DessinMainLibreEnCoursX;
    s.traitY = &w.DessinMainLibreEnCoursY;
    s.decalageX = w.positionDiapo[2];
    s.decalageY = w.positionDiapo[3];
    s.guideCreat = {w.guideCreat[0], w.guideCreat[1]};
    s.positionGuide = w.positionGuide;
    s.curseurRapide = w.curseurRapide;
    s.curseurRapideDiapo = w.curseurRapideDiapo;
    s.exportation = w.exportation;
    s.PE = w.PE;

    // The toolbar search keeps its filter and tokens in its own object.
    s.recherche = w.recherche_.recherche;
    s.resultatRecherche = &w.recherche_.resultatRecherche;
    return s;
}

Memoire::~Memoire() { laisserZoomEnAttente(*this); }

void oublierImages(Memoire& m)
{
    // A wheel zoom's groups still waiting: built from the model as it now stands.
    groupesAuZoom();
    m.calqueAnnotations.drop();
    m.diapoCalque = -1;
    m.zoomCalque = -1;
    m.niveauPris = -1;
    for (Memoire::Voisine* n : {&m.suivante, &m.precedente}) {
        n->calque.clear();
        n->cle = {};
        n->annotations.clear();
        n->enregistrees = 0;
        n->reprises = 0;
    }
    for (Memoire::ZoomVoisin& z : m.zoomsVoisins) {
        z.calque.clear();
        z.cle = {};
        z.annotations.clear();
        z.formes.Clear();
        z.construites = z.enregistrees = 0;
        z.reprises = 0;
    }
    m.resultat.clear();
    m.diapo = m.zoom = -1;
    m.echelle = -1;
    m.annosTrouvees.clear();
    m.fonctionsTrouvees.clear();
    m.annosLevees.clear();
    m.fonctionsLevees.clear();
}

void suivreEspace()
{
    if (!etatExiste() || !::etat().espaceAffichage || !WinEspace::isOpen()) return;
    for (const char* nom : {"cEspace", "cTemps"})
        if (fw::Control* canvas = WinEspace::instance().control(QString::fromLatin1(nom))) canvas->Refresh();
}

const fw::Group2D* formeAnnotation(const Cadre& c, int id, const dict::Record& r,
                                   const dict::ShapeDict::Entry& plain)
{
    if (c.masque && ::etat().eyeAnno > 1) {
        const double t = c.tempsCourant;
        const double debut = r.real(8) + c.debutDiapo, fin = r.real(9) + c.debutDiapo;
        if (t < debut || fin < t) {
            const dict::ShapeDict::Entry* m = c.formesMasque ? c.formesMasque->entry(id) : nullptr;
            if (m && m->groupe) return m->groupe.get();
        }
    }
    return plain.groupe.get();
}

void peindre(Cadre& c, int largeur, int hauteur, bool edition)
{
    WinGen& w = c.w;
    const EtatFenetre& etat = c.etat;
    c.zoomPlan = w.facteurZoom();
    c.tempsCourant = dict::soundPlayerPosition(-1);
    c.diapoCourante = w.diapo;
    c.largeurPlan = largeur;
    c.hauteurPlan = hauteur;
    c.debutDiapo = w.debutDiapoEnCours;
    c.valeurZoomDiapo = w.zoomDiapo.value;
    c.memoire.groupesRecherche.clear();

    if (!etatExiste()) return;
    const AppState& a = ::etat();

    suivreEspace();

    if (!a.chargement) return;

    // A wheel zoom's groups still waiting: built now, unless this frame stands in for the exact one.
    const bool provisoire = cadreProvisoire(c);
    if (!c.horsEcran && !c.sonagramme) c.memoire.zoomProvisoire = provisoire;
    c.diapo = dict::dProprietes.find(c.diapoCourante);
    c.formes = dict::aShape.at(c.diapoCourante);
    c.formesMasque = dict::aShapeMasque.at(c.diapoCourante);
    c.masque = w.inspecteur.CheckBox40.Value() || w.inspecteur.CheckBox41.Value();
    c.selection = dict::couleurSelection();
    preparerRecherche(c);

    if (!imagesGardees::actives() && !etat.PE && !c.horsEcran && !c.sonagramme) fondDeLaBase(c);
    if (etat.PE) fondPleinEcran(c);
    fondEtOrigine(c);
    if (edition && etat.dessinMainLibre && etat.traitX->size() > 1) traitEnCours(c);
    if (!dict::aAffich.empty() && a.eyeAnno > 0) {
        if (a.copieStyle[1] > 0) ligneAlignement(c);
        // The loop draws the same on both of the layer's runs: the search hits it lifts are listed once.
        const std::size_t levees = c.memoire.groupesRecherche.size();
        if (provisoire) {
            calqueProvisoire(c);
        } else {
            prendreZoom(c);
            prendreSuivante(c);
            c.memoire.calqueAnnotations.paint(c.g, [&](fw::Graphics& g) {
                c.memoire.groupesRecherche.resize(levees);
                Cadre sur(c, g);
                annotations(sur);
            });
            c.memoire.echelleCalque = c.zoomPlan;
        }
    }
    if (!dict::fAffich.empty() && a.eyeScenario[1]) fonctions(c);
    if (edition && !dict::noteListe.empty() && w.inspecteur.CheckBox39.Value()) postits(c);
    if (!dict::multiListe.empty() && a.eyeAnno > 0) multimedia(c);
    if (a.eyeScenario[3]) curseur(c);
    if (edition) {
        if (etat.guides) guides(c);
        const auto& s = etat.outilsSelection;
        if (etat.outilsSelectionOk && std::abs(s[2] - s[0]) > 4 && std::abs(s[3] - s[1]) > 4) ombreSelection(c);
        if (etat.curseurRapide > 1) curseurRapide(c);
    }
    if (etat.recherche) voileRecherche(c);
}

namespace {

// Room for the next frame's new pictures is made once nothing is drawn ahead: the frames drawn ahead take their
// pictures from the same budget, and each asks for the storage again at its end.
bool placePourSuivante(const Memoire& m) { return !m.suivantePrevue && !m.zoomPrevu; }

// One step of preparerEnregistrement, and the next one asked for while the storage is not all made.
void pasEnregistrement(Memoire& m, fw::Canvas& canvas)
{
    m.enregistrementPrevu = false;
    // A frame asked for and not painted yet goes first; its paint asks again.
    if (canvas.refreshPending()) return;
    // Nor while the start window fades out in front: its steps would wait for these. The draw-ahead, taken up
    // again once it has gone, asks again at its end.
    if (const WinGen* w = fw::ImplicitInstance<WinGen>::peek(); w && w->ouvertureDevant()) return;
    if (m.calqueAnnotations.prepareNext(std::chrono::steady_clock::now() + std::chrono::milliseconds(2),
                                        placePourSuivante(m)))
        return;
    m.enregistrementPrevu = true;
    QTimer::singleShot(0, canvas.widget(), [&m, &canvas] { pasEnregistrement(m, canvas); });
}

}  // namespace

void preparerEnregistrement(Memoire& m, fw::Canvas& canvas)
{
    QWidget* widget = canvas.widget();
    if (m.enregistrementPrevu || m.calqueAnnotations.nextPrepared(placePourSuivante(m)) || !widget) return;
    m.enregistrementPrevu = true;
    // After what the event loop holds: the frame's own paint and input first.
    QTimer::singleShot(0, widget, [&m, &canvas] { pasEnregistrement(m, canvas); });
}

}  // namespace plan

double WinGen::facteurZoom() const
{
    const bool sona = etatExiste() && ::etat().sonnaAffichage;
    if (sona) {
        // In full screen the presentation's canvas in use gives the scale.
        const fw::Canvas* canvas = PE ? WinPE::canvasEnUsage() : nullptr;
        if (!canvas) canvas = &cSonagramme;
        return dict::echelleDiapo(std::min(canvas->Width() / 1024.0, canvas->Height() / 768.0), 1.0);
    }
    return dict::echelleDiapo(dict::facteurTaille(-1, -1), dict::facteurZoom(zoomDiapo.value));
}

void WinGen::cPlan_Paint(fw::Graphics& g)
{
    // Drawn here too, the slide's first frame would be drawn twice.
    if (invisibleDerriereOuverture()) return;
    const plan::EtatFenetre etat = plan::etatFenetre(*this);
    plan::Cadre c(g, *this, etat, *memoirePlan_);
    plan::peindre(c, cPlan.Width(), cPlan.Height(), true);
    plan::preparerSuivante(*this, *memoirePlan_, cPlan);
    plan::preparerZooms(*this, *memoirePlan_, cPlan);
    plan::preparerEnregistrement(*memoirePlan_, cPlan);
}

void WinGen::brancherPlan()
{
    // What the model reads of this window for the plan (the canvas size, the slide's start, the mask options) is
    // among the window's call points (WinGenModele.cpp).
    memoirePlan_ = std::make_unique<plan::Memoire>();
}
