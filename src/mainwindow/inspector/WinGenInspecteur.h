#pragma once
// The main window's inspector: the page panel PagePanel1 on the right of WinGen and the inspector controls of
// the window's first and ninth creation steps (the first controls of the annotation, text and link pages; the
// last of the function, global function display, chart and multimedia pages). The layout is data (one row per
// control, in creation order); the members keep the controls' own names and register in the window by name.
//
// Construct it as a member of WinGen: it creates and places every control at once. Places are the design's,
// given for a 1024 x 692 content; built in a window of another size they are put where following the window's
// edges from the design size would have put them, so the window's frame may be set before or after.

#include "controls/AddRemoveButtons.h"
#include "controls/AquaButton.h"
#include "controls/Images.h"
#include "controls/SmartColorWell.h"
#include "controls/SuperSlider.h"
#include "controls/temps.h"
#include "mainwindow/WinGenRectangle.h"

#include "framework/ui/BevelButton.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/EditField.h"
#include "framework/ui/ListBox.h"
#include "framework/ui/PagePanel.h"
#include "framework/ui/PopupMenu.h"
#include "framework/ui/RadioButton.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/Separator.h"
#include "framework/ui/StaticText.h"
#include "framework/ui/UpDownArrows.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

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

    enum class Genre {
        Panneau, Label, Texte, Popup, Couleur, Slider, Fleches, Case, Aqua, FlecheMenu, Dessin, Separateur, Liste,
        Temps, Rectangle, Biseau, Radio, Defilement, Boutons
    };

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
        int minimum, maximum, valeur;  // sliders and scroll bars; rectangle: valeur the fill (0xRRGGBB);
                                       // bevel button: minimum its Bevel, valeur its CaptionAlign
        bool inverse;                  // slider running from Maximum to Minimum
        bool coche;                    // check box and radio button Value; bevel button: a pop-down menu
        int extra;                     // page panel: page count; pop-up arrow: Facing; edit field: 1 several
                                       // lines, 2 password, 3 four digits at most; label: 2 centred, 3 several
                                       // lines; time field: its alignment; bevel button: text size;
                                       // rectangle: border width; list: 4 for the picture list's columns
        const char16_t* lignes;        // pop-up menu rows, one per line; a label's, a bevel button's or an edit
                                       // field's own text when it has no localised one; a canvas's backdrop
        int indice = -1;               // element of a control array
    };
    // The rows, in creation order.
    static std::span<const Ligne> disposition();
    // The backdrop a canvas row shows, if it shows one; those of every row, for drawing them ahead of the build.
    static std::optional<images::Demande> imageDe(const Ligne& l);
    static std::vector<images::Demande> imagesPrevues();

    // PagePanel1's Change: the page shown changed (the inspector's own handling joins it with its issue).
    void PagePanel1_Change();

    // A control of the pages is in a gesture (fw::Gesture): a field being typed, a slider or arrows held, a
    // pop-up, a menu or a dialog a control opened (a well's colour picker) up.
    bool saisieEnCours() const;
    // The pages' fillers ask first: while a control of the pages is in a gesture, the refill waits for it to
    // end (Return, Tab, a press elsewhere, the keyboard gone; the button let go, the pop-up or the dialog closed
    // and its choice written), so that what the gesture writes goes to the object the page was filled from,
    // whatever playback or a command made current meanwhile; then the last refill asked runs, unless the page
    // was changed since. True when `remplir` was kept for then.
    bool remplirApresSaisie(std::function<void()> remplir);
    // The same for the check of whether the page shown still has its object (WinGen::inspecteurSuitSelection):
    // kept for the gesture's end unless a refill is kept already, which shows the page it asks for.
    bool suivreApresSaisie(std::function<void()> suivre);
    // The multimedia item its page was filled with (0: none): the one the page writes.
    int multimediaAffiche = 0;
    // PopupMenu2's Open: the system's font families, sorted.
    void PopupMenu2_Open();
    // Places and sets up one control of a row (the function page's own table goes through it too).
    void appliquer(const Ligne& l);

    // The pages' labels kept whole (libelles::garderLibellesEntiers): the page shown now at once, every other
    // one before it is first shown, whichever way it is brought up (PagePanel1_Change).
    void garderLibellesEntiers();

private:
    fw::Window& w_;
    std::function<void()> remplissageAttendu_;
    std::vector<bool> libellesGardes_;  // by page, once garderLibellesEntiers ran
    void saisieFinie();
    void garderLibellesDe(int page);

public:
    // The fields of several lines (their rows' extra 1) are made so at once, not rebuilt by their row.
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
    fw::EditField EditField46{w_, "EditField46", -1, true};  // notes, info row 55
    fw::StaticText StaticText75{w_, "StaticText75"};
    fw::StaticText StaticText76{w_, "StaticText76"};
    fw::StaticText StaticText77{w_, "StaticText77"};
    // Step 8: the rest of page 14: the linked sound's information, the licence and the file lock.
    fw::StaticText StaticText156{w_, "StaticText156"};
    fw::EditField EditField48{w_, "EditField48", -1, true};  // sound information, info row 54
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
    // Creation steps 1 to 4, pages 2 to 7, 9, 12, 13 and 15 to 17: the selected annotation's box, text and line
    // styles; the pictures, the slide, the marker and the cursor; the note, the libraries and the navigation.
    // Page 2.
    SuperSlider SuperSlider8{w_, "SuperSlider8"};
    temps EditField42{w_, "EditField42"};
    temps EditField43{w_, "EditField43"};
    WinGenRectangle Rectangle1b{w_, "Rectangle1b"};
    WinGenRectangle Rectangle2b{w_, "Rectangle2b"};
    fw::EditField EditField10{w_, "EditField10"};
    fw::EditField EditField11{w_, "EditField11"};
    fw::StaticText StaticText37{w_, "StaticText37"};
    fw::StaticText StaticText38{w_, "StaticText38"};
    fw::StaticText StaticText39{w_, "StaticText39"};
    fw::StaticText StaticText40{w_, "StaticText40"};
    fw::EditField EditField8{w_, "EditField8"};
    fw::EditField EditField9{w_, "EditField9"};
    fw::PopupMenu PopupMenu7{w_, "PopupMenu7"};
    fw::CheckBox CheckBox3{w_, "CheckBox3"};
    fw::BevelButton BevelButton107{w_, "BevelButton107"};
    fw::BevelButton BevelButton56{w_, "BevelButton56"};
    fw::BevelButton BevelButton57{w_, "BevelButton57"};
    // Page 3.
    fw::StaticText StaticText18{w_, "StaticText18"};
    fw::PopupMenu PopupMenu3{w_, "PopupMenu3"};
    fw::CheckBox CheckBox4{w_, "CheckBox4"};
    fw::CheckBox CheckBox5{w_, "CheckBox5"};
    fw::CheckBox CheckBox6{w_, "CheckBox6"};
    fw::EditField EditField2{w_, "EditField2", -1, true};
    fw::BevelButton BevelButton95{w_, "BevelButton95"};
    fw::BevelButton BevelButton99{w_, "BevelButton99"};
    fw::BevelButton BevelButton100{w_, "BevelButton100"};
    fw::BevelButton BevelButton101{w_, "BevelButton101"};
    fw::BevelButton BevelButton102{w_, "BevelButton102"};
    fw::BevelButton BevelButton103{w_, "BevelButton103"};
    // Page 4.
    fw::StaticText StaticText36{w_, "StaticText36"};
    WinGenRectangle Rectangle1c{w_, "Rectangle1c"};
    fw::CheckBox coteA{w_, "coteA"};
    fw::CheckBox coteB{w_, "coteB"};
    fw::CheckBox coteC{w_, "coteC"};
    fw::CheckBox coteD{w_, "coteD"};
    fw::RadioButton liaisonC0{w_, "liaisonC", 0};
    fw::Canvas Canvas22{w_, "Canvas22"};
    fw::RadioButton liaisonC1{w_, "liaisonC", 1};
    fw::Canvas Canvas23{w_, "Canvas23"};
    fw::PopupMenu flecheDebut{w_, "flecheDebut"};
    fw::PopupMenu flecheFin{w_, "flecheFin"};
    fw::PopupMenu flecheMilieu{w_, "flecheMilieu"};
    fw::PopupMenu orientation{w_, "orientation"};
    // Page 5.
    fw::ListBox ListBox3{w_, "ListBox3"};
    fw::Canvas Canvas28{w_, "Canvas28"};
    AddRemoveButtons AddRemoveButtons3{w_, "AddRemoveButtons3"};
    fw::StaticText StaticText57{w_, "StaticText57"};
    // Page 6.
    fw::StaticText StaticText24{w_, "StaticText24"};
    fw::StaticText StaticText25{w_, "StaticText25"};
    fw::EditField EditField3{w_, "EditField3"};
    SmartColorWell SmartColorWell4{w_, "SmartColorWell4"};
    fw::StaticText StaticText26{w_, "StaticText26"};
    fw::StaticText StaticText27{w_, "StaticText27"};
    fw::UpDownArrows UpDownArrows3{w_, "UpDownArrows3"};
    fw::CheckBox CheckBox18{w_, "CheckBox18"};
    temps EditField4{w_, "EditField4"};
    fw::PopupMenu PopupMenu4{w_, "PopupMenu4"};
    fw::EditField EditField12{w_, "EditField12", -1, true};
    fw::StaticText StaticText41{w_, "StaticText41"};
    fw::StaticText StaticText46{w_, "StaticText46"};
    fw::EditField EditField13{w_, "EditField13"};
    fw::EditField EditField14{w_, "EditField14"};
    fw::StaticText StaticText47{w_, "StaticText47"};
    fw::StaticText StaticText48{w_, "StaticText48"};
    fw::BevelButton BevelButton47{w_, "BevelButton47"};
    SuperSlider SuperSlider13{w_, "SuperSlider13"};
    // Page 7.
    fw::StaticText StaticText29{w_, "StaticText29"};
    fw::UpDownArrows UpDownArrows4{w_, "UpDownArrows4"};
    temps EditField41{w_, "EditField41"};
    fw::StaticText StaticText31{w_, "StaticText31"};
    fw::EditField EditField5{w_, "EditField5"};
    SmartColorWell SmartColorWell5{w_, "SmartColorWell5"};
    fw::StaticText StaticText32{w_, "StaticText32"};
    fw::StaticText StaticText28{w_, "StaticText28"};
    fw::EditField EditField6{w_, "EditField6", -1, true};
    fw::StaticText StaticText95{w_, "StaticText95"};
    fw::PopupMenu PopupMenu6{w_, "PopupMenu6"};
    fw::CheckBox CheckBox22{w_, "CheckBox22"};
    fw::EditField EditField23{w_, "EditField23"};
    fw::Canvas Canvas21{w_, "Canvas21"};
    // Page 9.
    fw::StaticText StaticText49{w_, "StaticText49"};
    fw::CheckBox CheckBox24{w_, "CheckBox24"};
    fw::CheckBox CheckBox25{w_, "CheckBox25"};
    temps EditField421{w_, "EditField421"};
    fw::StaticText StaticText55{w_, "StaticText55"};
    fw::UpDownArrows UpDownArrows5{w_, "UpDownArrows5"};
    fw::EditField EditField15{w_, "EditField15"};
    fw::EditField EditField16{w_, "EditField16"};
    fw::StaticText StaticText50{w_, "StaticText50"};
    fw::StaticText StaticText51{w_, "StaticText51"};
    fw::StaticText StaticText52{w_, "StaticText52"};
    fw::StaticText StaticText53{w_, "StaticText53"};
    fw::EditField EditField17{w_, "EditField17"};
    fw::EditField EditField18{w_, "EditField18"};
    fw::StaticText StaticText54{w_, "StaticText54"};
    SmartColorWell SmartColorWell6{w_, "SmartColorWell6"};
    fw::StaticText StaticText33{w_, "StaticText33"};
    SuperSlider SuperSlider9{w_, "SuperSlider9"};
    fw::BevelButton BevelButton46{w_, "BevelButton46"};
    fw::CheckBox CheckBox53{w_, "CheckBox53"};
    // Page 12.
    fw::StaticText StaticText78{w_, "StaticText78"};
    fw::EditField EditField47{w_, "EditField47", -1, true};
    // Page 13.
    fw::ScrollBar ScrollBar4{w_, "ScrollBar4"};
    fw::StaticText StaticText99{w_, "StaticText99"};
    fw::Canvas Canvas17{w_, "Canvas17"};
    // Page 15.
    fw::ScrollBar ScrollBar3{w_, "ScrollBar3"};
    AddRemoveButtons AddRemoveButtons2{w_, "AddRemoveButtons2"};
    fw::StaticText StaticText64{w_, "StaticText64"};
    fw::Canvas Canvas16{w_, "Canvas16"};
    fw::Canvas Canvas1{w_, "Canvas1"};
    fw::CheckBox CheckBox46{w_, "CheckBox46"};
    fw::CheckBox CheckBox47{w_, "CheckBox47"};
    // Page 16.
    fw::StaticText StaticText45{w_, "StaticText45"};
    // Page 17.
    fw::StaticText StaticText66{w_, "StaticText66"};
    fw::ScrollBar ScrollBar5{w_, "ScrollBar5"};
    fw::Canvas Canvas34{w_, "Canvas34"};
private:
    void creer(int premier, int dernier);
    void ouvertures();
    void garderTextesEntiers();
};
