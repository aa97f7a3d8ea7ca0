// The layout rows of the tool palette, toolbar surroundings, status and background-work controls, and the
// window's timers and threads, in creation order.

#include "mainwindow/WinGenPalette.h"

#include "texts/tradControles.h"
#include "texts/tradGeneral.h"
#include "texts/tradWinGen.h"

namespace {

using Genre = WinGenPalette::Genre;

// no, name, kind, left, top, width, height, page, inside, follows, hidden, disabled, bevel type, picture, text,
// literal text, alignment, text colour, font, size, bold, minimum, maximum, value, multiline, extra
const WinGenPalette::Ligne lignes[] = {
    {434, "coordonnees", Genre::Label, 787, 517, 217, 21, 0, "", "RB", false, false, 0, "", &tradWinGen::Tinformations, u"", 2, 0x000000, "System", 11, false, 0, 0, 0, true, 0},
    {435, "Canvas13", Genre::Dessin, 787, 555, 32, 32, 0, "", "RB", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {436, "Canvas14", Genre::Dessin, 827, 555, 32, 32, 0, "", "RB", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {437, "StaticText2", Genre::Label, 787, 606, 65, 20, 0, "", "RB", false, false, 0, "", &tradControles::Tvolume, u"", 2, 0x000000, "System", 11, false, 0, 0, 0, false, 0},
    {438, "SuperSlider2", Genre::Slider, 860, 608, 144, 17, 0, "", "RB", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 100, 100, false, 0},
    {439, "SuperSlider3", Genre::Slider, 860, 642, 144, 17, 0, "", "RB", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 100, 50, false, 0},
    {458, "PagePanel3", Genre::Panneau, -72, 17, 117, 180, 0, "", "", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 11},
    {459, "BevelButton112", Genre::Biseau, 0, 45, 23, 21, 4, "", "", false, false, 0, "oPostIt", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {460, "BevelButton70", Genre::Biseau, 0, 18, 23, 21, 1, "", "", false, false, 0, "oTexte2", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {461, "BevelButton71", Genre::Biseau, 22, 18, 23, 21, 1, "", "", false, false, 0, "oRectangle", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {462, "BevelButton72", Genre::Biseau, 0, 38, 23, 21, 1, "", "", false, false, 0, "oOval", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {463, "BevelButton73", Genre::Biseau, 22, 58, 23, 21, 1, "", "", false, false, 0, "oLigne", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {464, "BevelButton74", Genre::Biseau, 0, 78, 23, 21, 1, "", "", false, false, 0, "oLiaison", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {465, "BevelButton75", Genre::Biseau, 22, 98, 23, 21, 1, "", "", false, false, 0, "oImage", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {466, "BevelButton97", Genre::Biseau, 0, 169, 23, 21, 1, "", "", false, false, 0, "ofonction1", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {467, "BevelButton98", Genre::Biseau, 22, 169, 23, 21, 1, "", "", false, false, 0, "ofonction2", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {468, "BevelButton110", Genre::Biseau, 22, 38, 23, 21, 1, "", "", false, false, 0, "oPolygone", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {469, "BevelButton111", Genre::Biseau, 0, 118, 23, 21, 1, "", "", false, true, 0, "oNote", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {470, "SmartColorWell14", Genre::Couleur, 0, 18, 23, 20, 3, "", "", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {471, "BevelButton76", Genre::Biseau, 0, 18, 23, 21, 2, "", "", false, true, 0, "oDevant", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {472, "BevelButton77", Genre::Biseau, 22, 18, 23, 21, 2, "", "", false, true, 0, "oDerriere", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {473, "BevelButton78", Genre::Biseau, 0, 45, 23, 21, 2, "", "", false, false, 1, "oAlignHor", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {474, "BevelButton79", Genre::Biseau, 22, 45, 23, 21, 2, "", "", false, false, 1, "oAlignVert", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {475, "BevelButton80", Genre::Biseau, 0, 65, 23, 21, 2, "", "", false, false, 1, "oAlignG", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {476, "BevelButton81", Genre::Biseau, 22, 65, 23, 21, 2, "", "", false, false, 1, "oAlignD", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {477, "BevelButton82", Genre::Biseau, 0, 85, 23, 21, 2, "", "", false, false, 1, "oAlignH", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {478, "BevelButton83", Genre::Biseau, 22, 85, 23, 21, 2, "", "", false, false, 1, "oAlignB", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {479, "BevelButton84", Genre::Biseau, 0, 112, 23, 21, 2, "", "", false, false, 1, "eyedropper", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {480, "BevelButton85", Genre::Biseau, 22, 112, 23, 21, 2, "", "", false, true, 1, "tolpaintbucket", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {481, "SmartColorWell15", Genre::Couleur, 22, 18, 23, 20, 3, "", "", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {482, "SmartColorWell16", Genre::Couleur, 0, 37, 23, 20, 3, "", "", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {483, "SmartColorWell17", Genre::Couleur, 22, 37, 23, 20, 3, "", "", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {484, "SmartColorWell18", Genre::Couleur, 0, 56, 23, 20, 3, "", "", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {485, "SmartColorWell19", Genre::Couleur, 22, 56, 23, 20, 3, "", "", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {486, "SmartColorWell20", Genre::Couleur, 0, 75, 23, 20, 3, "", "", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {487, "SmartColorWell21", Genre::Couleur, 22, 75, 23, 20, 3, "", "", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {488, "BevelButton89", Genre::Biseau, 0, 18, 23, 21, 4, "", "", false, false, 0, "oGuideV", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {489, "BevelButton90", Genre::Biseau, 22, 18, 23, 21, 4, "", "", false, false, 0, "oGuideH", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {490, "BevelButton117", Genre::Biseau, 0, 98, 23, 21, 1, "", "", false, false, 0, "oBulle", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {491, "BevelButton115", Genre::Biseau, 22, 118, 23, 21, 1, "", "", false, true, 0, "oVideo", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {492, "BevelButton119", Genre::Biseau, 0, 138, 23, 21, 1, "", "", false, false, 0, "oMulti", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {493, "BevelButton120", Genre::Biseau, 0, 58, 23, 21, 1, "", "", false, false, 0, "obezier", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {494, "BevelButton118", Genre::Biseau, 22, 78, 23, 21, 1, "", "", false, false, 1, "oDessin", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {495, "Canvas35", Genre::Dessin, 5, 3, 13, 13, 0, "", "", false, false, 0, "oPrev", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {496, "Canvas36", Genre::Dessin, 27, 3, 13, 13, 0, "", "", false, false, 0, "oSuiv", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {497, "StaticText69", Genre::Label, 104, 669, 207, 20, 0, "", "B", true, false, 0, "", &tradWinGen::Trefresh, u"", 1, 0x5F5F5F, "System", 10, false, 0, 0, 0, false, 0},
    {499, "Separator1", Genre::Separateur, 776, 537, 248, 11, 0, "", "RB", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {500, "Separator3", Genre::Separateur, 776, 501, 248, 11, 0, "", "RB", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {501, "ProgressBar1", Genre::Progression, 8, 673, 87, 15, 0, "", "B", true, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 100, 0, false, 0},
    {502, "RoundRectangle1", Genre::Cadre, 878, 555, 122, 32, 0, "", "RB", false, false, 0, "", nullptr, u"", 0, 0x7F7F7F, "", 0, false, 0, 0, 0, false, 0},
    {503, "StaticText1", Genre::Label, 878, 561, 122, 20, 0, "RoundRectangle1", "RB", false, false, 0, "", nullptr, u"00:00:00", 2, 0x000000, "arial", 14, true, 0, 0, 0, false, 0},
    {504, "PopupArrow2", Genre::FlecheMenu, 927, 659, 10, 10, 0, "", "RB", false, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 2},
    {512, "StaticText161", Genre::Label, 281, 669, 72, 20, 0, "", "B", true, false, 0, "", &tradGeneral::Tannuler, u"", 2, 0x3F3F3F, "System", 11, false, 0, 0, 0, false, 0},
    {513, "buttonMacOSX1", Genre::BoutonTheme, 281, 669, 72, 19, 0, "StaticText161", "B", true, false, 0, "", nullptr, u"", 0, 0x000000, "", 0, false, 0, 0, 0, false, 0},
    {514, "AquaButton48", Genre::Aqua, 787, 640, 65, 19, 0, "", "RB", false, false, 0, "", &tradControles::Ttempo, u"", 0, 0x000000, "System", 11, false, 0, 0, 0, false, 0},
};

// Each row gives the creation number, the name and the period in milliseconds: 100 allows up to
// ten firings a second, 50 for tCompteur up to twenty, 40 for tcurseur up to twenty-five. The name
// must be the one the member passes to its own constructor in WinGenPalette, since the timer is
// found through the window by that name. The numbers share one sequence with the other two tables,
// hence the jump from 432 to 443, where thread 433 and label 434 stand, among others. The row for
// apparition sets the period of whichever timer the constructor settled on, the window's or the
// palette's own.
const WinGenPalette::LigneMinuteur lignesMinuteurs[] = {
    {417, "tCompteur", 50},
    {419, "tenrZoom", 100},
    {420, "tenrXY", 100},
    {421, "tenrAnno", 100},
    {422, "apparition", 1},
    {423, "disparition", 1},
    {424, "tEnrDiapoRedim", 100},
    {425, "tMarqueurDepla", 100},
    {426, "tCurseurDepla", 100},
    {427, "tCurseurDeplaPlan", 100},
    {428, "tCurseurDeformPlan", 100},
    {429, "tannoScenarioDepla", 100},
    {430, "tannoScenarioRedim", 100},
    {431, "tanno", 100},
    {432, "tZoom", 100},
    {443, "tFonctionDeplaPlan", 100},
    {444, "tfonctionScenarioDepla", 100},
    {445, "tfonctionScenarioRedim", 100},
    {448, "TdebutFin", 100},
    {449, "tHistoAnno", 100},
    {457, "tcurseur", 40},
    {509, "tPostitDepla", 100},
    {515, "tMultiDepla", 100},
};

// Each row gives the creation number, the name and the priority the constructor copies into the
// thread. mPictureCalcul is the one with 10, the others have 1. A row starts nothing: the threads
// stay idle until someone calls Run, as WinGen::Event_Open does for mPictureCalcul, after a Kill.
// Unlike the timers, these threads are plain members made without the window, so they cannot be
// found with its control() lookup. A new thread therefore takes a member, a branch in
// WinGenPalette::thread(), a row here and an Event_Run assignment in the constructor.
const WinGenPalette::LigneThread lignesThreads[] = {
    {433, "tsearch", 1},
    {440, "dessinWF", 1},
    {441, "mPictureCalcul", 10},
    {511, "dessinSona", 1},
};

}  // namespace

// Row order matters, as the constructor applies the rows from top to bottom. The columns dans,
// image and litteral must be empty strings rather than null, because their first character is
// read; texte may be nullptr. Places are window coordinates even for controls on a page:
// PagePanel3 ends at -72 + 117 = 45, exactly where the right column of buttons does, 22 + 23. The
// arrows Canvas35 and Canvas36 have page 0 and end at 3 + 13 = 16, just above the panel's top of
// 17, so they stay visible whichever page is shown. Rows fill pages 1 to 4, the four the arrows
// step through.
std::span<const WinGenPalette::Ligne> WinGenPalette::disposition() { return lignes; }
// This list is both the constructor's work list and the filter of minuteur(). A timer without a
// row keeps the mode and period it was created with, and minuteur() answers nullptr for it even
// though the window knows the control. Names are compared without regard to case, so two rows must
// differ by more than capitals. A row whose timer is not found is passed over, which makes a
// misspelt name show up only as a timer left without its period.
std::span<const WinGenPalette::LigneMinuteur> WinGenPalette::minuteurs() { return lignesMinuteurs; }
// Only the constructor reads this list; thread() has its own names, and the two must be kept in
// step. A thread known there but without a row here would keep its default priority and stack
// size. As with the other two accessors, the span refers to a constant array that lives as long as
// the program: nothing is copied or owned, callers may keep it, and its length follows the array
// when rows are added or removed. The arrays are local to this source file, so these functions are
// the way to reach them from elsewhere.
std::span<const WinGenPalette::LigneThread> WinGenPalette::threads() { return lignesThreads; }
