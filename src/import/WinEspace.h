#pragma once
// The motion-path window: a floating palette whose field (cEspace, 350 by 350, one unit per pixel) shows every
// annotation shown at the play time as a disc where its path puts it, with the selected annotation's path and
// keys, and whose time line (cTemps) shows the selected annotation's keys along its duration with the play
// head. Keys are added ("+"), removed ("-"), dragged in the field and in time, and their interpolation flag
// switched; each finished edit is saved to table espace at once and is one undo step. The backdrop choice and
// "Mouvements" are the project's info rows 109 and 110.
//
// App.espaceAffichage holds exactly while the window is open; the main and full-screen views repaint its two
// canvases from their own paints when it is set. The main window closes it with the project.

#include "mainwindow/PaletteFlottante.h"

#include "controls/FWCheckbox.h"
#include "controls/FWPopup.h"
#include "controls/FWPushbutton.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/StaticText.h"

#include <vector>

class WinEspace : public PaletteFlottante {
    FW_IMPLICIT_INSTANCE(WinEspace)
public:
    WinEspace();
    ~WinEspace() override;

    static constexpr int kLargeur = 390, kHauteur = 447;

    // In creation order.
    fw::Canvas cEspace{*this, "cEspace"};
    fw::StaticText StaticText1{*this, "StaticText1"};
    FWCheckbox FWCheckbox1{*this, "FWCheckbox1"};    // "Interpolation" of the current key
    FWPushbutton BevelButton1{*this, "BevelButton1"};  // "+"
    fw::Canvas Canvas1{*this, "Canvas1"};             // close box
    FWCheckbox FWCheckbox2{*this, "FWCheckbox2"};    // "Mouvements"
    fw::Canvas cTemps{*this, "cTemps"};
    FWPushbutton BevelButton11{*this, "BevelButton11"};  // "-"
    FWPopup FWPopup1{*this, "FWPopup1"};                  // backdrop

    // The key grabbed by the press being dragged, and the current key, by number; -1 for none.
    int clicPoint = -1;
    int clicPointTemps = -1;
    // The field's hit-test table as its last paint left it: one column per position of the shown list, a disc
    // only where that paint drew one.
    struct Rond {
        int id = 0;
        double gauche = 0, haut = 0;
        bool dessine = false;
    };
    std::vector<Rond> rond;
    // While a key is dragged on the time line (its time is written beside it).
    bool affichageTemps = false;

    // The selected annotation's path written to table espace and committed; one undo step when it changed. A
    // failed write is told and the path goes back to what the database holds. False on failure.
    bool EnrDB();
    static int Interpolation(double t0, double t1, int a, int b, int base, double t);

    // The backdrop pictures by the pop-up's index (0 to 3), nullptr for another index.
    static QString nomFond(int index);

    void cEspace_Paint(fw::Graphics& g);
    bool cEspace_MouseDown(int x, int y);
    void cEspace_MouseDrag(int x, int y);
    void cEspace_MouseUp(int x, int y);
    void cTemps_Paint(fw::Graphics& g);
    bool cTemps_MouseDown(int x, int y);
    void cTemps_MouseDrag(int x, int y);
    void cTemps_MouseUp(int x, int y);
    // The keys of the field and of the time line: the arrows (Page Up, Page Down, Home, End) choose a disc the
    // field drew, or a key of the selected annotation the time line can move; Return, Enter or Space clicks it.
    void cEspace_ListKey(fw::Canvas::ListKey k);
    void cTemps_ListKey(fw::Canvas::ListKey k);
    void FWCheckbox1_Action();
    void BevelButton1_Action();
    void BevelButton11_Action();
    void FWCheckbox2_Action();
    void FWPopup1_Action();
    void Canvas1_Paint(fw::Graphics& g);
    bool Canvas1_MouseDown(int x, int y);

    // Both canvases repainted, the field first.
    void rafraichir();

private:
    void Layout();
    void _CreateControls0();
    void WinEspace_Open();
    void WinEspace_Close();

    // The selected annotation (0 without a main window).
    static int annoSelect();
    // A project locked against editing keeps its paths: no key is grabbed, added, removed or switched.
    static bool verrouille();
    // The current key is the selected annotation's only: a change of selection elsewhere clears it.
    void suivreSelection();
    void choisirCle(int numero);
    void ecrireInfo(int ligne, const QString& valeur);
    void chercherTemps(int X);

    int annoCle_ = 0;  // the annotation the current key belongs to
    // The keyboard's choices: a disc's annotation, a key's number on the time line (-1: none).
    int choixRond_ = -1, choixCle_ = -1;
};
