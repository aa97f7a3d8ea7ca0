#pragma once
// The inspector's own page furniture: the tab bars of the selected annotation's five pages, the switches between
// the display pages and between the library pages, the chart page, the annotation's function tab, the section
// titles and rules of the annotation, slide, marker, cursor and display pages, and the free-hand drawing page's
// labels. Laid out as data through the inspector's layout rows (WinGenInspecteur::appliquer); the settings the
// rows have no column for (tab glyphs, highlighted and disabled tabs, pop-up items, bevel buttons) come after.
//
// The tab buttons and switches only bring a page to the front; the handlers that write (name position, time
// snapping, picture size, visibility) are the annotation inspector's table (ManipulateursAnno).

#include "mainwindow/inspector/WinGenInspecteur.h"

#include "controls/formeGraphic.h"

#include "framework/ui/BevelButton.h"

#include <span>

class WinGen;

struct InspecteurPages {
    InspecteurPages(fw::Window& w, WinGenInspecteur& inspecteur);
    InspecteurPages(const InspecteurPages&) = delete;
    InspecteurPages& operator=(const InspecteurPages&) = delete;

    // The rows, in creation order.
    static std::span<const WinGenInspecteur::Ligne> disposition();
    // One tab of the annotation's tab bars: its button, the page it stands on and the page it shows (both
    // counted from 1).
    struct Onglet {
        const char* bouton;
        int page;
        int montre;
    };
    static std::span<const Onglet> onglets();
    // The page switches and tabs bound to bring their page to the front; the function tab's buttons and preview.
    void brancher(WinGen& w);

private:
    fw::Window& w_;
    void reglerGenres();

public:
    AquaButton AquaButton9{w_, "AquaButton9"};
    AquaButton AquaButton10{w_, "AquaButton10"};
    AquaButton AquaButton11{w_, "AquaButton11"};
    AquaButton AquaButton12{w_, "AquaButton12"};
    AquaButton AquaButton13{w_, "AquaButton13"};
    AquaButton AquaButton14{w_, "AquaButton14"};
    AquaButton AquaButton15{w_, "AquaButton15"};
    AquaButton AquaButton16{w_, "AquaButton16"};
    AquaButton AquaButton17{w_, "AquaButton17"};
    AquaButton AquaButton18{w_, "AquaButton18"};
    AquaButton AquaButton19{w_, "AquaButton19"};
    AquaButton AquaButton20{w_, "AquaButton20"};
    AquaButton AquaButton21{w_, "AquaButton21"};
    AquaButton AquaButton22{w_, "AquaButton22"};
    AquaButton AquaButton23{w_, "AquaButton23"};
    AquaButton AquaButton24{w_, "AquaButton24"};
    AquaButton AquaButton25{w_, "AquaButton25"};
    AquaButton AquaButton26{w_, "AquaButton26"};
    AquaButton AquaButton27{w_, "AquaButton27"};
    AquaButton AquaButton28{w_, "AquaButton28"};
    AquaButton AquaButton29{w_, "AquaButton29"};
    AquaButton AquaButton30{w_, "AquaButton30"};
    AquaButton AquaButton31{w_, "AquaButton31"};
    AquaButton AquaButton32{w_, "AquaButton32"};
    AquaButton AquaButton33{w_, "AquaButton33"};
    AquaButton AquaButton1{w_, "AquaButton1"};
    AquaButton AquaButton2{w_, "AquaButton2"};
    AquaButton AquaButton3{w_, "AquaButton3"};
    AquaButton AquaButton4{w_, "AquaButton4"};
    AquaButton AquaButton5{w_, "AquaButton5"};
    AquaButton AquaButton6{w_, "AquaButton6"};
    AquaButton AquaButton7{w_, "AquaButton7"};
    AquaButton AquaButton8{w_, "AquaButton8"};
    AquaButton AquaButton37{w_, "AquaButton37"};
    fw::StaticText StaticText22{w_, "StaticText22"};
    fw::PopupMenu PopupMenu9{w_, "PopupMenu9"};
    fw::StaticText StaticText133{w_, "StaticText133"};
    fw::Separator Separator27{w_, "Separator27"};
    fw::StaticText StaticText134{w_, "StaticText134"};
    SmartColorWell SmartColorWell7{w_, "SmartColorWell7"};
    fw::CheckBox CheckBox54{w_, "CheckBox54"};
    fw::PopupMenu PopupMenu10{w_, "PopupMenu10"};
    fw::CheckBox CheckBox55{w_, "CheckBox55"};
    formeGraphic Canvas111{w_, "Canvas111"};
    fw::PopupMenu PopupMenu11{w_, "PopupMenu11"};
    fw::StaticText StaticText135{w_, "StaticText135"};
    fw::CheckBox CheckBox56{w_, "CheckBox56"};
    fw::StaticText StaticText138{w_, "StaticText138"};
    fw::StaticText StaticText139{w_, "StaticText139"};
    SuperSlider SuperSlider14{w_, "SuperSlider14"};
    fw::CheckBox CheckBox57{w_, "CheckBox57"};
    AquaButton AquaButton42{w_, "AquaButton42"};
    fw::StaticText StaticText153{w_, "StaticText153"};
    fw::Separator Separator32{w_, "Separator32"};
    fw::StaticText StaticText154{w_, "StaticText154"};
    SuperSlider SuperSlider17{w_, "SuperSlider17"};
    AquaButton AquaButton43{w_, "AquaButton43"};
    AquaButton AquaButton38{w_, "AquaButton38"};
    AquaButton AquaButton39{w_, "AquaButton39"};
    fw::CheckBox CheckBox60{w_, "CheckBox60"};
    fw::Canvas Canvas39{w_, "Canvas39"};
    SuperSlider SuperSlider15{w_, "SuperSlider15"};
    fw::StaticText StaticText35{w_, "StaticText35"};
    SuperSlider SuperSlider16{w_, "SuperSlider16"};
    fw::StaticText StaticText149{w_, "StaticText149"};
    SmartColorWell SmartColorWell24{w_, "SmartColorWell24"};
    fw::StaticText StaticText150{w_, "StaticText150"};
    fw::Separator Separator30{w_, "Separator30"};
    PopupArrowCanvas PopupArrow3{w_, "PopupArrow3"};
    fw::CheckBox CheckBox2{w_, "CheckBox2"};
    fw::StaticText StaticText151{w_, "StaticText151"};
    SmartColorWell SmartColorWell25{w_, "SmartColorWell25"};
    fw::StaticText StaticText152{w_, "StaticText152"};
    fw::Separator Separator31{w_, "Separator31"};
    fw::StaticText StaticText165{w_, "StaticText165"};
    fw::Separator Separator37{w_, "Separator37"};
    fw::PopupMenu PopupMenu8{w_, "PopupMenu8"};
    fw::StaticText StaticText121{w_, "StaticText121"};
    fw::Separator Separator12{w_, "Separator12"};
    fw::StaticText StaticText122{w_, "StaticText122"};
    fw::Separator Separator13{w_, "Separator13"};
    AquaButton AquaButton36{w_, "AquaButton36"};
    fw::StaticText StaticText123{w_, "StaticText123"};
    fw::Separator Separator14{w_, "Separator14"};
    fw::StaticText StaticText124{w_, "StaticText124"};
    fw::Separator Separator15{w_, "Separator15"};
    fw::StaticText StaticText125{w_, "StaticText125"};
    fw::Separator Separator16{w_, "Separator16"};
    fw::Separator Separator22{w_, "Separator22"};
    fw::Separator Separator8{w_, "Separator8"};
    fw::Separator Separator10{w_, "Separator10"};
    fw::Separator Separator21{w_, "Separator21"};
    fw::CheckBox CheckBox15{w_, "CheckBox15"};
    fw::StaticText StaticText106{w_, "StaticText106"};
    fw::Separator Separator35{w_, "Separator35"};
    fw::StaticText StaticText103{w_, "StaticText103"};
    fw::StaticText StaticText81{w_, "StaticText81"};
    fw::StaticText StaticText104{w_, "StaticText104"};
    fw::Separator Separator5{w_, "Separator5"};
    fw::StaticText StaticText105{w_, "StaticText105"};
    fw::Separator Separator6{w_, "Separator6"};
    fw::Separator Separator17{w_, "Separator17"};
    fw::StaticText StaticText128{w_, "StaticText128"};
    fw::Separator Separator20{w_, "Separator20"};
    fw::StaticText StaticText129{w_, "StaticText129"};
    fw::Separator Separator23{w_, "Separator23"};
    fw::StaticText StaticText130{w_, "StaticText130"};
    fw::Separator Separator24{w_, "Separator24"};
    fw::StaticText StaticText131{w_, "StaticText131"};
    fw::Separator Separator25{w_, "Separator25"};
    fw::StaticText StaticText132{w_, "StaticText132"};
    fw::Separator Separator26{w_, "Separator26"};
    fw::Separator Separator4{w_, "Separator4"};
    AquaButton AquaButton45{w_, "AquaButton45"};
    fw::BevelButton BevelButton113{w_, "BevelButton113"};
    fw::BevelButton BevelButton114{w_, "BevelButton114"};
    fw::StaticText StaticText108{w_, "StaticText108"};
    fw::StaticText StaticText73{w_, "StaticText73"};
    fw::StaticText StaticText109{w_, "StaticText109"};
    fw::StaticText StaticText65{w_, "StaticText65"};
};
