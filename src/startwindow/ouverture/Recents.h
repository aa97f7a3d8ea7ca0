#pragma once
// The start page's recent-projects menu: the projects created on this computer (table `fichiers` of the
// preferences database) whose package still exists, by name. Choosing one opens it by the same road as the
// open button (WinOpen::testFichier: licence, movie and sound checks, then the opening threads).

#include <QString>

class WinOpen;

namespace fw {
class MenuItem;
}

namespace projet {

// Appends one item per row of `fichiers` (ascending `nom`) whose `chemin` names an existing package; rows of
// vanished packages are skipped and left in the table. True when the table has at least one row (the menu is
// shown, possibly empty), false when it has none or cannot be read.
bool construireMenuRecents(fw::MenuItem& base);

// Opens the package of the first row whose `nom` equals `nom` (bound parameter, the database's own equality):
// sets w.f and App.CheminProjet, then w.testFichier(). False, with nothing opened and nothing shown, when no
// row has that name or its package no longer exists.
bool ouvrirProjetRecent(WinOpen& w, const QString& nom);

}  // namespace projet
