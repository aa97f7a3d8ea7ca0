// The time line's display options of the inspector: each box of the names and dates grid keeps its choice in
// its project setting row and repaints the time line; the backdrop choice restarts the waveform scaling (or
// drops the backdrop); the annotation popup sets how the other view's annotations show, kept in row 104 or 105.
// None writes while the window fills its controls itself (affBlock).

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/EtatGen.h"
#include "model/ProjectSettingsDefaults.h"

#include "framework/db/Database.h"

#include <utility>

namespace {

bool stocker(int ligne, const QString& valeur)
{
    App& a = app();
    if (!a.dbProjet) return false;
    if (!projet::ecrireLigneInfo(*a.dbProjet, ligne, valeur)) return false;
    return a.dbProjet->Commit();
}

}  // namespace

void WinGen::brancherOptionsScenario()
{
    WinGenInspecteur& i = inspecteur;
    const std::pair<fw::CheckBox*, int> boites[] = {
        {&i.CheckBox52, 88}, {&i.CheckBox17, 16}, {&i.CheckBox12, 17}, {&i.CheckBox13, 74},
        {&i.CheckBox42, 49}, {&i.CheckBox48, 75}, {&i.CheckBox51, 11}, {&i.CheckBox43, 50},
        {&i.CheckBox49, 76}, {&i.CheckBox61, projet::kInfoNomsPagesSona}, {&i.CheckBox50, projet::kInfoDatesPagesSona},
    };
    for (const auto& [boite, ligne] : boites) {
        boite->Action = [this, b = boite, l = ligne] {
            if (affBlock) return;
            stocker(l, b->Value() ? QStringLiteral("true") : QStringLiteral("false"));
            cScenario.Refresh();
        };
    }
    i.PopupMenu5.Change = [this] { PopupMenu5_Change(); };
    i.PopupMenu13.Change = [this] { PopupMenu13_Change(); };
}

void WinGen::PopupMenu5_Change()
{
    if (inspecteur.PopupMenu5.ListIndex() == 2) cScenario.setBackdrop(nullptr);
    else relancerMPictureCalcul();
    cScenario.Refresh();
}

void WinGen::PopupMenu13_Change()
{
    if (affBlock || !App::exists()) return;
    App& a = app();
    const int v = inspecteur.PopupMenu13.ListIndex();
    if (v < 0) return;
    // Element 0 governs the slides' annotations while the sonogram is shown, element 1 the sonogram's while the
    // slides are.
    const int element = a.sonnaAffichage ? 0 : 1;
    a.sonnaAffAnnoFct[std::size_t(element)] = v;
    stocker(element == 0 ? 104 : 105, QString::number(v));
    if (etatGen().lecture) relancerMPictureCalcul();
    cScenario.Refresh();
}
