#pragma once
// What the main window holds of selection and view state that the menus, the commands and the model read and
// set: the selected objects, play and drawing flags, and the values of the inspector and view controls the
// commands switch. The main window's areas keep these up to date; until they exist the values here are the
// controls' own. Repaints go to the window's canvases by name, and only while the window is open.

#include <array>
#include <vector>

struct EtatGen {
    // Selection (0 = none).
    int annoSelect = 0;
    int curseurSelect = 0;
    int diapoClic = 0;
    int marqueurClic = 0;
    int fonctionSelect = 0;
    // Post-it: 0 the selected one (0 none), 1 and 2 the grab offset, 3 the tick count of the last single click
    // on a post-it (the double-click memory, kept from click to click).
    std::array<int, 4> postitSelect{};
    bool outilsSelectionOk = false;
    std::array<int, 4> outilsSelection{};  // corners (x1, y1, x2, y2) in slide coordinates

    // Play and drawing.
    bool lecture = false;
    bool dessinFormeEnCours = false;
    bool guidesAff = true;
    bool redessincPlan = false;
    bool affBlock = false;
    int diapo = 0;               // current slide
    int SonagrammeEnCours = 0;   // sonogram page shown

    // Controls the commands read or switch.
    int zoomScenario = 1;        // scenario zoom slider, 1 to 100
    int PagePanel1 = 0;          // inspector page (page number - 1)
    int PagePanel4 = 0;          // main view: 0 plan, 1 charts, 2 sonogram
    bool CheckBox38 = false;     // guides shown
    bool BevelButton91 = false;  // excerpt button
    bool AquaButton46 = true;    // licence button enabled
    std::vector<int> listeImages;  // background-picture list of the inspector: picture ids by name
};

EtatGen& etatGen();
// Back to the values of a freshly opened window.
void reinitialiserEtatGen();

namespace gen {
// The inspector's page: a change of page forgets the text field that had the focus (App.quiALeFocus 0).
void setPagePanel1(int page);
// The guides check box: a change runs its handling (unless affBlock): stored in info row 47 and committed,
// then the plan (or the sonogram) is repainted.
void setCheckBox38(bool on);
// Plan scale: min(canvas width / 1024, canvas height / 768) times the current slide's zoom factor.
double facteurZoom();
// Refills the background-picture list from the project's pictures, ordered by name.
void listeImageDeFond();
// Repaints the main window's control of that name when the window is open and has it.
void repeindre(const char* nom);
}  // namespace gen
