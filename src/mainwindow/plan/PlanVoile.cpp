// The two late layers that make something stand out: the shade around the rubber-band region (step 13) and
// the search veil with the hits drawn over it (step 15); and the search hits' bookkeeping the annotation and
// function layers use to set them aside.

#include "mainwindow/plan/PeintrePlan.h"

#include "mainwindow/Recherche.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Numbers.h"
#include "framework/graphics/Graphics.h"

namespace plan {

void preparerRecherche(Cadre& c)
{
    Memoire& m = c.memoire;
    m.groupesRecherche.clear();
    if (!c.etat.recherche) {
        // The next search starts afresh, even with the same tokens.
        m.diapo = -1;
        return;
    }
    // The hits are rebuilt once per search, and again when the slide or the scale they were built at changes.
    const QString& resultat = *c.etat.resultatRecherche;
    if (m.diapo == c.diapoCourante && m.zoom == c.valeurZoomDiapo && m.echelle == c.zoomPlan && m.resultat == resultat)
        return;
    m.resultat = resultat;
    m.diapo = c.diapoCourante;
    m.zoom = c.valeurZoomDiapo;
    m.echelle = c.zoomPlan;
    m.annosTrouvees.clear();
    m.fonctionsTrouvees.clear();
    m.annosLevees.clear();
    m.fonctionsLevees.clear();
    for (const Recherche::Element& e : Recherche::elements(resultat)) {
        if (e.lettre == QLatin1Char('a')) m.annosTrouvees.insert(e.id);
        else if (e.lettre == QLatin1Char('f')) m.fonctionsTrouvees.insert(e.id);
    }
}

bool trouve(const Cadre& c, QChar lettre, int id)
{
    if (!c.etat.recherche) return false;
    const auto& s = lettre == QLatin1Char('a') ? c.memoire.annosTrouvees : c.memoire.fonctionsTrouvees;
    return s.count(id) != 0;
}

namespace {

// The group that lifts a hit: made (and the hit's shape rebuilt) the first time in a search, then kept; it
// always holds the shape now in the cache, which an edit during the search may have replaced.
void lever(Cadre& c, std::unordered_map<int, fw::Group2DPtr>& levees, int id, double x, double y,
           const auto& reconstruire, const auto& forme)
{
    auto it = levees.find(id);
    if (it == levees.end()) {
        reconstruire();
        it = levees.emplace(id, std::make_shared<fw::Group2D>()).first;
    }
    fw::Group2D& groupe = *it->second;
    const fw::Group2DPtr f = forme();
    if (groupe.Count() != 1 || groupe.Item(0) != f) {
        groupe.Clear();
        groupe.Append(f);
    }
    groupe.X = x;
    groupe.Y = y;
    c.memoire.groupesRecherche.push_back(it->second);
}

}  // namespace

void leverAnnotation(Cadre& c, int id, double x, double y)
{
    lever(
        c, c.memoire.annosLevees, id, x, y,
        [&] { dict::createAnno(c.diapoCourante, id, c.valeurZoomDiapo, false, false, -1, -1, -1); },
        [&] {
            const dict::ShapeDict* d = dict::aShape.at(c.diapoCourante);
            return d ? d->Value(id) : nullptr;
        });
}

void leverFonction(Cadre& c, int id, double x, double y)
{
    lever(
        c, c.memoire.fonctionsLevees, id, x, y,
        [&] { dict::createFonction(id, c.valeurZoomDiapo, -1, -1, -1, 0); }, [&] { return dict::fShape.Value(id); });
}

void ombreSelection(Cadre& c)
{
    const WinGen& w = c.w;
    const fw::Group2DPtr ombre = dict::dessinSelectionPlan(c.zoomPlan, c.etat.outilsSelection, w.Width(), w.Height());
    c.g.DrawObject(*ombre, 0, 0);
}

void voileRecherche(Cadre& c)
{
    auto& voile = c.memoire.voile;
    if (!voile) {
        voile = std::make_shared<fw::RectShape>();
        voile->FillColor = fw::Color::RGB(255, 255, 255);
        voile->Fill = 80;
    }
    voile->Width = c.largeurPlan;
    voile->Height = c.hauteurPlan;
    c.g.DrawObject(*voile, fw::toInt(c.largeurPlan / 2.0), fw::toInt(c.hauteurPlan / 2.0));
    const auto& hits = c.memoire.groupesRecherche;
    for (std::size_t i = 0; i < hits.size(); ++i) c.g.DrawObject(*hits[i], 0, 0);
}

}  // namespace plan
