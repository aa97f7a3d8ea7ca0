// The places of the palette's controls and the texts of its labels: the window's own controls, shown on every
// page, then each page's. Places are pixels from the palette's top-left corner.

#include "functions/palette/WinAddFonction.h"

#include "texts/tradGeneral.h"
#include "texts/tradInspecteur.h"
#include "texts/tradWinExportData.h"
#include "texts/tradWinFonction.h"
#include "texts/tradWinGen.h"

#include <tuple>

namespace {

using namespace tradWinFonction;

struct Place {
    int left, top, width;
};

struct Cadre {
    int left, top, width, height;
};

// A label of a page.
void etiquette(fw::PagePanel& panneau, fw::StaticText& t, int page, int left, int top, int width, const QString& texte,
               int hauteur = 20)
{
    t.setParent(&panneau, page);
    t.setBounds(left, top, width, hauteur);
    t.setText(texte);
    t.setTextFont(QStringLiteral("System"));
    t.setTextSize(12);
    t.setBold(true);
    t.setTextColor(fw::Color(255, 255, 255));
}

// A label in the design's other forms: its text size, alignment (the framework's: 0 left, 2 centred, 3 right)
// and lines.
void etiquette(fw::PagePanel& panneau, fw::StaticText& t, int page, Cadre c, const QString& texte, int taille,
               int alignement, bool lignes)
{
    etiquette(panneau, t, page, c.left, c.top, c.width, texte, c.height);
    t.setTextSize(taille);
    t.setTextAlign(alignement);
    t.setMultiline(lignes);
}

void champ(fw::PagePanel& panneau, fw::EditField& e, int page, int left, int top, int width)
{
    e.setParent(&panneau, page);
    e.setBounds(left, top, width, 20);
    e.setTextFont(QStringLiteral("System"));
    e.setTextSize(12);
}

}  // namespace

void WinAddFonction::disposer()
{
    fw::PagePanel& p = PagePanel1;

    // ---- Every page: the kind chooser, the close box and the two buttons.
    menuFonction1.setBounds(5, 22, 149, 309);
    Canvas28.setBounds(4, 4, 13, 13);
    FWPushbutton2.setBounds(5, 345, 62, 20);
    FWPushbutton1.setBounds(75, 345, 62, 20);
    for (FWPushbutton* b : {&FWPushbutton1, &FWPushbutton2}) {
        b->TextFont = QStringLiteral("System");
        b->TextSize = 11;
    }
    FWPushbutton2.setCaption(tradGeneral::Tajouter());
    FWPushbutton1.setCaption(tradGeneral::Tfermer());

    // Each member of a group at a place of its own (left, top, width; 20 high).
    const auto placer = [this](const char* groupe, int i, Place pl) { bouton(groupe, i)->setBounds(pl.left, pl.top, pl.width, 20); };

    // ---- Page 1: two rows of nine levels, each button captioned with its level.
    etiquette(p, StaticText115, 1, 172, 27, 118, tradWinExportData::Te27());
    for (int i = 0; i < 18; ++i) placer("S1", i, {172 + 38 * (i % 9), i < 9 ? 59 : 83, 34});
    etiquette(p, StaticText117, 1, 172, 112, 52, tradGeneral::Ttexte());
    champ(p, EditField1, 1, 224, 112, 286);

    // ---- Page 2: the theme and its variants; the excerpt list and its labels stay hidden.
    etiquette(p, StaticText118, 2, 172, 27, 50, tradGeneral::Ttexte());
    champ(p, EditField2, 2, 274, 27, 236);
    etiquette(p, StaticText116, 2, 172, 54, 115, Tf12());
    etiquette(p, StaticText119, 2, 172, 86, 94, Tf13());
    champ(p, EditField3, 2, 274, 86, 236);
    etiquette(p, StaticText120, 2, 172, 118, 96, Tf14());
    champ(p, EditField4, 2, 274, 118, 236);
    EditField4.setMask(QStringLiteral("9999"));
    etiquette(p, StaticText121, 2, 172, 150, 96, Tf64());
    menuFonction2.setParent(&p, 2);
    menuFonction2.setBounds(274, 150, 90, 200);
    menuFonction2.fond = true;
    menuFonction2.couleurFond = fw::Color(83, 83, 83);
    etiquette(p, StaticText122, 2, 376, 150, 134, Tf65());
    StaticText122.setTextSize(10);
    StaticText121.setVisible(false);
    StaticText122.setVisible(false);

    // ---- Page 3: minor keys on the left, major on the right; one row per note name, flats, naturals, sharps.
    // Each heading centred over its mode's three columns.
    etiquette(p, StaticText233, 3, {185, 27, 134, 20}, tf47(), 12, 2, false);
    etiquette(p, StaticText234, 3, {364, 27, 134, 20}, tf48(), 12, 2, false);
    {
        static const int kRangs[] = {59, 85, 112, 137, 164, 190, 215};
        // Per key: its column's left and its note's row (do ... si).
        static const int kCles[30][2] = {
            {231, 0}, {231, 1}, {231, 2}, {231, 3}, {231, 4}, {231, 5}, {231, 6},  // minor naturals
            {407, 0}, {407, 1}, {407, 2}, {407, 3}, {407, 4}, {407, 5}, {407, 6},  // major naturals
            {290, 3}, {290, 0}, {290, 4}, {290, 1}, {290, 5},                      // minor sharps
            {466, 0}, {466, 3},                                                    // major sharps
            {348, 6}, {348, 2}, {348, 5}, {348, 1}, {348, 4}, {348, 0},            // major flats
            {172, 5}, {172, 2}, {172, 6},                                          // minor flats
        };
        for (int i = 0; i < 30; ++i) placer("T3d", i, {kCles[i][0], kRangs[kCles[i][1]], 47});
        placer("T3d", 27, {172, 189, 47});  // la♭ stands a pixel above its row
    }

    // ---- Page 4: one row per interval above the bass, the ninth on top.
    {
        const std::pair<const char*, int> rangs[] = {{"A4e", 27},  {"A4d", 59},  {"A4h", 91}, {"A4c", 123},
                                                     {"A4b", 155}, {"A4a", 187}, {"A4i", 219}};
        static const int kColonnesTierce[] = {1, 2, 3, 4, 6, 0, 7, 5};  // by index: 0 "3" stands second ...
        for (const auto& [nom, top] : rangs) {
            const palette::Groupe& g = *palette::groupe(nom);
            for (int i = 0; i < g.nombre(); ++i) {
                int colonne = i;
                if (g.nom == std::string_view("A4a")) colonne = kColonnesTierce[i];
                else if (g.nom == std::string_view("A4e") && i == 1) colonne = 3;  // "♭9" above "♭7"
                placer(nom, i, {172 + 44 * colonne, top, 34});
            }
        }
    }

    // ---- Page 5: mark, degree, arrow; link; mark, second degree.
    {
        const std::pair<const char*, int> rangs[] = {{"D5d", 29}, {"D5", 61}, {"D5e", 93}, {"D5f", 223}, {"D5c", 255}};
        for (const auto& [nom, top] : rangs)
            for (int i = 0; i < palette::groupe(nom)->nombre(); ++i) placer(nom, i, {172 + 50 * i, top, 45});
        placer("D5b", 0, {279, 155, 45});
        placer("D5b", 1, {329, 155, 45});
    }

    // ---- Page 6: a legend of durations over four rows of seven sound-object types.
    info1.setParent(&p, 6);
    info1.setBounds(163, 30, 353, 51);
    info11.setParent(&p, 6);
    info11.setBounds(266, 30, 150, 25);
    for (auto [boite, fond] : {std::pair{&info1, 63}, std::pair{&info11, 127}}) {
        boite->setFillColor(fw::Color(fond, fond, fond));
        boite->setBorderWidth(0);
        boite->setOvalWidth(16);
        boite->setOvalHeight(16);
    }
    etiquette(p, StaticText139, 6, {274, 33, 135, 20}, Tf16(), 10, 2, false);
    etiquette(p, StaticText140, 6, {171, 35, 66, 28}, Tf17(), 10, 0, true);
    etiquette(p, StaticText141, 6, {446, 35, 66, 28}, Tf17(), 10, 3, true);
    etiquette(p, StaticText138, 6, {260, 54, 47, 20}, Tf18(), 10, 2, false);
    etiquette(p, StaticText74, 6, {309, 54, 64, 20}, Tf19(), 10, 2, false);
    etiquette(p, StaticText137, 6, {364, 54, 60, 20}, Tf20(), 10, 2, false);
    {
        static const int kRangees[4][7] = {
            {0, 13, 19, 22, 25, 16, 12}, {1, 14, 20, 23, 26, 17, 11}, {2, 15, 21, 24, 27, 18, 10}, {3, 4, 5, 6, 7, 8, 9}};
        static const int kLefts[] = {165, 216, 267, 318, 369, 420, 471};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 7; ++c) placer("T6", kRangees[r][c], {kLefts[c], 96 + 25 * r, 47});
    }

    // ---- Page 7: two columns of units, the two long ones across both.
    {
        static const int kTops[] = {27, 53, 79, 105, 131, 157, 183, 210, 235};
        static const int kGauche[] = {0, 1, 2, 3, 4, 5, 7, 8, 9};
        static const int kDroite[] = {10, 11, 12, 14, 15, 16, 17, 18};
        for (int k = 0; k < 9; ++k) placer("U9", kGauche[k], {172, kTops[k], 165});
        for (int k = 0; k < 8; ++k) placer("U9", kDroite[k], {345, kTops[k], 165});
        placer("U9", 6, {172, 261, 338});
        placer("U9", 13, {172, 287, 338});
    }

    // ---- Page 8: form, direction, starting note.
    etiquette(p, StaticText195, 8, 172, 27, 71, tf42());
    placer("S8a", 0, {172, 54, 47});
    placer("S8a", 1, {229, 54, 47});
    etiquette(p, StaticText243, 8, 172, 81, 168, tf43());
    placer("S8b", 0, {172, 109, 47});
    placer("S8b", 1, {229, 109, 47});
    etiquette(p, StaticText244, 8, 172, 139, 221, tf44());
    {
        static const int kLefts[] = {172, 218, 263, 309, 355, 400};
        for (int i = 0; i < 12; ++i) placer("S8c", i, {kLefts[i % 6], i < 6 ? 166 : 198, 33});
    }

    // ---- Page 9: one sign, shown in five blocks under centred headings ("Notes étrangères" in every
    // language).
    etiquette(p, StaticText194, 9, {230, 27, 71, 30}, QStringLiteral("Notes étrangères"), 12, 2, true);
    etiquette(p, StaticText196, 9, {310, 27, 71, 30}, tradWinGen::Trech6(), 12, 2, true);
    etiquette(p, StaticText197, 9, {310, 170, 71, 12}, tf52(), 12, 2, true);
    etiquette(p, StaticText198, 9, {393, 27, 59, 20}, Tf32(), 12, 2, true);
    etiquette(p, StaticText237, 9, {230, 260, 71, 20}, tf51(), 12, 2, false);
    {
        static const int kTops[] = {66, 92, 119, 145, 171, 198, 225};
        for (int i = 0; i <= 6; ++i) placer("D9", i, {242, kTops[i], 47});
        for (int i = 7; i <= 9; ++i) placer("D9", i, {322, kTops[i - 7], 47});
        placer("D9", 10, {322, 198, 47});
        placer("D9", 11, {322, 225, 47});
        for (int i = 12; i <= 15; ++i) placer("D9", i, {402, kTops[i - 12], 47});
        placer("D9", 16, {242, 289, 47});
        placer("D9", 17, {242, 316, 47});
    }

    // ---- Page 10: one octave of pitch classes, the set's name, the results and the clock.
    {
        static const int kLefts[] = {165, 189, 216, 241, 267, 318, 339, 368, 390, 419, 440, 470};
        static const bool kNoire[] = {false, true, false, true, false, false, true, false, true, false, true, false};
        for (int i = 0; i < 12; ++i) placer("ST10", i, {kLefts[i], kNoire[i] ? 63 : 88, 47});
    }
    etiquette(p, StaticText263, 10, 174, 27, 199, tf41());
    champ(p, EditField7, 10, 373, 28, 135);
    etiquette(p, StaticText282, 10, 174, 121, 222, tf35());
    etiquette(p, ECH, 10, 173, 143, 346, QString());
    etiquette(p, StaticText281, 10, 174, 167, 136, tf45());
    etiquette(p, PFORM, 10, 311, 167, 197, QString());
    etiquette(p, StaticText283, 10, 174, 191, 63, tf37());
    etiquette(p, forteName, 10, 223, 191, 73, QString());
    etiquette(p, StaticText285, 10, {368, 191, 140, 36}, tf46(), 12, 2, true);
    etiquette(p, StaticText284, 10, 174, 215, 63, tf38());
    etiquette(p, forteZmate, 10, 238, 215, 98, QString());
    etiquette(p, StaticText278, 10, 174, 239, 199, rf39());
    etiquette(p, SI, 10, 174, 263, 183, QString());
    etiquette(p, StaticText280, 10, 174, 287, 190, tf40());
    etiquette(p, VI, 10, 174, 309, 183, QString());
    horloge.setParent(&p, 10);
    horloge.setBounds(368, 218, 140, 140);

    // ---- Page 11: the eight melodic degrees, degree 1 on top.
    {
        static const int kTops[] = {27, 55, 83, 111, 139, 167, 194, 222};
        for (int i = 0; i < 8; ++i) placer("D11", i, {318, kTops[i], 47});
    }

    // ---- Page 12: sizes, and beside them the qualities centred on them.
    for (int i = 0; i < 8; ++i) placer("I12a", i, {279, 29 + 26 * i, 47});
    for (int i = 0; i < 5; ++i) placer("I12b", i, {357, 68 + 26 * i, 47});

    // ---- Page 13: cadences, each with its degree progression beside it, a little higher (the same in every
    // language); "Tierce picarde" has none.
    for (int k = 0; k < 10; ++k) placer("C13", k, {246, 30 + 30 * k, 259});
    {
        const std::tuple<fw::StaticText*, int, const char*, int> progressions[] = {
            {&StaticText319, 0, "- V", 36},     {&StaticText320, 1, "V - I", 36},  {&StaticText321, 2, "- V", 36},
            {&StaticText322, 3, "V - I", 36},   {&StaticText323, 4, "IV - I", 36}, {&StaticText324, 5, "V - VI", 44},
            {&StaticText325, 6, "V - VI", 44},  {&StaticText326, 8, "IV - V - I", 66},
            {&StaticText328, 9, "VII - I", 50},
        };
        for (const auto& [t, rang, texte, largeur] : progressions)
            etiquette(p, *t, 13, 172, 27 + 30 * rang, largeur, QString::fromLatin1(texte));
    }

    // ---- Page 14: the three transformations, each explained on its left.
    for (int k = 0; k < 3; ++k) placer("V14", k, {435, 27 + 28 * k, 70});
    etiquette(p, StaticText332, 14, {172, 31, 251, 20}, Tvh1(), 12, 0, true);
    etiquette(p, StaticText333, 14, {172, 57, 251, 20}, Tvh2(), 12, 0, true);
    etiquette(p, StaticText334, 14, {172, 83, 251, 34}, Tvh3(), 12, 0, true);

    // ---- Page 17: category and member, and the member's pictogram.
    etiquette(p, StaticText335, 17, 172, 27, 93, Tf21());
    etiquette(p, StaticText336, 17, 172, 59, 93, tradWinGen::Trech6());
    etiquette(p, StaticText337, 17, 172, 91, 93, tradInspecteur::Taperçu());
    PopupMenu1.setParent(&p, 17);
    PopupMenu1.setBounds(268, 27, 242, 20);
    PopupMenu2.setParent(&p, 17);
    PopupMenu2.setBounds(268, 59, 242, 20);
    Canvas1.setParent(&p, 17);
    Canvas1.setBounds(277, 123, 128, 64);
    for (fw::StaticText* t : {&StaticText335, &StaticText336, &StaticText337}) t->setMultiline(true);
    for (FWPopup* pp : {&PopupMenu1, &PopupMenu2, &PopupMenu110}) {
        pp->TextFont = QStringLiteral("System");
        pp->TextSize = 11;
    }

    // ---- Page 18, never shown: a heading and a category pop-up.
    etiquette(p, StaticText338, 18, {172, 27, 135, 20}, Tf91(), 12, 0, true);
    PopupMenu110.setParent(&p, 18);
    PopupMenu110.setBounds(311, 27, 199, 20);

    // ---- Page 20: shot sizes, each narrower than the one above, on one axis.
    {
        static const Place kPlans[] = {{172, 27, 338},  {181, 52, 321},  {191, 77, 300},  {201, 101, 280},
                                       {211, 126, 260}, {221, 152, 240}, {232, 177, 218}, {244, 202, 195},
                                       {255, 228, 172}, {265, 253, 152}, {274, 279, 135}, {283, 305, 117}};
        for (int i = 0; i < 12; ++i) placer("P20", i, kPlans[i]);
    }

    // ---- Page 24: transitions and their pictograms.
    {
        static const int kTopsCanvas[] = {27, 80, 130, 182, 232};
        for (int i = 0; i < 5; ++i) {
            placer("P24", i, {229, 33 + 51 * i, 149});
            fw::Canvas& c = *canvasMontage[std::size_t(i)];
            c.setParent(&p, 24);
            c.setBounds(393, kTopsCanvas[i], 60, 30);
        }
    }

    // ---- Page 25: fourteen descriptors in two columns, and the canvas under them.
    for (int k = 1; k <= palette::kPopupsSpectraux; ++k) {
        FWPopup& pp = popupSpectral(k);
        pp.setParent(&p, 25);
        pp.setBounds(k <= 7 ? 172 : 350, 27 + 32 * ((k - 1) % 7), 160, 20);
        pp.TextFont = QStringLiteral("System");
        pp.TextSize = 11;
    }
    Canvas2.setParent(&p, 25);
    Canvas2.setBounds(172, 251, 338, 99);

    // ---- Outside the window's area: the set tables, a frame and a label.
    for (fw::ListBox* l : {&setListbox, &setListboxInvert}) {
        l->setColumnCount(12);
        l->setColumnWidths(QStringLiteral("100"));
        l->setHasHeading(true);
    }
    setListbox.setBounds(717, 782, 358, 132);
    setListboxInvert.setBounds(-20, 782, 358, 127);
    Rectangle1.setBounds(358, 782, 338, 100);
    Rectangle1.setOvalWidth(0);
    Rectangle1.setOvalHeight(0);
    Rectangle1.setFillColor(fw::Color(255, 255, 255));
    Rectangle1.setBorderColor(fw::Color(0, 0, 0));
    Rectangle1.setBorderWidth(1);
    StaticText327.setBounds(983, -122, 66, 20);
    StaticText327.setText(QStringLiteral("IV - V - I"));
    StaticText327.setTextSize(12);
    StaticText327.setBold(true);
    StaticText327.setTextColor(fw::Color(255, 255, 255));
}
