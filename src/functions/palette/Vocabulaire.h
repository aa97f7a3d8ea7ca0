#pragma once
// The vocabulary of the function palette, as data: for every toggle group its page, its slot in the palette's
// state array, its start value and its members (caption, the text a function stores, the search text); the
// kind chooser's rows; the page-to-kind table with each page's style family; the object-function categories and
// the spectral-typology lists. The palette's behaviour, its composition and its page design all read these
// tables, so a term is written once.
//
// Captions are what the buttons show (a literal, or a localized text looked up when the palette is built); the
// stored texts are fixed French words, symbols or glyphs, the same in every interface language.

#include <QString>

#include <span>

namespace palette {

// How a group answers a press: exclusive groups keep one member lit and record it; optional groups may be
// emptied (recording -1); independent toggles (the pitch classes) each switch alone.
enum class Variante { Exclusive, Optionnelle, Independante };

struct Membre {
    const char16_t* legende = nullptr;  // literal caption; nullptr: the localized one
    QString (*traduite)() = nullptr;    // localized caption
    const char16_t* stocke = u"";       // what a function stores for it
    const char16_t* recherche = nullptr;  // search text, where it is not the stored text
    int style = 0;                      // style family, where the members of a group differ (page 9)
    const char* police = nullptr;       // caption font, where the member differs from its group
    int taille = 0;

    QString texteLegende() const;
    QString texteStocke() const;
    QString texteRecherche() const;
};

struct Groupe {
    const char* nom;        // control array: "S1", "T3d" ...
    int page;               // page value of PagePanel1
    int slot;               // element of WinAddFonction.fonction (the first of twelve for ST10)
    int depart;             // the slot's value when the palette is made
    Variante variante;
    std::span<const Membre> membres;
    const char* police = "System";
    int taille = 11;

    int nombre() const { return int(membres.size()); }
    bool contient(int i) const { return i >= 0 && i < nombre(); }
    // The member's texts; empty for an index that names no member.
    QString stocke(int i) const;
    QString recherche(int i) const;
    QString policeMembre(int i) const;
    int tailleMembre(int i) const;
};

// Every group, in the order of the slot table.
std::span<const Groupe> groupes();
// The group of that name (exact), or nullptr.
const Groupe* groupe(const char* nom);

// The kind chooser: its rows in order, each with the page it shows.
struct LigneChoix {
    QString (*texte)();
    int page;
};
std::span<const LigneChoix> choixGenres();

// A page: the kind code its functions store and their style family (page 1: the level; page 9: by sign, see
// the D9 members; 0 there).
struct Page {
    int page;
    int genre;
    int style;
};
std::span<const Page> pages();
// The page of a stored kind code (8 and 9 crossed); a code without page gives itself.
int pageDuGenre(int genre);
// The page's row, nullptr for a value without a page.
const Page* page(int valeur);

// ---- Object functions (page 17).
struct Categorie {
    QString (*texte)();
    std::span<QString (*const)()> membres;
};
std::span<const Categorie> categoriesObjet();
// The member list PopupMenu2 shows until a category is first picked (fixed texts, category 0).
std::span<const char16_t* const> membresObjetDepart();
// The pictogram of a category and member ("C1-01" ...), empty outside the vocabulary.
QString pictogrammeObjet(int categorie, int membre);

// ---- Spectral typology (page 25): the list of each of the fourteen pop-ups, headings first.
// The list shown by pop-up k (1 = PopupMenu11 ... 14 = PopupMenu24).
std::span<QString (*const)()> listeSpectrale(int k);
inline constexpr int kPopupsSpectraux = 14;
inline constexpr int kSlotSpectral = 56;  // pop-up k keeps its choice in slot 56 + k

// ---- Fixed slots outside the toggle groups.
inline constexpr int kSlotsEtat = 71;
inline constexpr int kSlotAccordReserve = 12;
inline constexpr int kSlotCategorie = 44;
inline constexpr int kSlotMembre = 45;
inline constexpr int kSlotHauteurs = 27;  // 27 + p: pitch class p chosen

// ---- Montage pictograms (page 24): stencil of transition i.
QString pictogrammeMontage(int i);

}  // namespace palette
