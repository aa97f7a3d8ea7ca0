// The view drop-down's choices: slides, sonogram or charts, with the toolbar buttons that serve in each.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "model/Historique.h"
#include "model/dict.h"
#include "texts/tradMenu.h"
#include "texts/tradWinGen.h"

#include "framework/ui/Menu.h"

void WinGen::boutonsDeLaVue()
{
    const tbWinGen& bar = palette.tbWinGen1;
    // A change of view never turns on what the project's lock keeps off; the separators are left as they are.
    const bool verrouille = etat().editionVerrouillee();
    for (int p : {0, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13}) {
        fw::ToolItem* i = bar.Item(p);
        if (!i) continue;
        if (boutonHorsDeLaVue(p)) i->setEnabled(false);
        else if (!(verrouille && positionVerrouillee(p))) i->setEnabled(true);
    }
}

bool WinGen::boutonHorsDeLaVue(int position) const
{
    if (!etatExiste()) return false;
    // The charts serve 0 to 3 and the view drop-down, the sonogram all but 4 to 6.
    const AppState& a = etat();
    if (a.graphique) return position >= 4 && position != 8;
    return a.sonnaAffichage && position >= 4 && position <= 6;
}

void WinGen::tbWinGen1_DropDownMenuAction(fw::ToolItem& item, fw::MenuItem& choisi)
{
    if (item.Name() != QLatin1String("ToolItem21")) return;
    // The entries carry no tag: they are told apart by their texts, looked up now in the current language.
    const QString texte = choisi.Text();
    if (texte == tradWinGen::Trech3()) montrerVue(Vue::Diapositives);
    else if (texte == tradMenu::Tplan3()) montrerVue(Vue::Sonagramme);
    else if (texte == tradMenu::Tanalyse()) montrerVue(Vue::Graphiques);
}

void WinGen::montrerVue(Vue v)
{
    if (!etatExiste()) return;
    AppState& a = etat();
    a.outil = -1;
    switch (v) {
    case Vue::Diapositives:
        PagePanel4.setValue(0);
        gen::setPagePanel1(0);
        a.graphique = false;
        AffSonagramme(false);
        boutonsDeLaVue();
        redessincPlan = true;
        cPlan.Refresh();
        break;
    case Vue::Sonagramme:
        SonagrammeEnCours = -1;
        if (auto& calcul = projet::vueCommandes().calculSonagramme) calcul(-1, false);
        gen::setPagePanel1(0);
        a.graphique = false;
        AffSonagramme(true);
        boutonsDeLaVue();
        break;
    case Vue::Graphiques:
        // The mode saved on entering the sonogram is kept for the way back to the slides.
        if (!a.memPrefSonnaGarde) a.memPrefSonna = a.eyeAnno;
        PagePanel4.setValue(1);
        gen::setPagePanel1(17);
        a.graphique = true;
        boutonsDeLaVue();
        annoSelect = 0;
        fonctionSelect = -1;
        curseurSelect = -1;
        diapoClic = 0;
        cScenario.Refresh();
        break;
    }
    etatCourant();
}

void WinGen::etatCourant()
{
    if (!etatExiste()) return;
    const double t = SoundPlayerPosition(-1);
    // Made current whatever it was: a road may have moved the play head without it (a sonogram page, a reload).
    diapoFonction = true;
    MdiapoEnCours();
    MannoEnCours();
    dict::curseurActuelSuivant(t);
    positionCurseur();
    gen::selectionChangee();
}

void WinGen::vueDiapositives() { montrerVue(Vue::Diapositives); }

// Always back to the slides, also when the sonogram was shown before: what is edited is what is shown.
void WinGen::quitterGraphiques() { montrerVue(Vue::Diapositives); }
