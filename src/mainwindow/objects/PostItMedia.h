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
// picture, sound or movie file the user chooses. A cancelled chooser makes nothing.
int addMultimedia(int diapo, int x, int y, double date);
// The item made from `source`: its last picture and sound streams copied into MEDIAS/<id>.mov (a picture as a
// one-frame movie), type 1 sound, 2 movie, 3 still (under 0.1 s), shown on the media page. A file that is no
// picture, sound or movie is refused with a message and leaves nothing.
int ajouterMedia(const QString& source, int diapo, int x, int y, double date);
// The item's row and list entry removed, with one undo step when `historique` (the Delete key's; the Delete
// command takes one for its whole selection); the inspector back on its first page. Its file stays until the
// project closes (supprimerMediasInutilises), so that an undo finds it again. Whether the row was there.
bool SupprMultimedia(int id, bool historique = true);
// At close: every <id>.mov file of MEDIAS that no item names any more is deleted.
void supprimerMediasInutilises();

}  // namespace medias
