// The inspector layout rows, in creation order: PagePanel1, then the controls of creation steps 1 and 9.

#include "mainwindow/WinGenInspecteur.h"

#include "texts/tradInspecteur.h"
#include "texts/tradMultimedia.h"
#include "texts/tradWinAnalyse.h"

namespace {

using Genre = WinGenInspecteur::Genre;

// no, name, kind, left, top, width, height, page, follows, hidden, disabled, text, bold,
// minimum, maximum, value, reversed, checked, extra, menu rows
const WinGenInspecteur::Ligne lignes[] = {
    {27, "PagePanel1", Genre::Panneau, 775, 1, 249, 505, 0, "TRB", false, false, nullptr, false, 0, 0, 0, false, false, 41, u""},
    {28, "StaticText4", Genre::Label, 787, 4, 217, 20, 2, "", false, false, &tradInspecteur::Tproprietes, true, 0, 0, 0, false, false, 0, u""},
    {29, "StaticText5", Genre::Label, 787, 59, 56, 20, 2, "", false, false, &tradInspecteur::Tnom, false, 0, 0, 0, false, false, 0, u""},
    {30, "StaticText6", Genre::Label, 787, 461, 101, 20, 2, "", false, false, &tradInspecteur::Trotation, false, 0, 0, 0, false, false, 0, u""},
    {31, "StaticText7", Genre::Label, 787, 241, 56, 20, 2, "", false, false, &tradInspecteur::Tcalque, false, 0, 0, 0, false, false, 0, u""},
    {32, "StaticText9", Genre::Label, 787, 328, 79, 20, 2, "", false, false, &tradInspecteur::Tcouleur, false, 0, 0, 0, false, false, 0, u""},
    {33, "StaticText10", Genre::Label, 787, 147, 74, 20, 2, "", false, false, &tradInspecteur::Tdebut, false, 0, 0, 0, false, false, 0, u""},
    {34, "StaticText11", Genre::Label, 788, 177, 100, 20, 2, "", false, false, &tradInspecteur::Tfin, false, 0, 0, 0, false, false, 0, u""},
    {35, "StaticText12", Genre::Label, 788, 384, 100, 20, 2, "", false, false, &tradInspecteur::TtailleBordure, false, 0, 0, 0, false, false, 0, u""},
    {36, "StaticText13", Genre::Label, 787, 435, 100, 20, 2, "", false, false, &tradInspecteur::Ttransparence, false, 0, 0, 0, false, false, 0, u""},
    {37, "StaticText14", Genre::Label, 788, 411, 100, 20, 2, "", false, false, &tradInspecteur::Tarrondi, false, 0, 0, 0, false, false, 0, u""},
    {38, "EditField1", Genre::Texte, 844, 58, 160, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {39, "PopupMenu1", Genre::Popup, 844, 242, 160, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {40, "SmartColorWell1", Genre::Couleur, 899, 328, 30, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {41, "SmartColorWell2", Genre::Couleur, 974, 328, 30, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {42, "SuperSlider5", Genre::Slider, 899, 414, 105, 17, 2, "", false, false, nullptr, false, 0, 100, 0, false, false, 0, u""},
    {43, "SuperSlider6", Genre::Slider, 899, 389, 105, 17, 2, "", false, false, nullptr, false, 0, 20, 1, false, false, 0, u""},
    {44, "SuperSlider7", Genre::Slider, 899, 438, 105, 17, 2, "", false, false, nullptr, false, 0, 100, 0, true, false, 0, u""},
    {45, "StaticText15", Genre::Label, 787, 4, 217, 20, 3, "", false, false, &tradInspecteur::Tproprietes, true, 0, 0, 0, false, false, 0, u""},
    {46, "StaticText16", Genre::Label, 787, 4, 217, 20, 4, "", false, false, &tradInspecteur::Tproprietes, true, 0, 0, 0, false, false, 0, u""},
    {47, "UpDownArrows1", Genre::Fleches, 990, 147, 13, 23, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {48, "UpDownArrows2", Genre::Fleches, 990, 177, 13, 23, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {49, "StaticText17", Genre::Label, 786, 59, 43, 20, 3, "", false, false, &tradInspecteur::Tpolice, false, 0, 0, 0, false, false, 0, u""},
    {50, "PopupMenu2", Genre::Popup, 841, 59, 162, 20, 3, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {401, "SmartColorWell27", Genre::Couleur, 860, 102, 30, 20, 22, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {402, "StaticText166", Genre::Label, 787, 102, 61, 20, 22, "", false, false, &tradInspecteur::Tcouleur, false, 0, 0, 0, false, false, 0, u""},
    {403, "StaticText167", Genre::Label, 787, 4, 224, 20, 22, "", false, false, &tradInspecteur::Tmulti1, true, 0, 0, 0, false, false, 0, u""},
    {404, "StaticText168", Genre::Label, 787, 37, 46, 20, 22, "", false, false, &tradInspecteur::Tmulti2, false, 0, 0, 0, false, false, 0, u""},
    {405, "EditField51", Genre::Texte, 860, 37, 144, 20, 22, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {406, "PopupMenu14", Genre::Popup, 860, 180, 144, 20, 22, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {407, "StaticText8", Genre::Label, 787, 179, 56, 20, 22, "", false, false, &tradInspecteur::Tcalque, false, 0, 0, 0, false, false, 0, u""},
    {408, "CheckBox63", Genre::Case, 860, 70, 144, 20, 22, "", false, false, &tradMultimedia::Tm4, false, 0, 0, 0, false, false, 0, u""},
    {409, "SuperSlider21", Genre::Slider, 860, 143, 144, 17, 22, "", false, false, nullptr, false, 0, 60, 30, false, false, 0, u""},
    {410, "AquaButton49", Genre::Aqua, 787, 171, 65, 19, 8, "", false, false, &tradInspecteur::TtailleF, false, 0, 0, 0, false, false, 0, u""},
    {411, "AquaButton51", Genre::Aqua, 787, 120, 65, 19, 16, "", false, false, &tradInspecteur::TtailleF, false, 0, 0, 0, false, false, 0, u""},
    {412, "PopupArrow4", Genre::FlecheMenu, 927, 160, 10, 10, 22, "", false, false, nullptr, false, 0, 0, 0, false, false, 2, u""},
    {413, "AquaButton50", Genre::Aqua, 787, 142, 65, 19, 22, "", false, false, &tradInspecteur::TtailleF, false, 0, 0, 0, false, false, 0, u""},
    {414, "PopupMenu15", Genre::Popup, 787, 181, 217, 20, 18, "", false, true, nullptr, false, 0, 0, 0, false, false, 0, u"Texte + Alpha. + Num. (A a1)\nTexte + Alpha. (A a)\nTexte (A)"},
    {415, "CheckBox23", Genre::Case, 914, 421, 102, 20, 18, "", true, true, &tradWinAnalyse::Tg14, false, 0, 0, 0, false, true, 0, u""},
};

}  // namespace

// A view over the static table, not a copy: it stays valid for the whole run, and its length comes
// from the array, so a row added above needs no count changed here. Rows come out in table order,
// which is the creation order, so a new row's place matters: the numbers alone do not give it, as
// they jump from 50 to 401. Captions are held as addresses of text functions, null where a control
// has none, so a reader must test for null before calling one and gets the text at the time of
// that call.
std::span<const WinGenInspecteur::Ligne> WinGenInspecteur::disposition() { return lignes; }
