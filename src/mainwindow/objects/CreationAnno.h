#pragma once
// The creators of annotations (App.add<Kind>), called by the drops of the tool palette on the slide and the
// sonogram. Each writes one full annotation row (46 columns) into the table it is given ("d<slide id>" or
// "sonagramme") at the drop point (x, y: the top-left corner, in that table's units), gives it its time span,
// its motion-path row and the next annotation id, reads it back into the model, builds its shape, makes it
// the selection, takes one undo snapshot, shows it in the inspector and repaints the views. Each returns the
// new annotation's id, 0 when nothing was made (no project, a chooser cancelled, a missing picture).

#include <QImage>
#include <QString>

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

// The motion-path row of a new annotation (App.CreationAnnoEspace): one key at the middle of the path field.
void CreationAnnoEspace(int id);
// A picture made a project picture: its file IMAGES/<id>.pct, its row of images (id from info row 9) and
// App.image. Returns the new picture id, 0 when the file could not be written.
int ajouterImageProjet(const QImage& image, const QString& nom);
// A picture larger than 1024 pixels on a side reduced, proportions kept, so that its longer side is 1024.
QImage reduire1024(const QImage& image);

}  // namespace creation
