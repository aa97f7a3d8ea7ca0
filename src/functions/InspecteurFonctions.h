#pragma once
// What inspector page 8 lets a function's kind change: chords, degrees, series, pitch-class sets and object
// functions draw no background; only the labelled kinds draw a frame shape; object functions and montage are
// always opaque; only pitch-class sets have the advanced settings. The heading names the kind.

#include <QString>

#include <optional>

namespace fonctions {

struct PageFonctionGenre {
    bool fond = true;          // CheckBox44 (and its well once ticked)
    bool forme = true;         // CheckBox45 (and Canvas11 once ticked)
    bool transparence = true;  // SuperSlider12; false shows it at 100
    bool avancees = false;     // AquaButton41
};

PageFonctionGenre pageFonctionGenre(int genre);
// " : STRUCTURE" ... for every kind the palette stores; nothing for an unknown code.
std::optional<QString> suffixeTitreFonction(int genre);

}  // namespace fonctions
