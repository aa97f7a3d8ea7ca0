#pragma once
// The categories and entries of the global library as the category dialog, the category buttons and the
// trashes change them. A category name reaches the database only as a bound parameter. The open project's
// own library files its entries by category NAME (text, "0" for none), so renaming and deleting follow there.

#include <QString>

namespace fw {
class Database;
}

namespace biblio {

// A name a category can take: not empty, and no other category (but `sauf`) has it. Names are how the
// project libraries find their category, so two categories of one name would mix their entries.
bool nomLibre(const QString& nom, int sauf = 0);

// A new category (its id from biblio pref row 1, committed before the row); 0 when the name is refused.
int ajouterCategorie(const QString& nom);
// The category's new name, in biblio and in the project library rows of the old name; false when refused.
bool renommerCategorie(int id, const QString& nom);
// The category deleted: its entries moved to `cible` (0: none; project rows get its name, "0" for none) or,
// with `effacer`, deleted with the picture files no other entry uses (and the project rows of its name).
// The library views then show the entries without category (WinGen.categorieSelect 0).
void supprimerCategorie(int id, bool effacer, int cible);
// The "-" of a library view: an empty category goes at once; one with entries opens the dialog's delete page
// over `fenetre`'s window. Nothing for category 0.
void retirerCategorie();

// The trash: the entry's row deleted and committed, then its picture file when no other picture entry of
// the same project shows it. `signaler`: a missing file is reported (the main window's trash).
void supprimerEntree(int id, bool signaler);

}  // namespace biblio
