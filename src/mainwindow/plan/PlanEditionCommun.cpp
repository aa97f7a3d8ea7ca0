// The shared pieces of the plan canvas's editing: coordinates, point lists and the grabbing of their points.

#include "mainwindow/plan/PlanEdition.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/ui/Keyboard.h"

namespace planEdition {

// On false, ox and oy keep the values they had, so a caller must test the result before using
// them. An id of 0 or less is refused even if the table holds a record under it.
bool decalageImage(double& ox, double& oy)
{
    const int diapo = gen::diapo();
    const dict::Record* d = dict::dProprietes.find(diapo);
    if (!d || diapo <= 0) return false;
    ox = d->real(7);
    oy = d->real(8);
    return true;
}

double zoom() { return WinGen::instance().facteurZoom(); }

const dict::Record* anno(int id) { return id > 0 ? dict::aProprietes.find(id) : nullptr; }

bool estGenre(int id, const char* genre)
{
    const dict::Record* r = anno(id);
    return r && fw::textEquals(r->text(10), QString::fromLatin1(genre));
}

int zoomPlan() { return dict::zoomDiapo(gen::diapo()); }

bool imageDiapoMontree(int diapo)
{
    const dict::Record* d = dict::dProprietes.find(diapo);
    // The record is tested first because both later conditions read it; the picture's index comes
    // from its column 5.
    return d && etat().eyeScenario[4] && plan::imageMontree(*d) && etat().image[d->integer(5)];
}

// The picture offset is left in on purpose: the hit tests add it to the stored point instead. At a
// zoom of 2, a press at pixel 101 gives 50.
int Appui::xs() const { return fw::toInt(x / zoom()); }
int Appui::ys() const { return fw::toInt(y / zoom()); }

fw::Canvas& toile(WinGen& w, const Appui& a) { return a.sona ? w.cSonagramme : w.cPlan; }

QString table(const Appui& a)
{
    return a.sona ? QStringLiteral("sonagramme") : QStringLiteral("d") + QString::number(gen::diapo());
}

void rebatir(const Appui& a, int id)
{
    if (a.sona) dict::createAnno(0, id, 50, false, false, -1, -1, -1);
    else dict::createAnno(gen::diapo(), id, zoomPlan(), false, false, -1, -1, -1);
}

bool toucheInsertion() { return fw::Keyboard::AsyncOptionKey() || fw::Keyboard::AsyncCommandKey(); }

// "10,20@3,-4" gives the point (10, 20) and first control offset (3, -4); with no third part, the
// second offset stays (0, 0).
Sommet lireSommet(const QString& entree)
{
    Sommet s;
    const QStringList parties = entree.split(QLatin1Char('@'));
    const auto paire = [&parties](int i, double& a, double& b) {
        if (i >= parties.size()) return;
        const QStringList n = parties[i].split(QLatin1Char(','));
        a = n.size() > 0 ? fw::Val(n[0]) : 0.0;
        b = n.size() > 1 ? fw::Val(n[1]) : 0.0;
    };
    paire(0, s.x, s.y);
    paire(1, s.c1x, s.c1y);
    paire(2, s.c2x, s.c2y);
    return s;
}

QStringList sommets(const QString& texte)
{
    // Splitting an empty text would give one empty entry, which would read as a vertex at (0, 0).
    return texte.isEmpty() ? QStringList() : texte.split(QLatin1Char(';'));
}

namespace {

// A stored point (px, py) lies under the press (mx, my) when it is strictly within t on both axes, the point
// shifted by the picture offset as the painter draws it.
int& releve()
{
    // One id serves polygons and Bezier curves alike, so recording either kind replaces what was
    // held for the other.
    static int id = 0;
    return id;
}

bool sous(double px, double py, double ox, double oy, int mx, int my, double t)
{
    // With px 100, ox 10 and t 3, mx must lie between 107 and 113, both excluded: 108 to 112.
    return (px - t) + ox < mx && mx < (px + t) + ox && (py - t) + oy < my && my < (py + t) + oy;
}

}  // namespace

int annotationReleve() { return releve(); }

bool pointsDeLaSelection(const WinGen& w)
{
    // Selecting another annotation without recording its points makes this false, which keeps an
    // Option press from inserting into the wrong shape.
    return (w.polygoneClick || w.bezierClick) && w.annoSelect > 0 && releve() == w.annoSelect;
}

void oublierPointsPerimes(WinGen& w)
{
    if (pointsDeLaSelection(w)) return;
    w.polygoneClick = false;
    w.bezierClick = false;
}

Prise relevePolygone(WinGen& w, int id, const QString& texte, double ox, double oy, int mx, int my)
{
    releve() = id;
    const QStringList p = sommets(texte);
    // The press is in slide units, so the 3 pixels are divided by the zoom to keep the same reach
    // on screen: 1.5 units at a zoom of 2.
    const double t = 3.0 / zoom();
    Prise prise;
    // This is the index of the last vertex, not the count: 3 for four vertices, -1 for an empty
    // list.
    w.polygoneNbrPoints = int(p.size()) - 1;
    w.polygoneTableXOrigine.assign(std::size_t(p.size()), 0);
    w.polygoneTableYOrigine.assign(std::size_t(p.size()), 0);
    // The loop runs on after a hit, since every vertex has to reach the origin tables.
    for (int i = 0; i < p.size(); ++i) {
        const Sommet s = lireSommet(p[i]);
        if (sous(s.x, s.y, ox, oy, mx, my, t)) prise.indice = i;
        w.polygoneTableXOrigine[std::size_t(i)] = fw::toInt(s.x);
        w.polygoneTableYOrigine[std::size_t(i)] = fw::toInt(s.y);
    }
    return prise;
}

Prise releveBezier(WinGen& w, int id, const QString& texte, double ox, double oy, int mx, int my)
{
    releve() = id;
    const QStringList v = sommets(texte);
    const double t = 3.0 / zoom();
    const std::size_t n = std::size_t(v.size());
    Prise prise;
    w.bezierNbrPoints = int(n) - 1;
    // All six tables get the same length, so one vertex index is valid in each and nothing remains
    // of a longer shape recorded before.
    for (auto* table : {&w.bezierTableXOrigine, &w.bezierTableYOrigine, &w.bezierTableXControl,
                        &w.bezierTableYControl, &w.bezierTableX2Control, &w.bezierTableY2Control})
        table->assign(n, 0);
    // A control point with a zero offset sits on its vertex, so the press takes the vertex
    // (controle 0) and not that handle.
    for (std::size_t i = 0; i < n; ++i) {
        const Sommet s = lireSommet(v[int(i)]);
        // Within a vertex its point comes first, then its first control point, then its second; the handle is
        // always that of the vertex that decides, so overlapping handles never mix two vertices.
        if (sous(s.x, s.y, ox, oy, mx, my, t)) prise = {int(i), 0};
        else if (sous(s.x + s.c1x, s.y + s.c1y, ox, oy, mx, my, t)) prise = {int(i), 1};
        else if (sous(s.x + s.c2x, s.y + s.c2y, ox, oy, mx, my, t)) prise = {int(i), 2};
        w.bezierTableXOrigine[i] = fw::toInt(s.x);
        w.bezierTableYOrigine[i] = fw::toInt(s.y);
        // Control points are kept as offsets from their vertex, not as positions; the hit test
        // above adds the vertex to them.
        w.bezierTableXControl[i] = fw::toInt(s.c1x);
        w.bezierTableYControl[i] = fw::toInt(s.c1y);
        w.bezierTableX2Control[i] = fw::toInt(s.c2x);
        w.bezierTableY2Control[i] = fw::toInt(s.c2y);
    }
    return prise;
}

}  // namespace planEdition
