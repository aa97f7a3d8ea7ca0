// The places of the palette's controls and the texts of its labels: the window's own controls, shown on every
// page, then each page's. Places are pixels from the palette's top-left corner.

#include "functions/palette/WinAddFonction.h"

#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinGen.h"


namespace {

using G = WinAddFonction::Genre;
using namespace tradWinFonction;

// clang-format off
const WinAddFonction::Ligne kLignes[] = {
    // Every page: the kind chooser, the close box and the two buttons.
    {"menuFonction1", -1, G::Autre, -1, 5, 22, 149, 309},
    {"Canvas28", -1, G::Autre, -1, 4, 4, 13, 13},
    {"FWPushbutton2", -1, G::Autre, -1, 5, 345, 62, 20},
    {"FWPushbutton1", -1, G::Autre, -1, 75, 345, 62, 20},
    // Page 1: two rows of nine levels, each button captioned with its level.
    {"StaticText115", -1, G::Label, 1, 172, 27, 118, 20, &tradWinExportData::Te27, nullptr, 12, 0, false},
    {"S1", 0, G::Bouton, 1, 172, 59, 34, 20},
    {"S1", 1, G::Bouton, 1, 210, 59, 34, 20},
    {"S1", 2, G::Bouton, 1, 248, 59, 34, 20},
    {"S1", 3, G::Bouton, 1, 286, 59, 34, 20},
    {"S1", 4, G::Bouton, 1, 324, 59, 34, 20},
    {"S1", 5, G::Bouton, 1, 362, 59, 34, 20},
    {"S1", 6, G::Bouton, 1, 400, 59, 34, 20},
    {"S1", 7, G::Bouton, 1, 438, 59, 34, 20},
    {"S1", 8, G::Bouton, 1, 476, 59, 34, 20},
    {"S1", 9, G::Bouton, 1, 172, 83, 34, 20},
    {"S1", 10, G::Bouton, 1, 210, 83, 34, 20},
    {"S1", 11, G::Bouton, 1, 248, 83, 34, 20},
    {"S1", 12, G::Bouton, 1, 286, 83, 34, 20},
    {"S1", 13, G::Bouton, 1, 324, 83, 34, 20},
    {"S1", 14, G::Bouton, 1, 362, 83, 34, 20},
    {"S1", 15, G::Bouton, 1, 400, 83, 34, 20},
    {"S1", 16, G::Bouton, 1, 438, 83, 34, 20},
    {"S1", 17, G::Bouton, 1, 476, 83, 34, 20},
    {"StaticText117", -1, G::Label, 1, 172, 112, 52, 20, &tradGeneral::Ttexte, nullptr, 12, 0, false},
    {"EditField1", -1, G::Champ, 1, 224, 112, 286, 20},
    // Page 2: the theme and its variants; the excerpt list and its labels stay hidden.
    {"StaticText118", -1, G::Label, 2, 172, 27, 50, 20, &tradGeneral::Ttexte, nullptr, 12, 0, false},
    {"EditField2", -1, G::Champ, 2, 274, 27, 236, 20},
    {"StaticText116", -1, G::Label, 2, 172, 54, 115, 20, &tradWinFonction::Tf12, nullptr, 12, 0, false},
    {"StaticText119", -1, G::Label, 2, 172, 86, 94, 20, &tradWinFonction::Tf13, nullptr, 12, 0, false},
    {"EditField3", -1, G::Champ, 2, 274, 86, 236, 20},
    {"StaticText120", -1, G::Label, 2, 172, 118, 96, 20, &tradWinFonction::Tf14, nullptr, 12, 0, false},
    {"EditField4", -1, G::Champ, 2, 274, 118, 236, 20},
    {"StaticText121", -1, G::Label, 2, 172, 150, 96, 20, &tradWinFonction::Tf64, nullptr, 12, 0, false},
    {"menuFonction2", -1, G::Autre, 2, 274, 150, 90, 200},
    {"StaticText122", -1, G::Label, 2, 376, 150, 134, 20, &tradWinFonction::Tf65, nullptr, 10, 0, false},
    // Page 3: minor keys on the left, major on the right; one row per note name, flats, naturals, sharps. Each
    // heading centred over its mode's three columns.
    {"StaticText233", -1, G::Label, 3, 185, 27, 134, 20, &tradWinFonction::tf47, nullptr, 12, 2, false},
    {"StaticText234", -1, G::Label, 3, 364, 27, 134, 20, &tradWinFonction::tf48, nullptr, 12, 2, false},
    {"T3d", 0, G::Bouton, 3, 231, 59, 47, 20},
    {"T3d", 1, G::Bouton, 3, 231, 85, 47, 20},
    {"T3d", 2, G::Bouton, 3, 231, 112, 47, 20},
    {"T3d", 3, G::Bouton, 3, 231, 137, 47, 20},
    {"T3d", 4, G::Bouton, 3, 231, 164, 47, 20},
    {"T3d", 5, G::Bouton, 3, 231, 190, 47, 20},
    {"T3d", 6, G::Bouton, 3, 231, 215, 47, 20},
    {"T3d", 7, G::Bouton, 3, 407, 59, 47, 20},
    {"T3d", 8, G::Bouton, 3, 407, 85, 47, 20},
    {"T3d", 9, G::Bouton, 3, 407, 112, 47, 20},
    {"T3d", 10, G::Bouton, 3, 407, 137, 47, 20},
    {"T3d", 11, G::Bouton, 3, 407, 164, 47, 20},
    {"T3d", 12, G::Bouton, 3, 407, 190, 47, 20},
    {"T3d", 13, G::Bouton, 3, 407, 215, 47, 20},
    {"T3d", 14, G::Bouton, 3, 290, 137, 47, 20},
    {"T3d", 15, G::Bouton, 3, 290, 59, 47, 20},
    {"T3d", 16, G::Bouton, 3, 290, 164, 47, 20},
    {"T3d", 17, G::Bouton, 3, 290, 85, 47, 20},
    {"T3d", 18, G::Bouton, 3, 290, 190, 47, 20},
    {"T3d", 19, G::Bouton, 3, 466, 59, 47, 20},
    {"T3d", 20, G::Bouton, 3, 466, 137, 47, 20},
    {"T3d", 21, G::Bouton, 3, 348, 215, 47, 20},
    {"T3d", 22, G::Bouton, 3, 348, 112, 47, 20},
    {"T3d", 23, G::Bouton, 3, 348, 190, 47, 20},
    {"T3d", 24, G::Bouton, 3, 348, 85, 47, 20},
    {"T3d", 25, G::Bouton, 3, 348, 164, 47, 20},
    {"T3d", 26, G::Bouton, 3, 348, 59, 47, 20},
    {"T3d", 27, G::Bouton, 3, 172, 189, 47, 20},  // la♭ stands a pixel above its row
    {"T3d", 28, G::Bouton, 3, 172, 112, 47, 20},
    {"T3d", 29, G::Bouton, 3, 172, 215, 47, 20},
    // Page 4: one row per interval above the bass, the ninth on top.
    {"A4e", 0, G::Bouton, 4, 172, 27, 34, 20},
    {"A4e", 1, G::Bouton, 4, 304, 27, 34, 20},
    {"A4d", 0, G::Bouton, 4, 172, 59, 34, 20},
    {"A4d", 1, G::Bouton, 4, 216, 59, 34, 20},
    {"A4d", 2, G::Bouton, 4, 260, 59, 34, 20},
    {"A4d", 3, G::Bouton, 4, 304, 59, 34, 20},
    {"A4d", 4, G::Bouton, 4, 348, 59, 34, 20},
    {"A4h", 0, G::Bouton, 4, 172, 91, 34, 20},
    {"A4h", 1, G::Bouton, 4, 216, 91, 34, 20},
    {"A4h", 2, G::Bouton, 4, 260, 91, 34, 20},
    {"A4h", 3, G::Bouton, 4, 304, 91, 34, 20},
    {"A4c", 0, G::Bouton, 4, 172, 123, 34, 20},
    {"A4c", 1, G::Bouton, 4, 216, 123, 34, 20},
    {"A4c", 2, G::Bouton, 4, 260, 123, 34, 20},
    {"A4c", 3, G::Bouton, 4, 304, 123, 34, 20},
    {"A4c", 4, G::Bouton, 4, 348, 123, 34, 20},
    {"A4b", 0, G::Bouton, 4, 172, 155, 34, 20},
    {"A4b", 1, G::Bouton, 4, 216, 155, 34, 20},
    {"A4b", 2, G::Bouton, 4, 260, 155, 34, 20},
    {"A4b", 3, G::Bouton, 4, 304, 155, 34, 20},
    {"A4a", 0, G::Bouton, 4, 216, 187, 34, 20},
    {"A4a", 1, G::Bouton, 4, 260, 187, 34, 20},
    {"A4a", 2, G::Bouton, 4, 304, 187, 34, 20},
    {"A4a", 3, G::Bouton, 4, 348, 187, 34, 20},
    {"A4a", 4, G::Bouton, 4, 436, 187, 34, 20},
    {"A4a", 5, G::Bouton, 4, 172, 187, 34, 20},
    {"A4a", 6, G::Bouton, 4, 480, 187, 34, 20},
    {"A4a", 7, G::Bouton, 4, 392, 187, 34, 20},
    {"A4i", 0, G::Bouton, 4, 172, 219, 34, 20},
    {"A4i", 1, G::Bouton, 4, 216, 219, 34, 20},
    // Page 5: mark, degree, arrow; link; mark, second degree.
    {"D5d", 0, G::Bouton, 5, 172, 29, 45, 20},
    {"D5d", 1, G::Bouton, 5, 222, 29, 45, 20},
    {"D5d", 2, G::Bouton, 5, 272, 29, 45, 20},
    {"D5", 0, G::Bouton, 5, 172, 61, 45, 20},
    {"D5", 1, G::Bouton, 5, 222, 61, 45, 20},
    {"D5", 2, G::Bouton, 5, 272, 61, 45, 20},
    {"D5", 3, G::Bouton, 5, 322, 61, 45, 20},
    {"D5", 4, G::Bouton, 5, 372, 61, 45, 20},
    {"D5", 5, G::Bouton, 5, 422, 61, 45, 20},
    {"D5", 6, G::Bouton, 5, 472, 61, 45, 20},
    {"D5e", 0, G::Bouton, 5, 172, 93, 45, 20},
    {"D5e", 1, G::Bouton, 5, 222, 93, 45, 20},
    {"D5f", 0, G::Bouton, 5, 172, 223, 45, 20},
    {"D5f", 1, G::Bouton, 5, 222, 223, 45, 20},
    {"D5f", 2, G::Bouton, 5, 272, 223, 45, 20},
    {"D5c", 0, G::Bouton, 5, 172, 255, 45, 20},
    {"D5c", 1, G::Bouton, 5, 222, 255, 45, 20},
    {"D5c", 2, G::Bouton, 5, 272, 255, 45, 20},
    {"D5c", 3, G::Bouton, 5, 322, 255, 45, 20},
    {"D5c", 4, G::Bouton, 5, 372, 255, 45, 20},
    {"D5c", 5, G::Bouton, 5, 422, 255, 45, 20},
    {"D5c", 6, G::Bouton, 5, 472, 255, 45, 20},
    {"D5b", 0, G::Bouton, 5, 279, 155, 45, 20},
    {"D5b", 1, G::Bouton, 5, 329, 155, 45, 20},
    // Page 6: a legend of durations over four rows of seven sound-object types.
    {"info1", -1, G::Autre, 6, 163, 30, 353, 51},
    {"info11", -1, G::Autre, 6, 266, 30, 150, 25},
    {"StaticText139", -1, G::Label, 6, 274, 33, 135, 20, &tradWinFonction::Tf16, nullptr, 10, 2, false},
    {"StaticText140", -1, G::Label, 6, 171, 35, 66, 28, &tradWinFonction::Tf17, nullptr, 10, 0, true},
    {"StaticText141", -1, G::Label, 6, 446, 35, 66, 28, &tradWinFonction::Tf17, nullptr, 10, 3, true},
    {"StaticText138", -1, G::Label, 6, 260, 54, 47, 20, &tradWinFonction::Tf18, nullptr, 10, 2, false},
    {"StaticText74", -1, G::Label, 6, 309, 54, 64, 20, &tradWinFonction::Tf19, nullptr, 10, 2, false},
    {"StaticText137", -1, G::Label, 6, 364, 54, 60, 20, &tradWinFonction::Tf20, nullptr, 10, 2, false},
    {"T6", 0, G::Bouton, 6, 165, 96, 47, 20},
    {"T6", 13, G::Bouton, 6, 216, 96, 47, 20},
    {"T6", 19, G::Bouton, 6, 267, 96, 47, 20},
    {"T6", 22, G::Bouton, 6, 318, 96, 47, 20},
    {"T6", 25, G::Bouton, 6, 369, 96, 47, 20},
    {"T6", 16, G::Bouton, 6, 420, 96, 47, 20},
    {"T6", 12, G::Bouton, 6, 471, 96, 47, 20},
    {"T6", 1, G::Bouton, 6, 165, 121, 47, 20},
    {"T6", 14, G::Bouton, 6, 216, 121, 47, 20},
    {"T6", 20, G::Bouton, 6, 267, 121, 47, 20},
    {"T6", 23, G::Bouton, 6, 318, 121, 47, 20},
    {"T6", 26, G::Bouton, 6, 369, 121, 47, 20},
    {"T6", 17, G::Bouton, 6, 420, 121, 47, 20},
    {"T6", 11, G::Bouton, 6, 471, 121, 47, 20},
    {"T6", 2, G::Bouton, 6, 165, 146, 47, 20},
    {"T6", 15, G::Bouton, 6, 216, 146, 47, 20},
    {"T6", 21, G::Bouton, 6, 267, 146, 47, 20},
    {"T6", 24, G::Bouton, 6, 318, 146, 47, 20},
    {"T6", 27, G::Bouton, 6, 369, 146, 47, 20},
    {"T6", 18, G::Bouton, 6, 420, 146, 47, 20},
    {"T6", 10, G::Bouton, 6, 471, 146, 47, 20},
    {"T6", 3, G::Bouton, 6, 165, 171, 47, 20},
    {"T6", 4, G::Bouton, 6, 216, 171, 47, 20},
    {"T6", 5, G::Bouton, 6, 267, 171, 47, 20},
    {"T6", 6, G::Bouton, 6, 318, 171, 47, 20},
    {"T6", 7, G::Bouton, 6, 369, 171, 47, 20},
    {"T6", 8, G::Bouton, 6, 420, 171, 47, 20},
    {"T6", 9, G::Bouton, 6, 471, 171, 47, 20},
    // Page 7: two columns of units, the two long ones across both.
    {"U9", 0, G::Bouton, 7, 172, 27, 165, 20},
    {"U9", 1, G::Bouton, 7, 172, 53, 165, 20},
    {"U9", 2, G::Bouton, 7, 172, 79, 165, 20},
    {"U9", 3, G::Bouton, 7, 172, 105, 165, 20},
    {"U9", 4, G::Bouton, 7, 172, 131, 165, 20},
    {"U9", 5, G::Bouton, 7, 172, 157, 165, 20},
    {"U9", 7, G::Bouton, 7, 172, 183, 165, 20},
    {"U9", 8, G::Bouton, 7, 172, 210, 165, 20},
    {"U9", 9, G::Bouton, 7, 172, 235, 165, 20},
    {"U9", 10, G::Bouton, 7, 345, 27, 165, 20},
    {"U9", 11, G::Bouton, 7, 345, 53, 165, 20},
    {"U9", 12, G::Bouton, 7, 345, 79, 165, 20},
    {"U9", 14, G::Bouton, 7, 345, 105, 165, 20},
    {"U9", 15, G::Bouton, 7, 345, 131, 165, 20},
    {"U9", 16, G::Bouton, 7, 345, 157, 165, 20},
    {"U9", 17, G::Bouton, 7, 345, 183, 165, 20},
    {"U9", 18, G::Bouton, 7, 345, 210, 165, 20},
    {"U9", 6, G::Bouton, 7, 172, 261, 338, 20},
    {"U9", 13, G::Bouton, 7, 172, 287, 338, 20},
    // Page 8: form, direction, starting note.
    {"StaticText195", -1, G::Label, 8, 172, 27, 71, 20, &tradWinFonction::tf42, nullptr, 12, 0, false},
    {"S8a", 0, G::Bouton, 8, 172, 54, 47, 20},
    {"S8a", 1, G::Bouton, 8, 229, 54, 47, 20},
    {"StaticText243", -1, G::Label, 8, 172, 81, 168, 20, &tradWinFonction::tf43, nullptr, 12, 0, false},
    {"S8b", 0, G::Bouton, 8, 172, 109, 47, 20},
    {"S8b", 1, G::Bouton, 8, 229, 109, 47, 20},
    {"StaticText244", -1, G::Label, 8, 172, 139, 221, 20, &tradWinFonction::tf44, nullptr, 12, 0, false},
    {"S8c", 0, G::Bouton, 8, 172, 166, 33, 20},
    {"S8c", 1, G::Bouton, 8, 218, 166, 33, 20},
    {"S8c", 2, G::Bouton, 8, 263, 166, 33, 20},
    {"S8c", 3, G::Bouton, 8, 309, 166, 33, 20},
    {"S8c", 4, G::Bouton, 8, 355, 166, 33, 20},
    {"S8c", 5, G::Bouton, 8, 400, 166, 33, 20},
    {"S8c", 6, G::Bouton, 8, 172, 198, 33, 20},
    {"S8c", 7, G::Bouton, 8, 218, 198, 33, 20},
    {"S8c", 8, G::Bouton, 8, 263, 198, 33, 20},
    {"S8c", 9, G::Bouton, 8, 309, 198, 33, 20},
    {"S8c", 10, G::Bouton, 8, 355, 198, 33, 20},
    {"S8c", 11, G::Bouton, 8, 400, 198, 33, 20},
    // Page 9: one sign, shown in five blocks under centred headings ("Notes étrangères" in every language).
    {"StaticText194", -1, G::Label, 9, 230, 27, 71, 30, nullptr, u"Notes étrangères", 12, 2, true},
    {"StaticText196", -1, G::Label, 9, 310, 27, 71, 30, &tradWinGen::Trech6, nullptr, 12, 2, true},
    {"StaticText197", -1, G::Label, 9, 310, 170, 71, 12, &tradWinFonction::tf52, nullptr, 12, 2, true},
    {"StaticText198", -1, G::Label, 9, 393, 27, 59, 20, &tradWinFonction::Tf32, nullptr, 12, 2, true},
    {"StaticText237", -1, G::Label, 9, 230, 260, 71, 20, &tradWinFonction::tf51, nullptr, 12, 2, false},
    {"D9", 0, G::Bouton, 9, 242, 66, 47, 20},
    {"D9", 1, G::Bouton, 9, 242, 92, 47, 20},
    {"D9", 2, G::Bouton, 9, 242, 119, 47, 20},
    {"D9", 3, G::Bouton, 9, 242, 145, 47, 20},
    {"D9", 4, G::Bouton, 9, 242, 171, 47, 20},
    {"D9", 5, G::Bouton, 9, 242, 198, 47, 20},
    {"D9", 6, G::Bouton, 9, 242, 225, 47, 20},
    {"D9", 7, G::Bouton, 9, 322, 66, 47, 20},
    {"D9", 8, G::Bouton, 9, 322, 92, 47, 20},
    {"D9", 9, G::Bouton, 9, 322, 119, 47, 20},
    {"D9", 10, G::Bouton, 9, 322, 198, 47, 20},
    {"D9", 11, G::Bouton, 9, 322, 225, 47, 20},
    {"D9", 12, G::Bouton, 9, 402, 66, 47, 20},
    {"D9", 13, G::Bouton, 9, 402, 92, 47, 20},
    {"D9", 14, G::Bouton, 9, 402, 119, 47, 20},
    {"D9", 15, G::Bouton, 9, 402, 145, 47, 20},
    {"D9", 16, G::Bouton, 9, 242, 289, 47, 20},
    {"D9", 17, G::Bouton, 9, 242, 316, 47, 20},
    // Page 10: one octave of pitch classes, the set's name, the results and the clock.
    {"ST10", 0, G::Bouton, 10, 165, 88, 47, 20},
    {"ST10", 1, G::Bouton, 10, 189, 63, 47, 20},
    {"ST10", 2, G::Bouton, 10, 216, 88, 47, 20},
    {"ST10", 3, G::Bouton, 10, 241, 63, 47, 20},
    {"ST10", 4, G::Bouton, 10, 267, 88, 47, 20},
    {"ST10", 5, G::Bouton, 10, 318, 88, 47, 20},
    {"ST10", 6, G::Bouton, 10, 339, 63, 47, 20},
    {"ST10", 7, G::Bouton, 10, 368, 88, 47, 20},
    {"ST10", 8, G::Bouton, 10, 390, 63, 47, 20},
    {"ST10", 9, G::Bouton, 10, 419, 88, 47, 20},
    {"ST10", 10, G::Bouton, 10, 440, 63, 47, 20},
    {"ST10", 11, G::Bouton, 10, 470, 88, 47, 20},
    {"StaticText263", -1, G::Label, 10, 174, 27, 199, 20, &tradWinFonction::tf41, nullptr, 12, 0, false},
    {"EditField7", -1, G::Champ, 10, 373, 28, 135, 20},
    {"StaticText282", -1, G::Label, 10, 174, 121, 222, 20, &tradWinFonction::tf35, nullptr, 12, 0, false},
    {"ECH", -1, G::Label, 10, 173, 143, 346, 20, nullptr, nullptr, 12, 0, false},
    {"StaticText281", -1, G::Label, 10, 174, 167, 136, 20, &tradWinFonction::tf45, nullptr, 12, 0, false},
    {"PFORM", -1, G::Label, 10, 311, 167, 197, 20, nullptr, nullptr, 12, 0, false},
    {"StaticText283", -1, G::Label, 10, 174, 191, 63, 20, &tradWinFonction::tf37, nullptr, 12, 0, false},
    {"forteName", -1, G::Label, 10, 223, 191, 73, 20, nullptr, nullptr, 12, 0, false},
    {"StaticText285", -1, G::Label, 10, 368, 191, 140, 36, &tradWinFonction::tf46, nullptr, 12, 2, true},
    {"StaticText284", -1, G::Label, 10, 174, 215, 63, 20, &tradWinFonction::tf38, nullptr, 12, 0, false},
    {"forteZmate", -1, G::Label, 10, 238, 215, 98, 20, nullptr, nullptr, 12, 0, false},
    {"StaticText278", -1, G::Label, 10, 174, 239, 199, 20, &tradWinFonction::rf39, nullptr, 12, 0, false},
    {"SI", -1, G::Label, 10, 174, 263, 183, 20, nullptr, nullptr, 12, 0, false},
    {"StaticText280", -1, G::Label, 10, 174, 287, 190, 20, &tradWinFonction::tf40, nullptr, 12, 0, false},
    {"VI", -1, G::Label, 10, 174, 309, 183, 20, nullptr, nullptr, 12, 0, false},
    {"horloge", -1, G::Autre, 10, 368, 218, 140, 140},
    // Page 11: the eight melodic degrees, degree 1 on top.
    {"D11", 0, G::Bouton, 11, 318, 27, 47, 20},
    {"D11", 1, G::Bouton, 11, 318, 55, 47, 20},
    {"D11", 2, G::Bouton, 11, 318, 83, 47, 20},
    {"D11", 3, G::Bouton, 11, 318, 111, 47, 20},
    {"D11", 4, G::Bouton, 11, 318, 139, 47, 20},
    {"D11", 5, G::Bouton, 11, 318, 167, 47, 20},
    {"D11", 6, G::Bouton, 11, 318, 194, 47, 20},
    {"D11", 7, G::Bouton, 11, 318, 222, 47, 20},
    // Page 12: sizes, and beside them the qualities centred on them.
    {"I12a", 0, G::Bouton, 12, 279, 29, 47, 20},
    {"I12a", 1, G::Bouton, 12, 279, 55, 47, 20},
    {"I12a", 2, G::Bouton, 12, 279, 81, 47, 20},
    {"I12a", 3, G::Bouton, 12, 279, 107, 47, 20},
    {"I12a", 4, G::Bouton, 12, 279, 133, 47, 20},
    {"I12a", 5, G::Bouton, 12, 279, 159, 47, 20},
    {"I12a", 6, G::Bouton, 12, 279, 185, 47, 20},
    {"I12a", 7, G::Bouton, 12, 279, 211, 47, 20},
    {"I12b", 0, G::Bouton, 12, 357, 68, 47, 20},
    {"I12b", 1, G::Bouton, 12, 357, 94, 47, 20},
    {"I12b", 2, G::Bouton, 12, 357, 120, 47, 20},
    {"I12b", 3, G::Bouton, 12, 357, 146, 47, 20},
    {"I12b", 4, G::Bouton, 12, 357, 172, 47, 20},
    // Page 13: cadences, each with its degree progression beside it, a little higher (the same in every
    // language); "Tierce picarde" has none.
    {"C13", 0, G::Bouton, 13, 246, 30, 259, 20},
    {"C13", 1, G::Bouton, 13, 246, 60, 259, 20},
    {"C13", 2, G::Bouton, 13, 246, 90, 259, 20},
    {"C13", 3, G::Bouton, 13, 246, 120, 259, 20},
    {"C13", 4, G::Bouton, 13, 246, 150, 259, 20},
    {"C13", 5, G::Bouton, 13, 246, 180, 259, 20},
    {"C13", 6, G::Bouton, 13, 246, 210, 259, 20},
    {"C13", 7, G::Bouton, 13, 246, 240, 259, 20},
    {"C13", 8, G::Bouton, 13, 246, 270, 259, 20},
    {"C13", 9, G::Bouton, 13, 246, 300, 259, 20},
    {"StaticText319", -1, G::Label, 13, 172, 27, 36, 20, nullptr, u"- V", 12, 0, false},
    {"StaticText320", -1, G::Label, 13, 172, 57, 36, 20, nullptr, u"V - I", 12, 0, false},
    {"StaticText321", -1, G::Label, 13, 172, 87, 36, 20, nullptr, u"- V", 12, 0, false},
    {"StaticText322", -1, G::Label, 13, 172, 117, 36, 20, nullptr, u"V - I", 12, 0, false},
    {"StaticText323", -1, G::Label, 13, 172, 147, 36, 20, nullptr, u"IV - I", 12, 0, false},
    {"StaticText324", -1, G::Label, 13, 172, 177, 44, 20, nullptr, u"V - VI", 12, 0, false},
    {"StaticText325", -1, G::Label, 13, 172, 207, 44, 20, nullptr, u"V - VI", 12, 0, false},
    {"StaticText326", -1, G::Label, 13, 172, 267, 66, 20, nullptr, u"IV - V - I", 12, 0, false},
    {"StaticText328", -1, G::Label, 13, 172, 297, 50, 20, nullptr, u"VII - I", 12, 0, false},
    // Page 14: the three transformations, each explained on its left.
    {"V14", 0, G::Bouton, 14, 435, 27, 70, 20},
    {"V14", 1, G::Bouton, 14, 435, 55, 70, 20},
    {"V14", 2, G::Bouton, 14, 435, 83, 70, 20},
    {"StaticText332", -1, G::Label, 14, 172, 31, 251, 20, &tradWinFonction::Tvh1, nullptr, 12, 0, true},
    {"StaticText333", -1, G::Label, 14, 172, 57, 251, 20, &tradWinFonction::Tvh2, nullptr, 12, 0, true},
    {"StaticText334", -1, G::Label, 14, 172, 83, 251, 34, &tradWinFonction::Tvh3, nullptr, 12, 0, true},
    // Page 17: category and member, and the member's pictogram.
    {"StaticText335", -1, G::Label, 17, 172, 27, 93, 20, &tradWinFonction::Tf21, nullptr, 12, 0, true},
    {"StaticText336", -1, G::Label, 17, 172, 59, 93, 20, &tradWinGen::Trech6, nullptr, 12, 0, true},
    {"StaticText337", -1, G::Label, 17, 172, 91, 93, 20, &tradInspecteur::Taperçu, nullptr, 12, 0, true},
    {"PopupMenu1", -1, G::Autre, 17, 268, 27, 242, 20},
    {"PopupMenu2", -1, G::Autre, 17, 268, 59, 242, 20},
    {"Canvas1", -1, G::Autre, 17, 277, 123, 128, 64},
    // Page 18, never shown: a heading and a category pop-up.
    {"StaticText338", -1, G::Label, 18, 172, 27, 135, 20, &tradWinFonction::Tf91, nullptr, 12, 0, true},
    {"PopupMenu110", -1, G::Autre, 18, 311, 27, 199, 20},
    // Page 20: shot sizes, each narrower than the one above, on one axis.
    {"P20", 0, G::Bouton, 20, 172, 27, 338, 20},
    {"P20", 1, G::Bouton, 20, 181, 52, 321, 20},
    {"P20", 2, G::Bouton, 20, 191, 77, 300, 20},
    {"P20", 3, G::Bouton, 20, 201, 101, 280, 20},
    {"P20", 4, G::Bouton, 20, 211, 126, 260, 20},
    {"P20", 5, G::Bouton, 20, 221, 152, 240, 20},
    {"P20", 6, G::Bouton, 20, 232, 177, 218, 20},
    {"P20", 7, G::Bouton, 20, 244, 202, 195, 20},
    {"P20", 8, G::Bouton, 20, 255, 228, 172, 20},
    {"P20", 9, G::Bouton, 20, 265, 253, 152, 20},
    {"P20", 10, G::Bouton, 20, 274, 279, 135, 20},
    {"P20", 11, G::Bouton, 20, 283, 305, 117, 20},
    // Page 24: transitions and their pictograms.
    {"P24", 0, G::Bouton, 24, 229, 33, 149, 20},
    {"Canvas23", -1, G::Autre, 24, 393, 27, 60, 30},
    {"P24", 1, G::Bouton, 24, 229, 84, 149, 20},
    {"Canvas24", -1, G::Autre, 24, 393, 80, 60, 30},
    {"P24", 2, G::Bouton, 24, 229, 135, 149, 20},
    {"Canvas25", -1, G::Autre, 24, 393, 130, 60, 30},
    {"P24", 3, G::Bouton, 24, 229, 186, 149, 20},
    {"Canvas26", -1, G::Autre, 24, 393, 182, 60, 30},
    {"P24", 4, G::Bouton, 24, 229, 237, 149, 20},
    {"Canvas27", -1, G::Autre, 24, 393, 232, 60, 30},
    // Page 25: fourteen descriptors in two columns, and the canvas under them.
    {"PopupMenu11", -1, G::Autre, 25, 172, 27, 160, 20},
    {"PopupMenu12", -1, G::Autre, 25, 172, 59, 160, 20},
    {"PopupMenu13", -1, G::Autre, 25, 172, 91, 160, 20},
    {"PopupMenu14", -1, G::Autre, 25, 172, 123, 160, 20},
    {"PopupMenu15", -1, G::Autre, 25, 172, 155, 160, 20},
    {"PopupMenu16", -1, G::Autre, 25, 172, 187, 160, 20},
    {"PopupMenu17", -1, G::Autre, 25, 172, 219, 160, 20},
    {"PopupMenu18", -1, G::Autre, 25, 350, 27, 160, 20},
    {"PopupMenu19", -1, G::Autre, 25, 350, 59, 160, 20},
    {"PopupMenu20", -1, G::Autre, 25, 350, 91, 160, 20},
    {"PopupMenu21", -1, G::Autre, 25, 350, 123, 160, 20},
    {"PopupMenu22", -1, G::Autre, 25, 350, 155, 160, 20},
    {"PopupMenu23", -1, G::Autre, 25, 350, 187, 160, 20},
    {"PopupMenu24", -1, G::Autre, 25, 350, 219, 160, 20},
    {"Canvas2", -1, G::Autre, 25, 172, 251, 338, 99},
    // Outside the window's area: the set tables, a frame and a label.
    {"setListbox", -1, G::Autre, -1, 717, 782, 358, 132},
    {"setListboxInvert", -1, G::Autre, -1, -20, 782, 358, 127},
    {"Rectangle1", -1, G::Autre, -1, 358, 782, 338, 100},
    {"StaticText327", -1, G::Autre, -1, 983, -122, 66, 20},
};
// clang-format on

}  // namespace

std::span<const WinAddFonction::Ligne> WinAddFonction::disposition() { return kLignes; }

void WinAddFonction::appliquer(const Ligne& l)
{
    fw::Control& c = l.genre == Genre::Bouton ? *bouton(l.nom, l.indice) : *control(QString::fromLatin1(l.nom));
    if (l.genre != Genre::Bouton && l.page >= 0) c.setParent(&PagePanel1, l.page);
    c.setBounds(l.left, l.top, l.width, l.height);
    if (l.genre == Genre::Label) {
        auto& t = static_cast<fw::StaticText&>(c);
        t.setText(l.texte ? l.texte() : l.litteral ? QString::fromUtf16(l.litteral) : QString());
        t.setTextFont(QStringLiteral("System"));
        t.setTextSize(l.taille);
        t.setBold(true);
        t.setTextColor(fw::Color(255, 255, 255));
        t.setTextAlign(l.alignement);
        t.setMultiline(l.lignes);
    } else if (l.genre == Genre::Champ) {
        auto& e = static_cast<fw::EditField&>(c);
        e.setTextFont(QStringLiteral("System"));
        e.setTextSize(12);
    }
}

void WinAddFonction::disposer()
{
    for (const Ligne& l : disposition()) appliquer(l);

    for (FWPushbutton* b : {&FWPushbutton1, &FWPushbutton2}) {
        b->TextFont = QStringLiteral("System");
        b->TextSize = 11;
    }
    FWPushbutton2.setCaption(tradGeneral::Tajouter());
    FWPushbutton1.setCaption(tradGeneral::Tfermer());
    EditField4.setMask(QStringLiteral("9999"));
    menuFonction2.fond = true;
    menuFonction2.couleurFond = fw::Color(83, 83, 83);
    StaticText121.setVisible(false);
    StaticText122.setVisible(false);
    for (auto [boite, fond] : {std::pair{&info1, 63}, std::pair{&info11, 127}}) {
        boite->setFillColor(fw::Color(fond, fond, fond));
        boite->setBorderWidth(0);
        boite->setOvalWidth(16);
        boite->setOvalHeight(16);
    }
    for (FWPopup* pp : {&PopupMenu1, &PopupMenu2, &PopupMenu110}) {
        pp->TextFont = QStringLiteral("System");
        pp->TextSize = 11;
    }
    for (int k = 1; k <= palette::kPopupsSpectraux; ++k) {
        popupSpectral(k).TextFont = QStringLiteral("System");
        popupSpectral(k).TextSize = 11;
    }
    for (fw::ListBox* l : {&setListbox, &setListboxInvert}) {
        l->setColumnCount(12);
        l->setColumnWidths(QStringLiteral("100"));
        l->setHasHeading(true);
    }
    Rectangle1.setOvalWidth(0);
    Rectangle1.setOvalHeight(0);
    Rectangle1.setFillColor(fw::Color(255, 255, 255));
    Rectangle1.setBorderColor(fw::Color(0, 0, 0));
    Rectangle1.setBorderWidth(1);
    StaticText327.setText(QStringLiteral("IV - V - I"));
    StaticText327.setTextSize(12);
    StaticText327.setBold(true);
    StaticText327.setTextColor(fw::Color(255, 255, 255));
}
