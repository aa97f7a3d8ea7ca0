/*
 * Builds the main window's wiring and handles its activation, movement and the status row of its
 * background drawings. The constructor creates the controls, then hands the window to one binding
 * routine per area; from then on, work arrives through the callbacks these assign. The callbacks
 * hold a pointer to the window and read its members when they run, so they see the state of that
 * moment. The waveform and sonogram threads share one hold flag, which decides together with their
 * working flags what the status row shows.
 */
#include "mainwindow/WinGen.h"

#include "stores/AppState.h"
#include "controls/Images.h"
#include "dialogs/WinInit.h"
#include "library/PageBiblio.h"
#include "library/WinBiblio.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinInfo.h"
#include "mainwindow/WinMAJ.h"
#include "model/Historique.h"
#include "model/dict.h"
#include "mainwindow/objects/ObjetsTemps.h"
#include "mainwindow/plan/PeintrePlan.h"
#include "mainwindow/scenario/EditionScenario.h"
#include "mainwindow/inspector/PageGraphiques.h"
#include "mainwindow/inspector/StyleFonction.h"
#include "mainwindow/inspector/ManipulateursFonction.h"
#include "mainwindow/inspector/PageMultimedia.h"
#include "mainwindow/playback/Navigation.h"
#include "mainwindow/scenario/PeintreScenario.h"
#include "mainwindow/sonogram/WinSona.h"

#include "framework/graphics/Graphics.h"

WinGen::WinGen()
{
    // The members of the header are all constructed before this body runs, so each binding routine
    // below can be given the whole window.
    CreateControls();
    brancherOutils();
    brancherInfoFichier();
    brancherAffichage();
    inspecteurFonction.brancher(*this);
    inspecteurPages.brancher(*this);
    pageGraphiques::brancher(*this);
    styleFonction::brancher(*this);
    manipFonction::brancher(*this);
    pageMultimedia::brancher(*this);
    manipulateursAnno.brancher(*this);
    proprietesAnno.brancher(*this);
    pagesTemps.brancher(*this);
    brancherBoutonsScenario();
    brancherImages();
    brancherVueGraphique();
    brancherPlan();
    brancherCommitsPlan();
    brancherEntetePistes();
    brancherScenario();
    brancherEditionScenario();
    brancherSonagramme();
    brancherLecture();
    biblio::brancher(*this);
    inspecteur.garderLibellesEntiers();
    nommerPourLecteur();
}

// The model's call points must not outlive the window; nor does the question made ahead for it.
WinGen::~WinGen()
{
    debrancherModele();
    fw::ImplicitInstance<WinSona>::dropAhead();
}

void WinGen::brancherOutils()
{
    PagePanel4.Change = [this] { PagePanel4_Change(); };
    palette.dessinWF.Event_Run = [this] { dessinWF_Run(); };
    palette.disparition.Action = [this] { disparition_Action(); };

    tbWinGen& bar = palette.tbWinGen1;
    bar.Action = [this](fw::ToolItem& item) { tbWinGen1_Action(item); };
    bar.DropDownMenuAction = [this](fw::ToolItem& item, fw::MenuItem& choisi) {
        tbWinGen1_DropDownMenuAction(item, choisi);
    };
    bar.Open = [this] { tbWinGen1_Open(); };
    // The palette put the toolbar in before this window's handlers existed: its Open has run empty.
    if (!bar.item(QStringLiteral("ToolItem21"))) tbWinGen1_Open();

    // The leading :: selects the free function that makes the field; the member of the same name
    // only returns the pointer stored below.
    auto champ = ::champRecherche();
    champ->TextAccepted = [this] { recherche_.SearchFieldToolbarItem1_TextAccepted(); };
    champ->Cancel = [this] { recherche_.SearchFieldToolbarItem1_Cancel(); };
    // At the window's smallest widths the field is in the toolbar's overflow: its entry shows it in a pop-up.
    champ->OverflowMenuItemSelected = [this] { champRecherche_->PopUpField(); };
    // The plain pointer is taken before the move, which empties champ. From then on the toolbar
    // owns the field, and the search callbacks reach it through this pointer.
    champRecherche_ = champ.get();
    bar.Append(std::move(champ));

    recherche_.vue.texte = [this] { return champRecherche_->Text(); };
    recherche_.vue.changerTexte = [this](const QString& t) { champRecherche_->setText(t); };
    recherche_.vue.oterFocus = [this] { cScenario.SetFocus(); };
    recherche_.vue.rafraichir = [this] {
        cScenario.Refresh();
        redessincPlan = true;
        cPlan.Refresh();
        lcurseur.Refresh();
    };
    recherche_.vue.reconstruireFormes = [] { dict::MAJAnnoFonctions(-1, -1); };

    // A newer version: the notice, with the release notes (a second answer brings the same window to the front).
    nouvelleVersion = [](const QString& notes) {
        WinMAJ& w = WinMAJ::instance();
        w.Show();
        w.chargerNotes(notes);
    };
    // The handler is looked up when the notice arrives, so one assigned to nouvelleVersion later
    // takes effect, and an empty one is skipped.
    miseAJour_.nouvelleVersion = [this](const QString& notes) {
        if (nouvelleVersion) nouvelleVersion(notes);
    };
}

void WinGen::servir(fw::Window& fenetre)
{
    // The main window is asked for at each call instead of being captured, so the served window
    // keeps no pointer to it.
    fenetre.ServedWindow = []() -> fw::Window* { return gen::fenetre(); };
}

void WinGen::Event_Activate()
{
    // Set before the refresh, so that the paint it leads to finds the flag raised.
    redessincPlan = true;
    for (fw::Control* c : {static_cast<fw::Control*>(&cPlan), static_cast<fw::Control*>(&cScenario),
                           static_cast<fw::Control*>(&zoomDiapo), static_cast<fw::Control*>(&zoomScenario)})
        c->Refresh();
}

void WinGen::Event_Deactivate()
{
    redessincPlan = true;
    cPlan.Refresh();
    cScenario.Refresh();
}

void WinGen::Event_Moved()
{
    // The hint panel stays docked at the window's top.
    if (WinInfoOpen && WinInfo::isOpen()) WinInfo::instance().docker();
    // The floating library stays beside the window.
    if (inspecteur.CheckBox46.Value() && WinBiblio::isOpen()) WinBiblio::instance().placer();
}

void WinGen::montrerStatutFond()
{
    // A held drawing counts as not shown. With the waveform running alone and not held, the label
    // and bar appear but the cancel button and its text stay hidden; a running sonogram shows all
    // four.
    const bool forme = dessinFormeEnCours && !dessinsFondRetenus, sona = dessinSonaEnCours && !dessinsFondRetenus;
    palette.StaticText69.setVisible(forme || sona);
    palette.ProgressBar1.setVisible(forme || sona);
    // The bar goes back to 0 only when neither drawing works; during a hold it keeps its value for
    // the return.
    if (!dessinFormeEnCours && !dessinSonaEnCours) palette.ProgressBar1.setValue(0);
    palette.buttonMacOSX1.setVisible(sona);
    palette.StaticText161.setVisible(sona);
}

void WinGen::suspendreDessinsFond()
{
    if (dessinFormeEnCours) palette.dessinWF.Suspend();
    if (dessinSonaEnCours) palette.dessinSona.Suspend();
    // The flag must change before montrerStatutFond, which reads it to hide the row.
    dessinsFondRetenus = true;
    montrerStatutFond();
}

void WinGen::reprendreDessinsFond()
{
    if (dessinFormeEnCours) palette.dessinWF.Resume();
    if (dessinSonaEnCours) palette.dessinSona.Resume();
    // This is a flag and not a count: one call ends the hold for the status row, however many
    // suspensions came before.
    dessinsFondRetenus = false;
    montrerStatutFond();
}
