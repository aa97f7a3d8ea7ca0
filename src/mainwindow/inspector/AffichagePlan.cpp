// The mask transparency slider and the guide eraser of the plan display page (see AffichagePlan.h).

#include "mainwindow/inspector/AffichagePlan.h"

#include "stores/AppState.h"
#include "mainwindow/WinGen.h"
#include "model/LignesInfo.h"
#include "model/ProjectSettingsDefaults.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"
#include "texts/tradErreurs.h"

#include "framework/db/Database.h"
#include "framework/ui/Dialogs.h"
#include "framework/ui/Keyboard.h"

namespace affichagePlan {

namespace {

int vueMontree(const WinGen& w) { return etat().sonnaAffichage ? 0 : w.diapo; }

// The value written; the slider then shows what the row keeps (refused, as it was; else as the base holds it).
// True when that moved it.
bool ecrireValeur(WinGen& w)
{
    AppState& a = etat();
    if (!a.dbProjet) return false;
    SuperSlider& s = w.inspecteur.SuperSlider10;
    projet::ecrireReglage(*a.dbProjet, 46, QString::number(s.value), QStringLiteral("(WinGen.SuperSlider10)"));
    const int garde = projet::lectureEntier(projet::lireReglage(*a.dbProjet, 46));
    if (garde == s.value) return false;
    // Set as the window fills it: its last value reported too, so that a later press there is reported.
    w.enRemplissant([&] { s.SetValue(garde); });
    return true;
}

}  // namespace

void transparence(WinGen& w, bool boutonEnfonce)
{
    if (w.affBlock || !etat().dbProjet) return;
    if (boutonEnfonce) {
        // The thumb is held: the view shown follows at once, the rest waits for the release.
        dict::createMasqueAnnoDiapo(vueMontree(w), false);
        w.tMasques.Mode = 2;
    } else {
        w.tMasques.Mode = 0;
        ecrireValeur(w);
        dict::createMasqueAnno();
    }
    w.repeindreVue();
}

void finTransparence(WinGen& w)
{
    w.tMasques.Mode = 0;
    // The view shown was drawn with the dragged value: made again when the row keeps another.
    if (!ecrireValeur(w)) {
        dict::createMasqueAnnoDiapo(vueMontree(w), true);
        return;
    }
    dict::createMasqueAnno();
    w.repeindreVue();
}

bool confirmerEffacerGuides()
{
    fw::MessageDialog d;
    d.Icon = 1;
    d.Message = tradErreurs::TeffacerGuides();
    d.Explanation = tradErreurs::TeffacerGuidesDetail();
    d.ActionButton.Caption = tradGeneral::Teffacer();
    d.CancelButton.Visible = true;
    d.CancelButton.Caption = tradGeneral::Tannuler();
    return d.ShowModal() == &d.ActionButton;
}

}  // namespace affichagePlan

void WinGen::repeindreVue()
{
    if (etat().sonnaAffichage) {
        cSonagramme.Refresh();
    } else {
        redessincPlan = true;
        cPlan.Refresh();
    }
}

void WinGen::SuperSlider10_ValueChanged() { affichagePlan::transparence(*this, fw::System::MouseDown()); }

void WinGen::tMasques_Action()
{
    if (!fw::System::MouseDown()) affichagePlan::finTransparence(*this);
}
