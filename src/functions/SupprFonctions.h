#pragma once
// Deleting a musical function: its row, its list entry and symbol, the link of the annotation it was attached
// to, the selection; `historique` takes an undo step. Nothing without an open project.

namespace fonctions {
bool supprFonctions(int id, bool historique = true);  // whether it was found
}
