#pragma once
// The creators of annotations (App.add<Kind>), called by the drops of the tool palette on the slide and the
// sonogram. Each writes one full annotation row (46 columns) into the table it is given ("d<slide id>" or
// "sonagramme") at the drop point (x, y: the top-left corner, in that table's units), gives it its time span,
// its motion-path row and the next annotation id, reads it back into the model, builds its shape, makes it
// the selection, takes one undo snapshot, shows it in the inspector and repaints the views. Each returns the
// new annotation's id, 0 when nothing was made (no project, a chooser cancelled, a missing picture).
//
// A creation is one transaction: the row, the counters, the motion path and a picture's row are committed
// together before the undo snapshot, or, when a step fails, none of them is kept (nor a picture file written for
// it) and the user is told.

#include <QImage>
#include <QSize>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

namespace fw {
class Picture;
}
using PictureRef = std::shared_ptr<fw::Picture>;

namespace creation {

int addTexte(const QString& table, int x, int y);
int addrectangle(const QString& table, int x, int y);
int addOval(const QString& table, int x, int y);
int addLigne(const QString& table, int x, int y);
int addLiaison(const QString& table, int x, int y);
int addBulle(const QString& table, int x, int y);
// A picture mask whose picture is the part of the background under its box.
int addNote(const QString& table, int x, int y);
// A polygon, a Bezier curve with its first vertex at (x, y): the shape stays under creation (the later presses
// on the plan add its vertices) until a key ends it.
int addPolygone(const QString& table, int x, int y);
int addBezier(const QString& table, int x, int y);
// A free drawing from the points of the free-hand stroke (WinGen.DessinMainLibreEnCoursX, Y), which are then
// emptied. Fewer than one point makes nothing.
int addDessinMainLibre(const QString& table);
// A picture chosen in a file dialog.
int addImageAnnotation(const QString& table, int x, int y);
// The frame of the project's movie at the play time.
int addVideoImage(const QString& table, int x, int y);
// The picture of the shipped picture library whose entry number the payload holds (in the category shown,
// WinGen.BiblioCatSelect); a missing picture file is reported.
int addImageSpec(const QString& payload, const QString& table, int x, int y);

// The motion-path row of a new annotation (App.CreationAnnoEspace): one key at the middle of the path field,
// in the table and the model; false when the row could not be written (nothing is then in the model). Commits
// nothing.
bool CreationAnnoEspace(int id);
// A picture made a project picture: its file IMAGES/<id>.pct, its row of images (id from info row 9) and
// App.image, sized as the file reads back. Returns the new picture id, 0 when no id is left or the file or the row
// could not be written (told, no file is then left). Commits nothing.
int ajouterImageProjet(const QImage& image, const QString& nom);
// A picture file made the project picture `id` as it is: its bytes copied into IMAGES/<id>.pct (never decoded and
// written again), its size read back from the copy's header, its row of images, and App.image naming it by its
// file (decoded when drawn, within the table's bound; `lue`, the picture read from it already, held as the most
// recent). True when done; otherwise no file is left and the failure is told, or put into `plusTard` to tell once
// the caller's run is over (a box during it would take no answer). Commits nothing.
bool copierImageProjet(int id, const std::filesystem::path& source, const QString& nom, PictureRef lue = nullptr,
                       std::function<void()>* plusTard = nullptr);
// The same under the next id of info row 9. Returns it, or 0 (told).
int copierImageProjet(const std::filesystem::path& source, const QString& nom, PictureRef lue = nullptr);
// The size a picture of w by h is stored at: larger than 1024 pixels on a side it is reduced, proportions kept,
// so that its longer side is 1024 (fractions dropped); otherwise its own.
QSize tailleStockee(int w, int h);

}  // namespace creation
