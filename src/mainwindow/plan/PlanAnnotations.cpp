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

// The loop's reads of an annotation a few places on, asked from memory ahead: its record (kind, box, layer)
// and its group. A slide's thousands of records and groups lie scattered and out of the processor's caches, and
// each read waits on the one before; asked ahead, they arrive while the annotations before are drawn.
constexpr std::size_t kDemandeAvance = 6;

void demanderAvance(const Cadre& c, int id)
{
    if (const dict::Record* r = dict::aProprietes.find(id)) {
        for (const int cle : {4, 7, 10, 24})
            if (r->HasKey(cle)) __builtin_prefetch(&(*r)[cle]);
    }
    if (const dict::ShapeDict::Entry* e = c.formes ? c.formes->entry(id) : nullptr)
        if (e->groupe) __builtin_prefetch(e->groupe.get());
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
    for (std::size_t i = 0; i < liste.size(); ++i) {
        // A picture drawn by an export thread gives way once per annotation; the slide's shapes may have been
        // rebuilt meanwhile, so their dictionaries are looked up again.
        if (i > 0 && c.horsEcran) {
            fw::loopYield();
            c.formes = dict::aShape.at(c.diapoCourante);
            c.formesMasque = dict::aShapeMasque.at(c.diapoCourante);
            calqueConnu = false;
        }
        if (i + kDemandeAvance < liste.size()) demanderAvance(c, liste[i + kDemandeAvance]);
        const int id = liste[i];
        const dict::Record* r = dict::aProprietes.find(id);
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
        const dict::ShapeDict::Entry* plain = c.formes ? c.formes->entry(id) : nullptr;
        if (!plain) continue;
        const Genre g = genre(r->text(10));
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
