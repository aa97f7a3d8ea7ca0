#pragma once
// What the function palette composes, apart from its window: the palette's state (the slots of its toggle
// groups and pop-ups, its text fields, the set page's results), the function each page makes of it, the state a
// stored function gives back, and the answer of a toggle group to a press. The window keeps its controls equal
// to this state; composing reads the state alone, never the buttons' look.

#include "functions/ValeursFonction.h"
#include "functions/palette/ChaineEnsemble.h"
#include "functions/palette/Vocabulaire.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace fw {
class Database;
}

namespace palette {

struct EtatPalette {
    // One slot per toggle group or choice: the chosen index, -1 for none (pitch classes: 1 chosen, 0 not).
    std::array<int, kSlotsEtat> fonction{};
    // The pages' text fields: structure text, theme, its alphabetic and numeric variants, the set's name.
    QString EditField1, EditField2, EditField3, EditField4, EditField7;
    // The set page's last results.
    ResultatEnsemble ensemble;
    // The category whose members PopupMenu2 lists; -1 while it still shows the design's first list.
    int categorieListe = -1;

    // As the palette's opening leaves it: -1 in slots 2 to 26 and 39 to 43, 0 elsewhere.
    static EtatPalette initial();
    // The chosen pitch classes, ascending (slots 27 to 38).
    std::vector<int> hauteursChoisies() const;
    int slot(int i) const { return i >= 0 && i < kSlotsEtat ? fonction[std::size_t(i)] : -1; }
};

// The function of a page: kind, values, style family and search text (mode and box corner are the frame's).
// Nothing for a page without composition, or for a chord without a figure.
std::optional<fonctions::ValeursFonction> composer(int page, const EtatPalette& e);

// The chord's search text: the figures from the ninth down to the second, each after a blank (the ninth
// without one), glyph figures as their plain number: " 6 4", "9 7 3".
QString texteAccordRecherche(const EtatPalette& e);

// A stored function back into the state: its page's slots and fields as its kind gives them (the set page's
// results computed again, looked up in `forte`). Returns the page that shows it.
int restaurer(const fonctions::ValeursFonction& f, EtatPalette& e, fw::Database* forte);

// The object-function members pop-up filled with a category's list: its first member chosen. A value outside
// the categories changes nothing. False then.
bool objetFctPopup(EtatPalette& e, int categorie);
// The texts the object-function pop-ups show for their choice; empty for an index outside their list.
QString texteCategorie(int categorie);
QString texteMembreObjet(const EtatPalette& e, int membre);
// The text spectral pop-up k (1 to 14) shows at index i; empty outside its list.
QString texteSpectral(int k, int i);

// A press on member i of a group whose lit member is `allume` (-1 none): the lit member and the slot after it.
// Exclusive groups light the member pressed and record it, also when it was lit; optional ones empty themselves
// (-1) on a press of the lit member; an independent toggle switches alone (slot 1 on, 0 off).
struct Bascule {
    int allume;
    int slot;
};
Bascule presser(const Groupe& g, int allume, int i);

}  // namespace palette
