// Vertices of polygons and Bezier curves from presses: one appended per press while a shape is drawn point by
// point, one inserted into an edge of the selected shape with the Option key.

#include "mainwindow/plan/PlanEdition.h"
#include "mainwindow/plan/CommitsPlan.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/BezierReadjust.h"
#include "sonogram/PageSonagramme.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"

#include <algorithm>
#include <cmath>

namespace planEdition {

namespace {
const QString kControlesImpairs = QStringLiteral("@-40,40@40,40");
const QString kControlesPairs = QStringLiteral("@40,40@-40,40");
}  // namespace

void sommetCreation(WinGen& w, const Appui& a, bool bezier)
{
    const int id = bezier ? w.bezierEnCours : w.polygoneEnCours;
    if (!etatExiste() || !etat().dbProjet) return;
    fw::Database& db = *etat().dbProjet;
    // The point 9 pixels right of and below the one the framework reports.
    const double z = zoom();
    const int vx = fw::toInt((a.x + 9) / z), vy = fw::toInt((a.y + 9) / z);
    // On the sonogram a polygon's box and times follow its points, and are stored with them.
    const bool bornes = a.sona && !bezier;
    auto rs = db.SQLSelect(QStringLiteral("select texte%1 from %2 where id=%3")
                               .arg(bornes ? QStringLiteral(",x,y,w,h,x2,y2,debut,fin") : QString())
                               .arg(table(a))
                               .arg(id));
    // The shape may be gone (deleted, undone) while its creation was still marked: nothing to add to.
    if (!rs || rs->EOF_()) return;
    QString texte = rs->IdxField(1).StringValue();
    QString sommet = fw::Str(vx - a.ox) + QLatin1Char(',') + fw::Str(vy - a.oy);
    if (bezier) {
        const int n = int(sommets(texte).size()) - 1;
        sommet += (n + 1) % 2 == 1 ? kControlesImpairs : kControlesPairs;
    }
    texte = texte.isEmpty() ? sommet : texte + QLatin1Char(';') + sommet;
    if (bezier) texte = dict::ReajustementPointsBezier(texte);
    dict::Record* r = dict::aProprietes.find(id);
    rs->Edit();
    rs->IdxField(1).SetStringValue(texte);
    if (bornes && r) {
        r->setValue(33, fw::Variant(texte));
        sonagramme::bornesPolygone(*r, z, etat().SonnaTaillePage, w.cSonagramme.Width(), w.datesSonaEnCours[0]);
        const int colonnes[] = {4, 5, 6, 7, 41, 43};
        for (int i = 0; i < 6; ++i) rs->IdxField(i + 2).SetIntegerValue(r->integer(colonnes[i]));
        rs->IdxField(8).SetDoubleValue(r->real(8));
        rs->IdxField(9).SetDoubleValue(r->real(9));
    }
    if (!rs->Update() || !db.Commit()) return commitsPlan::echec(w, QString(), QStringLiteral("(WinGen.sommet)"));
    if (r) {
        r->setValue(33, fw::Variant(texte));
        rebatir(a, id);
    }
    toile(w, a).Refresh();
    if (bornes) w.cScenario.Refresh();
}

void insertionSommet(WinGen& w, const Appui& a, bool bezier)
{
    const int id = w.annoSelect;
    dict::Record* r = dict::aProprietes.find(id);
    if (!r) return;
    QStringList v = sommets(r->text(33));
    const double z = zoom();
    const double px = a.x / z, py = a.y / z;
    // The edge nearest the press within 4 pixels of it takes the vertex, the closing edge last; a horizontal
    // or vertical edge takes one like any other.
    const auto distance = [&](int i, int j) {
        const Sommet p = lireSommet(v[i]), q = lireSommet(v[j]);
        const double ax = p.x + a.ox, ay = p.y + a.oy, dx = q.x - p.x, dy = q.y - p.y;
        const double l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
        return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
    };
    int arete = -1;
    double meilleure = 4.0 / z;
    for (int i = 1; i <= v.size() && v.size() > 1; ++i) {
        const double d = distance(i - 1, i % int(v.size()));
        if (d < meilleure) {
            meilleure = d;
            arete = i;
        }
    }
    // 8 pixels right of and below the click, fractions kept.
    QString nouveau = fw::Str((a.x + 8) / z - a.ox) + QLatin1Char(',') + fw::Str((a.y + 8) / z - a.oy);
    if (bezier) nouveau += kControlesImpairs;
    if (arete >= 0) v.insert(arete, nouveau);
    const QString texte = v.join(QLatin1Char(';'));
    r->setValue(33, fw::Variant(texte));
    if (arete >= 0) {
        // The press-time points follow the new list, so that a drag that goes on with Option released moves
        // every vertex, the new one included, from this press.
        const int xs = a.xs(), ys = a.ys();
        if (bezier) {
            releveBezier(w, id, texte, a.ox, a.oy, xs, ys);
            w.bezierXY = {xs, ys, 0};
        } else {
            relevePolygone(w, id, texte, a.ox, a.oy, xs, ys);
            w.polygoneXY = {xs, ys, 0};
        }
        commitsPlan::armerAnno(w);
    }
    rebatir(a, id);
    if (a.sona && !bezier) {
        // The box and the times follow the new point; the table waits for the commit timer.
        w.MAJPolySonaScenario();
        w.cScenario.Refresh();
    }
    toile(w, a).Refresh();
}

}  // namespace planEdition
