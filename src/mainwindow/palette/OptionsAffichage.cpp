// The plan's display options of the inspector as the plan reads them: each box keeps its choice in its
// project setting row and repaints the canvases it changes; the mask options rebuild the mask shapes and the
// annotations shown; the interpolation switch enables the seven others; "Effacer" deletes every guide. None
// writes while the window fills its controls itself (affBlock).

#include "mainwindow/WinGen.h"

#include "app/App.h"
#include "mainwindow/objects/EditionAnno.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/dict.h"

#include "framework/db/Database.h"

#include <utility>

namespace {

void stockerDrapeau(int ligne, bool valeur)
{
    App& a = app();
    if (!a.dbProjet) return;
    if (projet::ecrireLigneInfo(*a.dbProjet, ligne, valeur ? QStringLiteral("true") : QStringLiteral("false")))
        a.dbProjet->Commit();
}

}  // namespace

void WinGen::brancherOptionsAffichage()
{
    WinGenInspecteur& i = inspecteur;
    const auto repeindre = [this] {
        cPlan.Refresh();
        cSonagramme.Refresh();
    };
    i.CheckBox39.Action = [this, repeindre] {
        if (affBlock) return;
        stockerDrapeau(101, inspecteur.CheckBox39.Value());
        repeindre();
    };
    const auto masque = [this, repeindre](fw::CheckBox& boite, int ligne) {
        return [this, repeindre, &boite, ligne] {
            if (affBlock) return;
            stockerDrapeau(ligne, boite.Value());
            dict::createMasqueAnno();
            dict::listeAnno(dict::soundPlayerPosition(-1), diapo, -1);
            repeindre();
        };
    };
    i.CheckBox62.Action = [this] {
        if (affBlock) return;
        stockerDrapeau(108, inspecteur.CheckBox62.Value());
        cSonagramme.Refresh();
    };
    i.CheckBox40.Action = masque(i.CheckBox40, 43);
    i.CheckBox41.Action = masque(i.CheckBox41, 45);

    const std::pair<fw::CheckBox*, int> interpolation[] = {
        {&i.CheckBox26, 26}, {&i.CheckBox27, 27}, {&i.CheckBox28, 28}, {&i.CheckBox29, 29},
        {&i.CheckBox34, 30}, {&i.CheckBox31, 31}, {&i.CheckBox32, 32},
    };
    for (const auto& [boite, ligne] : interpolation) {
        boite->Action = [this, b = boite, l = ligne] {
            if (affBlock) return;
            stockerDrapeau(l, b->Value());
            cPlan.Refresh();
        };
    }
    i.CheckBox33.Action = [this] {
        WinGenInspecteur& p = inspecteur;
        for (fw::CheckBox* b : {&p.CheckBox26, &p.CheckBox27, &p.CheckBox28, &p.CheckBox29, &p.CheckBox34,
                                &p.CheckBox31, &p.CheckBox32})
            b->setEnabled(p.CheckBox33.Value());
        if (affBlock) return;
        stockerDrapeau(25, p.CheckBox33.Value());
        cPlan.Refresh();
    };

    i.AquaButton34.Action = [this] {
        if (app().editionVerrouillee()) return;
        editionAnno::supprGuides();
        inspecteur.AquaButton34.setIsEnabled(false);
    };
}
