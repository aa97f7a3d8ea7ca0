#pragma once
// Library operations the menu commands call: adding the selected annotation to the project's library (and to
// the global one), and importing the library of another project.

namespace biblio {
// The annotation of the current slide (or of the sonogram in sonogram view) copied into the project library
// with a new id (info row 72), then into the global library. Nothing without an open project.
void addLibrary(int idAnno);
// Asks for another project and copies its library rows, with new ids, into the open project.
void importBiblio();
// The global-library entry `idLibrary` pasted as a new annotation at (x, y) of the view shown (the current
// slide's table, or the sonogram's), from the play time for the entry's length; a picture entry takes a copy of
// its picture as a new project picture (a missing picture file is reported and nothing is pasted). One undo
// snapshot; the new annotation is selected and shown. Returns its id (0: nothing pasted).
int collerLibrary(int idLibrary, int x, int y);
}  // namespace biblio
