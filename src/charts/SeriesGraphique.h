#pragma once
// The series store of the two-axis chart: one series at a time, collected by colectDonnees from the in-memory
// model and then read by the chart painter. Fixed arrays allocated once for the run, so that a collection
// during playback allocates nothing per item. Entry i (0 to numValeur - 1) is the i-th item the series admits,
// in ascending time; entries from numValeur on keep what an earlier collection left and are not part of it.
// -1 in a property array means the item has no such property (and raises no maximum). The painter brings
// values onto its sensitivity's steps with GraphiquesPict::arrondi (GraphiquesPict.h).

#include <QString>
#include <QStringList>

#include <array>

namespace GraphiquesPict {

// Entries of every value array and of the colour list; a collection never writes past the last one.
inline constexpr int kTailleSerie = 1000;

extern std::array<double, kTailleSerie> valeurTime;  // seconds from the start of the recording
extern std::array<int, kTailleSerie> valeurX;
extern std::array<int, kTailleSerie> valeurY;
extern std::array<int, kTailleSerie> valeurW;
extern std::array<int, kTailleSerie> valeurH;
extern std::array<int, kTailleSerie> valeurCFIndex;  // index in valeurC: fill / cursor / function text colour
extern std::array<int, kTailleSerie> valeurCBIndex;  // index in valeurC: border / function background colour
extern std::array<int, kTailleSerie> valeurT;        // transparency; kind code for a function
extern std::array<double, kTailleSerie> valeurD;     // duration in seconds
extern std::array<int, kTailleSerie> valeurTB;       // border size
extern std::array<int, kTailleSerie> valeurA;        // corner rounding
extern std::array<int, kTailleSerie> valeurTT;       // text size index
extern std::array<int, kTailleSerie> valeurFD;       // start arrow
extern std::array<int, kTailleSerie> valeurFF;       // end arrow
extern std::array<int, kTailleSerie> valeurST;       // line style
extern std::array<QString, kTailleSerie> valeurTY;   // annotation kind text
extern std::array<int, kTailleSerie> valeurIN;       // 1 interpolated cursor, else 0

// The distinct colour texts of the current collection in the order first met (numColor of them); the rest
// empty. The painter reads only the indices.
extern std::array<QString, kTailleSerie> valeurC;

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
