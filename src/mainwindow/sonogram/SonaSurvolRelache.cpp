// A drag moving over the sonogram and a release on it. The drag records what lies under the pointer for the drop
// and the painter (the shown annotation and function under a colour, the shown annotation a new function would
// label) and places a guide being laid; it never refuses a drop, and what it recorded goes when the drag leaves
// without dropping. The release lets the background drawings held by the press go on and ends a free-hand stroke.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/objects/CreationAnno.h"
#include "mainwindow/plan/PlanEdition.h"
#include "model/dict.h"
#include "texts/tradWinGen.h"

#include "framework/core/Numbers.h"
#include "framework/threads/Thread.h"
#include "framework/ui/DragDrop.h"

namespace {

// Strictly inside the box (x, y, w, h) of a record, its columns from `colonne`: an edge is outside.
bool dans(const dict::Record& r, int colonne, int X, int Y)
{
    const int bx = fw::toInt(r.real(colonne)), by = fw::toInt(r.real(colonne + 1));
    return bx < X && X < bx + fw::toInt(r.real(colonne + 2)) && by < Y && Y < by + fw::toInt(r.real(colonne + 3));
}

// The first shown sonogram annotation under the point, -1 when none. The list is read again at every pass.
int annotationSous(int X, int Y)
{
    for (std::size_t i = 0; i < dict::aAffichSona.size(); ++i) {
        const dict::Record* r = dict::aProprietes.find(dict::aAffichSona[i]);
        if (r && fw::toInt(r->real(26)) == -1 && dans(*r, 4, X, Y)) return dict::aAffichSona[i];
        fw::loopYield();
    }
    return -1;
}

// The first shown function whose sonogram box holds the point, -1 when none.
int fonctionSous(int X, int Y)
{
    for (std::size_t i = 0; i < dict::fAffich.size(); ++i) {
        const dict::Record* f = dict::fProprietes.find(dict::fAffich[i]);
        if (f && dans(*f, 33, X, Y)) return dict::fAffich[i];
        fw::loopYield();
    }
    return -1;
}

}  // namespace

bool WinGen::cSonagramme_DragOver(int x, int y, fw::DragItem& obj, int)
{
    const AppState& a = etat();
    bool repeindre = false;
    const QString couleur = QString::fromUtf8(obj.RawData(QStringLiteral("couleur")));
    const QString fonction = QString::fromUtf8(obj.RawData(QStringLiteral("fonction")));
    const QString guide = QString::fromUtf8(obj.RawData(QStringLiteral("guide")));
    const auto page = [this](int v) { return fw::toInt(v / facteurZoom()); };

    if (!couleur.isEmpty()) {
        const int annoAvant = dragCouleur[1], fonctionAvant = dragCouleur[2];
        dragCouleur[0] = dragCouleur[1] = dragCouleur[2] = -1;
        if (curseurRapide >= 2 || fonctionRapide) return false;
        const int X = page(x), Y = page(y);
        if (!dict::aAffichSona.empty() && a.eyeAnno > 0) {
            dragCouleur[1] = annotationSous(X, Y);
            repeindre = dragCouleur[1] > -1 || dragCouleur[1] != annoAvant;
        }
        if (!dict::fAffich.empty() && a.eyeScenario[1]) {
            dragCouleur[2] = fonctionSous(X, Y);
            repeindre = repeindre || dragCouleur[2] > -1 || dragCouleur[2] != fonctionAvant;
        }
    } else if (fonction == QLatin1String("1") && a.eyeAnno > 0) {
        const int avant = dragCouleur[1];
        dragCouleur[1] = -1;
        if (curseurRapide >= 2 || fonctionRapide) return false;
        if (!dict::aAffichSona.empty()) dragCouleur[1] = annotationSous(page(x), page(y));
        // Moving off an annotation takes its outline away too.
        repeindre = dragCouleur[1] > -1 || dragCouleur[1] != avant;
    } else if (guide == QLatin1String("1") || guide == QLatin1String("2")) {
        const bool vertical = guide == QLatin1String("1");
        positionGuide = page(vertical ? x : y);
        palette.coordonnees.setText(tradWinGen::Tguide() +
                                    (vertical ? QStringLiteral(" (\u2502) : ") : QStringLiteral(" ( \u2500 ) : ")) +
                                    fw::Str(fw::toInt(fw::Floor(positionGuide * facteurZoom()))) +
                                    QStringLiteral("px"));
        cSonagramme.Refresh();
        return false;
    }
    if (repeindre) {
        cSonagramme.Refresh();
        cScenario.Refresh();
    }
    return false;
}

void WinGen::cSonagramme_DragExit()
{
    // A drag that leaves without a drop labels and colours nothing later.
    if (dragCouleur[0] == -1 && dragCouleur[1] == -1 && dragCouleur[2] == -1) return;
    dragCouleur[0] = dragCouleur[1] = dragCouleur[2] = -1;
    cSonagramme.Refresh();
    cScenario.Refresh();
}

void WinGen::cSonagramme_MouseUp(int, int)
{
    // The waveform thread and the sonogram computation go on where the press held them, their status shown.
    reprendreDessinsFond();
    planEdition::lacherPoignee(*this, cSonagramme);
    // A drag of the canvas is stored at its release, the commit timers being the fallback.
    validerDeplacementsPlan();
    // One stroke a press of the tool: it becomes a drawing of the sonogram and the tool pops up.
    if (dessinMainLibre) {
        dessinMainLibre = false;
        palette.BevelButton118.setValue(false);
        // A locked project takes no drawing; the stroke is dropped with the tool.
        if (etat().editionVerrouillee()) {
            DessinMainLibreEnCoursX.clear();
            DessinMainLibreEnCoursY.clear();
            return;
        }
        creation::addDessinMainLibre(QStringLiteral("sonagramme"));
    }
}

void WinGen::brancherSonagrammeSurvol()
{
    // The kinds it accepts are declared with its drops (cSonagramme_Open).
    cSonagramme.DragOver = [this](int x, int y, fw::DragItem& obj, int action) {
        return cSonagramme_DragOver(x, y, obj, action);
    };
    cSonagramme.DragExit = [this] { cSonagramme_DragExit(); };
    cSonagramme.MouseUp = [this](int x, int y) { cSonagramme_MouseUp(x, y); };
}
