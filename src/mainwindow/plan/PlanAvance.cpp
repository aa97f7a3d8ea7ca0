// The next slide drawn ahead while the project plays, and while nothing plays the next and the previous ones (the
// next- and previous-slide commands find their frame made). The play order of the slides is known, so between
// the timer ticks the annotation loop of the slide the play head reaches next runs into a layer frame kept aside
// (fw::ShapeLayerAhead): its drawings recorded a few annotations at a time, their missing pictures drawn, then
// laid down, each step a few milliseconds. The first frame of that slide takes the frame instead of drawing
// every annotation then; its layer compares the drawings as with any kept frame, so whatever changed since
// (an edit, a zoom, a style, the annotations shown) is drawn again there and the pixels are those of drawing
// it then. A change of the slide's groups, zoom, scale, canvas, mask options or shown annotations starts the
// frame over.

#include "mainwindow/plan/PeintrePlan.h"

#include "stores/AppState.h"
#include "stores/ImagesGardees.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/graphics/Graphics.h"
#include "framework/shapes/PixmapShape.h"
#include "framework/shapes/StringShape.h"
#include "framework/ui/Canvas.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>

namespace plan {

namespace {

bool dessinAvance = true;

// Nothing drawn ahead while the run keeps no pictures.
bool dessinAvanceActif() { return dessinAvance && imagesGardees::actives(); }


// The slide the play head reaches after the current one (`apres`), or the one before it, and the frame values its
// annotation loop reads there, as the slide change will set them (WinGen::MdiapoEnCours); false when there is
// none or nothing to draw ahead.
bool voisine(const WinGen& w, const fw::Canvas& canvas, bool apres, Memoire::CleSuivante& cle, ValeursCadre& v)
{
    if (!etatExiste()) return false;
    const AppState& a = ::etat();
    if (!a.chargement || a.eyeAnno <= 0 || a.sonnaAffichage || w.recherche_.recherche) return false;
    // A pending move or zoom of the slide picture draws the background live: not a frame to draw ahead.
    if (w.palette.tenrXY.Mode == 2 || w.palette.tenrZoom.Mode == 2) return false;
    const std::size_t n = w.aDiapoDate.size() > 0 ? w.aDiapoDate.size() - 1 : 0;  // one entry past the last
    std::size_t i = 0;
    if (apres) {
        while (i < n && w.aDiapoDate[i] <= w.debutDiapoEnCours) ++i;
    } else {
        // The last one starting before the current one.
        while (i < n && w.aDiapoDate[i] < w.debutDiapoEnCours) ++i;
        if (i == 0) return false;
        --i;
    }
    if (i >= n) return false;
    const double debut = w.aDiapoDate[i];
    // The slide at that time, as calculDiapo takes it: the last one starting there.
    while (i + 1 < n && w.aDiapoDate[i + 1] <= debut) ++i;
    const int id = w.aDiapoId[i];
    const dict::Record* d = dict::dProprietes.find(id);
    if (id == w.diapo || !d || (a.dureeMax > 0 && debut >= a.dureeMax)) return false;

    v = valeursAvance(id, *d, d->integer(13), canvas);
    v.tempsCourant = debut;
    v.debutDiapo = d->real(6);
    v.formes = dict::aShape.at(id);
    v.formesMasque = dict::aShapeMasque.at(id);
    v.masque = dict::masqueCouleur() || dict::masqueTransparence();

    cle.diapo = id;
    cle.debut = v.debutDiapo;
    cle.echelle = v.zoomPlan;
    cle.largeur = v.largeurPlan;
    cle.hauteur = v.hauteurPlan;
    cle.masque = v.masque;
    cle.modeAnnotations = a.eyeAnno;
    if (v.formes) cle.formes = v.formes->changed();
    if (v.formesMasque) cle.formes2 = v.formesMasque->changed();
    return true;
}

void oublier(Memoire::Voisine& n)
{
    n.calque.clear();
    n.cle = {};
    n.reprises = 0;
}

// A failed frame cleared to be started over at the next step, when it may still be; false when it is left.
bool recommencer(Memoire::Voisine& n)
{
    if (n.reprises >= kReprisesAvance) return false;
    ++n.reprises;
    n.calque.clear();
    return true;
}

void prevoir(WinGen& w, Memoire& m, fw::Canvas& canvas);

enum class Avance { Fait, Encore, Pause };

// Some of a neighbour's frame until `fin`: started over when what it stands for changed (then the step ends: the
// list walked the whole project), some annotations recorded, or some of its pictures drawn or laid down.
Avance avancer(WinGen& w, Memoire& m, Memoire::Voisine& n, const Memoire::CleSuivante& cle, const ValeursCadre& v,
               std::chrono::steady_clock::time_point fin)
{
    if (!(cle == n.cle) || (!n.calque.started() && !n.annotations.empty())) {
        if (!(cle == n.cle)) n.reprises = 0;
        n.cle = cle;
        n.enregistrees = 0;
        // Those shown at its start (which the first frame's list, a tick later, may pass by a few).
        dict::annotationsMontrees(cle.debut, cle.diapo, cle.debut, n.annotations);
        // The layer takes the device, hints and state of its last paint.
        if (n.annotations.empty() || !n.calque.start(m.calqueAnnotations)) {
            n.calque.clear();
            return Avance::Fait;
        }
        return Avance::Pause;
    }
    fw::ShapeLayerAhead& avance = n.calque;
    // A slide with nothing to show, or a frame that could not start: nothing to do until its key changes.
    if (!avance.started() || avance.ready()) return Avance::Fait;
    if (!avance.failed()) avancerCalque(avance, w, m, v, n.annotations, n.enregistrees, fin);
    if (avance.failed()) return recommencer(n) ? Avance::Encore : Avance::Fait;
    return avance.ready() ? Avance::Fait : Avance::Encore;
}

// One step: during playback the next slide's frame, while nothing plays the next one's then the previous one's;
// another step asked for while one is not made.
void pas(WinGen& w, Memoire& m, fw::Canvas& canvas)
{
    m.suivantePrevue = false;
    if (w.ouvertureDevant()) return;  // reprendreAvance asks again
    // A frame asked for and not painted yet (a click on another slide's bar) goes first; its paint asks again.
    if (canvas.refreshPending()) return;
    const auto fin = std::chrono::steady_clock::now() + kPasAvance;
    bool encore = false;
    for (const bool apres : {true, false}) {
        Memoire::Voisine& n = apres ? m.suivante : m.precedente;
        // Made for the slide that has just become current (a step may run inside the slide change): kept for
        // its first frame.
        if (n.calque.ready() && n.cle.diapo == w.diapo && m.diapoCalque != w.diapo) continue;
        Memoire::CleSuivante cle;
        ValeursCadre v;
        if (!dessinAvanceActif() || (!apres && w.lecture) || !voisine(w, canvas, apres, cle, v)) {
            oublier(n);
            continue;
        }
        if (encore) continue;  // the next one first
        const Avance a = avancer(w, m, n, cle, v, fin);
        encore = a != Avance::Fait;
        if (a == Avance::Pause) break;
    }
    if (encore) prevoir(w, m, canvas);
    // The frames made ahead took the memory made ready for the next new frame's pictures: it is made again.
    else preparerEnregistrement(m, canvas);
}

void prevoir(WinGen& w, Memoire& m, fw::Canvas& canvas)
{
    QWidget* widget = canvas.widget();
    if (m.suivantePrevue || !widget) return;
    m.suivantePrevue = true;
    // After what the event loop holds: the tick's paint and input first.
    QTimer::singleShot(0, widget, [&w, &m, &canvas] { pas(w, m, canvas); });
}

}  // namespace

void setDessinAvance(bool on) { dessinAvance = on; }

void preparerSuivante(WinGen& w, Memoire& m, fw::Canvas& canvas)
{
    if (w.ouvertureDevant()) return;
    if (dessinAvanceActif()) {
        // Made or not, a step sees whether the frames still stand for the neighbouring slides.
        prevoir(w, m, canvas);
    } else {
        oublier(m.suivante);
        oublier(m.precedente);
    }
}

void preparerPremiereImage(WinGen& w, fw::Canvas& canvas)
{
    const dict::ShapeDict* formes = dict::aShape.at(w.diapo);
    const QWidget* surface = canvas.widget();
    if (!formes || !surface) return;
    std::vector<const fw::Object2D*> groupes;
    groupes.reserve(std::size_t(formes->Count()));
    for (const dict::ShapeDict::Entry& e : *formes)
        if (e.groupe) groupes.push_back(e.groupe.get());
    // The pictures the cut-outs show, made at the size they are drawn (the groups are drawn at their place, on
    // the canvas's pixels) by the threads that find the fonts, while the others find theirs.
    const double ratio = surface->devicePixelRatioF();
    fw::findTextEnginesAhead(groupes, surface, fw::picturesAhead(groupes, QTransform::fromScale(ratio, ratio)));
}

void prendreSuivante(Cadre& c)
{
    Memoire& m = c.memoire;
    if (m.diapoCalque != c.diapoCourante)
        for (Memoire::Voisine* n : {&m.suivante, &m.precedente})
            if (n->cle.diapo == c.diapoCourante && n->calque.ready() && m.calqueAnnotations.take(n->calque)) {
                ++m.suivantesPrises;
                break;
            }
    m.diapoCalque = c.diapoCourante;
}

}  // namespace plan
