// The slide shown drawn ahead at the zoom levels next to its own while nothing moves. A step of the zoom slider
// or of the wheel rebuilds every group of the slide and draws each one's picture again at the new size; at
// thousands of annotations that first frame takes far longer than a frame. So after a paint, while the event loop
// has nothing else to do, the annotation layer is drawn, a few milliseconds at a time, at the zoom one step up
// and one step down (the next one in the direction of the last step first): the groups built for that zoom
// aside (dict::groupeAnno, no dictionary of the model touched), the annotation loop recorded over them into a
// frame kept aside (fw::ShapeLayerAhead), its pictures drawn, then laid down. The first frame at that zoom takes
// it; the layer compares its drawings with the ones drawn ahead as with any kept frame (they are described the
// same, whichever groups draw them), so whatever differs (an annotation left out here, an edit) is drawn again
// there and the pixels are those of drawing the frame then. Any change of the slide, its groups, the shown list,
// the canvas, the time or the display starts the levels over; playback, a search, the mask options, a pending
// move of the slide picture and a mouse button held (a drag) draw nothing ahead.

#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "stores/ImagesGardees.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Text.h"
#include "framework/shapes/ShapeCache.h"
#include "framework/graphics/Graphics.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Keyboard.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace plan {

namespace {

bool zoomsAvance = true;

// Nothing drawn ahead while the run keeps no pictures.
bool zoomsAvanceActif() { return zoomsAvance && imagesGardees::actives(); }

using Horloge = std::chrono::steady_clock;

void vider(Memoire::ZoomVoisin& z)
{
    z.calque.clear();
    z.cle = {};
    z.annotations.clear();
    z.formes.Clear();
    z.construites = z.enregistrees = 0;
    z.reprises = 0;
}

// The level `i` of the slide shown (0: one step in the direction of the last one, 1: one step back) and the
// frame values its annotation loop reads there, as the zoom will set them (WinGen.zoomDiapo_ValueChanged);
// false when there is none or nothing to draw ahead.
bool voisin(const WinGen& w, const fw::Canvas& canvas, Memoire& m, int i, Memoire::CleZoom& cle, ValeursCadre& v)
{
    if (!etatExiste()) return false;
    const AppState& a = ::etat();
    if (!a.chargement || a.eyeAnno <= 0 || a.sonnaAffichage || w.recherche_.recherche || w.PE) return false;
    // A pending move of the slide picture moves the origin with it; the mask options build other groups.
    if (w.palette.tenrXY.Mode == 2 || w.positionDiapo[2] != 0 || w.positionDiapo[3] != 0) return false;
    if (dict::masqueCouleur() || dict::masqueTransparence() || dict::aAffich.empty()) return false;
    const int id = w.diapo;
    const dict::Record* d = id > 0 ? dict::dProprietes.find(id) : nullptr;
    const dict::ShapeDict* formes = dict::aShape.at(id);
    if (!d || !formes) return false;
    const int zoom = w.zoomDiapo.value + (i == 0 ? m.sensZoom : -m.sensZoom);
    if (zoom < w.zoomDiapo.Minimum || zoom > w.zoomDiapo.Maximum) return false;

    v = valeursAvance(id, *d, zoom, canvas);
    v.tempsCourant = dict::soundPlayerPosition(-1);
    v.debutDiapo = w.debutDiapoEnCours;
    v.formes = &m.zoomsVoisins[std::size_t(i)].formes;

    cle.diapo = id;
    cle.zoom = zoom;
    cle.echelle = v.zoomPlan;
    cle.origineX = v.origineX;
    cle.origineY = v.origineY;
    cle.temps = v.tempsCourant;
    cle.largeur = v.largeurPlan;
    cle.hauteur = v.hauteurPlan;
    cle.modeAnnotations = a.eyeAnno;
    cle.formes = formes->changed();
    return true;
}

// Works on one level until `fin`: its groups built, its annotations recorded, its pictures drawn and laid down.
void avancer(WinGen& w, Memoire& m, Memoire::ZoomVoisin& z, const ValeursCadre& v, Horloge::time_point fin)
{
    const dict::ShapeDict* vivantes = dict::aShape.at(z.cle.diapo);
    while (z.construites < z.annotations.size() && Horloge::now() < fin) {
        const int id = z.annotations[z.construites++];
        // The loop draws only those with a group; a note cuts its picture again into the one the model holds.
        const dict::Record* r = dict::aProprietes.find(id);
        if (!r || !vivantes || !vivantes->HasKey(id) || fw::textEquals(r->text(10), QStringLiteral("note")))
            continue;
        double echelle = 1.0;
        if (fw::Group2DPtr g = dict::groupeAnno(z.cle.diapo, id, z.cle.zoom, false, false, -1, -1, -1, &echelle))
            z.formes.setValue(id, std::move(g), echelle);
    }
    if (z.construites < z.annotations.size()) return;

    avancerCalque(z.calque, w, m, v, z.annotations, z.enregistrees, fin);
}

void prevoir(WinGen& w, Memoire& m, fw::Canvas& canvas, int delai = 0);

// One step: each level started over when what it stands for changed, then worked on while the step's time lasts;
// another step asked for while one is not made.
void pas(WinGen& w, Memoire& m, fw::Canvas& canvas)
{
    m.zoomPrevu = false;
    if (w.ouvertureDevant()) return;  // reprendreAvance asks again
    if (!zoomsAvanceActif() || w.lecture) {
        for (Memoire::ZoomVoisin& z : m.zoomsVoisins) vider(z);
        return;
    }
    // A zoom of the slide waiting for its paint: that paint takes its level as it stands.
    if (m.zoomCalque != w.zoomDiapo.value && m.diapoCalque == w.diapo) return;
    // A button held is a drag going on (of the slider, of an annotation): every level would be started over at
    // its next event. Looked at again a little later.
    if (fw::System::MouseDown()) {
        prevoir(w, m, canvas, 50);
        return;
    }
    const auto fin = Horloge::now() + kPasAvance;
    bool reste = false;
    for (int i = 0; i < 2; ++i) {
        Memoire::ZoomVoisin& z = m.zoomsVoisins[std::size_t(i)];
        Memoire::CleZoom cle;
        ValeursCadre v;
        if (!voisin(w, canvas, m, i, cle, v)) {
            vider(z);
            continue;
        }
        // A level that failed is started over as a new one, a bounded number of times for the same key.
        const bool recommencer = cle == z.cle && z.calque.failed() && z.reprises < kReprisesAvance;
        if (!(cle == z.cle) || z.annotations != dict::aAffich || recommencer) {
            const int reprises = recommencer ? z.reprises + 1 : 0;
            vider(z);
            z.reprises = reprises;
            // The layer takes the device, hints and state of its last paint.
            if (!z.calque.start(m.calqueAnnotations)) continue;
            z.cle = cle;
            z.annotations = dict::aAffich;
        }
        if (!z.calque.started() || z.calque.ready() || z.calque.failed()) continue;
        if (Horloge::now() < fin) avancer(w, m, z, v, fin);
        reste = reste || !z.calque.ready();
    }
    if (reste) prevoir(w, m, canvas);
    // The levels made ahead took the memory made ready for the next new frame's pictures: it is made again.
    else preparerEnregistrement(m, canvas);
}

void prevoir(WinGen& w, Memoire& m, fw::Canvas& canvas, int delai)
{
    QWidget* widget = canvas.widget();
    if (m.zoomPrevu || !widget) return;
    m.zoomPrevu = true;
    // After what the event loop holds: paints and input first.
    QTimer::singleShot(delai, widget, [&w, &m, &canvas] { pas(w, m, canvas); });
}

}  // namespace

ValeursCadre valeursAvance(int id, const dict::Record& d, int zoom, const fw::Canvas& canvas)
{
    ValeursCadre v;
    v.zoomPlan = dict::echelleDiapo(dict::facteurTaille(-1, -1), dict::facteurZoom(zoom));
    v.diapoCourante = id;
    v.largeurPlan = canvas.Width();
    v.hauteurPlan = canvas.Height();
    v.valeurZoomDiapo = zoom;
    v.origineX = d.real(7);
    v.origineY = d.real(8);
    v.diapo = &d;
    v.selection = dict::couleurSelection();
    return v;
}

void avancerCalque(fw::ShapeLayerAhead& avance, WinGen& w, Memoire& m, const ValeursCadre& v,
                   const std::vector<int>& liste, std::size_t& enregistrees, std::chrono::steady_clock::time_point fin)
{
    // Annotations recorded at a time.
    constexpr std::size_t kTranche = 32;
    const EtatFenetre etat = etatFenetre(w);
    std::vector<int> tranche;
    while (enregistrees < liste.size() && !avance.failed() && Horloge::now() < fin) {
        const std::size_t de = enregistrees, a = std::min(liste.size(), de + kTranche);
        tranche.assign(liste.begin() + std::ptrdiff_t(de), liste.begin() + std::ptrdiff_t(a));
        avance.record([&](fw::Graphics& g) {
            Cadre c(g, w, etat, m);
            static_cast<ValeursCadre&>(c) = v;
            c.annotationsAffichees = &tranche;
            annotations(c);
        });
        enregistrees = a;
    }
    const auto maintenant = Horloge::now();
    if (enregistrees >= liste.size() && maintenant < fin)
        avance.step(std::chrono::duration_cast<std::chrono::microseconds>(fin - maintenant));
}

void setZoomsAvance(bool on) { zoomsAvance = on; }

void preparerZooms(WinGen& w, Memoire& m, fw::Canvas& canvas)
{
    if (w.ouvertureDevant()) return;
    if (zoomsAvanceActif() && !w.lecture) {
        // Made or not, a step sees whether the levels still stand for the slide shown.
        prevoir(w, m, canvas);
    } else {
        for (Memoire::ZoomVoisin& z : m.zoomsVoisins)
            if (z.calque.started()) vider(z);
    }
}

void reprendreAvance(WinGen& w, Memoire& m, fw::Canvas& canvas)
{
    preparerSuivante(w, m, canvas);
    preparerZooms(w, m, canvas);
}

namespace {

// Whether level `z` was drawn for the frame: its slide, zoom, scale, size and origin. The groups were rebuilt by
// the zoom itself (or wait for it): their stamp is not compared.
bool pourLeCadre(const Memoire::ZoomVoisin& z, const ValeursCadre& c)
{
    const Memoire::CleZoom& k = z.cle;
    return k.diapo == c.diapoCourante && k.zoom == c.valeurZoomDiapo && k.echelle == c.zoomPlan &&
           k.largeur == c.largeurPlan && k.hauteur == c.hauteurPlan && k.origineX == c.origineX &&
           k.origineY == c.origineY;
}

// The groups the zoom built hold the pictures their twins of level `z` drew: nothing looked up for them then.
void partagerImages(const Memoire::ZoomVoisin& z, int diapo)
{
    if (const dict::ShapeDict* vivantes = dict::aShape.at(diapo))
        for (const dict::ShapeDict::Entry& e : z.formes)
            if (const fw::Group2D* g = vivantes->entry(e.id) ? vivantes->entry(e.id)->groupe.get() : nullptr)
                g->spriteSlot().share(e.groupe->spriteSlot());
}

}  // namespace

void prendreZoom(Cadre& c)
{
    Memoire& m = c.memoire;
    // A level a wheel zoom's first frame laid down before the groups were built: they are now.
    if (m.niveauPris >= 0) {
        const Memoire::ZoomVoisin& z = m.zoomsVoisins[std::size_t(m.niveauPris)];
        m.niveauPris = -1;
        if (pourLeCadre(z, c) && !c.sonagramme && !c.horsEcran) partagerImages(z, c.diapoCourante);
    }
    const int avant = m.zoomCalque;
    m.zoomCalque = c.valeurZoomDiapo;
    if (m.diapoCalque != c.diapoCourante || avant < 0 || avant == c.valeurZoomDiapo || c.sonagramme || c.horsEcran)
        return;
    m.sensZoom = c.valeurZoomDiapo > avant ? 1 : -1;
    for (Memoire::ZoomVoisin& z : m.zoomsVoisins) {
        if (z.calque.ready() && pourLeCadre(z, c) && m.calqueAnnotations.take(z.calque)) {
            ++m.zoomsPris;
            partagerImages(z, c.diapoCourante);
            return;
        }
    }
}

namespace {

// The slide whose annotation groups wait for its zoom (-1: none), and the painter's store of the canvas whose next
// frame stands in.
int diapoEnAttente = -1;
const Memoire* memoireEnAttente = nullptr;

// The groups waiting are built after the stand-in frame a slice at a time, input and frames asked for taking
// their turn between slices: at thousands of annotations the whole takes longer than a frame, and the rest of a
// quick turn of the wheel comes meanwhile. The zoom the slices build at, how many groups of the slide are built,
// the slide's stamp after the last slice (another change of its groups starts the slices over), and whether a
// slice is asked for.
constexpr auto kTrancheGroupes = std::chrono::microseconds(1000);
int zoomTranches = -1;
int tranchesFaites = 0;
std::uint64_t marqueTranches = 0;
bool tranchePrevue = false;

void oublierTranches()
{
    zoomTranches = -1;
    tranchesFaites = 0;
    marqueTranches = 0;
}

// The waiting groups of slide `id` built at `zoom`, where the slices left them, until `fin`; true once all are.
bool construire(int id, int zoom, Horloge::time_point fin)
{
    const dict::ShapeDict* groupes = dict::aShape.at(id);
    if (!groupes) return true;
    if (zoomTranches != zoom || groupes->changed() != marqueTranches) {
        zoomTranches = zoom;
        tranchesFaites = 0;
    }
    // Those that have a group on the slide, as dict::modifZoomDiapo builds them (the count read again each time).
    const bool couleur = dict::masqueCouleur(), transparence = dict::masqueTransparence();
    while (tranchesFaites < groupes->Count()) {
        dict::createAnno(id, groupes->Key(tranchesFaites++), zoom, couleur, transparence, -1, -1, -1);
        if ((tranchesFaites & 15) == 0 && Horloge::now() >= fin) break;
    }
    marqueTranches = groupes->changed();
    return tranchesFaites >= groupes->Count();
}

void trancheSuivante(WinGen& w);

void prevoirTranche(WinGen& w)
{
    QWidget* widget = w.cPlan.widget();
    if (tranchePrevue || !widget) return;
    tranchePrevue = true;
    QTimer::singleShot(0, widget, [&w] { trancheSuivante(w); });
}

// A slice of the groups waiting; once all are built, the exact frame asked for.
void trancheSuivante(WinGen& w)
{
    tranchePrevue = false;
    if (diapoEnAttente < 0) return;
    // A frame asked for goes first: a stand-in asks for the slices again, another frame builds the groups itself.
    if (w.cPlan.refreshPending()) return;
    if (etatExiste() && ::etat().chargement)
        if (const dict::Record* d = dict::dProprietes.find(diapoEnAttente))
            if (!construire(diapoEnAttente, d->integer(13), Horloge::now() + kTrancheGroupes)) {
                prevoirTranche(w);
                return;
            }
    groupesAuZoom();
    w.redessincPlan = true;
    w.cPlan.Refresh();
}

}  // namespace

bool differerZoom(WinGen& w, Memoire& m)
{
    if (!etatExiste()) return false;
    const AppState& a = ::etat();
    if (!imagesGardees::actives() || !fw::shapeKeeping() || !a.chargement || a.eyeAnno <= 0 || a.sonnaAffichage ||
        w.recherche_.recherche || w.PE || w.lecture || w.diapo <= 0)
        return false;
    // The mask options build other groups; a pending move of the slide picture moves the origin with it.
    if (dict::masqueCouleur() || dict::masqueTransparence() || w.palette.tenrXY.Mode == 2 || w.positionDiapo[2] != 0 ||
        w.positionDiapo[3] != 0)
        return false;
    if (diapoEnAttente >= 0 && diapoEnAttente != w.diapo) groupesAuZoom();
    // Even towards a level drawn ahead: the wheel's next notches, before the frame, may pass it, and the groups
    // built for it would be built again. The frame finds whether a level stands ready for its zoom
    // (cadreProvisoire).
    if (diapoEnAttente < 0 &&
        (m.diapoCalque != w.diapo || m.zoomCalque < 0 || m.echelleCalque <= 0 || !m.calqueAnnotations.holdsPicture()))
        return false;
    // Nothing shows on a canvas not on screen: no frame to stand in.
    if (!w.cPlan.widget() || !w.cPlan.widget()->isVisible()) return false;
    diapoEnAttente = w.diapo;
    memoireEnAttente = &m;
    dict::modifZoomFonctions(w.diapo);
    return true;
}

void groupesAuZoom()
{
    const int id = diapoEnAttente;
    if (id < 0) return;
    diapoEnAttente = -1;
    memoireEnAttente = nullptr;
    if (etatExiste() && ::etat().chargement)
        if (const dict::Record* d = dict::dProprietes.find(id)) {
            // The rest of them after what the slices built, then the functions, as dict::modifZoomDiapo does.
            construire(id, d->integer(13), Horloge::time_point::max());
            dict::modifZoomFonctions(id);
        }
    oublierTranches();
}

bool zoomEnAttente() { return diapoEnAttente >= 0; }

bool cadreProvisoire(const Cadre& c)
{
    const Memoire& m = c.memoire;
    const bool provisoire = diapoEnAttente >= 0 && memoireEnAttente == &m && diapoEnAttente == c.diapoCourante &&
                            !c.horsEcran && !c.sonagramme && !c.etat.PE && m.diapoCalque == c.diapoCourante &&
                            m.echelleCalque > 0 && m.calqueAnnotations.holdsPicture();
    if (!provisoire) groupesAuZoom();
    return provisoire;
}

void calqueProvisoire(Cadre& c)
{
    Memoire& m = c.memoire;
    // A level drawn ahead for this frame is its picture as it is: the step that reached it came alone (the rest
    // of a quick turn may come while this frame is drawn), and building the groups first would keep them waiting.
    // The exact frame compares with it.
    Memoire::ZoomVoisin* niveau = nullptr;
    for (Memoire::ZoomVoisin& z : m.zoomsVoisins)
        if (z.calque.ready() && pourLeCadre(z, c)) niveau = &z;
    if (niveau && m.calqueAnnotations.take(niveau->calque)) {
        m.calqueAnnotations.paintKept(c.g);
        m.echelleCalque = c.zoomPlan;
        m.niveauPris = int(niveau - m.zoomsVoisins.data());
        ++m.zoomsPris;
    } else {
        m.calqueAnnotations.paintScaled(c.g, c.zoomPlan / m.echelleCalque);
        ++m.zoomsProvisoires;
    }
    // Once this frame is on screen, with no further input: the groups built, then the exact frame painted.
    prevoirTranche(c.w);
}

void laisserZoomEnAttente(const Memoire& m)
{
    if (memoireEnAttente != &m) return;
    diapoEnAttente = -1;
    memoireEnAttente = nullptr;
    oublierTranches();
    tranchePrevue = false;
}

}  // namespace plan
