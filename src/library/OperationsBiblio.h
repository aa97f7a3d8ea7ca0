#pragma once
// Library operations the menu commands call: adding the selected annotation to the project's library (and to
// the global one), and importing the library of another project.

namespace biblio {
// The annotation of the current slide (or of the sonogram in sonogram view) copied into the project library
// with a new id (info row 72), then into the global library. Nothing without an open project.
void addLibrary(int idAnno);
// Asks for another project and copies its library rows, with new ids, into the open project.
void importBiblio();
}  // namespace biblio
