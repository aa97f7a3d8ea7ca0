/*
 * Holds the palette's terms in constant tables and answers lookups over them. Small builder
 * functions fill the member arrays, kGroupes binds these arrays to a page and a state slot, and
 * the accessors turn a member index into its stored text, search text, font or size. Position is
 * the key throughout: reordering or inserting a member changes what an index already kept
 * elsewhere means. The tables hold pointers to literals and to translation functions, so a QString
 * is built at the moment of the call. Nothing here is modified after initialization, so the
 * returned spans and pointers stay valid while the program runs.
 */
#include "functions/palette/Vocabulaire.h"

#include "texts/tradInspecteur.h"
#include "texts/tradWinEspace.h"
#include "texts/tradWinFonction.h"

#include <QStringView>

#include <array>
#include <cstring>

namespace palette {

namespace {

using namespace tradWinFonction;

// A null pointer gives a null QString, so callers can pass an unset field without testing it
// first.
QString texte(const char16_t* t) { return t ? QStringView(t).toString() : QString(); }

// A member whose caption is the text it stores.
constexpr Membre m(const char16_t* t) { return {.legende = t, .stocke = t}; }
// A member shown one way and stored another.
constexpr Membre ms(const char16_t* legende, const char16_t* stocke) { return {.legende = legende, .stocke = stocke}; }
// A member with a localized caption.
constexpr Membre mt(QString (*traduite)(), const char16_t* stocke) { return {.traduite = traduite, .stocke = stocke}; }

// ---- Page 1: the level, index + 1, captioned with itself.
constexpr Membre kS1[] = {m(u"1"),  m(u"2"),  m(u"3"),  m(u"4"),  m(u"5"),  m(u"6"),  m(u"7"),  m(u"8"),  m(u"9"),
                          m(u"10"), m(u"11"), m(u"12"), m(u"13"), m(u"14"), m(u"15"), m(u"16"), m(u"17"), m(u"18")};

// ---- Page 3: keys, minor in lower case and major in capitals.
constexpr Membre kT3d[] = {
    mt(Tndo, u"do"),      mt(Tnre, u"ré"),       mt(Tnmi, u"mi"),       mt(Tnfa, u"fa"),      mt(Tnsol, u"sol"),
    mt(Tnla, u"la"),      mt(Tnsi, u"si"),       mt(TnDoM, u"DO"),      mt(TnReM, u"RE"),     mt(TnMiM, u"MI"),
    mt(TnFaM, u"FA"),     mt(TnSolM, u"SOL"),    mt(TnLaM, u"LA"),      mt(TnSiM, u"SI"),     mt(Tnfad, u"fa♯"),
    mt(TndoD, u"do♯"),    mt(Tnsold, u"sol♯"),   mt(Tnred, u"ré♯"),     mt(Tnlad, u"la♯"),    mt(TnDodM, u"DO♯"),
    mt(TnFadM, u"FA♯"),   mt(TnSIbM, u"SI♭"),    mt(TnMibM, u"MI♭"),    mt(TnLabM, u"LA♭"),   mt(TnRebM, u"RE♭"),
    mt(TnSolbM, u"SOL♭"), mt(TndobM, u"DO♭"),    mt(Tnlab, u"la♭"),     mt(Tnmib, u"mi♭"),    mt(Tnsib, u"si♭"),
};

// ---- Page 4: figures of each interval above the bass; the stored text is the figure as the search shows it
// (the two glyph members read as their plain figure). A figure of two characters widens the chord.
constexpr Membre kA4i[] = {m(u"2"), m(u"+2")};
constexpr Membre kA4a[] = {m(u"3"), m(u"+"), m(u"♯"), m(u"♯3"), m(u"♭"), m(u"0"), m(u"♭3"), m(u"♮")};
constexpr Membre kA4b[] = {m(u"4"), m(u"+4"), m(u"♯4"), m(u"♭4")};
// Indexes 0 and 4 both store "5", so the stored text alone cannot tell which of the two was
// pressed; only the index can. The seventh's list below repeats this with "7".
constexpr Membre kA4c[] = {m(u"5"), m(u"+5"), m(u"♯5"), m(u"♭5"),
                           {.legende = u"@", .stocke = u"5", .police = "Orvalune", .taille = 13}};
constexpr Membre kA4h[] = {m(u"6"), m(u"+6"), m(u"♯6"), m(u"♭6")};
constexpr Membre kA4d[] = {m(u"7"), m(u"+7"), m(u"♯7"), m(u"♭7"),
                           {.legende = u"A", .stocke = u"7", .police = "Orvalune", .taille = 13}};
constexpr Membre kA4e[] = {m(u"9"), m(u"♭9")};

// ---- Page 5: degrees, their marks, arrows and link. The slash is stored as a hyphen, the bar link as a
// heavy line.
constexpr Membre kDegres[] = {m(u"I"), m(u"II"), m(u"III"), m(u"IV"), m(u"V"), m(u"VI"), m(u"VII")};
// Two groups, D5d and D5f, point at this one array, as D5 and D5c do at kDegres. A change here
// shows in both, while their choices stay apart in separate slots.
constexpr Membre kMarques[] = {m(u"♯"), m(u"♭"), ms(u"/", u"-")};
constexpr Membre kD5e[] = {m(u"↗"), m(u"↘")};
// The spaces around "de" belong to the stored text, whereas the caption goes without them.
constexpr Membre kD5b[] = {ms(u"–", u"━"), ms(u"de", u" de ")};

// ---- Page 6: sound-object types; the double primes are stored as two apostrophes.
constexpr Membre kT6[] = {
    m(u"En"), m(u"Ex"), m(u"Ey"), m(u"E"),  m(u"T"),  m(u"W"),     m(u"φ"),  m(u"K"),  m(u"P"),  m(u"A"),
    m(u"Ay"), m(u"Ax"), m(u"An"), m(u"Hn"), m(u"Hx"), m(u"Tx/Tn"), m(u"Zn"), m(u"Zx"), m(u"Zy"), m(u"N"),
    m(u"X"),  m(u"Y"),  m(u"N'"), m(u"X'"), m(u"Y'"), ms(u"N\"", u"N''"), ms(u"X\"", u"X''"), ms(u"Y\"", u"Y''"),
};

// ---- Page 7: temporal semiotic units.
constexpr Membre kU9[] = {
    m(u"Chute"),
    m(u"Trajectoire inexorable"),
    m(u"Contracté-étendu"),
    m(u"Elan"),
    m(u"Etirement"),
    m(u"En flottement"),
    m(u"Sans direction par divergence d'information"),
    m(u"Lourdeur"),
    m(u"Freinage"),
    m(u"Obsessionnel"),
    m(u"Qui avance"),
    m(u"Qui tourne"),
    m(u"Qui veut démarrer"),
    m(u"Sans direction par excès d'information"),
    m(u"Suspension-interrogation"),
    m(u"En suspension"),
    m(u"Par vague"),
    m(u"Stationnaire"),
    m(u"Sur l'erre"),
};

// ---- Page 8: a series form, its direction and its starting note.
constexpr Membre kS8a[] = {m(u"O"), m(u"I")};
constexpr Membre kS8b[] = {m(u"→"), m(u"←")};
constexpr Membre kS8c[] = {m(u"1"), m(u"2"), m(u"3"), m(u"4"),  m(u"5"),  m(u"6"),
                           m(u"7"), m(u"8"), m(u"9"), m(u"10"), m(u"11"), m(u"12")};

// ---- Page 9: one sign of five blocks, each block its own style family.
constexpr Membre d9(const char16_t* t, int style) { return {.legende = t, .stocke = t, .style = style}; }
// One exclusive group spans all five blocks, so the style has to travel with the member: indexes 0
// to 6 carry 26, 7 to 9 carry 27, 10 and 11 carry 28, 12 to 15 carry 29, and the last two 30. Page
// 9 has style 0 in kPages for that reason.
constexpr Membre kD9[] = {
    d9(u"p", 26),   d9(u"br", 26),  d9(u"ret", 26), d9(u"app", 26), d9(u"ant", 26), d9(u"éch", 26),
    d9(u"péd", 26), d9(u"T", 27),   d9(u"SD", 27),  d9(u"D", 27),
    {.legende = u"6nap", .stocke = u"6 nap", .style = 28},
    {.legende = u"6aug", .stocke = u"6 aug", .style = 28},
    d9(u"m", 29),   d9(u"M", 29),   d9(u"dim", 29), d9(u"aug", 29),
    {.legende = u"─", .stocke = u"━", .style = 30},
    {.legende = u"◡", .stocke = u"◡", .style = 30, .police = "System", .taille = 18},
};

// ---- Page 10: the twelve pitch classes.
constexpr Membre kST10[] = {mt(TsetDo, u"0"),   mt(TsetDoD, u"1"),   mt(TsetRe, u"2"),  mt(TsetReD, u"3"),
                            mt(TsetMi, u"4"),   mt(Tsetfa, u"5"),    mt(TsetFaD, u"6"), mt(TsetSol, u"7"),
                            mt(TsetSolD, u"8"), mt(TsetLa, u"9"),    mt(TsetLaD, u"10"), mt(TsetSi, u"11")};

// ---- Page 11: melodic degrees, glyphs of the symbol font; searched by their number.
constexpr Membre g(const char16_t* glyphe, const char16_t* recherche)
{
    // The glyph is both caption and stored text, and it means nothing outside its font, so a
    // readable search text is given beside it. For the first degree, texteStocke() returns "Å" and
    // texteRecherche() returns "1".
    return {.legende = glyphe, .stocke = glyphe, .recherche = recherche};
}
constexpr Membre kD11[] = {g(u"Å", u"1"), g(u"Ç", u"2"), g(u"É", u"3"), g(u"Ñ", u"4"),
                           g(u"Ö", u"5"), g(u"Ü", u"6"), g(u"á", u"7"), g(u"à", u"8")};

// ---- Page 12: interval size and quality glyphs, searched by their words.
constexpr Membre kI12a[] = {g(u"I", u"unisson "),    g(u"J", u"2nd seconde "), g(u"K", u"3ce tièrce "),
                            g(u"L", u"4te quarte "), g(u"M", u"5te quinte "),  g(u"N", u"6te sixte "),
                            g(u"O", u"7e septième "), g(u"P", u"8ve octave ")};
constexpr Membre kI12b[] = {g(u"Q", u"Majeur "), g(u"R", u"mineur"), g(u"S", u"diminué"), g(u"T", u"augmenté "),
                            g(u"U", u"juste")};

// ---- Page 13: cadences, stored in lower case (and "tièce", as projects have it).
constexpr Membre kC13[] = {
    mt(Tcad1, u"1/2 cadence"),      mt(Tcad2, u"cadence parfaite"),  mt(Tcad3, u"quarte et sixte cadentielle"),
    mt(Tcad4, u"cadence imparfaite"), mt(Tcad5, u"cadence plagale"), mt(Tcad6, u"cadence rompue"),
    mt(Tcad7, u"cadence évitée"),   mt(Tcad8, u"tièce picarde"),     mt(Tcad9, u"cadence tarvo"),
    mt(Tcad10, u"cadence lorméenne"),
};

// ---- Page 14: harmonic vectors.
constexpr Membre kV14[] = {m(u"R"), m(u"P"), m(u"L")};

// ---- Page 20: film shots, widest first.
constexpr Membre kP20[] = {
    m(u"Plan de grand ensemble"),
    m(u"Plan d'ensemble"),
    ms(u"Plan de demi-ensemble", u"Plan de demi ensemble"),
    m(u"Plan moyen"),
    m(u"Plan italien (cheville ou mollet)"),
    m(u"Plan américain (cuisse)"),
    m(u"Plan rapproché taille"),
    m(u"Plan rapproché poitrine"),
    m(u"Plan rapproché épaule"),
    m(u"Gros plan"),
    m(u"Très gros plan"),
    m(u"Insert"),
};

// ---- Page 24: montage transitions.
constexpr Membre kP24[] = {mt(Tm1, u"enchaînement"), mt(Tm2, u"Superposition"), mt(Tm3, u"Fondu en ouverture"),
                           mt(Tm4, u"Fondu en fermeture"), mt(Tm5, u"Fondu enchaîné")};

using V = Variante;
// Columns are name, page, slot, start value, variant, members, then font and size where they
// differ from the defaults. Slots must not overlap: ST10 takes twelve, 27 to 38, which is why D11
// starts at 39, and P24 sits at 56, just below the first spectral slot, 57. A start value of -1
// names no member, while 0 in an exclusive group names the first.
const Groupe kGroupes[] = {
    {"S1", 1, 1, 0, V::Exclusive, kS1},
    {"T3d", 3, 2, -1, V::Exclusive, kT3d},
    {"A4i", 4, 5, -1, V::Optionnelle, kA4i},
    {"A4a", 4, 6, -1, V::Optionnelle, kA4a},
    {"A4b", 4, 7, -1, V::Optionnelle, kA4b},
    {"A4c", 4, 8, -1, V::Optionnelle, kA4c},
    {"A4h", 4, 9, -1, V::Optionnelle, kA4h},
    {"A4d", 4, 10, -1, V::Optionnelle, kA4d},
    {"A4e", 4, 11, -1, V::Optionnelle, kA4e},
    {"D5", 5, 13, -1, V::Optionnelle, kDegres},
    {"T6", 6, 14, -1, V::Exclusive, kT6},
    {"U9", 7, 17, -1, V::Exclusive, kU9},
    {"D9", 9, 18, -1, V::Exclusive, kD9},
    {"D5b", 5, 19, -1, V::Optionnelle, kD5b},
    {"D5c", 5, 20, -1, V::Optionnelle, kDegres},
    {"D5d", 5, 21, -1, V::Optionnelle, kMarques},
    {"D5e", 5, 22, -1, V::Optionnelle, kD5e},
    {"D5f", 5, 23, -1, V::Optionnelle, kMarques},
    {"S8a", 8, 24, -1, V::Exclusive, kS8a},
    {"S8b", 8, 25, -1, V::Exclusive, kS8b},
    {"S8c", 8, 26, -1, V::Exclusive, kS8c},
    {"ST10", 10, kSlotHauteurs, 0, V::Independante, kST10},
    {"D11", 11, 39, -1, V::Exclusive, kD11, "Orvalune", 11},
    {"I12a", 12, 40, -1, V::Exclusive, kI12a, "Orvalune", 13},
    {"I12b", 12, 41, -1, V::Exclusive, kI12b, "Orvalune", 13},
    {"C13", 13, 42, -1, V::Exclusive, kC13},
    {"V14", 14, 43, -1, V::Exclusive, kV14},
    {"P20", 20, 46, 0, V::Exclusive, kP20},
    {"P24", 24, 56, 0, V::Exclusive, kP24},
};

// Rows follow the order of display, not the page number, so the row index must be translated
// through the page field: row 2 shows page 12. Page 25 is in kPages but has no row here.
constexpr LigneChoix kChoix[] = {
    {Tf1, 1},  {Tf2, 2},   {Tf57, 12}, {Tf3, 3},   {tradInspecteur::Taccord, 4}, {Tf5, 5},
    {Tf54, 11}, {Tf59, 13}, {Tf58, 14}, {Tf33, 8}, {Tf34, 10}, {Tf62, 24}, {Tf6, 6}, {Tf7, 7},
    {Tf60, 17}, {Tf61, 20}, {Tf32, 9},
};

// Pages 8 and 9 store each other's kind code; in the other rows page and kind are equal.
// pageDuGenre() hard-codes the same exchange, so the two must change together.
constexpr Page kPages[] = {
    {1, 1, 0},    {2, 2, 19},   {3, 3, 20},   {4, 4, 21},   {5, 5, 22},   {6, 6, 23},
    {7, 7, 24},   {8, 9, 31},   {9, 8, 0},    {10, 10, 32}, {11, 11, 33}, {12, 12, 34},
    {13, 13, 35}, {14, 14, 36}, {17, 17, 37}, {20, 20, 38}, {24, 24, 40}, {25, 25, 41},
};

// An entry's place in these five lists is also its pictogram number, see pictogrammeObjet(). A new
// term therefore goes at the end, or the following pictograms shift.
QString (*const kObjA[])() = {TofA1, TofA2, TofA3, TofA4, TofA5, TofA6, TofA7, TofA8, TofA9, TofA10, TofA11};
// The last label is borrowed from another text table but counts as member 8 of its category like
// the rest.
QString (*const kObjB[])() = {TofB1, TofB2, TofB3, TofB4, TofB5, TofB6, TofB7, tradWinEspace::Tesp2};
QString (*const kObjC[])() = {TofC1, TofC2, TofC3, TofC4, TofC5, TofC6, TofC7};
QString (*const kObjD[])() = {TofD1, TofD2, TofD3, TofD4, TofD5, TofD6, TofD7, TofD8, TofD9, TofD10, TofD11, TofD12};
QString (*const kObjE[])() = {TofE1, TofE2, TofE3, TofE4, TofE5, TofE6, TofE7};
// The spans take their length from the arrays, so a lengthened list widens the range
// pictogrammeObjet() accepts with no other edit.
const Categorie kCategories[] = {{TofA, kObjA}, {TofB, kObjB}, {TofC, kObjC}, {TofD, kObjD}, {TofE, kObjE}};

// Eleven entries, the same number as kObjA, so an index picked from this list also falls within
// category 0.
constexpr const char16_t* kObjetDepart[] = {
    u"Introduction", u"Déclenchement", u"Interruption", u"Conclusion", u"Suspension", u"Appoggiature",
    u"Engendrement 1", u"Engendrement 2", u"Extension", u"Prolongement", u"Transition",
};

// The attack-profile heading is the same in every language.
QString profilAttaque() { return QStringLiteral("Profil dynamique d'attaque"); }
// Index 0 of these four lists is the heading, so the terms proper begin at 1. The last two lists
// differ in their heading alone and share the five entries after it.
QString (*const kMasse[])() = {Tf67, Tf68, Tf69, Tf70, Tf71, Tf72, Tf73, Tf74};
QString (*const kAttaque[])() = {profilAttaque, Tf76, Tf77, Tf78, Tf79, Tf80, Tf81, Tf82};
QString (*const kTransitoire[])() = {Tf83, Tf84, Tf85, Tf86, Tf87, Tf88};
QString (*const kSpectre[])() = {Tf89, Tf84, Tf85, Tf86, Tf87, Tf88};

}  // namespace

// A literal caption wins over a localized one. The translation function is called anew each time,
// and a member with neither gives an empty string.
QString Membre::texteLegende() const { return legende ? texte(legende) : traduite ? traduite() : QString(); }
QString Membre::texteStocke() const { return texte(stocke); }
// Falls back on the stored text, which is what most tables rely on: "cadence plagale" is searched
// as it is stored.
QString Membre::texteRecherche() const { return texte(recherche ? recherche : stocke); }

// The range test lets a slot's value be passed in directly: -1, the mark of an emptied group,
// yields an empty string instead of reading before the array.
QString Groupe::stocke(int i) const { return contient(i) ? membres[std::size_t(i)].texteStocke() : QString(); }
QString Groupe::recherche(int i) const { return contient(i) ? membres[std::size_t(i)].texteRecherche() : QString(); }

QString Groupe::policeMembre(int i) const
{
    // The range test must come first, since it guards the indexing after it. In A4c, index 4 gives
    // "Orvalune" and index 0 the group's "System"; an index that names no member also gets the
    // group's font.
    const char* p = contient(i) && membres[std::size_t(i)].police ? membres[std::size_t(i)].police : police;
    return QString::fromLatin1(p);
}

int Groupe::tailleMembre(int i) const
{
    // A size of 0 means the member sets none. In D9, index 17 gives 18 and index 0 gives the
    // group's 11.
    return contient(i) && membres[std::size_t(i)].taille > 0 ? membres[std::size_t(i)].taille : taille;
}

std::span<const Groupe> groupes() { return kGroupes; }

const Groupe* groupe(const char* nom)
{
    // Compares characters, not pointers, so a name built at run time matches too. Case counts,
    // "D5" does not match "D5b", and nom must not be null.
    for (const Groupe& gr : kGroupes)
        if (std::strcmp(gr.nom, nom) == 0) return &gr;
    return nullptr;
}

std::span<const LigneChoix> choixGenres() { return kChoix; }
std::span<const Page> pages() { return kPages; }

const Page* page(int valeur)
{
    // Searches by page value because the numbering has gaps: page 17 is at index 14, and 15 or 16
    // finds nothing.
    for (const Page& p : kPages)
        if (p.page == valeur) return &p;
    return nullptr;
}

// Inverse of the kind column in kPages: 8 gives 9, 9 gives 8, and 24 stays 24. The result is not
// checked, so an unknown code comes back as it is and page() may then return nullptr.
int pageDuGenre(int genre) { return genre == 8 ? 9 : genre == 9 ? 8 : genre; }

std::span<const Categorie> categoriesObjet() { return kCategories; }
std::span<const char16_t* const> membresObjetDepart() { return kObjetDepart; }

QString pictogrammeObjet(int categorie, int membre)
{
    // The category is checked before the member because the next line uses it as an index.
    if (categorie < 0 || categorie >= int(std::size(kCategories))) return {};
    if (membre < 0 || membre >= int(kCategories[categorie].membres.size())) return {};
    // Both numbers count from 1 and the member is padded to two digits: category 3, member 11
    // gives "C4-12", and category 1, member 4 gives "C2-05".
    return QStringLiteral("C%1-%2").arg(categorie + 1).arg(membre + 1, 2, 10, QLatin1Char('0'));
}

std::span<QString (*const)()> listeSpectrale(int k)
{
    switch (k) {
    case 2: return kAttaque;
    case 3: return kTransitoire;
    case 4: return kSpectre;
    // Serves pop-ups 1 and 5 to 14, and also any number outside that range, so the result is never
    // an empty list.
    default: return kMasse;
    }
}

QString pictogrammeMontage(int i)
{
    // The limit of 5 matches the members of kP24, so a transition added there needs it raised as
    // well. Index 0 gives "montage01" and index 4 "montage05"; the zero is written into the name,
    // which fits single digits.
    return i >= 0 && i < 5 ? QStringLiteral("montage0%1").arg(i + 1) : QString();
}

}  // namespace palette
