#pragma once
// The main window's tool palette (PagePanel3 in the top left corner, with its two page arrows), the window
// toolbar, the transport and status controls under the inspector, the background-work row at the bottom
// left, the hidden quick-cursor list, the update check's socket, and the window's timers and threads.
//
// Construct it as a member of WinGen: it creates and places every control at once, in creation order. The
// layout is data (one row per control); the members keep the controls' own names and register in the window
// by name. Places are the design's, for a 1024 x 692 content; built in a window of another size they go where
// following the window's edges from the design size would have put them.
//
// Handlers that belong to other areas are empty call points here (`<name>_Run`, `tbWinGen1_Action`...): their
// owners assign the events again. Timers are created off, with their period; threads with their priority.

#include "controls/Images.h"
#include "controls/Toolbars.h"

#include "controls/AquaButton.h"
#include "controls/SmartColorWell.h"
#include "controls/SuperSlider.h"
#include "controls/buttonMacOSX.h"
#include "mainwindow/inspector/WinGenInspecteur.h"  // PopupArrowCanvas

#include "framework/net/HTTPSocket.h"
#include "framework/threads/Thread.h"
#include "framework/ui/BevelButton.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/WindowTimer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class WinGen;

namespace fw {
class Graphics;
class Picture;
class Window;
}  // namespace fw

// A rounded rectangle drawn in its control: fill, border (width 0: none) and corner ovals.
class RoundRectCanvas : public fw::Canvas {
public:
    RoundRectCanvas(fw::Window& window, const QString& name, int index = -1);
    fw::Color FillColor{0xFF, 0xFF, 0xFF};
    fw::Color BorderColor{0, 0, 0};
    int BorderWidth = 1;
    int OvalWidth = 8, OvalHeight = 8;

private:
    void dessiner(fw::Graphics& g);
};

struct WinGenPalette {
    explicit WinGenPalette(WinGen& w);
    // The same layout in another window (the tests' own).
    explicit WinGenPalette(fw::Window& w);
    ~WinGenPalette();
    WinGenPalette(const WinGenPalette&) = delete;
    WinGenPalette& operator=(const WinGenPalette&) = delete;

    static constexpr int largeurDessin = 1024;
    static constexpr int hauteurDessin = 692;
    // PagePanel3's pages; the last one, empty, is shown while the window is locked for editing.
    static constexpr int pagesPalette = 11;
    static constexpr int kPageVerrouillee = pagesPalette - 1;
    // The arrows step through the tool pages 0 to 3, round.
    static constexpr int kPagesOutils = 4;

    enum class Genre {
        Panneau, Biseau, Couleur, Dessin, Label, Slider, Separateur, Cadre, FlecheMenu, Aqua, Progression,
        BoutonTheme
    };

    // One control. Positions are window content coordinates at the design size; page is the page of PagePanel3
    // counted from 1 (0: not on the palette); dans names the control it lies in ("" the window); suit lists
    // the window edges followed ("LTRB" letters). The other columns are the settings of the kinds that have
    // them.
    struct Ligne {
        int no;  // place in the window's creation sequence
        const char* nom;
        Genre genre;
        int left, top, width, height;
        int page;
        const char* dans;
        const char* suit;
        bool cache, desactive;
        int typeBouton;         // bevel buttons: 0 push, 1 toggle
        const char* image;      // bevel icon or canvas backdrop
        QString (*texte)();     // label text or caption, from the text lookup
        const char16_t* litteral;  // label text when it is no localised text
        int alignement;         // labels: 1 left, 2 centre
        unsigned couleur;       // labels: text colour 0xRRGGBB
        const char* police;
        int taille;
        bool gras;
        int minimum, maximum, valeur;  // sliders, progress bar
        bool multiligne;
        int extra;  // page panel: page count; pop-up arrow: Facing
    };
    struct LigneMinuteur {
        int no;
        const char* nom;
        int periode;  // ms
    };
    struct LigneThread {
        int no;
        const char* nom;
        int priorite;
    };
    static std::span<const Ligne> disposition();
    // The picture a row's control shows (a bevel button's icon, a canvas's backdrop), if it shows one.
    static std::optional<images::Demande> imageDe(const Ligne& l);
    // Those of every row, for drawing them ahead of the build.
    static std::vector<images::Demande> imagesPrevues();
    static std::span<const LigneMinuteur> minuteurs();
    static std::span<const LigneThread> threads();

    fw::WindowTimer& apparition() { return *apparition_; }
    // A timer or thread of the window by name (nullptr when none has it).
    fw::WindowTimer* minuteur(const QString& nom) const;
    fw::Thread* thread(const QString& nom);

    // Empty call points of the handlers other areas fill in.
    void tsearch_Run() {}
    void dessinWF_Run() {}
    void mPictureCalcul_Run() {}
    void dessinSona_Run() {}
    void tbWinGen1_Open() {}
    void tbWinGen1_Action(fw::ToolItem&) {}
    void tbWinGen1_DropDownMenuAction(fw::ToolItem&, fw::MenuItem&) {}

private:
    fw::Window& w_;
    fw::WindowTimer* apparition_ = nullptr;

public:
    // In creation order. Step 9.
    fw::WindowTimer tCompteur{w_, "tCompteur"};
    fw::WindowTimer tenrZoom{w_, "tenrZoom"};
    fw::WindowTimer tenrXY{w_, "tenrXY"};
    fw::WindowTimer tenrAnno{w_, "tenrAnno"};
    // apparition (422): the window's own member when it has one, else made here.
    fw::WindowTimer disparition{w_, "disparition"};
    fw::WindowTimer tEnrDiapoRedim{w_, "tEnrDiapoRedim"};
    fw::WindowTimer tMarqueurDepla{w_, "tMarqueurDepla"};
    fw::WindowTimer tCurseurDepla{w_, "tCurseurDepla"};
    fw::WindowTimer tCurseurDeplaPlan{w_, "tCurseurDeplaPlan"};
    fw::WindowTimer tCurseurDeformPlan{w_, "tCurseurDeformPlan"};
    fw::WindowTimer tannoScenarioDepla{w_, "tannoScenarioDepla"};
    fw::WindowTimer tannoScenarioRedim{w_, "tannoScenarioRedim"};
    fw::WindowTimer tanno{w_, "tanno"};
    fw::WindowTimer tZoom{w_, "tZoom"};
    fw::Thread tsearch;
    fw::StaticText coordonnees{w_, "coordonnees"};
    fw::Canvas Canvas13{w_, "Canvas13"};
    fw::Canvas Canvas14{w_, "Canvas14"};
    fw::StaticText StaticText2{w_, "StaticText2"};
    SuperSlider SuperSlider2{w_, "SuperSlider2"};
    SuperSlider SuperSlider3{w_, "SuperSlider3"};
    fw::Thread dessinWF;
    fw::Thread mPictureCalcul;
    fw::ListBox ListBox2{w_, "ListBox2"};
    fw::WindowTimer tFonctionDeplaPlan{w_, "tFonctionDeplaPlan"};
    fw::WindowTimer tfonctionScenarioDepla{w_, "tfonctionScenarioDepla"};
    fw::WindowTimer tfonctionScenarioRedim{w_, "tfonctionScenarioRedim"};
    fw::WindowTimer TdebutFin{w_, "TdebutFin"};
    fw::WindowTimer tHistoAnno{w_, "tHistoAnno"};
    // Step 10.
    fw::HTTPSocket HTML;  // the update check's; the fade-in starts its download
    fw::WindowTimer tcurseur{w_, "tcurseur"};
    fw::PagePanel PagePanel3{w_, "PagePanel3"};
    fw::BevelButton BevelButton112{w_, "BevelButton112"};
    fw::BevelButton BevelButton70{w_, "BevelButton70"};
    fw::BevelButton BevelButton71{w_, "BevelButton71"};
    fw::BevelButton BevelButton72{w_, "BevelButton72"};
    fw::BevelButton BevelButton73{w_, "BevelButton73"};
    fw::BevelButton BevelButton74{w_, "BevelButton74"};
    fw::BevelButton BevelButton75{w_, "BevelButton75"};
    fw::BevelButton BevelButton97{w_, "BevelButton97"};
    fw::BevelButton BevelButton98{w_, "BevelButton98"};
    fw::BevelButton BevelButton110{w_, "BevelButton110"};
    fw::BevelButton BevelButton111{w_, "BevelButton111"};
    SmartColorWell SmartColorWell14{w_, "SmartColorWell14"};
    fw::BevelButton BevelButton76{w_, "BevelButton76"};
    fw::BevelButton BevelButton77{w_, "BevelButton77"};
    fw::BevelButton BevelButton78{w_, "BevelButton78"};
    fw::BevelButton BevelButton79{w_, "BevelButton79"};
    fw::BevelButton BevelButton80{w_, "BevelButton80"};
    fw::BevelButton BevelButton81{w_, "BevelButton81"};
    fw::BevelButton BevelButton82{w_, "BevelButton82"};
    fw::BevelButton BevelButton83{w_, "BevelButton83"};
    fw::BevelButton BevelButton84{w_, "BevelButton84"};
    fw::BevelButton BevelButton85{w_, "BevelButton85"};
    SmartColorWell SmartColorWell15{w_, "SmartColorWell15"};
    SmartColorWell SmartColorWell16{w_, "SmartColorWell16"};
    SmartColorWell SmartColorWell17{w_, "SmartColorWell17"};
    SmartColorWell SmartColorWell18{w_, "SmartColorWell18"};
    SmartColorWell SmartColorWell19{w_, "SmartColorWell19"};
    SmartColorWell SmartColorWell20{w_, "SmartColorWell20"};
    SmartColorWell SmartColorWell21{w_, "SmartColorWell21"};
    fw::BevelButton BevelButton89{w_, "BevelButton89"};
    fw::BevelButton BevelButton90{w_, "BevelButton90"};
    fw::BevelButton BevelButton117{w_, "BevelButton117"};
    fw::BevelButton BevelButton115{w_, "BevelButton115"};
    fw::BevelButton BevelButton119{w_, "BevelButton119"};
    fw::BevelButton BevelButton120{w_, "BevelButton120"};
    fw::BevelButton BevelButton118{w_, "BevelButton118"};
    fw::Canvas Canvas35{w_, "Canvas35"};
    fw::Canvas Canvas36{w_, "Canvas36"};
    fw::StaticText StaticText69{w_, "StaticText69"};
    fw::Separator Separator1{w_, "Separator1"};
    // Step 11.
    fw::Separator Separator3{w_, "Separator3"};
    fw::ProgressBar ProgressBar1{w_, "ProgressBar1"};
    RoundRectCanvas RoundRectangle1{w_, "RoundRectangle1"};
    fw::StaticText StaticText1{w_, "StaticText1"};
    PopupArrowCanvas PopupArrow2{w_, "PopupArrow2"};
    fw::WindowTimer tPostitDepla{w_, "tPostitDepla"};
    tbWinGen tbWinGen1;
    fw::Thread dessinSona;
    fw::StaticText StaticText161{w_, "StaticText161"};
    buttonMacOSX buttonMacOSX1{w_, "buttonMacOSX1"};
    AquaButton AquaButton48{w_, "AquaButton48"};
    fw::WindowTimer tMultiDepla{w_, "tMultiDepla"};

private:
    void appliquer(const Ligne& l);
    void creerListeCurseurs();
    std::unique_ptr<fw::WindowTimer> apparitionPropre_;
};
