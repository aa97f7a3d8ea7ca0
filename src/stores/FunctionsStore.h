#pragma once
// The functions database "fonctions": the table forte of the 208 pitch-class set classes (looked up by prime
// form) and a table fonctions that stays empty.

#include "framework/io/FolderItem.h"

#include <memory>

namespace fw {
class Database;
}

namespace FunctionsStore {

inline constexpr int kClassesForte = 208;

// Start-up step: opens "fonctions" in `dossier` or creates it; a table it lacks is made (forte with its 208
// classes, one transaction), and a forte that does not hold exactly the 208 classes is filled again. Returns the connection, unconnected when
// the file could not be opened or created.
std::shared_ptr<fw::Database> ouvrir(const fw::FolderItem& dossier);

// Empties forte (making it when missing) and writes the 208 rows, all in one transaction that is committed
// only when the table then holds exactly 208 rows. True when committed.
bool remplirForte(fw::Database& db);

}  // namespace FunctionsStore
