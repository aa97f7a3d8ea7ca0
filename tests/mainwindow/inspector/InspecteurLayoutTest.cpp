// The inspector's page panel and the controls of its first and ninth creation steps and of page 14: names, places, pages,
// start states and settings; which controls each page shows; how they follow the window's resizing.

#include "app/App.h"
#include "app/MenuFixture.h"
#include "controls/Images.h"
#include "mainwindow/EtatGen.h"
#include "mainwindow/WinGen.h"
#include "mainwindow/inspector/WinGenInspecteur.h"
#include "support/TestEnv.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Picture.h"
#include "framework/ui/Menu.h"
#include "framework/ui/Window.h"

#include "framework/graphics/Fonts.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

// Holds one row of a table of expected controls, which four of the tests walk: each row's name is
// looked up in a window and the control found is compared with the row. Fenetre gives a bare
// window at the design size, and attendrePlace and texteDe do the comparisons that depend on the
// kind of control. Later tests read the inspector's members directly, for the values that no row
// carries, such as menu rows, slider ranges, masks and handlers. The last two tests repeat the
// work on the main window, where the inspector sits among other controls. A control added to the
// inspector needs a row here, because the count is checked too.
struct Attendu {
    const char* nom;
    // Coordinates are those of the window, not of the panel: a control of page 2 at left 787 lies
    // 12 pixels inside PagePanel1, which starts at 775.
    int left, top, width, height;
    // The panel itself counts pages from 0, so a row's page 22 is PanelIndex 21 and is displayed
    // when the panel's Value is 21. Page 0 is expected to have no parent and PanelIndex -1.
    int page;  // of PagePanel1, from 1; 0 on the window
    // The control's own flags, whatever page is displayed: a row on page 22 says visible although
    // the panel starts on page 1. What is really on screen is worked out from this flag and the
    // page together.
    bool visible, enabled;
    // UTF-16, read up to its terminating zero, so accents and signs beyond the basic plane (𝄫
    // takes two units) come through whole. For kinds that texteDe does not read, such as fields
    // and pop-ups, it stays "" even if they start with a text.
    const char16_t* texte;  // label text or caption in the default language; "" for none
    // Last and with a default, so that rows which keep their top and height may leave it out. It
    // has no effect on a row of page 0, whose height is taken to grow with the window.
    int bas = 0;            // 1: grows with the window's height; 2: moves down with it
};

// Written from the layout tables (design size 1024 x 692), independently of the rows the code builds from.
const Attendu attendus[] = {
        {"PagePanel1", 775, 1, 249, 505, 0, true, true, u""},
        {"StaticText4", 787, 4, 217, 20, 2, true, true, u"PROPRIETES"},
        {"StaticText5", 787, 59, 56, 20, 2, true, true, u"Nom"},
        {"StaticText6", 787, 461, 101, 20, 2, true, true, u"Rotation"},
        {"StaticText7", 787, 241, 56, 20, 2, true, true, u"Calque"},
        {"StaticText9", 787, 328, 79, 20, 2, true, true, u"Couleurs"},
        {"StaticText10", 787, 147, 74, 20, 2, true, true, u"Début"},
        {"StaticText11", 788, 177, 100, 20, 2, true, true, u"Fin"},
        {"StaticText12", 788, 384, 100, 20, 2, true, true, u"Taille bordure"},
        {"StaticText13", 787, 435, 100, 20, 2, true, true, u"Transparence"},
        {"StaticText14", 788, 411, 100, 20, 2, true, true, u"Arrondi"},
        {"EditField1", 844, 58, 160, 20, 2, true, true, u""},
        {"PopupMenu1", 844, 242, 160, 20, 2, true, true, u""},
        {"SmartColorWell1", 899, 328, 30, 20, 2, true, true, u""},
        {"SmartColorWell2", 974, 328, 30, 20, 2, true, true, u""},
        {"SuperSlider5", 899, 414, 105, 17, 2, true, true, u""},
        {"SuperSlider6", 899, 389, 105, 17, 2, true, true, u""},
        {"SuperSlider7", 899, 438, 105, 17, 2, true, true, u""},
        {"StaticText15", 787, 4, 217, 20, 3, true, true, u"PROPRIETES"},
        {"StaticText16", 787, 4, 217, 20, 4, true, true, u"PROPRIETES"},
        {"UpDownArrows1", 990, 147, 13, 23, 2, true, true, u""},
        {"UpDownArrows2", 990, 177, 13, 23, 2, true, true, u""},
        {"StaticText17", 786, 59, 43, 20, 3, true, true, u"Police"},
        {"PopupMenu2", 841, 59, 162, 20, 3, true, true, u""},
        {"SmartColorWell27", 860, 102, 30, 20, 22, true, true, u""},
        {"StaticText166", 787, 102, 61, 20, 22, true, true, u"Couleurs"},
        {"StaticText167", 787, 4, 224, 20, 22, true, true, u"MEDIA SUR LE PLAN GRAPHIQUE"},
        {"StaticText168", 787, 37, 46, 20, 22, true, true, u"Titre"},
        {"EditField51", 860, 37, 144, 20, 22, true, true, u""},
        {"PopupMenu14", 860, 180, 144, 20, 22, true, true, u""},
        {"StaticText8", 787, 179, 56, 20, 22, true, true, u"Calque"},
        {"CheckBox63", 860, 70, 144, 20, 22, true, true, u"Afficher le titre"},
        {"SuperSlider21", 860, 143, 144, 17, 22, true, true, u""},
        // Creation steps 1 to 4: pages 2 to 7, 9, 12, 13 and 15 to 17 (the two link buttons apart).
        // Page 2.
        {"SuperSlider8", 899, 464, 105, 17, 2, true, true, u"", 0},
        {"EditField42", 922, 147, 62, 20, 2, true, true, u"", 0},
        {"EditField43", 922, 177, 62, 20, 2, true, true, u"", 0},
        {"Rectangle1b", 876, 330, 15, 15, 2, true, true, u"", 0},
        {"Rectangle2b", 951, 330, 15, 15, 2, true, true, u"", 0},
        {"EditField10", 814, 269, 43, 20, 2, true, true, u"", 0},
        {"EditField11", 814, 298, 43, 20, 2, true, true, u"", 0},
        {"StaticText37", 787, 269, 15, 20, 2, true, true, u"x", 0},
        {"StaticText38", 787, 299, 15, 20, 2, true, true, u"y", 0},
        {"StaticText39", 872, 269, 15, 20, 2, true, true, u"l", 0},
        {"StaticText40", 872, 299, 15, 20, 2, true, true, u"h", 0},
        {"EditField8", 898, 269, 43, 20, 2, true, true, u"", 0},
        {"EditField9", 898, 299, 43, 20, 2, true, true, u"", 0},
        {"PopupMenu7", 787, 88, 121, 20, 2, true, true, u"", 0},
        {"CheckBox3", 787, 357, 217, 20, 2, true, true, u"Fond transparent", 0},
        {"BevelButton107", 864, 177, 22, 22, 2, true, true, u"↳", 0},
        {"BevelButton56", 864, 147, 22, 22, 2, true, true, u"↵", 0},
        {"BevelButton57", 836, 165, 22, 22, 2, true, true, u"↔", 0},
        // Page 3.
        {"StaticText18", 786, 87, 118, 20, 3, true, true, u"Taille de la police", 0},
        {"PopupMenu3", 921, 88, 81, 20, 3, true, true, u"", 0},
        {"CheckBox4", 786, 116, 56, 20, 3, true, true, u"Gras", 0},
        {"CheckBox5", 843, 116, 76, 20, 3, true, true, u"Italique", 0},
        {"CheckBox6", 921, 116, 81, 20, 3, true, true, u"Souligné", 0},
        {"EditField2", 787, 184, 217, 314, 3, true, true, u"", 1},
        {"BevelButton95", 786, 148, 23, 23, 3, true, true, u"", 0},
        {"BevelButton99", 913, 148, 23, 23, 3, true, true, u"♭", 0},
        {"BevelButton100", 935, 148, 23, 23, 3, true, true, u"♮", 0},
        {"BevelButton101", 957, 148, 23, 23, 3, true, true, u"♯", 0},
        {"BevelButton102", 891, 148, 23, 23, 3, true, true, u"𝄫", 0},
        {"BevelButton103", 979, 148, 23, 23, 3, true, true, u"𝄪", 0},
        // Page 4.
        {"StaticText36", 788, 58, 100, 20, 4, true, true, u"Styles", 0},
        {"Rectangle1c", 794, 221, 50, 50, 4, true, true, u"", 0},
        {"coteA", 809, 212, 20, 20, 4, true, true, u"", 0},
        {"coteB", 834, 236, 20, 20, 4, true, true, u"", 0},
        {"coteC", 809, 260, 20, 20, 4, true, true, u"", 0},
        {"coteD", 787, 236, 20, 20, 4, true, true, u"", 0},
        {"Canvas22", 819, 154, 46, 25, 4, true, true, u"", 0},
        {"Canvas23", 918, 154, 46, 25, 4, true, true, u"", 0},
        {"flecheDebut", 788, 88, 55, 20, 4, true, true, u"", 0},
        {"flecheFin", 950, 88, 55, 20, 4, true, true, u"", 0},
        {"flecheMilieu", 850, 88, 93, 20, 4, true, true, u"", 0},
        {"orientation", 788, 312, 73, 39, 4, true, true, u"", 0},
        // Page 5.
        {"ListBox3", 787, 58, 217, 264, 5, true, true, u"", 1},
        {"Canvas28", 787, 334, 217, 163, 5, true, true, u"", 2},
        {"AddRemoveButtons3", 787, 28, 46, 20, 5, true, true, u"", 0},
        {"StaticText57", 787, 4, 217, 20, 5, true, true, u"IMAGES DU FICHIER", 0},
        // Page 6.
        {"StaticText24", 787, 4, 217, 20, 6, true, true, u"DIAPOSITIVE", 0},
        {"StaticText25", 787, 28, 56, 20, 6, true, true, u"Nom", 0},
        {"EditField3", 844, 27, 160, 20, 6, true, true, u"", 0},
        {"SmartColorWell4", 906, 112, 30, 20, 6, true, true, u"", 0},
        {"StaticText26", 787, 112, 92, 20, 6, true, true, u"Couleur de fond", 0},
        {"StaticText27", 787, 57, 113, 20, 6, true, true, u"Position temporelle", 0},
        {"UpDownArrows3", 991, 57, 13, 23, 6, true, true, u"", 0},
        {"CheckBox18", 788, 260, 65, 20, 6, true, true, u"Image", 0},
        {"EditField4", 906, 57, 80, 20, 6, true, true, u"", 0},
        {"PopupMenu4", 860, 260, 145, 20, 6, true, false, u"", 0},
        {"EditField12", 788, 354, 217, 140, 6, true, true, u"", 1},
        {"StaticText41", 788, 328, 217, 20, 6, true, true, u"Commentaire", 0},
        {"StaticText46", 788, 142, 100, 20, 6, true, true, u"Coordonnées", 0},
        {"EditField13", 934, 142, 53, 20, 6, true, true, u"", 0},
        {"EditField14", 934, 172, 53, 20, 6, true, true, u"", 0},
        {"StaticText47", 906, 142, 15, 20, 6, true, true, u"x", 0},
        {"StaticText48", 906, 172, 15, 20, 6, true, true, u"y", 0},
        {"BevelButton47", 788, 203, 217, 20, 6, true, true, u"Appliquer à toutes les diapo.", 0},
        {"SuperSlider13", 860, 292, 145, 17, 6, true, true, u"", 0},
        // Page 7.
        {"StaticText29", 787, 4, 217, 20, 7, true, true, u"MARQUEUR", 0},
        {"UpDownArrows4", 991, 85, 13, 23, 7, true, true, u"", 0},
        {"EditField41", 906, 86, 80, 20, 7, true, true, u"", 0},
        {"StaticText31", 787, 28, 56, 20, 7, true, true, u"Nom", 0},
        {"EditField5", 844, 27, 160, 20, 7, true, true, u"", 0},
        {"SmartColorWell5", 848, 149, 30, 20, 7, true, true, u"", 0},
        {"StaticText32", 787, 149, 56, 20, 7, true, true, u"Couleur", 0},
        {"StaticText28", 787, 86, 115, 20, 7, true, true, u"Position temporelle", 0},
        {"EditField6", 787, 403, 217, 94, 7, true, true, u"", 1},
        {"StaticText95", 787, 377, 217, 20, 7, true, true, u"Commentaire", 0},
        {"PopupMenu6", 787, 206, 221, 20, 7, true, true, u"", 0},
        {"CheckBox22", 787, 236, 221, 20, 7, true, false, u"Ouverture automatique", 0},
        {"EditField23", 787, 331, 217, 20, 7, true, false, u"", 0},
        {"Canvas21", 869, 270, 18, 18, 7, false, true, u"", 0},
        // Page 9.
        {"StaticText49", 787, 4, 217, 20, 9, true, true, u"CURSEUR", 0},
        {"CheckBox24", 787, 115, 100, 20, 9, true, true, u"Visible", 0},
        {"CheckBox25", 787, 147, 217, 20, 9, true, true, u"Interpolation", 0},
        {"EditField421", 905, 55, 79, 20, 9, true, true, u"", 0},
        {"StaticText55", 787, 55, 118, 20, 9, true, true, u"Position temporelle", 0},
        {"UpDownArrows5", 990, 55, 13, 23, 9, true, true, u"", 0},
        {"EditField15", 815, 213, 43, 20, 9, true, true, u"", 0},
        {"EditField16", 815, 244, 43, 20, 9, true, true, u"", 0},
        {"StaticText50", 787, 210, 15, 20, 9, true, true, u"x", 0},
        {"StaticText51", 787, 242, 15, 20, 9, true, true, u"y", 0},
        {"StaticText52", 874, 213, 15, 20, 9, true, true, u"l", 0},
        {"StaticText53", 874, 245, 15, 20, 9, true, true, u"h", 0},
        {"EditField17", 899, 213, 43, 20, 9, true, true, u"", 0},
        {"EditField18", 899, 244, 43, 20, 9, true, true, u"", 0},
        {"StaticText54", 788, 277, 79, 20, 9, true, true, u"Couleur", 0},
        {"SmartColorWell6", 900, 277, 30, 20, 9, true, true, u"", 0},
        {"StaticText33", 788, 309, 100, 20, 9, true, true, u"Transparence", 0},
        {"SuperSlider9", 899, 314, 105, 17, 9, true, true, u"", 0},
        {"BevelButton46", 788, 343, 216, 20, 9, true, true, u"Appliquer à tous les curseurs", 0},
        {"CheckBox53", 787, 180, 217, 20, 9, true, true, u"Fin de ligne", 0},
        // Page 12.
        {"StaticText78", 787, 4, 217, 20, 12, true, true, u"PROPRIETES", 0},
        {"EditField47", 787, 62, 217, 435, 12, true, true, u"", 1},
        // Page 13.
        {"ScrollBar4", 990, 58, 13, 439, 13, false, true, u"", 1},
        {"StaticText99", 787, 4, 217, 20, 13, true, true, u"BIBLIOTHEQUE D'IMAGES", 0},
        {"Canvas17", 787, 58, 201, 439, 13, true, true, u"", 1},
        // Page 15.
        {"ScrollBar3", 993, 163, 13, 334, 15, false, true, u"", 1},
        {"AddRemoveButtons2", 787, 131, 46, 20, 15, true, true, u"", 0},
        {"StaticText64", 787, 4, 108, 20, 15, true, true, u"BIBLIOTHEQUE", 0},
        {"Canvas16", 787, 163, 205, 334, 15, true, true, u"", 1},
        {"Canvas1", 972, 127, 32, 32, 15, true, true, u"", 0},
        {"CheckBox46", 787, 58, 217, 20, 15, true, true, u"Fenêtre flottante", 0},
        {"CheckBox47", 787, 86, 217, 33, 15, true, true, u"N'afficher que les annotations du fichier", 0},
        // Page 16.
        {"StaticText45", 787, 4, 217, 20, 16, true, true, u"PROPRIETES", 0},
        // Page 17.
        {"StaticText66", 787, 4, 217, 20, 17, true, true, u"NAVIGATION", 0},
        {"ScrollBar5", 993, 28, 13, 469, 17, false, true, u"", 1},
        {"Canvas34", 787, 28, 205, 469, 17, true, true, u"", 1},
        {"AquaButton49", 787, 171, 65, 19, 8, true, true, u"Taille"},
        {"AquaButton51", 787, 120, 65, 19, 16, true, true, u"Taille"},
        {"PopupArrow4", 927, 160, 10, 10, 22, true, true, u""},
        {"AquaButton50", 787, 142, 65, 19, 22, true, true, u"Taille"},
        {"PopupMenu15", 787, 181, 217, 20, 18, true, false, u""},
        {"CheckBox23", 914, 421, 102, 20, 18, false, false, u"Thématique"},
        // Page 1, the plan's display options.
        {"StaticText20", 787, 4, 217, 20, 1, true, true, u"AFFICHAGE"},
        {"CheckBox38", 787, 58, 142, 20, 1, true, true, u"Guides"},
        {"AquaButton34", 942, 58, 61, 20, 1, true, true, u"Effacer"},
        {"CheckBox39", 787, 85, 142, 20, 1, true, true, u"Post-it"},
        // The sonogram's play head: off the slides' view until sonogram mode enables it.
        {"CheckBox62", 787, 112, 217, 20, 1, true, false, u"Tête de lecture du sonagramme"},
        {"StaticText61", 787, 142, 215, 20, 1, true, true, u"Affichage de toutes les annotations"},
        {"CheckBox40", 787, 172, 161, 20, 1, true, true, u"Couleur de masque"},
        {"SmartColorWell10", 974, 172, 30, 20, 1, true, true, u""},
        {"CheckBox41", 787, 204, 108, 20, 1, true, true, u"Transparence"},
        {"SuperSlider10", 900, 208, 104, 17, 1, true, true, u""},
        {"StaticText67", 787, 237, 142, 20, 1, true, true, u"Annotations par calque"},
        {"ListBox1", 787, 269, 217, 88, 1, true, true, u""},
        {"StaticText94", 787, 366, 226, 19, 1, true, true, u"Fonctions par type"},
        {"Separator9", 897, 377, 106, 5, 1, true, true, u""},
        {"ListBox4", 787, 394, 217, 98, 1, true, true, u""},
        // Page 10, the cursor's interpolation.
        {"StaticText56", 787, 4, 217, 20, 10, true, true, u"INTERPOLATION DU CURSEUR"},
        {"CheckBox33", 787, 29, 217, 20, 10, true, true, u"Activée (*)"},
        {"CheckBox26", 819, 61, 185, 20, 10, true, true, u"Position X"},
        {"CheckBox34", 853, 90, 151, 20, 10, true, true, u"gauche <- droite"},
        {"CheckBox27", 819, 123, 185, 20, 10, true, true, u"Position Y"},
        {"CheckBox28", 819, 152, 185, 20, 10, true, true, u"Largeur"},
        {"CheckBox29", 819, 184, 185, 20, 10, true, true, u"Hauteur"},
        {"CheckBox31", 819, 216, 185, 20, 10, true, true, u"Couleur"},
        {"CheckBox32", 819, 248, 185, 20, 10, true, true, u"Transparence"},
        {"StaticText97", 787, 286, 217, 126, 10, true, true,
         u"(*) Cette option nécessite un ordinateur puissant et une bonne carte graphique pour fonctionner "
         u"correctement (un processeur Intel Core 2 Duo est conseillé)."},
        // Page 11, the time line's display.
        {"StaticText21", 787, 4, 217, 20, 11, true, true, u"AFFICHAGE"},
        {"PopupMenu5", 787, 58, 217, 20, 11, true, true, u""},
        {"StaticText87", 878, 86, 63, 20, 11, true, true, u"Noms"},
        {"StaticText88", 936, 86, 56, 20, 11, true, true, u"Dates"},
        {"StaticText98", 787, 118, 97, 20, 11, true, true, u"Rapports"},
        {"CheckBox52", 900, 118, 21, 20, 11, true, true, u""},
        {"StaticText92", 787, 146, 97, 20, 11, true, true, u"Marqueurs"},
        {"CheckBox17", 900, 146, 21, 20, 11, true, true, u""},
        {"CheckBox12", 954, 146, 21, 20, 11, true, true, u""},
        {"StaticText90", 787, 175, 97, 20, 11, true, true, u"Fonctions"},
        {"CheckBox13", 954, 175, 21, 20, 11, true, true, u""},
        {"StaticText89", 787, 205, 97, 20, 11, true, true, u"Annotations"},
        {"CheckBox42", 900, 205, 21, 20, 11, true, true, u""},
        {"CheckBox48", 954, 205, 21, 20, 11, true, true, u""},
        {"StaticText93", 787, 235, 97, 20, 11, true, true, u"Curseurs"},
        {"CheckBox51", 954, 235, 21, 20, 11, true, true, u""},
        {"StaticText91", 787, 265, 97, 20, 11, true, true, u"Diapositives"},
        {"CheckBox43", 900, 265, 21, 20, 11, true, true, u""},
        {"CheckBox49", 954, 265, 21, 20, 11, true, true, u""},
        {"StaticText68", 787, 327, 217, 20, 11, true, true, u"Annotations et fonctions"},
        {"StaticText162", 787, 358, 214, 35, 11, true, true, u"Affichage des annotations et des fonctions du sonagramme"},
        {"PopupMenu13", 787, 399, 217, 20, 11, true, true, u""},
        // The sonogram row starts disabled: the slides are shown.
        {"StaticText107", 787, 295, 97, 20, 11, true, false, u"Sonagramme"},
        {"CheckBox61", 900, 295, 21, 20, 11, true, false, u""},
        {"CheckBox50", 954, 295, 21, 20, 11, true, false, u""},
        // Page 21, free drawing.
        {"SmartColorWell26", 898, 37, 30, 20, 21, true, true, u""},
        {"SuperSlider19", 898, 70, 105, 17, 21, true, true, u""},
        {"SuperSlider20", 899, 101, 105, 17, 21, true, true, u""},
        // Page 14, file information.
        {"StaticText43", 787, 4, 217, 20, 14, true, true, u"INFORMATIONS SUR LE FICHIER"},
        {"StaticText70", 787, 30, 80, 20, 14, true, true, u"Création :"},
        {"StaticText71", 787, 56, 80, 20, 14, true, true, u"Modification :"},
        {"StaticText72", 787, 116, 60, 20, 14, true, true, u"Auteur"},
        {"EditField44", 848, 116, 156, 20, 14, true, true, u""},
        {"StaticText74", 786, 145, 100, 20, 14, true, true, u"Informations"},
        {"EditField46", 785, 173, 217, 58, 14, true, true, u""},
        {"StaticText75", 878, 30, 125, 20, 14, true, true, u"21/01/2007"},
        {"StaticText76", 878, 56, 126, 20, 14, true, true, u"22/02/2008"},
        {"StaticText77", 787, 86, 217, 20, 14, true, true, u"Durée"},
        {"StaticText156", 787, 239, 206, 20, 14, true, true, u"Informations sur le fichier son lié"},
        {"EditField48", 787, 265, 217, 55, 14, true, true, u""},
        {"AquaButton46", 788, 351, 215, 20, 14, true, true, u"Activer/désactiver la licence"},
        {"StaticText157", 787, 412, 84, 20, 14, true, true, u"Mot de passe"},
        {"EditField49", 875, 412, 92, 20, 14, true, true, u""},
        {"StaticText158", 788, 322, 59, 20, 14, true, true, u"Licence"},
        {"Separator33", 837, 330, 168, 11, 14, true, true, u""},
        {"StaticText159", 787, 381, 134, 20, 14, true, true, u"Verrouillage du fichier"},
        {"Separator34", 921, 389, 83, 11, 14, true, true, u""},
        {"StaticText160", 787, 444, 84, 20, 14, true, true, u"Vérification"},
        {"EditField50", 875, 444, 92, 20, 14, true, true, u""},
        {"Canvas44", 972, 422, 32, 32, 14, true, true, u""},
};

// A window holding the inspector, its frame set before or after the controls are made.
struct Fenetre : fw::Window {
    // The design size is applied either before or after the controls exist. Both orders must lead
    // to the same places, since controls locked to the right and bottom edges could otherwise be
    // shifted by the first resizing.
    explicit Fenetre(bool tailleAvant)
    {
        if (tailleAvant) setSize(1024, 692);
        // Made in the body and not in the initialiser list, because the first order needs the
        // window's size set before any control is created.
        inspecteur = std::make_unique<WinGenInspecteur>(static_cast<fw::Window&>(*this));
        if (!tailleAvant) setSize(1024, 692);
    }
    // The controls looked up by name are members of this object. Being a member of the window, it
    // is destroyed before the fw::Window base, so the controls go while their window still exists.
    std::unique_ptr<WinGenInspecteur> inspecteur;
};

// One-line labels keep their place and may take the room on their right so that their text is read whole in
// the fonts here; a section title's rule then starts after it and keeps its end (the file page's lock heading's
// rule after the heading's box).
void attendrePlace(const fw::Window& w, const fw::Control* c, const QRect& voulu, std::string_view nom)
{
    // The lookup by name gives only the base type, so the real kind is found here and decides how
    // strict the comparison is. At most one of the two pointers is set; with neither set, the
    // whole rectangle must match.
    const auto* libelle = dynamic_cast<const fw::StaticText*>(c);
    const auto* trait = dynamic_cast<const fw::Separator*>(c);
    // A label of several lines is held to its exact rectangle, as its text can wrap instead of
    // asking for more width.
    if (libelle && !libelle->Multiline()) {
        EXPECT_EQ(c->bounds().topLeft(), voulu.topLeft());
        EXPECT_EQ(c->Height(), voulu.height());
        // Only growth is allowed: a label designed 56 wide may become 70 but not 50, and the two
        // checks above keep its left, top and height fixed.
        EXPECT_GE(c->Width(), voulu.width());
    } else if (trait && !trait->isVertical()) {
        if (nom == "Separator34") {
            // The heading's box is read live, since its width depends on the fonts. Designed at
            // 787 and 134 wide, it ends at 921, just where the rule starts; if it grew to 150, the
            // rule would have to start at 937 or later.
            const fw::Control* titre = w.control(QStringLiteral("StaticText159"));
            EXPECT_GE(c->Left(), titre->Left() + titre->Width());
        }
        EXPECT_GE(c->Left(), voulu.left());
        // QRect::right() is left + width - 1, hence the + 1. For Separator9, 897 + 106 - 1 gives
        // 1002, and the expected end is 1003. The start may move right, but the end has to stay
        // there, so the rule gets shorter instead of sliding.
        EXPECT_EQ(c->Left() + c->Width(), voulu.right() + 1);
        EXPECT_EQ(c->Top(), voulu.top());
    } else {
        EXPECT_EQ(c->bounds(), voulu);
    }
}

QString texteDe(fw::Control* c)
{
    if (auto* s = dynamic_cast<fw::StaticText*>(c)) return s->Text();
    if (auto* b = dynamic_cast<fw::CheckBox*>(c)) return b->Caption();
    if (auto* a = dynamic_cast<AquaButton*>(c)) return a->Caption();
    if (auto* v = dynamic_cast<fw::BevelButton*>(c)) return v->Caption();
    return {};
}

// Base of the tests on a bare Fenetre, without the main window. The one test that needs the
// application object creates and destroys it itself.
class InspecteurLayout : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base's preparation has to be called
        // by hand; dropping this line would leave it undone.
        TempHomeTest::SetUp();
    }
};

TEST_F(InspecteurLayout, EveryControlHasItsNamePlacePageStateAndText)
{
    for (bool tailleAvant : {true, false}) {
        SCOPED_TRACE(tailleAvant ? "frame set first" : "frame set after");
        Fenetre w(tailleAvant);
        fw::Control* panneau = w.control("PagePanel1");
        // Compares addresses: the control registered under the name has to be the inspector's own
        // member. It stops the test on failure because the parents below are compared with this
        // pointer.
        ASSERT_EQ(panneau, &w.inspecteur->PagePanel1);
        // With the two elements of the link-shape array.
        EXPECT_EQ(w.ControlCount(), int(std::size(attendus)) + 2);
        // The trace names the row in each failure, as the checks below are the same for every
        // control and would not tell which one is wrong.
        for (const Attendu& a : attendus) {
            SCOPED_TRACE(a.nom);
            fw::Control* c = w.control(QString::fromLatin1(a.nom));
            ASSERT_NE(c, nullptr);
            // A control outside any array has index -1. The two elements of liaisonC have the
            // indexes 0 and 1 instead, which is why they have no row and are added to the count
            // above.
            EXPECT_EQ(c->Index(), -1);
            attendrePlace(w, c, QRect(a.left, a.top, a.width, a.height), a.nom);
            // Every control of a page hangs directly on the panel, with no container in between;
            // PagePanel1 is the one row without a parent.
            EXPECT_EQ(c->Parent(), a.page ? panneau : nullptr);
            // For example StaticText4, on page 2, must give 1, and PagePanel1, with page 0, must
            // give -1.
            EXPECT_EQ(c->PanelIndex(), a.page ? a.page - 1 : -1);
            EXPECT_EQ(c->Visible(), a.visible);
            EXPECT_EQ(c->Enabled(), a.enabled);
            EXPECT_EQ(texteDe(c), QString::fromUtf16(a.texte));
        }
        // More pages than the table uses, whose highest is 22. The pages without rows still count,
        // since they take up Values.
        EXPECT_EQ(w.inspecteur->PagePanel1.PageCount(), 41);
        EXPECT_EQ(w.inspecteur->PagePanel1.Value(), 0);
        // Locked right but not left, the panel keeps its width and follows the right edge; locked
        // both top and bottom, it grows in height. The resizing test checks the effect of these
        // locks.
        EXPECT_TRUE(panneau->LockTop() && panneau->LockRight() && panneau->LockBottom() && !panneau->LockLeft());
    }
}

TEST_F(InspecteurLayout, ThePanelShowsOnlyTheControlsOfItsPage)
{
    Fenetre w(true);
    fw::PagePanel& p = w.inspecteur->PagePanel1;
    // Needed before the checks on widgets: QWidget::isVisible() is false as long as an ancestor is
    // hidden, so in an unshown window each control expected on screen would fail.
    w.Show();
    // Goes through the 41 Values, 0 to 40, including the pages without rows, where nothing from
    // the table but the panel itself may be displayed.
    for (int valeur = 0; valeur < 41; ++valeur) {
        p.setValue(valeur);
        ASSERT_EQ(p.Value(), valeur);
        for (const Attendu& a : attendus) {
            fw::Control* c = w.control(QString::fromLatin1(a.nom));
            // A control is displayed if its own flag is set and it lies on the window or on the
            // current page. StaticText17, on page 3, is expected at Value 2 alone; ScrollBar4,
            // whose flag is off, is not expected even at Value 12, its own page.
            const bool montre = a.visible && (a.page == 0 || a.page == valeur + 1);
            EXPECT_EQ(c->isShown(), montre) << a.nom << " at Value " << valeur;
            // The framework's answer and the real widget's state have to agree. A control that has
            // no widget counts as not displayed, so this passes for it only where nothing is
            // expected.
            EXPECT_EQ(c->widget() && c->widget()->isVisible(), montre) << a.nom << " at Value " << valeur;
        }
    }
    // The hidden chart check box stays hidden on its own page.
    p.setValue(17);
    // Value 17 is page 18, which holds both controls. The menu is disabled and yet displayed:
    // being disabled must not hide a control.
    EXPECT_FALSE(w.inspecteur->CheckBox23.isShown());
    EXPECT_TRUE(w.inspecteur->PopupMenu15.isShown());
}

TEST_F(InspecteurLayout, PageTitlesShareOnePlace)
{
    Fenetre w(true);
    WinGenInspecteur& i = *w.inspecteur;
    for (fw::StaticText* t : {&i.StaticText4, &i.StaticText15, &i.StaticText16}) {
        // Only the corner is compared, as a one-line title may be wider than designed when the
        // fonts need it.
        EXPECT_EQ(t->bounds().topLeft(), QPoint(787, 4)) << t->Name().toStdString();
        EXPECT_TRUE(t->Bold());
    }
    EXPECT_TRUE(i.StaticText167.Bold());
    // An ordinary label for contrast with the titles: not bold, at size 11 in the "System" font.
    EXPECT_FALSE(i.StaticText5.Bold());
    EXPECT_EQ(i.StaticText5.TextSize(), 11);
    EXPECT_EQ(i.StaticText5.TextFont(), "System");
}

TEST_F(InspecteurLayout, TheFilePagesDatesAndLockHeadingAreReadWhole)
{
    Fenetre w(true);
    WinGenInspecteur& i = *w.inspecteur;
    // The panel's right edge, 775 + 249 = 1024 at this size, which is also the window's. A label
    // that grows to the right must end there at the latest.
    const int bord = i.PagePanel1.Left() + i.PagePanel1.Width();
    // A date as the opening writes it, in the longest forms of the numeric dates and times.
    for (fw::StaticText* date : {&i.StaticText75, &i.StaticText76}) {
        // The date is set after the label was made, so the room has to be found when the text
        // changes and not only at creation. The design texts are shorter, having no time.
        date->setText(QStringLiteral("28/12/2026 - 23:59:58"));
        // Equal texts mean that nothing was cut off, and the size check after it means that the
        // text was not made smaller to fit either.
        EXPECT_EQ(date->shownText(), date->Text());
        EXPECT_EQ(date->shownTextSize(), 11);
        EXPECT_LE(date->Left() + date->Width(), bord);
        // Height - 1 gives the label's last row of pixels: the lower date, at 56 and 20 high, ends
        // at row 75, and the field designed at 116 must start below that.
        EXPECT_GT(i.EditField44.Top(), date->Top() + date->Height() - 1) << "no overlap with the rows below";
    }
    EXPECT_EQ(i.StaticText159.shownText(), QString::fromUtf8("Verrouillage du fichier"));
    // The heading may lose one point from size 11 to fit, unlike the dates above, which have to
    // keep their size.
    EXPECT_GE(i.StaticText159.shownTextSize(), 10);
    EXPECT_GE(i.Separator34.Left(), i.StaticText159.Left() + i.StaticText159.Width());
    // The rule's end is fixed at 921 + 83 = 1004, so a width of 24 means that it starts at 980 at
    // the latest. This limits how far the heading may grow: from 787, to 193 pixels.
    EXPECT_GE(i.Separator34.Width(), 24);
}

TEST_F(InspecteurLayout, FollowsTheWindowRightEdgeAndStretchesDown)
{
    // Wider only, taller only, both at once, then back to the design size. The last step shows
    // that no offset builds up over several resizings.
    const std::pair<int, int> tailles[] = {{1124, 692}, {1024, 792}, {1422, 968}, {1024, 692}};
    Fenetre w(true);
    w.Show();
    for (auto [largeur, hauteur] : tailles) {
        w.setSize(largeur, hauteur);
        // Places are compared once the window reports the new size in both directions. The wait
        // has a limit of 500 ms, after which the checks run anyway and report the wrong places.
        orvtest::runUntil([&] { return w.Width() == largeur && w.Height() == hauteur; },
                          std::chrono::milliseconds(500));
        // Everything is measured from the design size and not from the previous step: 1422 x 968
        // gives dx = 398 and dy = 276.
        const int dx = largeur - 1024, dy = hauteur - 692;
        SCOPED_TRACE(testing::Message() << largeur << " x " << hauteur);
        for (const Attendu& a : attendus) {
            SCOPED_TRACE(a.nom);
            // At a height of 792, dy is 100: ListBox3 (58, height 264) becomes 364 high and ends
            // at 422, while Canvas28 moves from 334 to 434, so the gap of 12 between them is kept.
            // The lists of page 1 have bas 0 and keep their height in this bare window; the main
            // window treats them differently.
            const QRect voulu = !a.page      ? QRect(a.left + dx, a.top, a.width, a.height + dy)
                                : a.bas == 1 ? QRect(a.left + dx, a.top, a.width, a.height + dy)
                                : a.bas == 2 ? QRect(a.left + dx, a.top + dy, a.width, a.height)
                                             : QRect(a.left + dx, a.top, a.width, a.height);
            attendrePlace(w, w.control(QString::fromLatin1(a.nom)), voulu, a.nom);
        }
    }
}

TEST_F(InspecteurLayout, ControlsStartWithTheirSettings)
{
    Fenetre w(true);
    WinGenInspecteur& i = *w.inspecteur;

    struct Curseur { SuperSlider* s; int min, max, valeur; bool inverse; };
    // The sliders differ in range, start and direction, so each has its own expected values.
    // SuperSlider7, next to the "Transparence" label, is the one that runs in reverse, and
    // SuperSlider21 starts at 30, the middle of 0 to 60.
    for (const Curseur& c : {Curseur{&i.SuperSlider5, 0, 100, 0, false}, Curseur{&i.SuperSlider6, 0, 20, 1, false},
                             Curseur{&i.SuperSlider7, 0, 100, 0, true}, Curseur{&i.SuperSlider21, 0, 60, 30, false}}) {
        SCOPED_TRACE(c.s->Name().toStdString());
        EXPECT_EQ(c.s->Minimum, c.min);
        EXPECT_EQ(c.s->Maximum, c.max);
        EXPECT_EQ(c.s->value, c.valeur);
        EXPECT_EQ(c.s->reverseDirection, c.inverse);
        // These settings are common to the four sliders; the trace tells which slider failed.
        EXPECT_TRUE(c.s->small && c.s->LiveScroll && c.s->Round);
        EXPECT_FALSE(c.s->TickMarks);
    }

    // The label styles of the chart, in order, the first chosen although the menu is disabled.
    ASSERT_EQ(i.PopupMenu15.ListCount(), 3);
    EXPECT_EQ(i.PopupMenu15.List(0), "Texte + Alpha. + Num. (A a1)");
    EXPECT_EQ(i.PopupMenu15.List(1), "Texte + Alpha. (A a)");
    EXPECT_EQ(i.PopupMenu15.List(2), "Texte (A)");
    EXPECT_EQ(i.PopupMenu15.ListIndex(), 0);
    EXPECT_FALSE(i.PopupMenu15.Enabled());
    for (fw::PopupMenu* m : {&i.PopupMenu1, &i.PopupMenu2, &i.PopupMenu14})
        EXPECT_EQ(m->ListCount(), 0) << m->Name().toStdString();

    // This box is hidden and disabled by its row in the table, but its value still starts ticked,
    // and code that reads it gets true.
    EXPECT_TRUE(i.CheckBox23.Value());
    EXPECT_FALSE(i.CheckBox63.Value());
    for (SmartColorWell* s : {&i.SmartColorWell1, &i.SmartColorWell2, &i.SmartColorWell27}) {
        EXPECT_EQ(s->Margin, 3);
        // Passes only if both settings are off.
        EXPECT_FALSE(s->EnableColorDrag || s->AlsoDimColor);
    }
    for (AquaButton* a : {&i.AquaButton49, &i.AquaButton50, &i.AquaButton51}) {
        EXPECT_EQ(a->BackgroundColor(), fw::Color(0xEB, 0xEB, 0xEB));
        EXPECT_TRUE(a->IsEnabled());
        EXPECT_EQ(a->TextSize, 11);
    }
    // 2 is the upward direction: the arrow drawing test finds the tip at the top for this value.
    EXPECT_EQ(i.PopupArrow4.Facing(), 2);

    // Pages 1, 10 and 11 as a window without a project shows them: guides, post-its, interpolation with its x,
    // and the names of ratios, markers, slides and sonogram pages ticked; the transparency at 100; every function
    // kind shown; the waveform pop-up on "Tout afficher" and the other view's display on "Ne pas activer".
    for (fw::CheckBox* c : {&i.CheckBox38, &i.CheckBox39, &i.CheckBox33, &i.CheckBox26, &i.CheckBox17, &i.CheckBox43,
                            &i.CheckBox52, &i.CheckBox61})
        EXPECT_TRUE(c->Value()) << c->Name().toStdString();
    // The counterpart of the list above: each of these must start unticked, so a default changed
    // by mistake shows up in either direction.
    for (fw::CheckBox* c : {&i.CheckBox40, &i.CheckBox41, &i.CheckBox27, &i.CheckBox28, &i.CheckBox29, &i.CheckBox31,
                            &i.CheckBox32, &i.CheckBox34, &i.CheckBox12, &i.CheckBox13, &i.CheckBox42, &i.CheckBox48,
                            &i.CheckBox49, &i.CheckBox51, &i.CheckBox50})
        EXPECT_FALSE(c->Value()) << c->Name().toStdString();
    // The value is at the maximum that the other transparency slider uses, and this slider too is
    // reversed, so its direction matters when the number is read.
    EXPECT_EQ(i.SuperSlider10.value, 100);
    EXPECT_TRUE(i.SuperSlider10.reverseDirection);
    EXPECT_TRUE(i.StaticText97.Multiline());
    EXPECT_EQ(i.StaticText87.TextAlign(), 2);
    ASSERT_EQ(i.PopupMenu5.ListCount(), 3);
    EXPECT_EQ(i.PopupMenu5.List(1), QStringLiteral("Forme d'onde"));
    ASSERT_EQ(i.PopupMenu13.ListCount(), 3);
    EXPECT_EQ(i.PopupMenu13.List(0), QStringLiteral("Ne pas activer"));
    EXPECT_EQ(i.PopupMenu13.ListIndex(), 0);
    EXPECT_EQ(i.ListBox4.ColumnCount(), 3);
    // An edit field's content is not read by the table test, so an empty start has to be checked
    // here.
    EXPECT_TRUE(i.EditField1.Text().isEmpty());
    EXPECT_FALSE(i.EditField51.Multiline());

    // Page 14: the notes and sound information take several lines, the lock's two fields mask what is typed,
    // the section titles are bold and the padlock starts open.
    EXPECT_TRUE(i.EditField46.Multiline() && i.EditField48.Multiline());
    EXPECT_FALSE(i.EditField44.Multiline() || i.EditField49.Multiline() || i.EditField50.Multiline());
    EXPECT_TRUE(i.EditField49.Password() && i.EditField50.Password());
    EXPECT_FALSE(i.EditField44.Password() || i.EditField46.Password() || i.EditField48.Password());
    EXPECT_TRUE(i.StaticText43.Bold() && i.StaticText158.Bold() && i.StaticText159.Bold());
    EXPECT_FALSE(i.StaticText157.Bold());
    EXPECT_TRUE(i.AquaButton46.IsEnabled());
    // Checked first because two null pictures would compare equal on the next line and hide a
    // missing icon.
    ASSERT_NE(i.Canvas44.Backdrop(), nullptr);
    // Compares the picture objects and not their pixels, so it relies on the same name and size
    // giving the same picture again.
    EXPECT_EQ(i.Canvas44.Backdrop(), images::picture(QStringLiteral("TB_Unlock"), 32, 32));
}

TEST_F(InspecteurLayout, TheSelectionsPagesStartAsDesignedAndOpenTheirMenus)
{
    Fenetre w(true);
    WinGenInspecteur& i = *w.inspecteur;
    // Collects a menu's rows in order, so that a whole menu is compared at once and a missing,
    // extra or misplaced row fails.
    const auto lignes = [](const fw::PopupMenu& m) {
        QStringList l;
        for (int r = 0; r < m.ListCount(); ++r) l << m.List(r);
        return l;
    };
    // The pop-ups' rows, the first chosen.
    ASSERT_EQ(i.PopupMenu7.ListCount(), 13);
    EXPECT_EQ(i.PopupMenu7.List(0), QString::fromUtf8("Ne pas afficher le nom"));
    // The separator is a row like the others and takes index 1, so that of the 13 rows the last
    // one, "100", has index 12.
    EXPECT_EQ(i.PopupMenu7.List(1), "-");
    EXPECT_EQ(i.PopupMenu7.List(12), "100");
    EXPECT_EQ(lignes(i.PopupMenu3).join(' '), "9 10 11 12 14 16 18 20 24 28 32 38 44 50 58 66 72 80");
    // The first choice is a single space and not an empty string, so the comparison tells the two
    // apart.
    EXPECT_EQ(lignes(i.flecheDebut), QStringList({" ", QString::fromUtf8("◀"), QString::fromUtf8("▍"), QString::fromUtf8("█")}));
    // value() returns an empty string when the row does not exist, so a menu that is too short
    // fails the comparison instead of reading past the list's end.
    EXPECT_EQ(lignes(i.flecheFin).value(1), QString::fromUtf8("▶"));
    EXPECT_EQ(lignes(i.flecheMilieu).value(0), QString::fromUtf8("▬▬▬▬"));
    EXPECT_EQ(lignes(i.orientation), QStringList({QString::fromUtf8("╲"), QString::fromUtf8("╱"), QString::fromUtf8("─"), QString::fromUtf8("│")}));
    EXPECT_EQ(lignes(i.PopupMenu6),
              QStringList({"Marqueur simple", "Lien interne", "URL", "Fichier externe", "Fichier audio",
                           QString::fromUtf8("Fichier vidéo")}));
    for (fw::PopupMenu* m : {&i.PopupMenu7, &i.PopupMenu3, &i.flecheDebut, &i.flecheMilieu, &i.orientation, &i.PopupMenu6})
        EXPECT_EQ(m->ListIndex(), 0) << m->Name().toStdString();
    // Disabled by its row in the table and without any row to choose at the start.
    EXPECT_EQ(i.PopupMenu4.ListCount(), 0);

    // The link sides and shapes; the two shape buttons are one group.
    EXPECT_TRUE(i.coteA.Value() && i.coteB.Value() && i.coteD.Value());
    EXPECT_FALSE(i.coteC.Value());
    // The elements of an array share one name and are found by name and index. Having no row in
    // the table, they get their place, page and state checked here; PanelIndex 3 is page 4.
    ASSERT_EQ(w.control("liaisonC", 0), &i.liaisonC0);
    ASSERT_EQ(w.control("liaisonC", 1), &i.liaisonC1);
    EXPECT_EQ(i.liaisonC1.bounds(), QRect(877, 155, 24, 20));
    EXPECT_EQ(i.liaisonC0.PanelIndex(), 3);
    EXPECT_TRUE(i.liaisonC0.Value());
    EXPECT_FALSE(i.liaisonC1.Value());
    // Pushing the second button has to release the first. Both states are checked afterwards,
    // since a button on its own would turn on and leave the other one on too.
    i.liaisonC1.Push();
    EXPECT_FALSE(i.liaisonC0.Value());
    EXPECT_TRUE(i.liaisonC1.Value());
    for (fw::Canvas* c : {&i.Canvas22, &i.Canvas23, &i.Canvas21, &i.Canvas1}) EXPECT_NE(c->Backdrop(), nullptr) << c->Name().toStdString();

    // Fields: four digits at most, time codes only through their arrows, the marker's address.
    for (fw::EditField* e : {&i.EditField10, &i.EditField11, &i.EditField8, &i.EditField9, &i.EditField13,
                             &i.EditField14, &i.EditField15, &i.EditField16, &i.EditField17, &i.EditField18})
        EXPECT_EQ(e->Mask(), "####") << e->Name().toStdString();
    // Read-only stops typing but not the code: the text set below and the arrow's step both change
    // such a field.
    for (temps* t : {&i.EditField42, &i.EditField43, &i.EditField4, &i.EditField41, &i.EditField421})
        EXPECT_TRUE(t->ReadOnly()) << t->Name().toStdString();
    EXPECT_EQ(i.EditField23.Text(), "http://");
    // The comments, of a slide and of a marker, the notes and the annotation's text: several lines.
    for (fw::EditField* e : {&i.EditField2, &i.EditField12, &i.EditField6, &i.EditField47})
        EXPECT_TRUE(e->Multiline()) << e->Name().toStdString();
    int changes = 0;
    // Counts the changes of the field, whether they come from setText or from the arrow.
    i.EditField42.TextChange = [&] { ++changes; };
    i.EditField42.setText(QStringLiteral("00:05:00"));
    // The selection tells the arrow which part of the time to step: start 3 and length 2 cover
    // "05", the minutes of 00:05:00, so one step up gives 00:06:00. With another part selected,
    // another part would be expected to change.
    i.EditField42.setSelStart(3);
    i.EditField42.setSelLength(2);
    i.UpDownArrows1.Up();
    EXPECT_EQ(i.EditField42.Text(), "00:06:00");
    // One change for setText and one for the arrow. Moving the selection must not count, and the
    // arrow must not report its single step twice.
    EXPECT_EQ(changes, 2);

    // Sliders and the libraries' and navigation's scroll bars.
    EXPECT_EQ(i.SuperSlider8.Maximum, 100);
    EXPECT_EQ(i.SuperSlider8.value, 0);
    EXPECT_TRUE(i.SuperSlider9.reverseDirection);
    EXPECT_FALSE(i.SuperSlider13.reverseDirection);
    // The bars start hidden, with the page step equal to the whole range of 0 to 100.
    for (fw::ScrollBar* b : {&i.ScrollBar3, &i.ScrollBar4, &i.ScrollBar5}) {
        EXPECT_FALSE(b->Visible());
        EXPECT_EQ(b->Minimum(), 0);
        EXPECT_EQ(b->Maximum(), 100);
        EXPECT_EQ(b->PageStep(), 100);
    }

    // The snapping and accidental buttons' captions.
    EXPECT_TRUE(i.BevelButton56.Bold() && i.BevelButton107.Bold() && i.BevelButton57.Bold());
    // Sizes differ because the captions are signs and not words: the snapping arrow is at 14, the
    // flat at 16, the double flat at 30 and the double sharp at 36.
    EXPECT_EQ(i.BevelButton56.TextSize(), 14);
    EXPECT_EQ(i.BevelButton99.TextSize(), 16);
    EXPECT_EQ(i.BevelButton102.TextSize(), 30);
    EXPECT_EQ(i.BevelButton103.TextSize(), 36);
    // Having a menu is a setting made with the control, so it holds before the window opens; the
    // rows are checked after the opening below.
    EXPECT_TRUE(i.BevelButton56.HasMenu() && i.BevelButton46.HasMenu() && i.BevelButton47.HasMenu());

    // Opening fills the menu buttons, the sign picker's icon and the add buttons.
    w.runOpen();
    // Rows count from 0, so with four of them row 3 is the last.
    EXPECT_EQ(i.BevelButton56.MenuCount(), 4);
    EXPECT_EQ(i.BevelButton56.MenuRow(3), QString::fromUtf8("Fin de l'annotation précédente"));
    EXPECT_EQ(i.BevelButton107.MenuRow(0), QString::fromUtf8("Diapositive suivante"));
    EXPECT_EQ(i.BevelButton46.MenuCount(), 4);
    EXPECT_EQ(i.BevelButton46.MenuRow(2), "La couleur");
    EXPECT_EQ(i.BevelButton47.MenuCount(), 2);
    // HasMenu is compared with 0 for the button that has none, and its rows are therefore not
    // looked at.
    EXPECT_EQ(i.BevelButton57.HasMenu(), 0);
    // The sign picker's icon; what it inserts is the annotation handlers' (ProprietesAnnoTest).
    EXPECT_NE(i.BevelButton95.Icon(), nullptr);
    EXPECT_TRUE(i.AddRemoveButtons3.AddEnabled());
    // After opening, the add side can be used and the remove side cannot.
    EXPECT_FALSE(i.AddRemoveButtons3.RemoveEnabled());
    EXPECT_TRUE(i.AddRemoveButtons2.AddEnabled());
}

TEST_F(InspecteurLayout, PageChangesForgetTheFocusedFieldAndTheFontMenuFillsWhenOpened)
{
    Fenetre w(true);
    WinGenInspecteur& i = *w.inspecteur;
    // The page change writes into the application object, so one has to exist before app() is used
    // here.
    App::create();
    app().quiALeFocus = 3;
    // The panel starts at 0, so this is a real change of page and has to reset the number to 0.
    i.PagePanel1.setValue(21);
    EXPECT_EQ(app().quiALeFocus, 0) << "another page forgets the focused field";
    app().quiALeFocus = 3;
    // The panel is already at 21. Setting the same Value again must not count as a change,
    // otherwise the remembered field would be lost without the user leaving the page.
    i.PagePanel1.setValue(21);
    EXPECT_EQ(app().quiALeFocus, 3) << "the same page keeps it";
    // Undoes the create above, so that no application object is left to the following tests; the
    // font menu below is filled after it is gone.
    App::destroy();

    w.runOpen();
    const QStringList familles = fw::installedFamilies();
    // An equal count means that no family is missing or listed twice in exchange for an extra row.
    // It stops the test here, as the order check would mean little on a wrong list.
    ASSERT_EQ(i.PopupMenu2.ListCount(), familles.size());
    // Starts at 1 to compare each row with the one before it, so a menu with no row or one row
    // passes. Case is ignored, and names that differ only by case may come in either order.
    for (int r = 1; r < i.PopupMenu2.ListCount(); ++r)
        EXPECT_LE(i.PopupMenu2.List(r - 1).compare(i.PopupMenu2.List(r), Qt::CaseInsensitive), 0);
    // A machine without fonts gives an empty menu, and there is then no first row to read.
    if (!familles.isEmpty()) {
        EXPECT_TRUE(familles.contains(i.PopupMenu2.List(0)));
    }
}

TEST_F(InspecteurLayout, PopupArrowPointsTheWayItFaces)
{
    Fenetre w(true);
    PopupArrowCanvas& f = w.inspecteur->PopupArrow4;
    // Enlarged from its design size of 10 x 10, so that the tip, the corners and the base lie on
    // clearly separate pixels.
    f.setBounds(f.Left(), f.Top(), 20, 20);
    // The tip's side is dark in its middle and clear at its corners; the opposite side is dark along its length.
    struct Cas { int facing; QPoint pointe, coin, base; };
    // Facing 0 points right, 1 left, 2 up and 3 down. For 2, the tip is at the middle of the top
    // (10, 1), the corner (1, 1) beside it must be empty, and (2, 18) lies near the left end of
    // the base; together they tell a triangle from a filled square.
    for (const Cas& c : {Cas{0, {18, 10}, {18, 1}, {1, 2}}, Cas{1, {1, 10}, {1, 1}, {18, 2}},
                         Cas{2, {10, 1}, {1, 1}, {2, 18}}, Cas{3, {10, 18}, {1, 18}, {2, 1}}}) {
        f.setFacing(c.facing);
        fw::Picture pic(20, 20);
        pic.Graphics().ForeColor = fw::Color(255, 255, 255);
        // The white ground is painted first so that pixels the arrow does not touch read as light;
        // the corner checks depend on it.
        pic.Graphics().FillRect(0, 0, 20, 20);
        // Draws straight into the picture, so the window need not be shown and nothing else on the
        // screen can get into the pixels.
        f.DrawInto(pic.Graphics(), 0, 0);
        fw::RGBSurface px = pic.RGBSurface();
        // Half of the red channel is the limit, which leaves room for softened edges. One channel
        // is enough to tell a dark arrow from the white ground.
        const auto sombre = [&](QPoint p) { return px.Pixel(p.x(), p.y()).Red() < 128; };
        EXPECT_TRUE(sombre(c.pointe)) << c.facing;
        EXPECT_FALSE(sombre(c.coin)) << c.facing;
        EXPECT_TRUE(sombre(c.base)) << c.facing;
    }
}

// The inspector the main window holds, once it holds one.
template <class W> WinGenInspecteur* inspecteurDe(W& w)
{
    // The member is looked for while compiling, and the branch not taken is dropped only because W
    // is a template parameter; in an ordinary function a window type without the member would not
    // compile. The caller gets null in that case and skips its test.
    if constexpr (requires { w.inspecteur; })
        return &w.inspecteur;
    else
        return nullptr;
}

// The same layout on the real main window, which the project fixture provides through
// WinGen::instance().
class InspecteurDansWinGen : public orvtest::MenuProjetTest {};

TEST_F(InspecteurDansWinGen, TheMainWindowHoldsEveryControlOnceInItsPlace)
{
    WinGen& w = WinGen::instance();
    WinGenInspecteur* i = inspecteurDe(w);
    if (!i) GTEST_SKIP() << "the main window holds no inspector yet";
    // The main window need not have the design size, so the expected places are shifted by the
    // difference, as in the resizing test. Either offset may be 0.
    const int dx = w.Width() - WinGenInspecteur::largeurDessin, dy = w.Height() - WinGenInspecteur::hauteurDessin;
    for (const Attendu& a : attendus) {
        SCOPED_TRACE(a.nom);
        // The lookup by name returns one control and would not reveal a second one of the same
        // name, so the whole window is searched and the matches are counted, ignoring case. The
        // total number of controls is not checked, as the main window has others besides the
        // inspector's.
        int fois = 0;
        for (int k = 0; k < w.ControlCount(); ++k)
            fois += w.Control(k)->Name().compare(QLatin1String(a.nom), Qt::CaseInsensitive) == 0;
        EXPECT_EQ(fois, 1);
        fw::Control* c = w.control(QString::fromLatin1(a.nom));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Parent(), a.page ? static_cast<fw::Control*>(&i->PagePanel1) : nullptr);
        // The window's resizing shares page 1's height between its two lists (its own test checks them).
        const bool partage = QString::fromLatin1(a.nom).contains(QRegularExpression("^(ListBox[14]|StaticText94|Separator9)$"));
        // The pattern is anchored at both ends, so it picks ListBox1 and ListBox4 but not
        // ListBox3. For these four controls only the left edge is checked, and as a minimum,
        // because Separator9 may start further right after a label that has grown.
        if (partage) EXPECT_GE(c->Left(), a.left + dx);
        else
            attendrePlace(w, c,
                          QRect(a.left + dx, a.top + (a.bas == 2 ? dy : 0), a.width,
                                a.height + (!a.page || a.bas == 1 ? dy : 0)),
                          a.nom);
    }
}

TEST_F(InspecteurDansWinGen, TheSelectionsTextFieldsRecordTheFocusForThePaste)
{
    WinGenInspecteur& i = WinGen::instance().inspecteur;
    // Each field is paired with the number its focus handler has to record. These numbers must
    // stay distinct, since the number is what tells one field from another afterwards.
    const std::pair<fw::EditField*, int> champs[] = {{&i.EditField2, 5}, {&i.EditField3, 6}, {&i.EditField12, 7},
                                                     {&i.EditField5, 8}, {&i.EditField23, 9}, {&i.EditField6, 10},
                                                     {&i.EditField47, 12}};
    for (auto [champ, numero] : champs) {
        // Reset before each field, so that a handler which records nothing is caught instead of
        // passing on an earlier value.
        app().quiALeFocus = 0;
        // Calls the handler directly, so the result does not depend on the window being active or
        // on the page of the field being displayed.
        champ->GotFocus();
        EXPECT_EQ(app().quiALeFocus, numero) << champ->Name().toStdString();
    }
}

}  // namespace
