// The model's and the project commands' call points into the main window. The model never includes a window:
// undo, printing, the preview, the shape builders and the shown sets reach this window through these hooks,
// assigned when the window is made and cleared when it goes. Those of areas that have no code yet (the wait
// window) stay unassigned and give the defaults named with them.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "dialogs/WinAttente.h"
#include "mainwindow/EtatGen.h"
#include "model/Historique.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"
#include "model/shapes/AnnoBuilder.h"
#include "render/WinPE.h"

namespace {

// The window whose hooks are in place: a window destroyed after another was made leaves the new one's alone.
WinGen* proprietaire = nullptr;

}  // namespace

void WinGen::brancherModele()
{
    proprietaire = this;

    projet::VueCommandes& v = projet::vueCommandes();
    v.diapo = [this] { return diapo; };
    v.effacerSelection = [this] {
        annoSelect = 0;
        annoClicAngle = 0;
        deplacementDiapo[0] = -1;
        curseurSelect = 0;
        curseurClicDrag = 0;
        curseurClicCarre = 0;
        fonctionSelect = 0;
        fonctionClicDrag = 0;
        fonctionGlobaleClic = 0;
        gen::selectionChangee();
    };
    v.effacerSelectionImpression = [this] {
        annoSelect = 0;
        fonctionSelect = 0;
        curseurSelect = 0;
        curseurClicDrag = 0;
        recherche_.arreterFiltre();
        gen::selectionChangee();
    };
    v.pageInspecteur = [](int page) { gen::setPagePanel1(page); };
    v.rafraichirPlan = [this] {
        redessincPlan = true;
        cPlan.Refresh();
    };
    v.rafraichirSonagramme = [this] { cSonagramme.Refresh(); };
    v.calculSonagramme = [this](double t, bool redessiner) { calculSonagramme(t, redessiner); };
    v.rafraichirScenario = [this] { cScenario.Refresh(); };
    // The restored base may hold other slides than the table of starts: it is read again first.
    v.calculDiapo = [this](double t) {
        aDiapoMAJ();
        calculDiapo(t);
    };
    v.modeleRecharge = [this] { apresRechargement(); };
    v.guides = [this] { return inspecteur.CheckBox38.Value(); };
    // Printing turns the guides off and back on for its page only: nothing of it is stored.
    v.setGuides = [this](bool on) {
        const bool bloque = affBlock;
        affBlock = true;
        inspecteur.CheckBox38.setValue(on);
        affBlock = bloque;
    };
    v.zoomDiapo = [this] { return int(zoomDiapo.value); };
    v.texteTemps = [](double t) { return timeDoubleString(t); };
    v.fondu = [this] { palette.disparition.Mode = 2; };
    v.dessinCPlan = [this](double t, int d, double debut, double echelle, int w, int h, int zoom) {
        return dessinCPlan(t, d, debut, echelle, w, h, zoom);
    };
    v.dessinCSonagramme = [this](double t, int d, double debut, double echelle, int w, int h, int zoom) {
        return dessinCSonagramme(t, d, debut, echelle, w, h, zoom);
    };
    // The copy of a Save As says what it is doing while the files go.
    v.attenteOuvrir = [] {
        WinAttente& attente = WinAttente::instance();
        attente.Show();
        attente.StaticText1.setText(tradGeneral::Tcopie());
        attente.UpdateNow();
    };
    v.attenteProgression = [] {
        if (WinAttente::isOpen()) WinAttente::instance().UpdateNow();
    };
    v.attenteFermer = [] {
        if (WinAttente::isOpen()) WinAttente::instance().Close();
    };

    dict::VueGen& g = dict::vueGen();
    g.debutDiapoEnCours = [this] { return debutDiapoEnCours; };
    g.datesSonaEnCours = [this] { return std::array<double, 2>{datesSonaEnCours[0], datesSonaEnCours[1]}; };
    g.masqueCouleur = [this] { return inspecteur.CheckBox40.Value(); };
    g.masqueTransparence = [this] { return inspecteur.CheckBox41.Value(); };
    // In full screen the presentation's canvas in use.
    g.taillePlan = [this] {
        const fw::Canvas* c = PE ? WinPE::canvasEnUsage() : nullptr;
        if (!c) c = &cPlan;
        return QSize(c->Width(), c->Height());
    };
    g.pleinEcran = [this] { return PE && WinPE::canvasEnUsage(); };

    dict::OptionsAnno& o = dict::optionsAnno();
    o.couleurMasque = [this] { return inspecteur.SmartColorWell10.getColor(); };
    o.transparenceMasque = [this] { return int(inspecteur.SuperSlider10.value); };
}

void WinGen::debrancherModele()
{
    if (proprietaire != this) return;
    proprietaire = nullptr;
    projet::reinitialiserVueCommandes();
    dict::vueGen() = dict::VueGen{};
    dict::OptionsAnno& o = dict::optionsAnno();
    o.couleurMasque = nullptr;
    o.transparenceMasque = nullptr;
}
