#pragma once
// The enabling pass of the menu bar as a function of one state record: which items can be chosen, and the
// captions that follow the state (play/pause, excerpt, slide or page steps, and the display toggles, whose
// captions name the step their next choice takes). The application gathers the record from the open project
// and the main window before the menus show; tests build records by hand.

#include <QString>

#include <vector>

namespace fw {
class MenuBar;
}

struct EtatMenus {
    bool winGenOpen = false;
    bool graphique = false;
    bool biblioImagePresente = false;
    int historiquePosition = -1;
    int historiqueMax = 0;
    bool annulable = true;      // the snapshot undo would put back is there
    bool retablissable = true;  // the snapshot redo would put back is there
    bool debutFinActive = false;
    bool video = false;
    bool verouillage = false;
    bool sonnaDisponible = false;
    bool sonnaAffichage = false;
    int annoSelect = 0, curseurSelect = 0, diapoClic = 0, marqueurClic = 0, fonctionSelect = 0;
    bool outilsSelectionOk = false;
    bool lecture = false;
    bool dessinFormeEnCours = false;
    int zoomScenario = 1;
    double tempsLecture = 0.0;           // play time in seconds
    std::vector<double> datesMarqueurs;  // marker times, in list order
    bool copieRemplie = false;           // the table copie has a row
    bool regionCopiee = false;           // the last Copy recorded a rubber-band region (selectionCopie[4] > 0)
    bool pressePapiersTexte = false;     // the clipboard holds text
    bool guidesPresents = false;         // the table guides has a row

    // Display settings, for the toggles' captions.
    bool marqueursAffiches = true;
    bool fonctionsAffichees = true;
    int eyeFct = 0;
    int eyeAnno = 1;
    bool curseursAffiches = true;
    bool imagesAffichees = true;
    bool guidesAffiches = false;
};

// Sets the items of `bar` from `etat`. Items it does not decide keep the state the automatic enabling gave
// them. With the main window closed (the start window shows the bar) only what needs no project is enabled:
// the names of commandesSansProjet(), a menu there with all its items (the file menu only with those named),
// less the database browser.
void appliquerEnabling(const EtatMenus& etat, fw::MenuBar& bar);
const std::vector<QString>& commandesSansProjet();

// What a locked project turns off: the Edit menu whole, Save As, the exports, the libraries, the media
// window and the removal of the guides. commandeVerrouillee tells whether the item of that name is one of
// them or lies inside one (the commands' dispatch refuses it too, whatever road it came by).
const std::vector<QString>& menusVerrouilles();
bool commandeVerrouillee(const fw::MenuBar& bar, const QString& nom);

// The record of this moment: the application, the main window, the model, the project database and the
// clipboard (asked only when the copy table is empty).
EtatMenus etatMenusCourant();

// The captions the display toggles show for a state (each names the next step).
QString legendeMarqueurs(bool affiches);
QString legendeFonctions(bool affichees, int eyeFct);  // empty for a label mode other than 0 and 1
QString legendeAnnotations(int eyeAnno);                // empty for a mode other than 0 to 3
QString legendeCurseurs(bool affiches);
QString legendeImages(bool affichees);
QString legendeGuides(bool affiches);
