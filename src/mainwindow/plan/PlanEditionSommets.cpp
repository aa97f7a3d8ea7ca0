// Vertices of polygons and Bezier curves from presses: one appended per press while a shape is drawn point by
// point, one inserted into an edge of the selected shape with the Option key.

#include "mainwindow/plan/PlanEdition.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "model/shapes/BezierReadjust.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"

#include <algorithm>

namespace planEdition {

namespace {
const QString kControlesImpairs = QStringLiteral("@-40,40@40,40");
const QString kControlesPairs = QStringLiteral("@40,40@-40,40");
}  // namespace

void sommetCreation(WinGen& w, const Appui& a, bool bezier)
{
    const int id = bezier ? w.bezierEnCours : w.polygoneEnCours;
    if (!App::exists() || !app().dbProjet) return;
    fw::Database& db = *app().dbProjet;
    const int diapo = w.diapo;
    // The point 9 pixels right of and below the one the framework reports.
    const double z = zoom();
    const int vx = fw::toInt((a.x + 9) / z), vy = fw::toInt((a.y + 9) / z);
    auto rs = db.SQLSelect(QStringLiteral("select texte from d%1 where id=%2").arg(diapo).arg(id));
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
    rs->Edit();
    rs->IdxField(1).SetStringValue(texte);
    if (!rs->Update()) return;
    db.Commit();
    if (dict::Record* r = dict::aProprietes.find(id)) {
        r->setValue(33, fw::Variant(texte));
        dict::createAnno(diapo, id, zoomPlan(), false, false, -1, -1, -1);
    }
    w.cPlan.Refresh();
}

void insertionSommet(WinGen& w, const Appui& a, bool bezier)
{
    const int id = w.annoSelect;
    dict::Record* r = dict::aProprietes.find(id);
    if (!r) return;
    QStringList v = sommets(r->text(33));
    const double z = zoom();
    const double px = a.x / z, py = a.y / z;
    // Strictly inside the box of the two anchors: a horizontal or vertical edge takes no vertex.
    const auto dans = [&](int i, int j) {
        const Sommet p = lireSommet(v[i]), q = lireSommet(v[j]);
        return std::min(p.x, q.x) + a.ox < px && px < std::max(p.x, q.x) + a.ox && std::min(p.y, q.y) + a.oy < py &&
               py < std::max(p.y, q.y) + a.oy;
    };
    // 8 pixels right of and below the click, fractions kept.
    QString nouveau = fw::Str((a.x + 8) / z - a.ox) + QLatin1Char(',') + fw::Str((a.y + 8) / z - a.oy);
    if (bezier) nouveau += kControlesImpairs;
    bool insere = false;
    for (int i = 1; i < v.size() && !insere; ++i)
        if (dans(i - 1, i)) {
            v.insert(i, nouveau);
            insere = true;
        }
    // The closing edge comes last, from the list's own last vertex.
    if (!insere && v.size() > 1 && dans(int(v.size()) - 1, 0)) {
        v.append(nouveau);
        insere = true;
    }
    const QString texte = v.join(QLatin1Char(';'));
    r->setValue(33, fw::Variant(texte));
    if (insere) {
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
        w.tannEnr = true;
        w.palette.tenrAnno.Mode = 2;
    }
    if (bezier) dict::createAnno(w.diapo, id, zoomPlan(), false, false, -1, -1, -1);
    w.cPlan.Refresh();
}

}  // namespace planEdition
