#pragma once
// An import of pictures (the pages of a PDF, a folder, a picture cut into a grid) that the program's end or the
// project's close stopped keeps the pictures it had made, as its own stop does, and the user hears of it at the
// next opening of the project, whose undo takes it back in one step. What that needs is kept in the project
// itself, so that it outlives the run: info row 201 says what was done ("301/2000/pages"), committed with the
// import's last writes, and IMPORT/avant-import holds the base as it was before the import.

#include <QString>

#include <filesystem>

namespace importArrete {

inline constexpr int kLigne = 201;

// The copy of base made before the import (`copie`, moved into the package) and the stop noted in info row
// 201, `faites` of `total` pages (or pictures) done. Not committed: the import's commit makes it permanent with
// its pictures. Where the copy now is (a commit that fails moves it back); empty when it could not be kept: the
// stop is noted all the same, to be said, with no undo.
std::filesystem::path noter(const std::filesystem::path& copie, int faites, int total, bool pages);

// At the opening, once the history is emptied and before its first snapshot: the row read and removed
// (committed), and the base kept from before the import made the first snapshot, so that the opening's own
// comes after it and an undo takes the import back. What the user is to be told (empty when nothing was
// stopped). A copy found without its row (a run ended between the two writes) goes.
QString reprendre();

}  // namespace importArrete
