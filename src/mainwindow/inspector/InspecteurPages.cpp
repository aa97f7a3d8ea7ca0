/*
 * Lays out a group of inspector pages from one static table, then gives the controls what the
 * table has no column for: tab glyphs, fonts, highlights, reader roles and menu rows. Construction
 * applies the rows and finishes the controls; brancher is a separate later call that binds the
 * clicks, because its handlers need the WinGen and not just the window. Each annotation page
 * carries its own copy of a five-tab bar, so changing tab means bringing another page forward,
 * where that page's own tab already stands highlighted. Pages count from 1 in the tables here and
 * from 0 in gen::setPagePanel1. The function page also removes the selected annotation's function
 * and paints its preview from the dict stores.
 */
#include "mainwindow/inspector/InspecteurPages.h"

#include "mainwindow/inspector/InspecteurFonction.h"

#include "stores/AppState.h"
#include "mainwindow/inspector/PageGraphiques.h"
#include "functions/SupprFonctions.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "model/dict.h"
#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinAnalyse.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinGen.h"
#include "texts/tradWinMarqueur.h"

#include "framework/graphics/Graphics.h"

namespace {

using Genre = WinGenInspecteur::Genre;

// The table holds pointers to functions returning a QString, so even a fixed letter needs a
// function of its own. Rows 65 and 71, the labels beside the colour wells of page 16, take this
// one.
QString texteT() { return QStringLiteral("T"); }
// First text of StaticText81 on page 7, a label that also starts disabled. It is a fixed string,
// the same in every language.
QString texteLien() { return QStringLiteral("00'00''00"); }

// no, name, kind, left, top, width, height, page, follows, hidden, disabled, text, bold, minimum, maximum, value,
// reversed, checked, extra, menu rows.
const WinGenInspecteur::Ligne lignes[] = {
    {1, "AquaButton9", Genre::Aqua, 787, 28, 43, 20, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {2, "AquaButton10", Genre::Aqua, 830, 28, 43, 20, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {3, "AquaButton11", Genre::Aqua, 873, 28, 43, 20, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {4, "AquaButton12", Genre::Aqua, 916, 28, 43, 20, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {5, "AquaButton13", Genre::Aqua, 959, 28, 43, 20, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {6, "AquaButton14", Genre::Aqua, 787, 28, 43, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {7, "AquaButton15", Genre::Aqua, 830, 28, 43, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {8, "AquaButton16", Genre::Aqua, 873, 28, 43, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {9, "AquaButton17", Genre::Aqua, 916, 28, 43, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {10, "AquaButton18", Genre::Aqua, 959, 28, 43, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {11, "AquaButton19", Genre::Aqua, 787, 28, 43, 20, 3, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {12, "AquaButton20", Genre::Aqua, 830, 28, 43, 20, 3, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {13, "AquaButton21", Genre::Aqua, 873, 28, 43, 20, 3, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {14, "AquaButton22", Genre::Aqua, 916, 28, 43, 20, 3, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {15, "AquaButton23", Genre::Aqua, 959, 28, 43, 20, 3, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {16, "AquaButton24", Genre::Aqua, 787, 28, 43, 20, 4, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {17, "AquaButton25", Genre::Aqua, 830, 28, 43, 20, 4, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {18, "AquaButton26", Genre::Aqua, 873, 28, 43, 20, 4, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {19, "AquaButton27", Genre::Aqua, 916, 28, 43, 20, 4, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {20, "AquaButton28", Genre::Aqua, 959, 28, 43, 20, 4, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {21, "AquaButton29", Genre::Aqua, 787, 28, 43, 20, 12, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {22, "AquaButton30", Genre::Aqua, 830, 28, 43, 20, 12, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {23, "AquaButton31", Genre::Aqua, 873, 28, 43, 20, 12, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {24, "AquaButton32", Genre::Aqua, 916, 28, 43, 20, 12, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {25, "AquaButton33", Genre::Aqua, 959, 28, 43, 20, 12, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {26, "AquaButton1", Genre::Aqua, 787, 28, 109, 22, 1, "", false, false, &tradInspecteur::Tdiapositive, false, 0, 0, 0, false, false, 0, u""},
    {27, "AquaButton2", Genre::Aqua, 895, 28, 109, 22, 1, "", false, false, &tradWinGen::Tscenario, false, 0, 0, 0, false, false, 0, u""},
    {28, "AquaButton3", Genre::Aqua, 787, 28, 109, 22, 11, "", false, false, &tradInspecteur::Tdiapositive, false, 0, 0, 0, false, false, 0, u""},
    {29, "AquaButton4", Genre::Aqua, 895, 28, 109, 22, 11, "", false, false, &tradWinGen::Tscenario, false, 0, 0, 0, false, false, 0, u""},
    {30, "AquaButton5", Genre::Aqua, 787, 28, 109, 22, 13, "", false, false, &tradWinGen::Trech5, false, 0, 0, 0, false, false, 0, u""},
    {31, "AquaButton6", Genre::Aqua, 895, 28, 109, 22, 13, "", false, false, &tradInspecteur::Tbiblio5, false, 0, 0, 0, false, false, 0, u""},
    {32, "AquaButton7", Genre::Aqua, 787, 28, 109, 22, 15, "", false, false, &tradWinGen::Trech5, false, 0, 0, 0, false, false, 0, u""},
    {33, "AquaButton8", Genre::Aqua, 895, 28, 109, 22, 15, "", false, false, &tradInspecteur::Tbiblio5, false, 0, 0, 0, false, false, 0, u""},
    {34, "AquaButton37", Genre::Aqua, 844, 131, 71, 20, 15, "", false, false, &tradGeneral::Tmodifier, false, 0, 0, 0, false, false, 0, u""},
    {35, "StaticText22", Genre::Label, 787, 4, 217, 20, 18, "", false, false, &tradWinAnalyse::Tg58, true, 0, 0, 0, false, false, 0, u""},
    {36, "PopupMenu9", Genre::Popup, 787, 28, 216, 20, 18, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {37, "StaticText133", Genre::Label, 786, 240, 130, 20, 18, "", false, false, &tradInspecteur::TproprGraph, true, 0, 0, 0, false, false, 0, u""},
    {38, "Separator27", Genre::Separateur, 917, 248, 86, 11, 18, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {39, "StaticText134", Genre::Label, 786, 294, 79, 20, 18, "", false, true, &tradInspecteur::TcouleurS, false, 0, 0, 0, false, false, 0, u""},
    {40, "SmartColorWell7", Genre::Couleur, 874, 294, 30, 20, 18, "", false, true, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {41, "CheckBox54", Genre::Case, 927, 91, 77, 20, 18, "", false, true, &tradWinGen::Tafficher, false, 0, 0, 0, false, false, 0, u""},
    {42, "PopupMenu10", Genre::Popup, 834, 124, 170, 20, 18, "", false, true, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {43, "CheckBox55", Genre::Case, 786, 389, 60, 20, 18, "", false, true, &tradWinAnalyse::Tg12, false, 0, 0, 0, false, true, 0, u""},
    {44, "Canvas111", Genre::Dessin, 874, 358, 128, 40, 18, "", false, true, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {45, "PopupMenu11", Genre::Popup, 787, 91, 128, 20, 18, "", false, true, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {46, "StaticText135", Genre::Label, 786, 357, 58, 20, 18, "", false, true, &tradInspecteur::Tinterpo6, false, 0, 0, 0, false, false, 0, u""},
    {47, "CheckBox56", Genre::Case, 786, 421, 130, 20, 18, "", false, true, &tradWinAnalyse::Tg13, false, 0, 0, 0, false, true, 0, u""},
    {48, "StaticText138", Genre::Label, 787, 124, 45, 20, 18, "", false, true, &tradWinAnalyse::Tg15, false, 0, 0, 0, false, false, 0, u""},
    {49, "StaticText139", Genre::Label, 786, 326, 87, 20, 18, "", false, true, &tradInspecteur::Ttransparence, false, 0, 0, 0, false, false, 0, u""},
    {50, "SuperSlider14", Genre::Slider, 874, 328, 129, 17, 18, "", false, true, nullptr, false, 0, 100, 100, true, false, 0, u""},
    {51, "CheckBox57", Genre::Case, 786, 267, 215, 20, 18, "", false, true, &tradWinAnalyse::Tg62, false, 0, 0, 0, false, true, 0, u""},
    {52, "AquaButton42", Genre::Aqua, 786, 212, 217, 20, 18, "", false, false, &tradWinAnalyse::Tg59, false, 0, 0, 0, false, false, 0, u""},
    {53, "StaticText153", Genre::Label, 787, 59, 107, 20, 18, "", false, false, &tradWinAnalyse::Tg60, true, 0, 0, 0, false, false, 0, u""},
    {54, "Separator32", Genre::Separateur, 893, 67, 111, 11, 18, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {55, "StaticText154", Genre::Label, 787, 151, 72, 20, 18, "", false, true, &tradWinAnalyse::Tg61, false, 0, 0, 0, false, false, 0, u""},
    {56, "SuperSlider17", Genre::Slider, 875, 153, 129, 17, 18, "", false, true, nullptr, false, 0, 99, 0, false, false, 0, u""},
    {57, "AquaButton43", Genre::Aqua, 787, 454, 217, 20, 18, "RB", false, false, &tradWinAnalyse::Tg57, false, 0, 0, 0, false, false, 0, u""},
    {58, "AquaButton38", Genre::Aqua, 787, 279, 215, 20, 16, "", false, false, &tradGeneral::Tmodifier, false, 0, 0, 0, false, false, 0, u""},
    {59, "AquaButton39", Genre::Aqua, 787, 311, 215, 20, 16, "", false, false, &tradGeneral::Tsupprimer, false, 0, 0, 0, false, false, 0, u""},
    {60, "CheckBox60", Genre::Case, 787, 247, 131, 20, 16, "", false, false, &tradInspecteur::Tvisible, false, 0, 0, 0, false, false, 0, u""},
    {61, "Canvas39", Genre::Dessin, 787, 369, 213, 123, 16, "RTB", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {62, "SuperSlider15", Genre::Slider, 873, 121, 127, 17, 16, "", false, false, nullptr, false, 1, 100, 50, false, false, 0, u""},
    {63, "StaticText35", Genre::Label, 787, 150, 87, 20, 16, "", false, false, &tradInspecteur::Ttransparence, false, 0, 0, 0, false, false, 0, u""},
    {64, "SuperSlider16", Genre::Slider, 873, 150, 127, 17, 16, "", false, false, nullptr, false, 0, 100, 0, true, false, 0, u""},
    {65, "StaticText149", Genre::Label, 787, 89, 12, 20, 16, "", false, false, &texteT, true, 0, 0, 0, false, false, 0, u""},
    {66, "SmartColorWell24", Genre::Couleur, 806, 89, 30, 20, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {67, "StaticText150", Genre::Label, 787, 58, 130, 20, 16, "", false, false, &tradInspecteur::Tglobal, true, 0, 0, 0, false, false, 0, u""},
    {68, "Separator30", Genre::Separateur, 902, 66, 98, 11, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {69, "PopupArrow3", Genre::FlecheMenu, 931, 138, 10, 10, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 2, u""},
    {70, "CheckBox2", Genre::Case, 787, 214, 76, 20, 16, "", false, false, &tradInspecteur::TcouleurS, false, 0, 0, 0, false, false, 0, u""},
    {71, "StaticText151", Genre::Label, 878, 215, 12, 20, 16, "", false, false, &texteT, true, 0, 0, 0, false, false, 0, u""},
    {72, "SmartColorWell25", Genre::Couleur, 897, 215, 30, 20, 16, "", false, true, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {73, "StaticText152", Genre::Label, 787, 182, 140, 20, 16, "", false, false, &tradInspecteur::Tlocal, true, 0, 0, 0, false, false, 0, u""},
    {74, "Separator31", Genre::Separateur, 893, 190, 109, 11, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {75, "StaticText165", Genre::Label, 787, 338, 59, 20, 16, "", false, false, &tradInspecteur::Taperçu, true, 0, 0, 0, false, false, 0, u""},
    {76, "Separator37", Genre::Separateur, 835, 346, 165, 11, 16, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {77, "PopupMenu8", Genre::Popup, 928, 88, 75, 20, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {78, "StaticText121", Genre::Label, 787, 117, 130, 20, 2, "", false, false, &tradInspecteur::TproprTemp, true, 0, 0, 0, false, false, 0, u""},
    {79, "Separator12", Genre::Separateur, 921, 125, 82, 11, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {80, "StaticText122", Genre::Label, 787, 211, 130, 20, 2, "", false, false, &tradInspecteur::TproprGraph, true, 0, 0, 0, false, false, 0, u""},
    {81, "Separator13", Genre::Separateur, 918, 219, 86, 11, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {82, "AquaButton36", Genre::Aqua, 951, 283, 53, 22, 2, "", false, false, &tradInspecteur::Ttaille, false, 0, 0, 0, false, false, 0, u""},
    {83, "StaticText123", Genre::Label, 788, 120, 48, 20, 4, "", false, false, &tradGeneral::Tliaison, true, 0, 0, 0, false, false, 0, u""},
    {84, "Separator14", Genre::Separateur, 834, 128, 170, 11, 4, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {85, "StaticText124", Genre::Label, 788, 187, 43, 20, 4, "", false, false, &tradInspecteur::Tcote, true, 0, 0, 0, false, false, 0, u""},
    {86, "Separator15", Genre::Separateur, 825, 195, 180, 11, 4, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {87, "StaticText125", Genre::Label, 788, 281, 130, 20, 4, "", false, false, &tradInspecteur::Torientation, true, 0, 0, 0, false, false, 0, u""},
    {88, "Separator16", Genre::Separateur, 858, 289, 146, 11, 4, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {89, "Separator22", Genre::Separateur, 826, 65, 176, 11, 4, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {90, "Separator8", Genre::Separateur, 923, 245, 80, 11, 1, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {91, "Separator10", Genre::Separateur, 992, 151, 12, 11, 1, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {92, "Separator21", Genre::Separateur, 934, 335, 70, 11, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {93, "CheckBox15", Genre::Case, 787, 462, 217, 20, 11, "", false, false, &tradWinGen::Tsuivre, false, 0, 0, 0, false, true, 0, u""},
    {94, "StaticText106", Genre::Label, 787, 431, 176, 20, 11, "", false, false, &tradInspecteur::Tdefilement, true, 0, 0, 0, false, false, 0, u""},
    {95, "Separator35", Genre::Separateur, 854, 439, 150, 11, 11, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {96, "StaticText103", Genre::Label, 788, 289, 71, 20, 6, "", false, false, &tradInspecteur::Tcontrast, false, 0, 0, 0, false, false, 0, u""},
    {97, "StaticText81", Genre::Label, 787, 302, 217, 20, 7, "", false, true, &texteLien, false, 0, 0, 0, false, false, 0, u""},
    {98, "StaticText104", Genre::Label, 788, 231, 148, 20, 6, "", false, false, &tradWinGen::Tplan, true, 0, 0, 0, false, false, 0, u""},
    {99, "Separator5", Genre::Separateur, 777, 316, 247, 11, 6, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {100, "StaticText105", Genre::Label, 787, 82, 157, 20, 6, "", false, false, &tradInspecteur::TproprGraph, true, 0, 0, 0, false, false, 0, u""},
    {101, "Separator6", Genre::Separateur, 918, 90, 86, 11, 6, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {102, "Separator17", Genre::Separateur, 776, 361, 247, 11, 7, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {103, "StaticText128", Genre::Label, 787, 84, 130, 20, 9, "", false, false, &tradInspecteur::TproprGraph, true, 0, 0, 0, false, false, 0, u""},
    {104, "Separator20", Genre::Separateur, 918, 92, 86, 11, 9, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {105, "StaticText129", Genre::Label, 788, 28, 130, 20, 9, "", false, false, &tradInspecteur::TproprTemp, true, 0, 0, 0, false, false, 0, u""},
    {106, "Separator23", Genre::Separateur, 922, 36, 82, 11, 9, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {107, "StaticText130", Genre::Label, 787, 118, 130, 20, 7, "", false, false, &tradInspecteur::TproprGraph, true, 0, 0, 0, false, false, 0, u""},
    {108, "Separator24", Genre::Separateur, 918, 126, 86, 11, 7, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {109, "StaticText131", Genre::Label, 787, 55, 130, 20, 7, "", false, false, &tradInspecteur::TproprTemp, true, 0, 0, 0, false, false, 0, u""},
    {110, "Separator25", Genre::Separateur, 921, 63, 82, 11, 7, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {111, "StaticText132", Genre::Label, 787, 175, 130, 20, 7, "", false, false, &tradInspecteur::Tfct1, true, 0, 0, 0, false, false, 0, u""},
    {112, "Separator26", Genre::Separateur, 819, 183, 185, 11, 7, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {113, "Separator4", Genre::Separateur, 874, 239, 131, 11, 6, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {114, "AquaButton45", Genre::Aqua, 787, 270, 69, 20, 7, "", false, false, &tradWinMarqueur::T5, false, 0, 0, 0, false, false, 0, u""},
    {115, "BevelButton113", Genre::Separateur, 894, 147, 22, 22, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {116, "BevelButton114", Genre::Separateur, 894, 177, 22, 22, 2, "", false, false, nullptr, false, 0, 0, 0, false, false, 0, u""},
    {117, "StaticText108", Genre::Label, 787, 36, 79, 20, 21, "", false, false, &tradInspecteur::Tcouleur, false, 0, 0, 0, false, false, 0, u""},
    {118, "StaticText73", Genre::Label, 787, 65, 100, 20, 21, "", false, false, &tradInspecteur::Tdessin2, false, 0, 0, 0, false, false, 0, u""},
    {119, "StaticText109", Genre::Label, 787, 98, 100, 20, 21, "", false, false, &tradInspecteur::Ttransparence, false, 0, 0, 0, false, false, 0, u""},
    {120, "StaticText65", Genre::Label, 787, 4, 224, 20, 21, "", false, false, &tradInspecteur::Tdessin1, true, 0, 0, 0, false, false, 0, u""},
};

// The five tabs of the selected annotation, by position: caption, font, size, bold, italic, page shown.
struct Tab {
    // A zero-terminated UTF-16 literal, read with QString::fromUtf16. The glyphs outside Latin-1
    // could not go through the fromLatin1 used for the other names here.
    const char16_t* legende;
    const char* police;
    int taille;
    bool gras, italique;
    // Counted from 1 like the page column of the layout rows, so it is lowered by one before it
    // goes to gen::setPagePanel1.
    int page;
    QString (*nom)();  // what a reader says of the glyph: the page's subject
};
// The order must match the left-to-right order of the buttons in the layout table, since a button
// finds its entry by its number modulo 5. AquaButton16 stands at left 873, third in its bar, so it
// takes the entry at index 2, the arrow that leads to page 4. Moving an entry here without moving
// the buttons would change what each position shows.
const Tab tabs[] = {{u"\u25A2", "System", 14, false, false, 2, &tradWinGen::Tannotation},
                    {u"T", "System", 16, true, false, 3, &tradGeneral::Ttexte},
                    {u"\u2799", "System", 24, false, false, 4, &tradWinGen::TlecFleches},
                    {u"\u270E", "System", 20, false, false, 12, &tradWinExportData::Te36},
                    {u"f", "Times", 14, true, true, 16, &tradWinGen::Tfonction}};

// Tab rows in creation order: page 16's, then pages 2, 3, 4 and 12; with the tabs that start disabled.
const int pagesOnglets[] = {16, 2, 3, 4, 12};
// Tells whether a glyph tab starts disabled. The names are compared by content, not by pointer,
// because the names given to it are built at run time in tableOnglets and never share an address
// with these literals.
bool desactive(const char* bouton)
{
    // By page: 15 and 18 are the text and function tabs of page 2; 20, 21 and 23 the text, arrow
    // and function tabs of page 3; 25 and 28 the text and function tabs of page 4; 33 the function
    // tab of page 12. The bar of page 16 has none. AquaButton20 is page 3's own tab, so it is both
    // highlighted and disabled at the start.
    for (const char* n : {"AquaButton15", "AquaButton18", "AquaButton20", "AquaButton21", "AquaButton23",
                          "AquaButton25", "AquaButton28", "AquaButton33"})
        if (QLatin1String(n) == QLatin1String(bouton)) return true;
    return false;
}

// Builds, on the first call, the table that links each glyph tab to the page it sits on and the
// page it shows, then returns the same storage on later calls. Callers may therefore keep
// references to its entries for as long as the program runs.
const InspecteurPages::Onglet* tableOnglets()
{
    // Twenty-five is five bars of five tabs. The same number stands in the loops, in onglets() and
    // in the range AquaButton9 to AquaButton33, so a sixth tab or bar means changing all of them
    // together, along with the divisor 5.
    static InspecteurPages::Onglet t[25];
    static const char* noms[25];
    // Owns the characters that noms and the table point to. These arrays must stay static and
    // unchanged after the fill, or the stored pointers would dangle.
    static QByteArray tampons[25];
    // A null first name means the table is not filled yet. Static pointers start null, and the
    // first pass of the loop sets this one, so the fill happens once.
    if (!noms[0])
        for (int i = 0; i < 25; ++i) {
            // The numbering starts at 9: i = 0 gives AquaButton9 and i = 24 gives AquaButton33,
            // which are rows 1 to 25 of the layout table.
            tampons[i] = QByteArray("AquaButton") + QByteArray::number(9 + i);
            noms[i] = tampons[i].constData();
            // The quotient picks the bar and the remainder the tab. For i = 7 the button is
            // AquaButton16: 7 / 5 = 1 gives page 2, where it sits, and 7 % 5 = 2 gives the arrow
            // tab, which shows page 4. The bars must follow the order of pagesOnglets, which
            // starts with page 16 and not with page 2.
            t[i] = {noms[i], pagesOnglets[i / 5], tabs[i % 5].page};
        }
    return t;
}

}  // namespace

// Leaves the controls laid out and dressed but without click handlers; these come with brancher.
InspecteurPages::InspecteurPages(fw::Window& w, WinGenInspecteur& inspecteur) : w_(w)
{
    for (const WinGenInspecteur::Ligne& l : disposition()) inspecteur.appliquer(l);
    // Must follow the rows: it looks controls up by name without checking the result, and it
    // overrides some values the rows give, such as the enabled state of several buttons.
    reglerGenres();
}

// The span views the static table, so it stays valid for the whole run and takes its length from
// the array. A row added to the table is applied without any count to update.
std::span<const WinGenInspecteur::Ligne> InspecteurPages::disposition() { return lignes; }

// The length is written by hand because tableOnglets returns a bare pointer; it has to equal the
// size of the array there.
std::span<const InspecteurPages::Onglet> InspecteurPages::onglets() { return {tableOnglets(), 25}; }

// Completes what the layout rows leave open. The rows have no column for font, text size or reader
// role, and their menu column is empty for the popups filled below.
void InspecteurPages::reglerGenres()
{
    for (int i = 0; i < 25; ++i) {
        const Onglet& o = onglets()[std::size_t(i)];
        // Neither the lookup nor the cast is checked: every name in the tab table must exist in
        // the window and be an AquaButton. Renaming one of rows 1 to 25, or changing its kind,
        // breaks this line and the matching one in brancher.
        auto& b = *static_cast<AquaButton*>(w_.control(QString::fromLatin1(o.bouton)));
        const Tab& t = tabs[i % 5];
        // Rows 1 to 25 carry no text, so the glyph comes from here alone. The same entry gives
        // font, size and style, which differ from tab to tab: the arrow is set at 24, the first
        // glyph at 14.
        b.setCaption(QString::fromUtf16(t.legende));
        b.TextFont = QString::fromLatin1(t.police);
        b.TextSize = t.taille;
        b.Bold = t.gras;
        b.Italic = t.italique;
        // The tab of the page itself stands highlighted.
        b.Value = o.montre == o.page;
        // The layout rows mark all these tabs as enabled, so the starting state is decided here
        // and not in the table.
        if (desactive(o.bouton)) b.setIsEnabled(false);
        // Read by the properties it shows: a tool of the palette bears the same word.
        b.setAccessibleName(tradWinGen::TlecOngletProprietes().arg(t.nom()));
        // The reader is given a function rather than a value, so it gets the highlight as it
        // stands when it asks. The function holds a reference to the button, which belongs to the
        // window.
        b.setAccessibleRole(fw::Control::AccessibleRole::PageTab, [&b] { return b.Value; });
    }
    // The word tabs come in pairs, and on each page the tab naming that page is lit: 1 on page 1,
    // 4 on page 11, 6 on page 13 and 7 on page 15. The partner in each pair is the one brancher
    // gives an action.
    for (AquaButton* b : {&AquaButton1, &AquaButton4, &AquaButton6, &AquaButton7}) b->Value = true;
    // These tabs already bear words from the layout table, so they take the tab role without a
    // separate reader name, unlike the glyph tabs.
    for (AquaButton* b : {&AquaButton1, &AquaButton2, &AquaButton3, &AquaButton4, &AquaButton5, &AquaButton6,
                          &AquaButton7, &AquaButton8})
        b->setAccessibleRole(fw::Control::AccessibleRole::PageTab, [b] { return b->Value; });
    // Their rows say enabled, and this line overrides that. Changing the disabled column for one
    // of them has no effect on its starting state while it is listed here.
    for (AquaButton* b : {&AquaButton37, &AquaButton42, &AquaButton43, &AquaButton45}) b->setIsEnabled(false);
    // The two T labels are enlarged here because a layout row can ask for bold but not for a size.
    for (fw::StaticText* t : {&StaticText149, &StaticText151}) t->setTextSize(14);
    // The rows list these two as separators, which says nothing of a caption; the down arrow and
    // its size of 18 are set here.
    for (fw::BevelButton* b : {&BevelButton113, &BevelButton114}) reglerBoutonGlyphe(*b, QString::fromUtf16(u"\u2193"), 18);
    Canvas111.choix = 1;

    // The rows are added in code because the texts come from translation functions, called once at
    // this point. Each choice is known by its position, so a new entry placed in the middle shifts
    // the index of those after it.
    PopupMenu9.AddRows({tradWinAnalyse::Tg56(), tradWinAnalyse::Tg2(), tradWinAnalyse::Tg3(), tradWinAnalyse::Tg4(),
                        tradWinAnalyse::Tg63(), tradWinAnalyse::Tg6(), tradWinAnalyse::Tg7()});
    // This list is made by pageGraphiques and not spelled out here, so its entries and their order
    // are changed there.
    PopupMenu10.AddRows(pageGraphiques::valeursAxeY(2));
    PopupMenu11.AddRows({tradWinAnalyse::Tg21(), tradWinAnalyse::Tg22(), tradWinAnalyse::Tg23(), tradWinAnalyse::Tg24(),
                         tradWinAnalyse::Tg25(), tradWinAnalyse::Tg26()});
    PopupMenu8.AddRows({tradWinGen::Thaut(), tradWinGen::Tmilieu()});
    // Done after the rows are in, since index 0 needs a first row to point at. Each menu thus
    // opens on its first entry instead of on none.
    for (fw::PopupMenu* m : {&PopupMenu9, &PopupMenu10, &PopupMenu11, &PopupMenu8}) m->setListIndex(0);
}

// Binds the clicks and the preview painting. The handlers keep references to the WinGen and, for
// some, to this object, so both must outlive any click or repaint of these controls. Each Action
// is assigned, so a second call replaces the handlers and does not add to them.
void InspecteurPages::brancher(WinGen& w)
{
    for (const Onglet& o : onglets()) {
        // A tab that shows the page it sits on has nothing to bring forward. One tab per bar is
        // skipped this way, AquaButton13, 14, 20, 26 and 32, and the other twenty get an action.
        if (o.montre == o.page) continue;
        auto& b = *static_cast<AquaButton*>(w_.control(QString::fromLatin1(o.bouton)));
        // The target page is copied into the handler, while the button is held by reference so
        // that its focus can be asked at the time of the click.
        b.Action = [this, &b, montre = o.montre] {
            // Read before the page changes: the switch puts this button's page away, and its focus
            // may go with it.
            const bool auClavier = b.hasFocus();
            // From page numbers counted from 1 to panel indexes counted from 0: the text tab, page
            // 3, asks for panel 2.
            gen::setPagePanel1(montre - 1);
            // Chosen from the keyboard, the bar keeps it: on the tab of the page it brought forward.
            if (auClavier)
                for (const Onglet& n : onglets())
                    if (n.page == montre && n.montre == montre)
                        if (fw::Control* c = w_.control(QString::fromLatin1(n.bouton))) c->SetFocus();
        };
    }
    // These four pass the panel index directly, one less than the page in the layout table: 10
    // brings page 11 forward and 0 brings back page 1, and 14 and 12 swap pages 15 and 13 in the
    // same way. Each leads to the page where the tab of the same caption is the lit one.
    AquaButton2.Action = [] { gen::setPagePanel1(10); };
    AquaButton3.Action = [] { gen::setPagePanel1(0); };
    AquaButton5.Action = [] { gen::setPagePanel1(14); };
    AquaButton8.Action = [] { gen::setPagePanel1(12); };
    // Back from the chart view to the slide view.
    AquaButton43.Action = [&w] { w.quitterGraphiques(); };

    // The annotation's function: edited in the palette, or taken off the annotation.
    AquaButton38.Action = [&w] { w.affFonction(true); };
    // Does nothing without an application state, while editing is locked, or when no annotation is
    // selected, which an id of 0 or less stands for. The state is tested first because etat() is
    // used in the very next condition.
    AquaButton39.Action = [this, &w] {
        if (!etatExiste() || etat().editionVerrouillee() || w.annoSelect <= 0) return;
        fonctions::supprFonctionAnno(w.annoSelect);
        // The preview keeps no copy of the function: a repaint reads the annotation's record
        // again, so asking for one is enough to bring the drawing up to date.
        Canvas39.Refresh();
    };
    // Its preview: the function's symbol with its origin at the middle of the canvas's width, 50 pixels down.
    Canvas39.Paint = [this, &w](fw::Graphics& g) {
        // Field 42 of the annotation's record holds the id of its function, the key used in
        // dict::fShape below.
        const int fonction = dict::aProprietes[w.annoSelect].integer(42);
        // Ids start at 1, so 0 or less means no annotation or no function, and the canvas gets no
        // drawing.
        if (w.annoSelect <= 0 || fonction <= 0) return;
        // A function with no stored shape gives a null pointer and is skipped. The width is read
        // at each paint, so the symbol stays centred if the canvas is resized; at the layout's
        // width of 213 the integer division puts the origin at x = 106.
        if (const fw::Group2DPtr forme = dict::fShape.Value(fonction))
            g.DrawObject(*forme, Canvas39.Width() / 2, 50);
    };
}
