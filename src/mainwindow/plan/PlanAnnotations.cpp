// The annotation loop (step 7b) and the point-list kinds, "polygone", "dessin" and "bezier", with their
// selection outlines. The shapes come ready from the shape cache, built at the canvas's scale with their points
// relative to the slide origin: this layer only chooses the plain or the mask shape and draws it at the origin.
// Every other kind is placed by its box (PlanAnnotationsBoite.cpp).

#include "mainwindow/plan/PeintrePlan.h"

#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/BezierOverlay.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace plan {

namespace {

enum class Genre { Boite, Polygone, Dessin, Bezier };

Genre genre(const QString& type)
{
    if (fw::textEquals(type, QStringLiteral("polygone"))) return Genre::Polygone;
    if (fw::textEquals(type, QStringLiteral("dessin"))) return Genre::Dessin;
    if (fw::textEquals(type, QStringLiteral("bezier"))) return Genre::Bezier;
    return Genre::Boite;
}

// Vertex handles of a polygon, vertices and control points of a curve, or the frame of a free drawing.
void selection(Cadre& c, int id, const dict::Record& r, Genre g)
{
    const EtatFenetre& e = c.etat;
    const double z = c.zoomPlan;
    switch (g) {
    case Genre::Polygone:
        c.g.DrawObject(*dict::dessinAnnoPolySelection(id, z, e.polygoneAngle), c.origineXPixel(), c.origineYPixel());
        break;
    case Genre::Bezier:
        c.g.DrawObject(*dict::dessinAnnoBezierSelection(id, z, e.bezierAngle, e.bezierControl), c.origineXPixel(),
                       c.origineYPixel());
        break;
    case Genre::Dessin: {
        const int bx = fw::toInt(r.real(4) + c.origineX), by = fw::toInt(r.real(5) + c.origineY);
        const int bw = fw::toInt(r.real(6)), bh = fw::toInt(r.real(7));
        const int pen = fw::toInt(r.real(13) * z);
        const auto cadre = dict::dessinAnnoDessinSelection(id, pen, fw::toInt(bw * z), fw::toInt(bh * z));
        c.g.DrawObject(*cadre, fw::toInt((bx + bw / 2.0) * z), fw::toInt((by + bh / 2.0) * z));
        break;
    }
    case Genre::Boite: break;
    }
}

// The loop's reads of the annotations ahead, asked from memory in steps: a slide's thousands of records and
// groups lie scattered and out of the processor's caches, and each read waits on the one before. Far ahead the
// record and the entry of the annotation are found and their first bytes asked for; nearer, the record's values
// the loop reads and the group's list of children; nearest, the children, which describing the group reads
// first, and the kind's text. Each step reads only what the step before asked for, so none of them waits.
constexpr std::size_t kTrouverAvance = 12, kDemandeAvance = 6, kEnfantsAvance = 3;

struct Avance {
    const dict::Record* r = nullptr;
    const dict::ShapeDict::Entry* plain = nullptr;
};

// The entry of an id in the slide's shapes, tried first at the place the last one found gives it: a slide's
// groups mostly lie in the order of their ids, without a gap between many of them, and the place needs no look
// into the dictionary's index (each a wait on memory at every annotation). `decalage`: that place less the id.
const dict::ShapeDict::Entry* entree(const dict::ShapeDict& formes, int id, std::ptrdiff_t& decalage)
{
    const std::ptrdiff_t place = std::ptrdiff_t(id) + decalage;
    if (place >= 0 && place < formes.Count()) {
        const dict::ShapeDict::Entry& e = formes.At(int(place));
        if (e.id == id) return &e;
    }
    const dict::ShapeDict::Entry* e = formes.entry(id);
    if (e) decalage = (e - &formes.At(0)) - std::ptrdiff_t(id);
    return e;
}

Avance trouver(const Cadre& c, int id, std::ptrdiff_t& decalage)
{
    Avance a{dict::aProprietes.find(id), c.formes ? entree(*c.formes, id, decalage) : nullptr};
    if (a.r) __builtin_prefetch(a.r);
    if (a.plain && a.plain->groupe) __builtin_prefetch(a.plain->groupe.get());
    return a;
}

void demanderValeurs(const Avance& a)
{
    if (a.r)
        for (const int cle : {4, 7, 10, 24})
            if (a.r->HasKey(cle)) __builtin_prefetch(&(*a.r)[cle]);
    if (a.plain && a.plain->groupe) a.plain->groupe->prefetch(false);
}

void demanderEnfants(const Avance& a)
{
    if (a.plain && a.plain->groupe) a.plain->groupe->prefetch(true);
    // The kind's characters, which the loop compares.
    if (a.r)
        if (const QString* genre = (*a.r)[10].textIf()) __builtin_prefetch(genre->constData());
}

// The kind's text read in place (a copy of it would touch its shared data at every annotation).
Genre genreDe(const dict::Record& r)
{
    if (const QString* t = r[10].textIf()) return genre(*t);
    return genre(r.text(10));
}

}  // namespace

void annotations(Cadre& c)
{
    const EtatFenetre& e = c.etat;
    // The bound is read again at every pass.
    const std::vector<int>& liste = *c.annotationsAffichees;
    // The layer of the annotation before and whether it shows: a slide's annotations mostly share a few layers,
    // each looked up once in a row instead of once an annotation.
    int calqueAvant = 0;
    bool calqueMontre = false, calqueConnu = false;
    // The records and entries found ahead, by place in the list modulo the ring's size. Off the canvas the loop
    // gives way between annotations and the dictionaries may change meanwhile; during a search a hit's shape is
    // rebuilt in the loop: in both, each annotation's are found when it is drawn.
    const bool enAvance = !c.horsEcran && !e.recherche;
    constexpr std::size_t kAnneau = 16;
    static_assert(kTrouverAvance < kAnneau);
    std::array<Avance, kAnneau> anneau{};
    std::ptrdiff_t decalage = 0;
    if (enAvance)
        for (std::size_t j = 0; j < std::min(kTrouverAvance, liste.size()); ++j)
            anneau[j] = trouver(c, liste[j], decalage);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        // A picture drawn by an export thread gives way once per annotation; the slide's shapes may have been
        // rebuilt meanwhile, so their dictionaries are looked up again.
        if (i > 0 && c.horsEcran) {
            fw::loopYield();
            c.formes = dict::aShape.at(c.diapoCourante);
            c.formesMasque = dict::aShapeMasque.at(c.diapoCourante);
            calqueConnu = false;
        }
        const int id = liste[i];
        Avance ici;
        if (enAvance) {
            if (i + kTrouverAvance < liste.size())
                anneau[(i + kTrouverAvance) % kAnneau] = trouver(c, liste[i + kTrouverAvance], decalage);
            if (i + kDemandeAvance < liste.size()) demanderValeurs(anneau[(i + kDemandeAvance) % kAnneau]);
            if (i + kEnfantsAvance < liste.size()) demanderEnfants(anneau[(i + kEnfantsAvance) % kAnneau]);
            ici = anneau[i % kAnneau];
        } else {
            ici = {dict::aProprietes.find(id), c.formes ? c.formes->entry(id) : nullptr};
        }
        const dict::Record* r = ici.r;
        if (!r) continue;
        // An annotation on a hidden layer, a layer without its record, or a shape missing from the cache: nothing.
        const int idCalque = r->integer(24);
        if (!calqueConnu || idCalque != calqueAvant) {
            const dict::Record* calque = dict::calquePropr.find(idCalque);
            calqueAvant = idCalque;
            calqueMontre = calque && calque->boolean(3);
            calqueConnu = true;
        }
        if (!calqueMontre) continue;
        const dict::ShapeDict::Entry* plain = ici.plain;
        if (!plain) continue;
        const Genre g = genreDe(*r);
        if (g == Genre::Boite) {
            annotationBoite(c, id, *r, *plain);
            continue;
        }
        if (trouve(c, QLatin1Char('a'), id))
            leverAnnotation(c, id, c.origineX * c.zoomPlan, c.origineY * c.zoomPlan);
        else if (const fw::Group2D* forme = formeAnnotation(c, id, *r, *plain))
            c.g.DrawObject(*forme, c.origineXPixel(), c.origineYPixel());
        // A hit's outline stays here, under the veil.
        if (id == e.annoSelect || id == e.polygoneEnCours || id == e.dragCouleur[1]) selection(c, id, *r, g);
    }
}

}  // namespace plan
