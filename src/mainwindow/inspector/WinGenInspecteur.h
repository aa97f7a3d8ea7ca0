#pragma once
// The main window's inspector: the page panel PagePanel1 on the right of WinGen and the inspector controls of
// the window's first and ninth creation steps (the first controls of the annotation, text and link pages; the
// last of the function, global function display, chart and multimedia pages). The layout is data (one row per
// control, in creation order); the members keep the controls' own names and register in the window by name.
//
// Construct it as a member of WinGen: it creates and places every control at once. Places are the design's,
// given for a 1024 x 692 content; built in a window of another size they are put where following the window's
// edges from the design size would have put them, so the window's frame may be set before or after.

#include "controls/AquaButton.h"
#include "controls/SmartColorWell.h"
#include "controls/SuperSlider.h"

#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/UpDownArrows.h"

#include <QString>

#include <span>

class WinGen;

namespace fw {
class Graphics;
class Window;
}  // namespace fw

// A small filled triangle pointing one way (Facing: 0 right, 1 left, 2 up, 3 down), drawn in the control.
class PopupArrowCanvas : public fw::Canvas {
public:
    PopupArrowCanvas(fw::Window& window, const QString& name, int index = -1);
    int Facing() const { return facing_; }
    void setFacing(int f);

private:
    void dessiner(fw::Graphics& g);
    int facing_ = 0;
};

struct WinGenInspecteur {
    explicit WinGenInspecteur(WinGen& w);
    // The same layout in another window (the tests' own).
    explicit WinGenInspecteur(fw::Window& w);
    WinGenInspecteur(const WinGenInspecteur&) = delete;
    WinGenInspecteur& operator=(const WinGenInspecteur&) = delete;

    // The design size the layout rows are given for.
    static constexpr int largeurDessin = 1024;
    static constexpr int hauteurDessin = 692;

    enum class Genre { Panneau, Label, Texte, Popup, Couleur, Slider, Fleches, Case, Aqua, FlecheMenu, Dessin, Separateur, Liste };

    // One control of the layout. Positions are window content coordinates at the design size; page is the
    // page of PagePanel1 counted from 1 (0: on the window itself); suit lists the window edges followed
    // ("LTRB" letters). The last columns are the settings of the kinds that have them.
    struct Ligne {
        int no;  // place in the window's creation sequence
        const char* nom;
        Genre genre;
        int left, top, width, height;
        int page;
        const char* suit;
        bool cache, desactive;
        QString (*texte)();  // label text or caption, from the text lookup
        bool gras;
        int minimum, maximum, valeur;  // sliders
        bool inverse;                  // slider running from Maximum to Minimum
        bool coche;                    // check box Value
        int extra;                     // page panel: page count; pop-up arrow: Facing; edit field: 1 several
                                       // lines, 2 password; label: 2 centred, 3 several lines
        const char16_t* lignes;        // pop-up menu rows, one per line
    };
    // The rows, in creation order.
    static std::span<const Ligne> disposition();

    // PagePanel1's Change: the page shown changed (the inspector's own handling joins it with its issue).
    void PagePanel1_Change();
    // PopupMenu2's Open: the system's font families, sorted.
    void PopupMenu2_Open();
    // Places and sets up one control of a row (the function page's own table goes through it too).
    void appliquer(const Ligne& l);

private:
    fw::Window& w_;

public:
    // Step 1: the panel and the first controls of pages 2, 3 and 4.
    fw::PagePanel PagePanel1{w_, "PagePanel1"};
    fw::StaticText StaticText4{w_, "StaticText4"};
    fw::StaticText StaticText5{w_, "StaticText5"};
    fw::StaticText StaticText6{w_, "StaticText6"};
    fw::StaticText StaticText7{w_, "StaticText7"};
    fw::StaticText StaticText9{w_, "StaticText9"};
    fw::StaticText StaticText10{w_, "StaticText10"};
    fw::StaticText StaticText11{w_, "StaticText11"};
    fw::StaticText StaticText12{w_, "StaticText12"};
    fw::StaticText StaticText13{w_, "StaticText13"};
    fw::StaticText StaticText14{w_, "StaticText14"};
    fw::EditField EditField1{w_, "EditField1"};
    fw::PopupMenu PopupMenu1{w_, "PopupMenu1"};
    SmartColorWell SmartColorWell1{w_, "SmartColorWell1"};
    SmartColorWell SmartColorWell2{w_, "SmartColorWell2"};
    SuperSlider SuperSlider5{w_, "SuperSlider5"};
    SuperSlider SuperSlider6{w_, "SuperSlider6"};
    SuperSlider SuperSlider7{w_, "SuperSlider7"};
    fw::StaticText StaticText15{w_, "StaticText15"};
    fw::StaticText StaticText16{w_, "StaticText16"};
    fw::UpDownArrows UpDownArrows1{w_, "UpDownArrows1"};
    fw::UpDownArrows UpDownArrows2{w_, "UpDownArrows2"};
    fw::StaticText StaticText17{w_, "StaticText17"};
    fw::PopupMenu PopupMenu2{w_, "PopupMenu2"};
    // Page 1, the plan's display options: guides, post-its, one mask colour and one transparency for all the
    // annotations, the layers and the function kinds shown.
    fw::StaticText StaticText20{w_, "StaticText20"};
    fw::CheckBox CheckBox38{w_, "CheckBox38"};   // guides, info row 47
    AquaButton AquaButton34{w_, "AquaButton34"};  // deletes every guide
    fw::CheckBox CheckBox39{w_, "CheckBox39"};   // post-its, row 101
    fw::CheckBox CheckBox62{w_, "CheckBox62"};   // the sonogram's play head, row 108; enabled in sonogram mode only
    fw::StaticText StaticText61{w_, "StaticText61"};
    fw::CheckBox CheckBox40{w_, "CheckBox40"};   // one mask colour, row 43
    SmartColorWell SmartColorWell10{w_, "SmartColorWell10"};  // that colour, row 44
    fw::CheckBox CheckBox41{w_, "CheckBox41"};   // one transparency, row 45
    SuperSlider SuperSlider10{w_, "SuperSlider10"};  // that transparency, row 46
    fw::StaticText StaticText67{w_, "StaticText67"};
    fw::ListBox ListBox1{w_, "ListBox1"};        // the layers
    fw::StaticText StaticText94{w_, "StaticText94"};
    fw::Separator Separator9{w_, "Separator9"};
    fw::ListBox ListBox4{w_, "ListBox4"};        // the function kinds shown (fctVisible)
    // Page 10, the cursor's interpolation (rows 25 to 32).
    fw::StaticText StaticText56{w_, "StaticText56"};
    fw::CheckBox CheckBox33{w_, "CheckBox33"};
    fw::CheckBox CheckBox26{w_, "CheckBox26"};
    fw::CheckBox CheckBox34{w_, "CheckBox34"};
    fw::CheckBox CheckBox27{w_, "CheckBox27"};
    fw::CheckBox CheckBox28{w_, "CheckBox28"};
    fw::CheckBox CheckBox29{w_, "CheckBox29"};
    fw::CheckBox CheckBox31{w_, "CheckBox31"};
    fw::CheckBox CheckBox32{w_, "CheckBox32"};
    fw::StaticText StaticText97{w_, "StaticText97"};
    // Page 11, the time line's display: the waveform pop-up, names and dates of each track, and how the view
    // not shown shows its annotations and functions.
    fw::StaticText StaticText21{w_, "StaticText21"};
    fw::PopupMenu PopupMenu5{w_, "PopupMenu5"};
    fw::StaticText StaticText87{w_, "StaticText87"};
    fw::StaticText StaticText88{w_, "StaticText88"};
    fw::StaticText StaticText98{w_, "StaticText98"};
    fw::CheckBox CheckBox52{w_, "CheckBox52"};   // ratios' names, row 88
    fw::StaticText StaticText92{w_, "StaticText92"};
    fw::CheckBox CheckBox17{w_, "CheckBox17"};   // markers' names, row 16
    fw::CheckBox CheckBox12{w_, "CheckBox12"};   // markers' dates, row 17
    fw::StaticText StaticText90{w_, "StaticText90"};
    fw::CheckBox CheckBox13{w_, "CheckBox13"};   // functions' dates, row 74
    fw::StaticText StaticText89{w_, "StaticText89"};
    fw::CheckBox CheckBox42{w_, "CheckBox42"};   // annotations' names, row 49
    fw::CheckBox CheckBox48{w_, "CheckBox48"};   // annotations' dates, row 75
    fw::StaticText StaticText93{w_, "StaticText93"};
    fw::CheckBox CheckBox51{w_, "CheckBox51"};   // cursors' dates, row 11
    fw::StaticText StaticText91{w_, "StaticText91"};
    fw::CheckBox CheckBox43{w_, "CheckBox43"};   // slides' names, row 50
    fw::CheckBox CheckBox49{w_, "CheckBox49"};   // slides' dates, row 76
    fw::StaticText StaticText107{w_, "StaticText107"};
    fw::CheckBox CheckBox61{w_, "CheckBox61"};   // sonogram pages' labels, row 111
    fw::CheckBox CheckBox50{w_, "CheckBox50"};   // sonogram pages' dates, row 112
    fw::StaticText StaticText68{w_, "StaticText68"};
    fw::StaticText StaticText162{w_, "StaticText162"};
    fw::PopupMenu PopupMenu13{w_, "PopupMenu13"};  // rows 105 (slides view) and 104 (sonogram view)
    // Page 21, free drawing: the next stroke's colour, thickness and opacity.
    SmartColorWell SmartColorWell26{w_, "SmartColorWell26"};
    SuperSlider SuperSlider19{w_, "SuperSlider19"};
    SuperSlider SuperSlider20{w_, "SuperSlider20"};
    // Step 4: the upper part of page 14, file information.
    fw::StaticText StaticText43{w_, "StaticText43"};
    fw::StaticText StaticText70{w_, "StaticText70"};
    fw::StaticText StaticText71{w_, "StaticText71"};
    fw::StaticText StaticText72{w_, "StaticText72"};
    fw::EditField EditField44{w_, "EditField44"};  // author, info row 53
    fw::StaticText StaticText74{w_, "StaticText74"};
    fw::EditField EditField46{w_, "EditField46"};  // notes, info row 55
    fw::StaticText StaticText75{w_, "StaticText75"};
    fw::StaticText StaticText76{w_, "StaticText76"};
    fw::StaticText StaticText77{w_, "StaticText77"};
    // Step 8: the rest of page 14: the linked sound's information, the licence and the file lock.
    fw::StaticText StaticText156{w_, "StaticText156"};
    fw::EditField EditField48{w_, "EditField48"};  // sound information, info row 54
    AquaButton AquaButton46{w_, "AquaButton46"};   // licence
    fw::StaticText StaticText157{w_, "StaticText157"};
    fw::EditField EditField49{w_, "EditField49"};  // lock password
    fw::StaticText StaticText158{w_, "StaticText158"};
    fw::Separator Separator33{w_, "Separator33"};
    fw::StaticText StaticText159{w_, "StaticText159"};
    fw::Separator Separator34{w_, "Separator34"};
    fw::StaticText StaticText160{w_, "StaticText160"};
    fw::EditField EditField50{w_, "EditField50"};  // its confirmation
    fw::Canvas Canvas44{w_, "Canvas44"};           // the padlock, TB_Unlock or TB_Lock
    // Step 9: the last controls of pages 8, 16, 18 and 22.
    SmartColorWell SmartColorWell27{w_, "SmartColorWell27"};
    fw::StaticText StaticText166{w_, "StaticText166"};
    fw::StaticText StaticText167{w_, "StaticText167"};
    fw::StaticText StaticText168{w_, "StaticText168"};
    fw::EditField EditField51{w_, "EditField51"};
    fw::PopupMenu PopupMenu14{w_, "PopupMenu14"};
    fw::StaticText StaticText8{w_, "StaticText8"};
    fw::CheckBox CheckBox63{w_, "CheckBox63"};
    SuperSlider SuperSlider21{w_, "SuperSlider21"};
    AquaButton AquaButton49{w_, "AquaButton49"};
    AquaButton AquaButton51{w_, "AquaButton51"};
    PopupArrowCanvas PopupArrow4{w_, "PopupArrow4"};
    AquaButton AquaButton50{w_, "AquaButton50"};
    fw::PopupMenu PopupMenu15{w_, "PopupMenu15"};
    fw::CheckBox CheckBox23{w_, "CheckBox23"};
private:
    void creer(int premier, int dernier);
    void garderTextesEntiers();
};
