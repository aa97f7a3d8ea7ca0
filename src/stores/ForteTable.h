#pragma once
// The pitch-class set classes of cardinality 3 to 9 (208 classes) under the names of Forte's list, with their
// prime forms, interval-class vectors, invariance counts and Z-correspondents. Everything but the names is
// computed from the sets themselves; the names come from the published list of the classes of 3 to 6 notes,
// and the classes of 7 to 9 notes take the number of their complement.

#include <QString>

#include <cstdint>
#include <vector>

namespace ForteTable {

// A set of pitch classes as 12 bits (bit p = pitch class p).
using PcSet = std::uint16_t;

struct SetClass {
    QString name;        // "4-Z15"
    QString primeForm;   // "0146"; pitch class 10 written "10"
    QString icVector;    // "111111"
    QString invariance;  // "1,0": transpositions, then inversions, that map the set onto itself
    QString zMate;       // "4-Z29", or empty
    int cardinality = 0;
    int number = 0;      // 15 for "4-Z15"
    PcSet prime = 0;
};

// The prime form packed from the right: the rotation of the set or of its inversion with the smallest span,
// ties going to the smaller distance from the first pitch class to the second-to-last, then to the
// third-to-last..., transposed to begin at 0. The empty set gives 0.
PcSet primeForm(PcSet set);
// Pitch classes in ascending order, run together ("0124568910").
QString primeFormText(PcSet set);
// The set of the pitch classes in a list; values are taken modulo 12.
PcSet fromPitchClasses(const std::vector<int>& pitchClasses);
QString intervalVector(PcSet set);
// "transpositions,inversions" mapping the set onto itself.
QString invariance(PcSet set);

// The 208 classes, grouped by cardinality in the order 3, 9, 4, 8, 5, 7, 6 (each next to its complement), by
// number within a cardinality. Computed once.
const std::vector<SetClass>& classes();
// The class whose prime form text is `primeForm`, or nullptr.
const SetClass* findByPrimeForm(const QString& primeForm);

// Records "name;primeForm;icVector;invariance;zMate" separated by carriage returns, none after the last.
QString compiledText();

}  // namespace ForteTable
