// What each page of the function palette stores: one table of cases per page (reglages and fields in, stored
// columns out), every stored function read back into a palette left dirty by another use and composed again to
// the same record, the chord's search text and the answer of each kind of toggle group to a press.

#include "functions/palette/PaletteFixture.h"

#include "support/TestEnv.h"

#include <QStringList>

#include <vector>

namespace {

using fonctions::ValeursFonction;
using palette::EtatPalette;

struct Champs {
    QString f1{}, f2{}, f3{}, f4{}, f7{};
};

struct Cas {
    const char* nom;
    int page;
    std::vector<std::pair<int, int>> reglages;
    ValeursFonction attendu;
    Champs champs = {};
    std::vector<int> hauteurs = {};   // page 10: the pitch classes, then the chain
    int categorieListe = -1;          // page 17: the category whose members the pop-up lists
    bool allerRetour = true;          // whether the stored record, read back, composes itself again
};

// A record that keeps one choice: its text (searched as such) and its index.
ValeursFonction un(int genre, int style, const QString& a, int d)
{
    return {.fonction = genre, .valeurA = a, .valeurD = d, .idfonction = style, .recherche = a};
}

ValeursFonction degres(const QString& a, const QString& b, const QString& c, std::array<int, 6> s)
{
    return {.fonction = 5, .valeurA = a, .valeurB = b, .valeurC = c, .valeurD = s[0], .valeurE = s[1],
            .valeurF = s[2], .valeurK = s[3], .valeurJ = double(s[4]), .valeurL = double(s[5]), .idfonction = 22,
            .recherche = a + " " + b + " " + c};
}

ValeursFonction accord(const char* liste, int nombre, int largeur, const QString& recherche)
{
    return {.fonction = 4, .valeurA = liste, .valeurD = -1, .valeurE = nombre, .valeurF = largeur,
            .idfonction = 21, .recherche = recherche};
}

ValeursFonction serie(const QString& nom, int d, int e, int f)
{
    return {.fonction = 9, .valeurA = nom, .valeurB = "o", .valeurD = d, .valeurE = e, .valeurF = f,
            .idfonction = 31, .recherche = nom};
}

ValeursFonction intervalle(const QString& a, int d, int e, const QString& r)
{
    return {.fonction = 12, .valeurA = a, .valeurD = d, .valeurE = e, .idfonction = 34, .recherche = r};
}

QString zeros14(int position = 0, int valeur = 0)
{
    QStringList l;
    for (int k = 1; k <= 14; ++k) l << QString::number(k == position ? valeur : 0);
    return l.join(',');
}

const Cas kCas[] = {
    // ---- Page 1, structures: the level is the slot + 1, and the style row.
    {"structure untouched", 1, {}, {.fonction = 1, .valeurA = "Exposition", .valeurD = 1, .idfonction = 1,
                                    .recherche = "Exposition"}, {.f1 = "Exposition"}},
    {"structure level 15", 1, {{1, 14}}, {.fonction = 1, .valeurA = "Coda", .valeurD = 15, .idfonction = 15,
                                          .recherche = "Coda"}, {.f1 = "Coda"}},
    // ---- Page 2, themes.
    {"theme with both variants", 2, {}, {.fonction = 2, .valeurA = "Thème b2", .valeurB = "b", .valeurC = "Thème",
                                         .valeurE = 2, .idfonction = 19, .recherche = "Thème b2"},
     {.f2 = "Thème", .f3 = "b", .f4 = "2"}},
    {"theme without number", 2, {}, {.fonction = 2, .valeurA = "Thème b", .valeurB = "b", .valeurC = "Thème",
                                      .idfonction = 19, .recherche = "Thème b"}, {.f2 = "Thème", .f3 = "b"}},
    {"theme number read from the front", 2, {}, {.fonction = 2, .valeurA = "A b2a", .valeurB = "b", .valeurC = "A",
                                                 .valeurE = 2, .idfonction = 19, .recherche = "A b2a"},
     {.f2 = "A", .f3 = "b", .f4 = "2a"}, {}, -1, false},
    {"theme number not at the front", 2, {}, {.fonction = 2, .valeurA = "A ba2", .valeurB = "b", .valeurC = "A",
                                              .idfonction = 19, .recherche = "A ba2"},
     {.f2 = "A", .f3 = "b", .f4 = "a2"}, {}, -1, false},
    // ---- Page 3, keys.
    {"key SOL flat", 3, {{2, 25}}, un(3, 20, "SOL♭", 25)},
    {"minor ré has its accent", 3, {{2, 1}}, un(3, 20, "ré", 1)},
    {"major RE has none", 3, {{2, 8}}, un(3, 20, "RE", 8)},
    {"no key", 3, {}, un(3, 20, "", -1)},
    // ---- Page 4, chords: eight numbers, the count, the width class and the search text.
    {"ninth alone", 4, {{11, 0}}, accord("-1,-1,-1,-1,-1,-1,0,-1", 1, 1, "9")},
    {"six four", 4, {{9, 0}, {7, 0}}, accord("-1,-1,0,-1,0,-1,-1,-1", 2, 1, " 6 4")},
    {"augmented six, four, three", 4, {{9, 1}, {7, 0}, {6, 0}}, accord("-1,0,0,-1,1,-1,-1,-1", 3, 2, " +6 4 3")},
    {"glyph fifth reads 5", 4, {{8, 4}}, accord("-1,-1,-1,4,-1,-1,-1,-1", 1, 1, " 5")},
    {"glyph seventh reads 7", 4, {{10, 4}}, accord("-1,-1,-1,-1,-1,4,-1,-1", 1, 1, " 7")},
    {"flat three is wide", 4, {{6, 6}}, accord("-1,6,-1,-1,-1,-1,-1,-1", 1, 2, " ♭3")},
    {"natural is narrow", 4, {{6, 7}}, accord("-1,7,-1,-1,-1,-1,-1,-1", 1, 1, " ♮")},
    {"nine seven three", 4, {{11, 0}, {10, 0}, {6, 0}}, accord("-1,0,-1,-1,-1,0,0,-1", 3, 1, "9 7 3")},
    {"flat nine and plus two", 4, {{11, 1}, {5, 1}}, accord("1,-1,-1,-1,-1,-1,1,-1", 2, 2, "♭9 +2")},
    // ---- Page 5, degrees.
    {"V alone", 5, {{13, 4}}, degres("V", "", "", {4, -1, -1, -1, -1, -1})},
    {"V of V", 5, {{13, 4}, {19, 1}, {20, 4}}, degres("V", " de ", "V", {4, 1, 4, -1, -1, -1})},
    {"V bar I", 5, {{13, 4}, {19, 0}, {20, 0}}, degres("V", "━", "I", {4, 0, 0, -1, -1, -1})},
    {"slashed VII is a hyphen", 5, {{21, 2}, {13, 6}}, degres("-VII", "", "", {6, -1, -1, 2, -1, -1})},
    {"flat VI falling", 5, {{21, 1}, {13, 5}, {22, 1}}, degres("♭VI↘", "", "", {5, -1, -1, 1, 1, -1})},
    {"arrow alone", 5, {{22, 0}}, degres("↗", "", "", {-1, -1, -1, -1, 0, -1})},
    {"second degree alone", 5, {{20, 1}, {23, 0}}, degres("", "", "♯II", {-1, -1, 1, -1, -1, 0})},
    {"no degree", 5, {}, degres("", "", "", {-1, -1, -1, -1, -1, -1})},
    // ---- Pages 6 and 7, sound objects and temporal units.
    {"no sound object", 6, {}, un(6, 23, "", -1)},
    {"double prime is two apostrophes", 6, {{14, 25}}, un(6, 23, "N''", 25)},
    {"phi", 6, {{14, 6}}, un(6, 23, "φ", 6)},
    {"Tx/Tn whole", 6, {{14, 15}}, un(6, 23, "Tx/Tn", 15)},
    {"Etirement", 7, {{17, 4}}, un(7, 24, "Etirement", 4)},
    {"Suspension-interrogation", 7, {{17, 14}}, un(7, 24, "Suspension-interrogation", 14)},
    {"the long unit", 7, {{17, 6}}, un(7, 24, "Sans direction par divergence d'information", 6)},
    // ---- Page 8 stores kind 9, the series.
    {"I backwards from 12", 8, {{24, 1}, {25, 1}, {26, 11}}, serie("I12", 1, 1, 11)},
    {"O1 without direction", 8, {{24, 0}, {26, 0}}, serie("O1", 0, -1, 0)},
    {"note alone", 8, {{26, 4}}, serie("5", -1, -1, 4)},
    {"form alone", 8, {{24, 0}}, serie("O", 0, -1, -1)},
    {"no series", 8, {}, serie("", -1, -1, -1)},
    // ---- Page 9 stores kind 8, one sign in the family of its block.
    {"6 nap", 9, {{18, 10}}, un(8, 28, "6 nap", 10)},
    {"long", 9, {{18, 16}}, un(8, 30, "━", 16)},
    {"short", 9, {{18, 17}}, un(8, 30, "◡", 17)},
    {"SD", 9, {{18, 8}}, un(8, 27, "SD", 8)},
    {"p", 9, {{18, 0}}, un(8, 26, "p", 0)},
    {"aug", 9, {{18, 15}}, un(8, 29, "aug", 15)},
    {"no sign", 9, {}, un(8, 26, "", -1)},
    // ---- Page 10, pitch-class sets: the fields as the chain left them.
    {"0 5 7", 10, {}, {.fonction = 10, .valeurB = "[5,7,0]@3-9@@(5,2,5)@(010020)", .valeurC = "0,5,7",
                       .idfonction = 32, .recherche = " [5,7,0] 3-9  (5,2,5) (010020)"}, {}, {0, 5, 7}},
    {"no pitch class", 10, {}, {.fonction = 10, .valeurA = "vide", .valeurB = "@@@@", .idfonction = 32,
                                .recherche = "vide     "}, {.f7 = "vide"}, {}},
    {"one pitch class", 10, {}, {.fonction = 10, .valeurB = "[2]@@@@", .valeurC = "2", .idfonction = 32,
                                 .recherche = " [2]    "}, {}, {2}},
    {"a name with @ and ,", 10, {}, {.fonction = 10, .valeurA = "a@b,c", .valeurB = "[0,4,7]@3-11@@(4,3,5)@(001110)",
                                     .valeurC = "0,4,7", .idfonction = 32,
                                     .recherche = "a@b,c [0,4,7] 3-11  (4,3,5) (001110)"}, {.f7 = "a@b,c"}, {0, 4, 7}},
    // ---- Page 11 and 12, melodic degrees and intervals.
    {"no melodic degree", 11, {}, {.fonction = 11, .valeurD = -1, .idfonction = 33}},
    {"seventh degree", 11, {{39, 6}}, {.fonction = 11, .valeurA = "á", .valeurD = 6, .idfonction = 33, .recherche = "7"}},
    {"eighth degree", 11, {{39, 7}}, {.fonction = 11, .valeurA = "à", .valeurD = 7, .idfonction = 33, .recherche = "8"}},
    {"minor third", 12, {{40, 2}, {41, 1}}, intervalle("KR", 2, 1, "3ce tièrce mineur")},
    {"major second keeps its blank", 12, {{40, 1}, {41, 0}}, intervalle("JQ", 1, 0, "2nd seconde Majeur ")},
    {"quality alone", 12, {{41, 1}}, intervalle("R", -1, 1, "mineur")},
    {"size alone", 12, {{40, 2}}, intervalle("K", 2, -1, "3ce tièrce ")},
    {"perfect unison", 12, {{40, 0}, {41, 4}}, intervalle("IU", 0, 4, "unisson juste")},
    // ---- Pages 13 and 14, cadences and vectors.
    {"imperfect cadence", 13, {{42, 3}}, un(13, 35, "cadence imparfaite", 3)},
    {"picardy third as projects spell it", 13, {{42, 7}}, un(13, 35, "tièce picarde", 7)},
    {"no cadence", 13, {}, un(13, 35, "", -1)},
    {"vector P", 14, {{43, 1}}, un(14, 36, "P", 1)},
    // ---- Page 17, object functions: the two pop-ups' texts.
    {"first object function", 17, {}, un(17, 37, "Catégorie d'orientation Introduction", 0)},
    {"the design list's spelling", 17, {{45, 5}},
     {.fonction = 17, .valeurA = "Catégorie d'orientation Appoggiature", .valeurE = 5, .idfonction = 37,
      .recherche = "Catégorie d'orientation Appoggiature"}, {}, {}, -1, false},
    {"a category's own list", 17, {{45, 5}},
     {.fonction = 17, .valeurA = "Catégorie d'orientation Appogiature", .valeurE = 5, .idfonction = 37,
      .recherche = "Catégorie d'orientation Appogiature"}, {}, {}, 0},
    {"background", 17, {{44, 1}, {45, 7}},
     {.fonction = 17, .valeurA = "Catégorie de stratification Fond", .valeurD = 1, .valeurE = 7, .idfonction = 37,
      .recherche = "Catégorie de stratification Fond"}, {}, {}, 1},
    // ---- Pages 20 and 24, film shots and montage.
    {"widest shot at first", 20, {}, un(20, 38, "Plan de grand ensemble", 0)},
    {"half shot with a blank", 20, {{46, 2}}, un(20, 38, "Plan de demi ensemble", 2)},
    {"enchaînement in lower case", 24, {}, un(24, 40, "enchaînement", 0)},
    {"cross fade", 24, {{56, 4}}, un(24, 40, "Fondu enchaîné", 4)},
    // ---- Page 25, spectral typology.
    {"no descriptor", 25, {}, {.fonction = 25, .valeurA = zeros14(), .idfonction = 41}},
    {"tonic sound, bright", 25, {{57, 2}, {59, 2}},
     {.fonction = 25, .valeurA = "2,0,2,0,0,0,0,0,0,0,0,0,0,0", .idfonction = 41, .recherche = "Son tonique Clair "}},
    {"the last pop-up", 25, {{70, 7}}, {.fonction = 25, .valeurA = zeros14(14, 7), .idfonction = 41,
                                        .recherche = "Son cannelé "}},
    {"no attack", 25, {{58, 7}}, {.fonction = 25, .valeurA = zeros14(2, 7), .idfonction = 41,
                                  .recherche = "Attaque nulle "}},
};

class Composition : public orvtest::TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        forte_ = palettetest::forte(scratch());
    }

    EtatPalette preparer(const Cas& c)
    {
        EtatPalette e = palettetest::etat();
        for (const auto& [s, v] : c.reglages) e.fonction[std::size_t(s)] = v;
        e.EditField1 = c.champs.f1;
        e.EditField2 = c.champs.f2;
        e.EditField3 = c.champs.f3;
        e.EditField4 = c.champs.f4;
        e.EditField7 = c.champs.f7;
        e.categorieListe = c.categorieListe;
        if (c.page == 10) {
            for (int p : c.hauteurs) e.fonction[std::size_t(palette::kSlotHauteurs + p)] = 1;
            e.ensemble = palette::calculNormalForm(e.hauteursChoisies(), forte_.get());
        }
        return e;
    }

    // A palette some other use left behind: every group on another member, fields and set filled.
    EtatPalette sale()
    {
        EtatPalette e = palettetest::etat();
        for (int s = 1; s <= 26; ++s) e.fonction[std::size_t(s)] = 1;
        for (int s = 39; s < palette::kSlotsEtat; ++s) e.fonction[std::size_t(s)] = 1;
        e.fonction[palette::kSlotAccordReserve] = -1;  // no control ever writes it
        palettetest::choisir(e, {1, 2, 3, 8});
        e.ensemble = palette::calculNormalForm(e.hauteursChoisies(), forte_.get());
        e.EditField1 = e.EditField2 = e.EditField3 = e.EditField4 = e.EditField7 = "avant";
        e.categorieListe = 3;
        return e;
    }

    std::unique_ptr<fw::Database> forte_;
};

TEST_F(Composition, EachPageStoresItsKindAsGiven)
{
    for (const Cas& c : kCas) {
        SCOPED_TRACE(c.nom);
        const auto v = palette::composer(c.page, preparer(c));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.attendu);
    }
}

TEST_F(Composition, AStoredFunctionReadBackComposesItselfAgain)
{
    for (const Cas& c : kCas) {
        if (!c.allerRetour) continue;
        SCOPED_TRACE(c.nom);
        EtatPalette e = sale();
        const int page = palette::restaurer(c.attendu, e, forte_.get());
        EXPECT_EQ(page, c.page) << "kinds 8 and 9 open each other's page";
        const auto v = palette::composer(page, e);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, c.attendu);
    }
}

TEST_F(Composition, PagesWithoutCompositionAndChordsWithoutFigureHandNothingOver)
{
    for (int page : {0, 15, 16, 18, 19, 21, 26, -1}) EXPECT_FALSE(palette::composer(page, palettetest::etat()));
    EXPECT_FALSE(palette::composer(4, palettetest::etat()));
    // The rows emptied by their toggles hand nothing over either.
    EXPECT_FALSE(palette::composer(4, palettetest::etat({{5, -1}, {11, -1}})));
}

TEST_F(Composition, ReadingBackOddStoredValues)
{
    // A chord list shorter than seven figures leaves the missing rows empty; an empty set stays empty.
    EtatPalette e = sale();
    palette::restaurer({.fonction = 4, .valeurA = "0,2"}, e, forte_.get());
    EXPECT_EQ(e.fonction[5], 0);
    EXPECT_EQ(e.fonction[6], 2);
    for (int s = 7; s <= 11; ++s) EXPECT_EQ(e.fonction[std::size_t(s)], -1) << s;
    palette::restaurer({.fonction = 10, .valeurC = ""}, e, forte_.get());
    EXPECT_TRUE(e.hauteursChoisies().empty()) << "an empty list is no pitch class 0";
    // A short spectral list reads as headings for the parts it lacks.
    palette::restaurer({.fonction = 25, .valeurA = "1,3"}, e, forte_.get());
    EXPECT_EQ(palette::composer(25, e)->valeurA, "1,3,0,0,0,0,0,0,0,0,0,0,0,0");
    // An object function outside the vocabulary keeps its indices and shows no text; the list stays.
    palette::restaurer({.fonction = 17, .valeurD = 9, .valeurE = 2}, e, forte_.get());
    EXPECT_EQ(e.categorieListe, 3);
    const auto v = palette::composer(17, e);
    EXPECT_EQ(v->valeurD, 9);
    EXPECT_EQ(v->valeurA, " Annonce") << "no category text; the member of the list still shown";
    // A kind without page changes nothing but says its own page.
    EtatPalette avant = sale();
    EtatPalette apres = avant;
    EXPECT_EQ(palette::restaurer({.fonction = 15, .valeurD = 3}, apres, forte_.get()), 15);
    EXPECT_EQ(apres.fonction, avant.fonction);
}

TEST(PaletteBascules, EachVariantAnswersAPressAsItShows)
{
    const palette::Groupe& t3d = *palette::groupe("T3d");
    const palette::Groupe& a4a = *palette::groupe("A4a");
    const palette::Groupe& st10 = *palette::groupe("ST10");
    struct Pas {
        const palette::Groupe* g;
        int allume, i;
        palette::Bascule attendu;
    };
    const Pas pas[] = {
        {&t3d, -1, 3, {3, 3}},   {&t3d, 3, 5, {5, 5}},
        // A second press on the lit member leaves it lit and chosen.
        {&t3d, 5, 5, {5, 5}},
        {&a4a, -1, 2, {2, 2}},   {&a4a, 2, 2, {-1, -1}}, {&a4a, 2, 4, {4, 4}},
        {&st10, -1, 7, {7, 1}},  {&st10, 7, 7, {-1, 0}},
    };
    for (const Pas& p : pas) {
        const palette::Bascule b = palette::presser(*p.g, p.allume, p.i);
        EXPECT_EQ(b.allume, p.attendu.allume) << p.g->nom << " " << p.i;
        EXPECT_EQ(b.slot, p.attendu.slot) << p.g->nom << " " << p.i;
    }
}

TEST(PaletteVocabulaire, TheGroupsAndTheirSlotsAsTheStoredFormRelies)
{
    // Group, members, slot, start value: the reglages are what every stored function was composed from.
    struct Ligne {
        const char* nom;
        int membres, page, slot, depart;
    };
    const Ligne lignes[] = {
        {"S1", 18, 1, 1, 0},    {"T3d", 30, 3, 2, -1},   {"A4i", 2, 4, 5, -1},   {"A4a", 8, 4, 6, -1},
        {"A4b", 4, 4, 7, -1},   {"A4c", 5, 4, 8, -1},    {"A4h", 4, 4, 9, -1},   {"A4d", 5, 4, 10, -1},
        {"A4e", 2, 4, 11, -1},  {"D5", 7, 5, 13, -1},    {"T6", 28, 6, 14, -1},  {"U9", 19, 7, 17, -1},
        {"D9", 18, 9, 18, -1},  {"D5b", 2, 5, 19, -1},   {"D5c", 7, 5, 20, -1},  {"D5d", 3, 5, 21, -1},
        {"D5e", 2, 5, 22, -1},  {"D5f", 3, 5, 23, -1},   {"S8a", 2, 8, 24, -1},  {"S8b", 2, 8, 25, -1},
        {"S8c", 12, 8, 26, -1}, {"D11", 8, 11, 39, -1},  {"I12a", 8, 12, 40, -1}, {"I12b", 5, 12, 41, -1},
        {"C13", 10, 13, 42, -1}, {"V14", 3, 14, 43, -1}, {"P20", 12, 20, 46, 0}, {"P24", 5, 24, 56, 0},
    };
    const EtatPalette e = EtatPalette::initial();
    for (const Ligne& l : lignes) {
        const palette::Groupe* g = palette::groupe(l.nom);
        ASSERT_NE(g, nullptr) << l.nom;
        EXPECT_EQ(g->nombre(), l.membres) << l.nom;
        EXPECT_EQ(g->page, l.page) << l.nom;
        EXPECT_EQ(g->slot, l.slot) << l.nom;
        EXPECT_EQ(e.fonction[std::size_t(l.slot)], l.depart) << l.nom << ": the palette's opening value";
    }
    // Slots no group writes: the reserved chord slot, the pitch classes, the pop-ups.
    EXPECT_EQ(e.fonction[12], -1);
    for (int s = 27; s <= 38; ++s) EXPECT_EQ(e.fonction[std::size_t(s)], 0);
    for (int s = 44; s <= 70; ++s) EXPECT_EQ(e.fonction[std::size_t(s)], 0) << s;
    // The kind chooser: 17 rows, the spectral page without one, kinds 8 and 9 crossed.
    ASSERT_EQ(palette::choixGenres().size(), 17u);
    for (const palette::LigneChoix& l : palette::choixGenres()) EXPECT_NE(l.page, 25);
    EXPECT_EQ(palette::page(8)->genre, 9);
    EXPECT_EQ(palette::page(9)->genre, 8);
    EXPECT_EQ(palette::pageDuGenre(8), 9);
    EXPECT_EQ(palette::pageDuGenre(9), 8);
    EXPECT_EQ(palette::pictogrammeObjet(1, 7), "C2-08");
    EXPECT_EQ(palette::pictogrammeObjet(3, 11), "C4-12");
    EXPECT_EQ(palette::pictogrammeObjet(2, 7), "") << "category 2 has seven members";
}

}  // namespace
