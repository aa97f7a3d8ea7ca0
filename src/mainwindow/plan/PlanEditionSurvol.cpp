// A drag moving over the plan: what lies under the pointer for the drop that may follow (the cursor box, the
// annotation and the function under a colour; the annotation a new function would be attached to) and the
// place of a guide being laid. The painter shows them; no drop is ever refused here.

#include "mainwindow/plan/PlanEdition.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"

namespace {

// Strictly inside the box (x, y, w, h) of a record, in its columns.
bool dans(const dict::Record& r, int cx, int cy, int cw, int ch, int X, int Y)
{
    const int bx = fw::toInt(r.real(cx)), by = fw::toInt(r.real(cy));
    return bx < X && X < bx + fw::toInt(r.real(cw)) && by < Y && Y < by + fw::toInt(r.real(ch));
}

// The first shown annotation under the point, -1 when none.
int annotationSous(int X, int Y)
{
    for (int id : dict::aAffich)
        if (const dict::Record* r = dict::aProprietes.find(id); r && dans(*r, 4, 5, 6, 7, X, Y)) return id;
    return -1;
}

}  // namespace

bool WinGen::cPlan_DragOver(int x, int y, fw::DragItem& obj, int)
{
    using namespace planEdition;
    double ox = 0, oy = 0;
    if (!decalageImage(ox, oy)) return false;
    ox = fw::toInt(ox);
    oy = fw::toInt(oy);
    const double z = zoom();
    const auto repeindre = [this] {
        cPlan.Refresh();
        cScenario.Refresh();
    };
    const AppState& a = etat();
    const QString couleur = QString::fromUtf8(obj.RawData(QStringLiteral("couleur")));
    const QString fonction = QString::fromUtf8(obj.RawData(QStringLiteral("fonction")));
    const QString guide = QString::fromUtf8(obj.RawData(QStringLiteral("guide")));

    if (!couleur.isEmpty()) {
        const std::array<int, 4> avant = dragCouleur;
        dragCouleur[0] = dragCouleur[1] = dragCouleur[2] = -1;
        if (curseurRapide >= 2) return false;
        const int X = fw::toInt(x / z - ox), Y = fw::toInt(y / z - oy);
        if (dict::curseurActuel > -1 && a.eyeScenario[3]) {
            const dict::Record* c = dict::cProprietes.find(dict::curseurActuel);
            if (c && dans(*c, 3, 4, 7, 8, X, Y)) {
                dragCouleur[0] = dict::curseurActuel;
                repeindre();
            } else if (avant[0] > -1) {
                repeindre();
            }
        }
        if (!dict::aAffich.empty() && a.eyeAnno > 0) {
            dragCouleur[1] = annotationSous(X, Y);
            if (dragCouleur[1] > -1 || dragCouleur[1] != avant[1]) repeindre();
        }
        if (!dict::fAffich.empty() && a.eyeScenario[1]) {
            for (int id : dict::fAffich)
                if (const dict::Record* f = dict::fProprietes.find(id); f && dans(*f, 20, 21, 22, 23, X, Y)) {
                    dragCouleur[2] = id;
                    break;
                }
            if (dragCouleur[2] > -1 || dragCouleur[2] != avant[2]) repeindre();
        }
        return false;
    }
    if (!fonction.isEmpty()) {
        // Whatever the function tool, the annotation it would be attached to is this drag's own: none until
        // the first tool is over one, never what an earlier drag left.
        const int avant = dragCouleur[1];
        dragCouleur[1] = -1;
        if (fonction == QLatin1String("1") && a.eyeAnno > 0 && curseurRapide < 2) {
            dragCouleur[1] = annotationSous(fw::toInt(x / z - ox), fw::toInt(y / z - oy));
            if (dragCouleur[1] > -1 || dragCouleur[1] != avant) repeindre();
        } else if (avant > -1) {
            repeindre();
        }
        return false;
    }
    if (guide == QLatin1String("1") || guide == QLatin1String("2")) {
        const bool vertical = guide == QLatin1String("1");
        positionGuide = fw::toInt((vertical ? x : y) / z);
        palette.coordonnees.setText(tradWinGen::Tguide() +
                                    (vertical ? QStringLiteral(" (\u2502) : ") : QStringLiteral(" ( \u2500 ) : ")) +
                                    fw::Str(fw::toInt(fw::Floor(positionGuide * z))) + QStringLiteral("px"));
        cPlan.Refresh();
    }
    return false;
}
