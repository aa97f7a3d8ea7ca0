// The switch of the main view between the slides and the sonogram (App.AffSonagramme): the mode flag that the
// whole program reads, the view page, the controls that only mean something in one mode, the display tab's
// caption, the selection, the annotation display mode, and the view prepared and repainted. Controls are
// reached by name: those that are not built yet are passed over.

#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "controls/Toolbars.h"
#include "controls/AquaButton.h"
#include "import/WinEspace.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "model/dict.h"
#include "sonogram/PageSonagramme.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinGen.h"

#include "framework/core/Text.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/StaticText.h"

namespace {

enum class Effet { Activer, Montrer };

// One control of the switch: what it gets in sonogram mode; slide mode gets the opposite.
struct Commande {
    const char* nom;
    Effet effet;
    bool sonagramme;
};

// In the order the switch sets them.
constexpr Commande kCommandes[] = {
    {"zoomDiapo", Effet::Montrer, false},    {"Canvas42", Effet::Montrer, false},
    {"Canvas43", Effet::Montrer, false},     {"BevelButton94", Effet::Activer, false},
    {"Canvas6", Effet::Montrer, false},      {"BevelButton93", Effet::Activer, false},
    {"Canvas27", Effet::Montrer, false},     {"Canvas5", Effet::Montrer, false},
    {"StaticText107", Effet::Activer, true}, {"CheckBox61", Effet::Activer, true},
    {"CheckBox50", Effet::Activer, true},    {"CheckBox62", Effet::Activer, true},
    {"StaticText91", Effet::Activer, false}, {"CheckBox43", Effet::Activer, false},
    {"CheckBox49", Effet::Activer, false},
};

// The picture-mask tool in slide mode: on while the slide shows a chosen picture, off without one, as it was
// at row 1 of the picture list.
void outilMasque(WinGen& w)
{
    fw::Control* outil = w.control(QStringLiteral("BevelButton111"));
    auto* image = dynamic_cast<fw::CheckBox*>(w.control(QStringLiteral("CheckBox18")));
    auto* liste = dynamic_cast<fw::PopupMenu*>(w.control(QStringLiteral("PopupMenu4")));
    if (!outil || !image || !liste) return;
    if (!image->Value()) outil->setEnabled(false);
    else if (liste->ListIndex() >= 2) outil->setEnabled(true);
    else if (liste->ListIndex() == 0) outil->setEnabled(false);
}

}  // namespace

void WinGen::AffSonagramme(bool b)
{
    AppState& a = etat();
    affBlock = true;
    outilsSelectionOk = false;
    a.sonnaAffichage = b;

    if (b) {
        if (fw::Control* outil = control(QStringLiteral("BevelButton111"))) outil->setEnabled(true);
    } else {
        outilMasque(*this);
    }
    for (const Commande& c : kCommandes) {
        fw::Control* ctl = control(QString::fromLatin1(c.nom));
        if (!ctl) continue;
        const bool oui = c.sonagramme == b;
        if (c.effet == Effet::Montrer) ctl->setVisible(oui);
        else ctl->setEnabled(oui);
    }
    for (const char* nom : {"AquaButton1", "AquaButton3"}) {
        if (auto* onglet = dynamic_cast<AquaButton*>(control(QString::fromLatin1(nom)))) {
            onglet->setCaption(b ? tradInspecteur::Tsona6() : tradInspecteur::Tdiapositive());
            onglet->Refresh();
        }
    }
    if (auto* mode = dynamic_cast<fw::PopupMenu*>(control(QStringLiteral("PopupMenu13"))))
        mode->setListIndex(a.sonnaAffAnnoFct[b ? 0 : 1]);
    if (auto* titre = dynamic_cast<fw::StaticText*>(control(QStringLiteral("StaticText162"))))
        titre->setText(b ? tradWinGen::Taff2() : tradWinGen::Taff3());

    annoSelect = 0;
    fonctionSelect = -1;
    curseurSelect = -1;
    postitSelect[0] = 0;
    gen::selectionChangee();
    palette.tbWinGen1.changerImage(tbWinGen::kPositionBibliotheque, QStringLiteral("library"));

    if (b) {
        // The mode of the slides is saved once: asking for the sonogram again keeps it.
        if (!a.memPrefSonnaGarde) {
            a.memPrefSonna = a.eyeAnno;
            a.memPrefSonnaGarde = true;
        }
        if (fw::textEquals(a.preferences[28], QStringLiteral("true"))) {
            a.eyeAnno = 3;
            Canvas26.Refresh();
        }
        SonagrammeEnCours = -1;
        calculSonagramme(-1.0, false);
        PagePanel4.setValue(2);
        sonagramme::construireFormes(cSonagramme.Width(), cSonagramme.Height());
        cSonagramme.Refresh();
    } else {
        if (a.memPrefSonnaGarde) {
            a.eyeAnno = a.memPrefSonna;
            a.memPrefSonnaGarde = false;
        }
        Canvas26.Refresh();
        zoomDiapo.Refresh();
        PagePanel4.setValue(0);
        // The slides come back on the slide at the play time, with its zoom, colour and background, whatever
        // moved the play head in the sonogram (its pages, its time bar in full screen).
        if (a.chargement) {
            diapoFonction = true;
            MdiapoEnCours();
            affBlock = true;
        }
        dict::MAJAnnoFonctions(cPlan.Width(), cPlan.Height());
        cPlan.Refresh();
    }
    plan::suivreEspace();
    affBlock = false;

    cScenario.Refresh();
    if (lecture) {
        palette.mPictureCalcul.Kill();
        palette.mPictureCalcul.Run();
    }
}
