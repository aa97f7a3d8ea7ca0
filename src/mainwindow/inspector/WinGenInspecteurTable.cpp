// The inspector layout rows, in creation order: PagePanel1, then the controls of creation steps 1 and 9.

#include "mainwindow/inspector/WinGenInspecteur.h"

#include "texts/tradControles.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradMenu.h"
#include "texts/tradMultimedia.h"
#include "texts/tradWinAnalyse.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinLicence.h"

namespace {

using Genre = WinGenInspecteur::Genre;

// The two dates' design texts, shown until a project's own dates replace them.
QString dateCreationDessin() { return QStringLiteral("21/01/2007"); }
// The texte column of a row is a QString (*)(), so this fixed date is wrapped in a function that
// takes nothing, and row 198 (StaticText76, page 14) stores its address; row 197 does the same
// with the creation date. The other texts in the table come from the trad lookups, while this one
// is a literal in day/month/year order that reads the same whatever the language. Its signature
// has to stay that of the column, or the table's initialiser no longer compiles.
QString dateModificationDessin() { return QStringLiteral("22/02/2008"); }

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
    // Page 1, display options of the plan (creation steps 1 to 4, interleaved with other pages).
    {51, "StaticText20", Genre::Label, 787, 4, 217, 20, 1, "", false, false, &tradInspecteur::Taffichage, true, 0, 0, 0, false, false, 0, u""},
    {52, "CheckBox38", Genre::Case, 787, 58, 142, 20, 1, "", false, false, &tradInspecteur::Tguides, false, 0, 0, 0, false, true, 0, u""},
    {300, "AquaButton34", Genre::Aqua, 942, 58, 61, 20, 1, "", false, false, &tradGeneral::Teffacer, false, 0, 0, 0, false, false, 0, u""},
    {53, "CheckBox39", Genre::Case, 787, 85, 142, 20, 1, "", false, false, &tradInspecteur::Tpostit, false, 0, 0, 0, false, true, 0, u""},
    {64, "CheckBox62", Genre::Case, 787, 112, 217, 20, 1, "", false, true, &tradInspecteur::Tsona7, false, 0, 0, 0, false, true, 0, u""},
    {54, "StaticText61", Genre::Label, 787, 142, 215, 20, 1, "", false, false, &tradInspecteur::Tannotations, true, 0, 0, 0, false, false, 0, u""},
    {55, "SmartColorWell10", Genre::Couleur, 974, 172, 30, 20, 1, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {56, "CheckBox40", Genre::Case, 787, 172, 161, 20, 1, "", false, false, &tradInspecteur::TcouleurAnno, false, 0, 0, 0, false, false, 0, u""},
    {57, "CheckBox41", Genre::Case, 787, 204, 108, 20, 1, "", false, false, &tradInspecteur::Ttransparence, false, 0, 0, 0, false, false, 0, u""},
    {58, "SuperSlider10", Genre::Slider, 900, 208, 104, 17, 1, "", false, false, nullptr, false, 0, 100, 100, true, false, 0, u""},
    {59, "StaticText67", Genre::Label, 787, 237, 142, 20, 1, "", false, false, &tradInspecteur::TannoCalque, true, 0, 0, 0, false, false, 0, u""},
    {60, "ListBox1", Genre::Liste, 787, 269, 217, 88, 1, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {61, "StaticText94", Genre::Label, 787, 366, 226, 19, 1, "", false, false, &tradInspecteur::TfonctionType, true, 0, 0, 0, false, false, 0, u""},
    {62, "Separator9", Genre::Separateur, 897, 377, 106, 5, 1, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {63, "ListBox4", Genre::Liste, 787, 394, 217, 98, 1, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    // Page 10, cursor interpolation.
    {70, "StaticText56", Genre::Label, 787, 4, 217, 20, 10, "", false, false, &tradInspecteur::Tinterpo1, true, 0, 0, 0, false, false, 0, u""},
    {71, "CheckBox26", Genre::Case, 819, 61, 185, 20, 10, "", false, false, &tradInspecteur::Tinterpo2, false, 0, 0, 0, false, true, 0, u""},
    {72, "CheckBox27", Genre::Case, 819, 123, 185, 20, 10, "", false, false, &tradInspecteur::Tinterpo3, false, 0, 0, 0, false, false, 0, u""},
    {73, "CheckBox28", Genre::Case, 819, 152, 185, 20, 10, "", false, false, &tradInspecteur::Tinterpo4, false, 0, 0, 0, false, false, 0, u""},
    {74, "CheckBox29", Genre::Case, 819, 184, 185, 20, 10, "", false, false, &tradControles::Thauteur, false, 0, 0, 0, false, false, 0, u""},
    {75, "CheckBox31", Genre::Case, 819, 216, 185, 20, 10, "", false, false, &tradInspecteur::TcouleurS, false, 0, 0, 0, false, false, 0, u""},
    {76, "CheckBox32", Genre::Case, 819, 248, 185, 20, 10, "", false, false, &tradInspecteur::Ttransparence, false, 0, 0, 0, false, false, 0, u""},
    {77, "CheckBox33", Genre::Case, 787, 29, 217, 20, 10, "", false, false, &tradInspecteur::Tinterpo9, false, 0, 0, 0, false, true, 0, u""},
    {78, "CheckBox34", Genre::Case, 853, 90, 151, 20, 10, "", false, false, &tradInspecteur::Tinterpo10, false, 0, 0, 0, false, false, 0, u""},
    {79, "StaticText97", Genre::Label, 787, 286, 217, 126, 10, "", false, false, &tradInspecteur::Tavert, false, 0, 0, 0, false, false, 3, u""},
    // Page 11, scenario display.
    {80, "CheckBox12", Genre::Case, 954, 146, 21, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {81, "CheckBox17", Genre::Case, 900, 146, 21, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, true, 0, u""},
    {82, "PopupMenu5", Genre::Popup, 787, 58, 217, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {83, "StaticText21", Genre::Label, 787, 4, 217, 20, 11, "", false, false, &tradInspecteur::Taffichage, true, 0, 0, 0, false, false, 0, u""},
    {84, "StaticText68", Genre::Label, 787, 327, 217, 20, 11, "", false, false, &tradWinGen::Taff1, true, 0, 0, 0, false, false, 0, u""},
    {85, "CheckBox42", Genre::Case, 900, 205, 21, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {86, "CheckBox43", Genre::Case, 900, 265, 21, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, true, 0, u""},
    {87, "StaticText87", Genre::Label, 878, 86, 63, 20, 11, "", false, false, &tradInspecteur::Tnoms, false, 0, 0, 0, false, false, 2, u""},
    {88, "StaticText88", Genre::Label, 936, 86, 56, 20, 11, "", false, false, &tradInspecteur::Tdates, false, 0, 0, 0, false, false, 2, u""},
    {89, "StaticText89", Genre::Label, 787, 205, 97, 20, 11, "", false, false, &tradWinGen::Trech5, false, 0, 0, 0, false, false, 0, u""},
    {90, "StaticText90", Genre::Label, 787, 175, 97, 20, 11, "", false, false, &tradWinGen::Trech6, false, 0, 0, 0, false, false, 0, u""},
    {91, "StaticText91", Genre::Label, 787, 265, 97, 20, 11, "", false, false, &tradWinGen::Trech3, false, 0, 0, 0, false, false, 0, u""},
    {92, "StaticText92", Genre::Label, 787, 146, 97, 20, 11, "", false, false, &tradWinGen::Trech7, false, 0, 0, 0, false, false, 0, u""},
    {93, "CheckBox13", Genre::Case, 954, 175, 21, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {94, "CheckBox48", Genre::Case, 954, 205, 21, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {95, "CheckBox49", Genre::Case, 954, 265, 21, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {96, "StaticText93", Genre::Label, 787, 235, 97, 20, 11, "", false, false, &tradWinGen::Trech4, false, 0, 0, 0, false, false, 0, u""},
    {97, "CheckBox51", Genre::Case, 954, 235, 21, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {98, "CheckBox52", Genre::Case, 900, 118, 21, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, true, 0, u""},
    {99, "StaticText98", Genre::Label, 787, 118, 97, 20, 11, "", false, false, &tradInspecteur::TrA, false, 0, 0, 0, false, false, 0, u""},
    {100, "StaticText162", Genre::Label, 787, 358, 214, 35, 11, "", false, false, &tradWinGen::Taff3, false, 0, 0, 0, false, false, 3, u""},
    {101, "PopupMenu13", Genre::Popup, 787, 399, 217, 20, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    // The sonogram row of the grid, enabled only while the sonogram is shown; its boxes keep rows 111 and 112.
    {102, "StaticText107", Genre::Label, 787, 295, 97, 20, 11, "", false, true, &tradMenu::Tplan3, false, 0, 0, 0, false, false, 0, u""},
    {103, "CheckBox61", Genre::Case, 900, 295, 21, 20, 11, "", false, true, nullptr, false, 0, 0, 0, false, true, 0, u""},
    {104, "CheckBox50", Genre::Case, 954, 295, 21, 20, 11, "", false, true, nullptr, false, 0, 0, 0, false, false, 0, u""},
    // Page 21, free drawing.
    {320, "SmartColorWell26", Genre::Couleur, 898, 37, 30, 20, 21, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {321, "SuperSlider19", Genre::Slider, 898, 70, 105, 17, 21, "", false, false, nullptr, false, 1, 20, 2, false, false, 0, u""},
    {322, "SuperSlider20", Genre::Slider, 899, 101, 105, 17, 21, "", false, false, nullptr, false, 0, 100, 100, true, false, 0, u""},
    // Page 14, file information: its upper part (creation step 4), then the linked sound, the licence and the
    // file lock (step 8). Numbers keep the creation order inside their steps.
    {190, "StaticText43", Genre::Label, 787, 4, 217, 20, 14, "", false, false, &tradInspecteur::Tinfo1, true, 0, 0, 0, false, false, 0, u""},
    {191, "StaticText70", Genre::Label, 787, 30, 80, 20, 14, "", false, false, &tradInspecteur::Tinfo2, false, 0, 0, 0, false, false, 0, u""},
    {192, "StaticText71", Genre::Label, 787, 56, 80, 20, 14, "", false, false, &tradInspecteur::Tinfo3, false, 0, 0, 0, false, false, 0, u""},
    {193, "StaticText72", Genre::Label, 787, 116, 60, 20, 14, "", false, false, &tradInspecteur::Tinfo4, false, 0, 0, 0, false, false, 0, u""},
    {194, "EditField44", Genre::Texte, 848, 116, 156, 20, 14, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {195, "StaticText74", Genre::Label, 786, 145, 100, 20, 14, "", false, false, &tradWinGen::Tinformations, false, 0, 0, 0, false, false, 0, u""},
    {196, "EditField46", Genre::Texte, 785, 173, 217, 58, 14, "", false, false, nullptr, false, 0, 0, 0, false, false, 1, u""},
    {197, "StaticText75", Genre::Label, 878, 30, 125, 20, 14, "", false, false, &dateCreationDessin, false, 0, 0, 0, false, false, 0, u""},
    {198, "StaticText76", Genre::Label, 878, 56, 126, 20, 14, "", false, false, &dateModificationDessin, false, 0, 0, 0, false, false, 0, u""},
    {199, "StaticText77", Genre::Label, 787, 86, 217, 20, 14, "", false, false, &tradInspecteur::Tinfo7, false, 0, 0, 0, false, false, 0, u""},
    {380, "StaticText156", Genre::Label, 787, 239, 206, 20, 14, "", false, false, &tradInspecteur::Tinfo8, false, 0, 0, 0, false, false, 0, u""},
    {381, "EditField48", Genre::Texte, 787, 265, 217, 55, 14, "", false, false, nullptr, false, 0, 0, 0, false, false, 1, u""},
    {382, "AquaButton46", Genre::Aqua, 788, 351, 215, 20, 14, "", false, false, &tradWinLicence::Tl21, false, 0, 0, 0, false, false, 0, u""},
    {383, "StaticText157", Genre::Label, 787, 412, 84, 20, 14, "", false, false, &tradInspecteur::Tinfo10, false, 0, 0, 0, false, false, 0, u""},
    {384, "EditField49", Genre::Texte, 875, 412, 92, 20, 14, "", false, false, nullptr, false, 0, 0, 0, false, false, 2, u""},
    {385, "StaticText158", Genre::Label, 788, 322, 59, 20, 14, "", false, false, &tradWinLicence::Tl28, true, 0, 0, 0, false, false, 0, u""},
    {386, "Separator33", Genre::Separateur, 837, 330, 168, 11, 14, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {387, "StaticText159", Genre::Label, 787, 381, 134, 20, 14, "", false, false, &tradInspecteur::Tinfo9, true, 0, 0, 0, false, false, 0, u""},
    {388, "Separator34", Genre::Separateur, 921, 389, 83, 11, 14, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {389, "StaticText160", Genre::Label, 787, 444, 84, 20, 14, "", false, false, &tradInspecteur::Tinfo11, false, 0, 0, 0, false, false, 0, u""},
    {390, "EditField50", Genre::Texte, 875, 444, 92, 20, 14, "", false, false, nullptr, false, 0, 0, 0, false, false, 2, u""},
    {391, "Canvas44", Genre::Dessin, 972, 422, 32, 32, 14, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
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

// The span takes its length from the array, so a row added to or removed from lignes needs no
// count changed here. It refers to the table without copying it; since the table has static
// storage, the span and pointers to its rows stay valid for the whole run. Rows come out as they
// are written, PagePanel1 first, and that is not ascending no: 300 stands between 52 and 53, and
// 320 to 322 come before 190. Code that needs them by no must sort or search. These rows all leave
// indice out, so it reads -1 in each.
std::span<const WinGenInspecteur::Ligne> WinGenInspecteur::disposition() { return lignes; }
