#pragma once
// Inspector page 8, the selected musical function: a global part (the display every function of its kind
// shares, its row of fonctionGlobale) over a local part (the function's own row of fonctions). The layout is
// data like the rest of the inspector (rows of WinGenInspecteur::Ligne, placed by WinGenInspecteur); the
// kinds that table has no settings for (bevel buttons, time fields, the black colour squares) get theirs here.
//
// Filled by WinGen::AffproprFonctions; "Modifier" (AquaButton40) reopens the function in the palette and
// "Propriétés avancées" (AquaButton41) opens the set-theory display options.

#include "mainwindow/inspector/WinGenInspecteur.h"

#include "controls/forme.h"
#include "controls/temps.h"

#include "framework/ui/BevelButton.h"

#include <span>

class WinGen;

// One of the page's small black squares beside a colour well.
class CarreNoir : public fw::Canvas {
public:
    CarreNoir(fw::Window& w, const QString& name);
};

// The inspector's small push buttons with a glyph (times snapped to the play head): centred caption, bevel 3.
void reglerBoutonGlyphe(fw::BevelButton& b, const QString& legende, int taille);

struct InspecteurFonction {
    InspecteurFonction(fw::Window& w, WinGenInspecteur& inspecteur);
    InspecteurFonction(const InspecteurFonction&) = delete;
    InspecteurFonction& operator=(const InspecteurFonction&) = delete;

    // The page's rows, in creation order (page 8 of PagePanel1, counted from 1).
    static std::span<const WinGenInspecteur::Ligne> disposition();
    // The handlers the page itself owns: "Modifier" opens the palette on the selected function, "Propriétés
    // avancées" the set-theory display options.
    void brancher(WinGen& w);

    // The function the page was filled with (0: none): the one its own part writes, whatever is selected since.
    int fonctionAffichee = 0;

private:
    fw::Window& w_;

public:
    fw::StaticText StaticText30{w_, "StaticText30"};
    // Global part.
    fw::StaticText StaticText126{w_, "StaticText126"};
    fw::Separator Separator18{w_, "Separator18"};
    fw::StaticText StaticText85{w_, "StaticText85"};
    SmartColorWell SmartColorWell12{w_, "SmartColorWell12"};
    fw::CheckBox CheckBox44{w_, "CheckBox44"};
    CarreNoir Rectangle1b1{w_, "Rectangle1b1"};
    SmartColorWell SmartColorWell11{w_, "SmartColorWell11"};
    fw::CheckBox CheckBox45{w_, "CheckBox45"};
    forme Canvas11{w_, "Canvas11"};
    SuperSlider SuperSlider11{w_, "SuperSlider11"};
    PopupArrowCanvas PopupArrow1{w_, "PopupArrow1"};
    fw::StaticText StaticText34{w_, "StaticText34"};
    SuperSlider SuperSlider12{w_, "SuperSlider12"};
    AquaButton AquaButton41{w_, "AquaButton41"};
    // Local part.
    fw::StaticText StaticText127{w_, "StaticText127"};
    fw::Separator Separator19{w_, "Separator19"};
    fw::StaticText StaticText62{w_, "StaticText62"};
    fw::BevelButton BevelButton54{w_, "BevelButton54"};
    fw::BevelButton BevelButton52{w_, "BevelButton52"};
    temps EditField422{w_, "EditField422"};
    fw::UpDownArrows UpDownArrows6{w_, "UpDownArrows6"};
    fw::StaticText StaticText63{w_, "StaticText63"};
    fw::BevelButton BevelButton55{w_, "BevelButton55"};
    fw::BevelButton BevelButton53{w_, "BevelButton53"};
    temps EditField431{w_, "EditField431"};
    fw::UpDownArrows UpDownArrows7{w_, "UpDownArrows7"};
    fw::StaticText StaticText58{w_, "StaticText58"};
    fw::EditField EditField19{w_, "EditField19"};
    fw::StaticText StaticText59{w_, "StaticText59"};
    fw::EditField EditField20{w_, "EditField20"};
    fw::CheckBox CheckBox1{w_, "CheckBox1"};
    fw::StaticText StaticText86{w_, "StaticText86"};
    SmartColorWell SmartColorWell13{w_, "SmartColorWell13"};
    CarreNoir Rectangle1b11{w_, "Rectangle1b11"};
    SmartColorWell SmartColorWell8{w_, "SmartColorWell8"};
    AquaButton AquaButton40{w_, "AquaButton40"};

private:
    void reglerGenres();
};
