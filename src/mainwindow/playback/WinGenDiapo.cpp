// The visible-annotation change test during playback and the play line on the time line.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "model/dict.h"
#include "model/shapes/SelectionOverlays.h"

#include "framework/core/Numbers.h"
#include "framework/db/Database.h"
#include "framework/graphics/Graphics.h"
#include "framework/threads/Thread.h"

#include <algorithm>
#include <cmath>

void WinGen::MannoEnCours()
{
    AppState& a = etat();
    if (!a.dbProjet || diapo <= 0) return;
    // At rest with nothing noted as shown, the set read changes nothing below: not read (a click on a slide of
    // thousands of annotations would wait for the query).
    if (!lecture && annoVisibles_.empty()) return;
    const double r = dict::soundPlayerPosition(-1) - debutDiapoEnCours;
    const QString ou = QStringLiteral(" where debut<=") + fw::Str(r) + QStringLiteral(" and fin>=") + fw::Str(r);
    // The set itself is compared, in id order: a sum and a spread of the ids take different sets for equal.
    std::vector<int>& ids = annoVisiblesLues_;
    ids.clear();
    if (auto rs = a.dbProjet->SQLSelect(QStringLiteral("select id from d") + QString::number(diapo) + ou +
                                        QStringLiteral(" order by id"))) {
        for (; !rs->EOF_(); rs->MoveNext()) {
            ids.push_back(rs->IdxField(1).IntegerValue());
            fw::loopYield();
        }
    }
    const auto repeindrePlan = [this] {
        redessincPlan = true;
        cPlan.Refresh();
    };
    if (ids != annoVisibles_ && lecture) {
        repeindrePlan();
        annoVisibles_.swap(ids);
    } else if (ids.empty() && !annoVisibles_.empty()) {
        repeindrePlan();
        annoVisibles_.clear();
    }
}

void WinGen::positionCurseur()
{
    const AppState& a = etat();
    // By the time line's own mapping and rounding, so that the line stands where the tracks put that time.
    const scenario::Geometrie geo = scenario::Geometrie::calculer(cScenario.Width(), cScenario.Height(),
                                                                  zoomScenario.value, ScrollBar1.Value(), a.dureeMax);
    // No sound, no time line to place it on (and nothing to divide by).
    if (!(a.dureeMax > 0) || !geo.placable()) {
        lcurseur.setVisible(false);
        return;
    }
    const int L = cScenario.Left(), T = cScenario.Top(), W = cScenario.Width();
    const int x = scenario::px(geo.x(dict::soundPlayerPosition(-1)));
    lcurseur.setLeft(L + x);
    lcurseur.setTop(T);
    lcurseur.setVisible(!(lcurseur.Left() >= L + W - 2 || lcurseur.Left() < L));
}

// The play line's face: the play-head colour (preference row 2) over its 2-pixel width.
void WinGen::lcurseur_Paint(fw::Graphics& g)
{
    g.ForeColor = dict::couleurPreference(2, fw::Color::RGB(0, 255, 0));
    g.FillRect(0, 0, lcurseur.Width(), lcurseur.Height());
}
