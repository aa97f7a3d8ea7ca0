#pragma once
// The series store of the two-axis chart: one series at a time, collected by colectDonnees from the in-memory
// model and then read by the chart painter. The arrays are kept for the run and only grow, with the largest
// series met, so that a collection during playback allocates nothing once they are big enough. Entry i (0 to numValeur - 1) is the i-th item the series admits,
// in ascending time; entries from numValeur on keep what an earlier collection left and are not part of it.
// -1 in a property array means the item has no such property (and raises no maximum). The painter brings
// values onto its sensitivity's steps with GraphiquesPict::arrondi (GraphiquesPict.h).

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace GraphiquesPict {

// Entries every value array and the colour list hold at least; a larger series grows them all.
inline constexpr int kTailleSerie = 1000;
// Every value array made long enough for entry n, and the colour list for n colours.
void assurerEntree(int n);
void assurerCouleur(int n);

extern std::vector<double> valeurTime;  // seconds from the start of the recording
extern std::vector<int> valeurX;
extern std::vector<int> valeurY;
extern std::vector<int> valeurW;
extern std::vector<int> valeurH;
extern std::vector<int> valeurCFIndex;  // index in valeurC: fill / cursor / function text colour
extern std::vector<int> valeurCBIndex;  // index in valeurC: border / function background colour
extern std::vector<int> valeurT;        // transparency; kind code for a function
extern std::vector<double> valeurD;     // duration in seconds
extern std::vector<int> valeurTB;       // border size
extern std::vector<int> valeurA;        // corner rounding
extern std::vector<int> valeurTT;       // text size index
extern std::vector<int> valeurFD;       // start arrow
extern std::vector<int> valeurFF;       // end arrow
extern std::vector<int> valeurST;       // line style
extern std::vector<QString> valeurTY;   // annotation kind text
extern std::vector<int> valeurIN;       // 1 interpolated cursor, else 0

// The distinct colour texts of the current collection in the order first met (numColor of them); the rest
// empty. The painter reads only the indices.
extern std::vector<QString> valeurC;

// What admits an item into an annotation series (layer ids) or a function series (kind codes), as texts. The
// caller sets it before each colectDonnees; the collection never changes it; cursors ignore it.
extern QStringList calque;

extern int numValeur;  // items of the current series
extern int numColor;   // distinct colours in valeurC

// Each the larger of 0 and the largest entry written into its array by the current collection.
extern int valeurXMax, valeurYMax, valeurWMax, valeurHMax, valeurTMax, valeurTBMax, valeurTTMax, valeurFDMax,
    valeurFFMax, valeurSTMax, valeurAMax;
extern double valeurDMax;

// Fills the store for series `serie` (0 to 5), the graphiques record serie + 2: by its axeY, the annotations
// (codes up to 14), cursors (15 to 21) or functions (22 and up) of the project; an empty series when the
// project has none of them or the record is missing.
void colectDonnees(int serie);

// The axis codes (column axeY): the array a code plots and the maximum that scales it. A code outside 0 to 27
// plots nothing (maximum 0); code 14 (the kind texts) has no numeric array.
enum class TableauSerie { aucun, X, Y, W, H, CF, CB, T, D, TB, A, TT, FD, FF, ST, TY, IN };
TableauSerie tableauDeAxe(int axeY);
// Entry i of the numeric array that axeY plots (0 for none), and its maximum: numColor for a colour index, 1
// for interpolation.
double valeurDeAxe(int axeY, int i);
double maximumDeAxe(int axeY);
// Writes v into entry i of that array, converted to its element type (whole numbers by fw::toInt).
void poserValeurDeAxe(int axeY, int i, double v);

}  // namespace GraphiquesPict
