#pragma once
// An import of pictures (the pages of a PDF, a folder, a picture cut into a grid) that the program's end or the
// project's close stopped keeps the pictures it had made, as its own stop does, and the user hears of it at the
// next opening of the project, whose undo takes it back in one step. What that needs is kept in the project
// itself, so that it outlives the run: info row 201 says what was done ("301/2000/pages"), committed with the
// import's last writes, and IMPORT/avant-import holds the base as it was before the import. Both last until
// the user has seen the notice in a run that closed the project.

#include <QString>

#include <filesystem>

namespace importArrete {

inline constexpr int kLigne = 201;

// The copy of base made before the import (`copie`, moved into the package) and the stop noted in info row
// 201, `faites` of `total` pages (or pictures) done. Not committed: the import's commit makes it permanent with
// its pictures. Where the copy now is (a commit that fails moves it back); empty when it could not be kept: the
// stop is noted all the same, to be said, with no undo.
std::filesystem::path noter(const std::filesystem::path& copie, int faites, int total, bool pages);

// At the opening, once the history is emptied and before its first snapshot: the row read, and the base kept
// from before the import made the first snapshot, so that the opening's own comes after it and an undo takes
// the import back. What the user is to be told (empty when nothing was stopped). The row and the copy stay: a
// run that ends before the notice is seen and the project closed (a kill, a crash) leaves the same promise to
// the next opening. A copy found without its row (a run ended between the two writes, the import undone) goes.
QString reprendre();

// The notice of this opening shown and taken in by the user.
void avisVu();

// At the project's close, the run going on or ending as it should: a notice seen is done with, its row
// removed (committed) and its copy gone. A stop noted since (noter) is kept for the next opening.
void fermer();

}  // namespace importArrete
