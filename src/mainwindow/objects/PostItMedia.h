#pragma once
// Post-its and media items placed on the plan (or the sonogram page): their creation where the tool palette's
// tools are dropped. Each writes its row at once, adds it to the model, repaints the canvas of the view shown,
// takes one undo snapshot and selects the new object.

#include <QString>

namespace medias {

// A post-it at (x, y) with the placeholder text, shown in the post-it window with the placeholder selected, so
// that typing replaces it. Returns the new id (0: none).
int addPostIt(int x, int y);
// A media item of slide `diapo` (0: the sonogram) at (x, y) and `date` (seconds, -1 from the plan), from a
// picture, sound or movie file the user chooses; its file is copied into the package's MEDIAS folder. A
// cancelled chooser makes nothing; a file that is no picture, sound or movie is refused with a message.
int addMultimedia(int diapo, int x, int y, double date);

// A media item deleted: its row, its file in the package's MEDIAS folder, its model entry, the selection when it
// was selected; `historique` takes an undo step. False when no such item (nothing changes).
bool supprMultimedia(int id, bool historique = true);

}  // namespace medias
