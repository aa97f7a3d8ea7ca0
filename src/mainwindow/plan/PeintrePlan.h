#pragma once
// The painter of the plan canvas (WinGen.cPlan_Paint): the current slide at the play time, drawn layer by layer
// in a fixed order from the model, the application object and the main window's state, never from the
// database. The frame (PeintrePlan.cpp) takes the values every layer shares once, at the start of a paint; each
// layer has its own file and draws through the frame.
//
// What a paint writes: WinGen.deplacementPlan (the picture's corner during a move), WinGen.curseurRapideNiveau,
// the enabling of the guides' delete button, and the plain shapes of search hits, rebuilt once per search.

#include "model/ProjectRecord.h"
#include "model/dict.h"

#include "framework/core/Color.h"
#include "framework/shapes/Group2D.h"
#include "framework/shapes/RectShape.h"
#include "framework/shapes/ShapeLayer.h"

#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class WinGen;

namespace fw {
class Canvas;
class Graphics;
}

namespace plan {

// What the painter reads of the main window's state, gathered at the start of a paint from the window's own
// members and controls, the one store of the selection and the play flag.
struct EtatFenetre {
    int annoSelect = 0;
    int polygoneEnCours = -1;
    int annoClicAngle = 0;   // handle of the selected annotation held by the mouse
    int polygoneAngle = -1;  // polygon vertex being edited
    int bezierAngle = 0, bezierControl = 0;  // Bézier vertex being edited, and its control point
    std::array<int, 4> dragCouleur{};
    int fonctionSelect = 0;
    int postitSelect = 0;
    int multiSelect = 0;
    int curseurSelect = 0;
    int curseurClicCarre = 0;
    int marqueurClic = 0;  // the marker and the slide last pressed on the time line
    int diapoClic = 0;
    int pagePanel4 = 0;    // the view shown: 0 slides, 1 charts, 2 sonogram
    bool dessinMainLibre = false;
    const std::vector<int>* traitX = nullptr;
    const std::vector<int>* traitY = nullptr;
    int decalageX = 0, decalageY = 0;  // positionDiapo(2), (3): a pending move of the slide picture
    std::array<bool, 2> guideCreat{};  // vertical, horizontal guide being dragged
    int positionGuide = 0;
    bool guidesAff = true;
    bool guides = false;  // the "Guides" display option
    bool outilsSelectionOk = false;
    std::array<int, 4> outilsSelection{};
    int curseurRapide = 0;
    int curseurRapideDiapo = 0;
    bool recherche = false;
    const QString* resultatRecherche = nullptr;
    bool lecture = false;
    bool exportation = false;
    bool PE = false;
};
EtatFenetre etatFenetre(const WinGen& w);

// What outlives one paint: the search-hit list's storage, and which hits were rebuilt for the search in force.
struct Memoire {
    Memoire() = default;
    ~Memoire();
    Memoire(const Memoire&) = delete;
    Memoire& operator=(const Memoire&) = delete;
    std::vector<fw::Group2DPtr> groupesRecherche;

    // The search the rebuilt shapes belong to: its result, and the slide, zoom and scale they were built at.
    QString resultat;
    int diapo = -1, zoom = -1;
    double echelle = -1;
    std::unordered_set<int> annosTrouvees, fonctionsTrouvees;
    // Rebuilt in this search: id -> the group that lifts the hit above the veil.
    std::unordered_map<int, fw::Group2DPtr> annosLevees, fonctionsLevees;

    // Shapes drawn at every paint, kept so that a paint during playback allocates none.
    std::shared_ptr<fw::RectShape> voile, boiteCurseur;
    std::shared_ptr<fw::RoundRectShape> cadreCurseur;
    std::shared_ptr<fw::OvalShape> poigneeCurseur;
    // The functions' label tabs, plain and selected, and the selection colour they were made in.
    std::array<fw::Group2DPtr, 2> etiquettes;
    fw::Color couleurEtiquettes;
    // The annotation loop's drawing kept from one paint to the next: during playback, with the cursor moving
    // over a busy slide, a frame lays it down whole; a change draws again only where it shows.
    fw::ShapeLayer calqueAnnotations;
    int diapoCalque = -1;  // the slide calqueAnnotations last drew
    bool enregistrementPrevu = false;  // a step of preparerEnregistrement is waiting for the event loop

    // The next slide's annotation loop drawn ahead while the project plays, and while nothing plays the next and
    // the previous one in the play order (PlanAvance.cpp), each for the slide and state of its key; the first
    // frame of that slide takes it.
    struct CleSuivante {
        int diapo = -1;
        double debut = 0.0, echelle = 0.0;
        int largeur = 0, hauteur = 0;
        bool masque = false;
        int modeAnnotations = 0;
        std::uint64_t formes = 0, formes2 = 0;  // when its plain and mask groups last changed
        bool operator==(const CleSuivante&) const = default;
    };
    struct Voisine {
        fw::ShapeLayerAhead calque;
        CleSuivante cle;
        std::vector<int> annotations;  // those it shows at its start
        std::size_t enregistrees = 0;  // of them recorded so far
        int reprises = 0;              // times it was started over after failing, for this key
    };
    Voisine suivante, precedente;  // the previous one only while nothing plays
    bool suivantePrevue = false;   // a step is waiting for the event loop
    int suivantesPrises = 0;                // frames of a new slide that took it

    // The slide shown drawn ahead at the zoom levels next to its own while nothing moves (PlanZoomsVoisins.cpp):
    // a step of the zoom slider or of the wheel then finds its frame made.
    struct CleZoom {
        int diapo = -1, zoom = -1;
        double echelle = 0.0, origineX = 0.0, origineY = 0.0, temps = 0.0;
        int largeur = 0, hauteur = 0;
        int modeAnnotations = 0;
        std::uint64_t formes = 0;  // when the slide's groups last changed
        bool operator==(const CleZoom&) const = default;
    };
    struct ZoomVoisin {
        CleZoom cle;
        fw::ShapeLayerAhead calque;
        std::vector<int> annotations;  // the shown list it was drawn for
        dict::ShapeDict formes;        // their groups built at its zoom, in no dictionary of the model
        std::size_t construites = 0, enregistrees = 0;
        int reprises = 0;  // times it was started over after failing, for this key
    };
    std::array<ZoomVoisin, 2> zoomsVoisins;  // the next level in the last step's direction first
    int sensZoom = 1;
    int zoomCalque = -1;       // the zoom calqueAnnotations last drew at
    bool zoomPrevu = false;    // a step is waiting for the event loop
    int zoomsPris = 0;         // frames after a zoom that took a level drawn ahead
    // A wheel zoom's frame standing in for the exact one (PlanZoomsVoisins.cpp): the scale calqueAnnotations last
    // drew at; whether the last frame stood in (its kept picture scaled to the new zoom, or the level drawn ahead
    // for it laid down as it is, the exact frame following by itself), and how many kept pictures scaled did; the
    // level such a frame laid down (-1: none), whose groups' pictures go to the slide's groups once they are built.
    double echelleCalque = 0.0;
    bool zoomProvisoire = false;
    int zoomsProvisoires = 0;
    int niveauPris = -1;
};

// Every picture the memory keeps (the annotation layer, the frames drawn ahead, the search's lifted shapes)
// dropped: the next paint draws from the model.
void oublierImages(Memoire& m);

// The frame values of one paint.
struct ValeursCadre {
    double zoomPlan = 1.0;
    double tempsCourant = 0.0;
    int diapoCourante = 0;
    int largeurPlan = 0, hauteurPlan = 0;
    double debutDiapo = 0.0;
    int valeurZoomDiapo = 50;
    // Slide origin in slide units, set by the background step before any layer reads it.
    double origineX = 0.0, origineY = 0.0;
    // The current slide's record; null when the slide has none.
    const dict::Record* diapo = nullptr;
    // The current slide's shape dictionaries, plain and mask; null when the slide has none.
    const dict::ShapeDict* formes = nullptr;
    const dict::ShapeDict* formesMasque = nullptr;
    bool masque = false;  // a mask option is on ("Couleur de masque" or "Transparence")
    fw::Color selection;  // preference row 1
    // The annotations the annotation loop draws, back to front: those of the slide (dict::aAffich), or on the
    // sonogram canvas those of the page (dict::aAffichSona).
    const std::vector<int>* annotationsAffichees = &dict::aAffich;
    // The sonogram canvas paints through the same layers with the page for a slide: slide 0, origin 0, times
    // from the start of the sound. Its post-its, media and guides are those of the sonogram on the page shown
    // [debutPage, finPage), and the titles of its media take the scale twice (titresDeuxFois), as the main
    // window's design has them.
    bool sonagramme = false;
    double debutPage = 0.0, finPage = 0.0;
    bool titresDeuxFois = false;
    // Drawn into a picture by the plan renderer (RenduPlan.h), not on the canvas.
    bool horsEcran = false;
};

// The frame values of one paint and what the layers share.
struct Cadre : ValeursCadre {
    Cadre(fw::Graphics& g_, WinGen& w_, const EtatFenetre& etat_, Memoire& memoire_)
        : g(g_), w(w_), etat(etat_), memoire(memoire_) {}
    // The same frame drawing on another Graphics (a kept layer's).
    Cadre(const Cadre& autre, fw::Graphics& g_)
        : ValeursCadre(autre), g(g_), w(autre.w), etat(autre.etat), memoire(autre.memoire) {}
    fw::Graphics& g;
    WinGen& w;
    const EtatFenetre& etat;
    Memoire& memoire;

    // A slide point's canvas pixel, the fraction dropped.
    int px(double x) const;
    int py(double y) const;
    // The slide origin in canvas pixels, the fraction dropped: where point-list shapes are drawn.
    int origineXPixel() const;
    int origineYPixel() const;
    // On the sonogram: whether a time falls on the page shown, its start included and its end not.
    bool surLaPage(double date) const { return debutPage <= date && date < finPage; }
};

// A paint of the current slide on a canvas of largeur x hauteur, at the window's scale and play time: the frame
// values read once, then the layers in their order. With `edition` the editing layers too (the free-hand
// stroke, post-its, guides, the rubber band, the quick-cursor marks); without it what a presentation shows.
void peindre(Cadre& c, int largeur, int hauteur, bool edition);

// Drawing the next slide ahead (PlanAvance.cpp). After a paint of `canvas` during playback, the annotation layer
// of the slide the play head reaches next is drawn in short steps while the event loop has nothing else to do;
// while nothing plays, that of the next slide and then of the previous one in the play order (the next- and
// previous-slide commands). The first frame of that slide lays it down (prendreSuivante, before its annotation
// layer is painted) instead of drawing every annotation then. Any change of what it was drawn from is found
// there as by any kept layer, and drawn again.
void preparerSuivante(WinGen& w, Memoire& m, fw::Canvas& canvas);
void prendreSuivante(Cadre& c);
// On by default; off for benchmarks that compare.
void setDessinAvance(bool on);
// Each step's share of the event loop while a frame is drawn ahead: a tick, a key or a click that comes meanwhile
// waits no longer.
inline constexpr std::chrono::microseconds kPasAvance{4000};
// A frame drawn ahead that failed because kept pictures it was laying down went meanwhile (the budget made
// room, the pictures kept were turned off and on) is started over, at most this many times for the same key:
// one that fails every time is left, never started over in a loop.
inline constexpr int kReprisesAvance = 2;
// The frame values of slide `id` (its record `d`) at zoom `zoom` on `canvas`, as a frame drawn ahead starts them: its
// time, start and groups are the caller's.
ValeursCadre valeursAvance(int id, const dict::Record& d, int zoom, const fw::Canvas& canvas);
// A step of a frame drawn ahead (the next slide's, a zoom level's): the annotation loop over `liste` with the
// frame values `v` recorded a few annotations at a time from `enregistrees` on, then the frame's pictures drawn
// and laid down, until `fin`.
void avancerCalque(fw::ShapeLayerAhead& avance, WinGen& w, Memoire& m, const ValeursCadre& v,
                   const std::vector<int>& liste, std::size_t& enregistrees, std::chrono::steady_clock::time_point fin);

// The zoom levels next to the slide's drawn ahead while nothing moves (PlanZoomsVoisins.cpp). After a paint of
// the main window's plan, the annotation layer of the slide shown is drawn at the zoom one step up and one step
// down, from groups built for it aside, in short steps while the event loop has nothing else to do; the first
// frame after a zoom to one of them lays it down (prendreZoom, before the annotation layer is painted). What
// differs from it then is drawn again there, as by any kept layer.
void preparerZooms(WinGen& w, Memoire& m, fw::Canvas& canvas);
// Nothing is drawn ahead while the start window stands in front of the main window; once it has gone, the steps
// of both kinds start here.
void reprendreAvance(WinGen& w, Memoire& m, fw::Canvas& canvas);
// Ahead of the first frame of the slide shown on `canvas`, whose many new pictures are drawn on every core: its
// groups built now, and the font engines of its texts found on the pool's threads while the opening goes on.
void preparerPremiereImage(WinGen& w, fw::Canvas& canvas);
void prendreZoom(Cadre& c);
// On by default; off for benchmarks that compare.
void setZoomsAvance(bool on);
// After a paint of the main window's plan, the storage the annotation layer's next frame records into made in
// short steps while the event loop has nothing else to do (fw::ShapeLayer::prepareNext): the first click on
// another slide after an opening then records into it as every later one does.
void preparerEnregistrement(Memoire& m, fw::Canvas& canvas);

// A wheel zoom of the slide shown (PlanZoomsVoisins.cpp): rebuilding every group and drawing every picture again
// takes far longer than a frame at thousands of annotations. When the annotation layer keeps the slide's picture
// at another scale, the slide's functions are built at once and its annotation groups wait (a quick turn of the
// wheel gives several steps before the next frame): the next frame (Memoire::zoomProvisoire) lays down the level
// drawn ahead for its zoom when one stands ready, else the kept picture scaled to the new zoom; after it, with no
// further input, the groups are built a slice at a time (input and frames asked for going between the slices),
// then the exact frame is painted. True when the groups wait (the zoom and the record are the caller's, set
// before); false when the caller builds them (dict::modifZoomDiapo).
bool differerZoom(WinGen& w, Memoire& m);
// The annotation groups a wheel zoom left waiting, built now at their slide's zoom. Every reader of the groups but
// the stand-in frame calls it first: any other paint, the plan's presses, the renderer, the zoom slider.
void groupesAuZoom();
// Whether groups wait.
bool zoomEnAttente();
// Whether this paint stands in for the exact frame of a wheel zoom (the groups waiting are the slide's, the kept
// picture there); when not, the groups waiting are built.
bool cadreProvisoire(const Cadre& c);
// The stand-in frame's annotation layer: the level drawn ahead for the frame, taken and laid down as it is, or
// else the kept picture scaled from the scale it was drawn at to the frame's.
void calqueProvisoire(Cadre& c);
// Forgets the groups waiting for the canvas whose store is `m` (the store goes).
void laisserZoomEnAttente(const Memoire& m);

// The motion-path editor follows every paint of the plan and of the sonogram, also without a project: its two
// canvases are asked to repaint while it is open.
void suivreEspace();

// The search veil's bookkeeping at the start of a paint: the hit sets of the search in force, the list emptied.
void preparerRecherche(Cadre& c);
// Whether the annotation (lettre 'a') or the function ('f') is a hit of the search in force.
bool trouve(const Cadre& c, QChar lettre, int id);
// A hit's plain shape rebuilt once per search, wrapped in a group placed at (x, y) and added to the list.
void leverAnnotation(Cadre& c, int id, double x, double y);
void leverFonction(Cadre& c, int id, double x, double y);
// A function's label tab, plain or selected, made again only when the selection colour changes.
const fw::Group2D& etiquette(Cadre& c, bool selectionnee);

// Whether the slide's record asks for its picture: it has one (image > 0) and it is visible.
bool imageMontree(const dict::Record& diapo);

// The slide's colour over the whole canvas and its picture, unchanged by its contrast, at its place plus a
// pending move (WinGen.deplacementPlan takes that corner). The slide's record is there.
void fondDiapo(Cadre& c);

// Without kept pictures (imagesGardees): the background of the slide the base places at the play time, composed
// from its row now, over the whole canvas, in place of the backdrop the window keeps.
void fondDeLaBase(Cadre& c);

// The steps, in painting order.
void fondPleinEcran(Cadre& c);           // 4: full-screen fill of a slide without picture
void fondEtOrigine(Cadre& c);            // 5: live background during a picture move or zoom; the origin
void traitEnCours(Cadre& c);             // 6: free-hand stroke being drawn
void ligneAlignement(Cadre& c);          // 7a: the alignment tools' reference edge
void annotations(Cadre& c);              // 7b: the annotation loop, point-list kinds
void annotationBoite(Cadre& c, int id, const dict::Record& r,
                     const dict::ShapeDict::Entry& plain);  // 7b: box kinds
void fonctions(Cadre& c);                // 8: musical-function symbols and label tabs
void postits(Cadre& c);                  // 9
void multimedia(Cadre& c);               // 10
void curseur(Cadre& c);                  // 11: the plan cursor between its keyframes
void guides(Cadre& c);                   // 12
void ombreSelection(Cadre& c);           // 13: the rubber-band region's shade
void curseurRapide(Cadre& c);            // 14: the quick-cursor assistant's marks
void voileRecherche(Cadre& c);           // 15: the search veil and the hits over it

// The shape of an annotation that is not a search hit: in display modes 2 and 3 with a mask option on, the mask
// outside its span and the plain one inside it, both ends included as the shown list counts them; the plain
// one otherwise. A missing mask falls back on the plain shape. `plain`: the annotation's entry in the slide's
// shapes, already found.
const fw::Group2D* formeAnnotation(const Cadre& c, int id, const dict::Record& r,
                                   const dict::ShapeDict::Entry& plain);

}  // namespace plan
